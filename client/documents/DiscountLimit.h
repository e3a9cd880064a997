#pragma once

// The salesperson's discount limit (TActiveUser FMaxIskonto) on a typed
// price and its four cascaded line discounts, shared by the line editor and
// the advanced add dialog. Pure logic.

#include <array>

namespace vl::client {

struct DiscountLimit {
    static constexpr char kTitle[] = "Hatalı İşlem";
    static constexpr char kMessage[] = "Bu Ürün İçin\r\n\r\nÇOK FAZLA İSKONTO YAPILMIŞ\r\n\r\nÜRÜN "
                                       "EKLENEMEZ\r\n\r\nLÜTFEN KONTROL EDİP TEKRAR DENEYİN";

    // The discounts, applied in turn to price, take off more than
    // maxIskonto percent of it. Never with a limit of 0 or less (no limit),
    // nor with a price of 0 or less, whose ratio means nothing.
    static bool exceeded(double price, const std::array<double, 4>& discounts, double maxIskonto);
};

} // namespace vl::client
