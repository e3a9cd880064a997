#pragma once

// The new stock card form without its widgets: the texts as typed, with the
// presets the form opens with, and the card they give. The form itself writes
// nothing; the document entry form creates the card from the result. QtCore
// only.

#include "client/core/kinds/TStokKart.h"
#include "core/TypedNumber.h"

#include <QString>

#include <array>

namespace vl::client {

struct YeniStokTexts {
    QString stokKodu;
    QString cinsi;
    QString birim = QStringLiteral("Ad");
    QString barkod;
    QString kdv = QStringLiteral("18");
    bool kdvDahil = false;
    QString fiyati;
    QString grupAdi;
    QString altGrupAdi;
    std::array<QString, 5> ozelKod;
};

class YeniStokLogic {
public:
    // What the VAT and price fields take as typed.
    static constexpr TypedNumber::Kind kKdvKind{.whole = true};
    static constexpr TypedNumber::Kind kFiyatKind{};

    // The card of the typed texts: texts as typed, VAT a whole number and
    // the price a number (a ',' or '.' the decimal point), each 0 when its
    // trimmed text is empty. Throws ConvertError, with the Turkish refusal
    // naming the field, for a VAT or price that is no such number.
    static TStokKart kart(const YeniStokTexts& texts);
};

} // namespace vl::client
