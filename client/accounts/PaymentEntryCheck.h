#pragma once

// The checks "Kaydet" of the cheque, note and card dialogs makes before it
// closes with OK, so that what the collection form then applies cannot fail
// half-way: the amount must be a number above 0, and the card's number of
// instalments empty or a whole number. QtCore only, no state.

#include <QString>

namespace vl::client {

class PaymentEntryCheck {
public:
    static constexpr char kTitle[] = "Hata";
    static constexpr char kEmptyAmount[] = "Tutar Boş Olamaz";

    // Empty when the amount may be stored; kEmptyAmount for an empty text or
    // a value not above 0; the conversion error's text for one that is no
    // number at all.
    static QString amountRefusal(const QString& text);
    // Empty when the text is empty (the part keeps its number) or a whole
    // number; the conversion error's text otherwise.
    static QString instalmentsRefusal(const QString& text);
    // The number of instalments in text; fallback for an empty text. Only
    // for a text instalmentsRefusal accepts.
    static int instalments(const QString& text, int fallback);
};

} // namespace vl::client
