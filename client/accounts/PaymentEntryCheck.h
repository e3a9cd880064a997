#pragma once

// The checks "Kaydet" of the cheque, note and card dialogs makes before it
// closes with OK, so that what the collection form then applies cannot fail
// half-way: the amount must be a number above 0, and the card's number of
// instalments empty or a whole number. QtCore only, no state.

#include "core/TypedNumber.h"

#include <QString>

namespace vl::client {

class PaymentEntryCheck {
public:
    static constexpr char kTitle[] = "Hata";
    static constexpr char kEmptyAmount[] = "Tutar Boş Olamaz";
    // The fields' captions, named in a refusal.
    static constexpr char kAmountField[] = "Tutarı";
    static constexpr char kInstalmentsField[] = "Taksit Sayısı";
    // What the fields take as typed.
    static constexpr TypedNumber::Kind kAmountKind{};
    static constexpr TypedNumber::Kind kInstalmentsKind{.whole = true};

    // Empty when the amount may be stored; kEmptyAmount for an empty text or
    // a value not above 0; the Turkish refusal naming the field for one that
    // is no number at all. A ',' is the decimal point ("12,5" is 12.5).
    static QString amountRefusal(const QString& text);
    // Empty when the text is empty (the part keeps its number) or a whole
    // number; the Turkish refusal naming the field otherwise.
    static QString instalmentsRefusal(const QString& text);
    // The number of instalments in text; fallback for an empty text. Only
    // for a text instalmentsRefusal accepts.
    static int instalments(const QString& text, int fallback);
};

} // namespace vl::client
