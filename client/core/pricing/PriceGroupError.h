#pragma once

// A price group outside 1..4 (a customer's FIYATGRUBU or a setting): it
// names no price column, so nothing is looked up with it. The message is the
// one the user sees.

#include "core/Error.h"

namespace vl::client {

class PriceGroupError : public vl::Error {
public:
    explicit PriceGroupError(int group)
        : Error(QStringLiteral("Geçersiz Fiyat Grubu: %1\r\nFiyat Grubu 1 ile 4 Arasında Olmalı").arg(group))
    {
    }
};

} // namespace vl::client
