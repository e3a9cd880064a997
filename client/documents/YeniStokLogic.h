#pragma once

// The new stock card form without its widgets: the texts as typed, with the
// presets the form opens with, and the card they give. The form itself writes
// nothing; the document entry form creates the card from the result. QtCore
// only.

#include "client/core/TStokKart.h"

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
    // The card of the typed texts: texts as typed, VAT an integer and the
    // price a number ('.' decimals), each 0 when its trimmed text is empty.
    // Throws ConvertError, naming the text, for a VAT that is no integer or a
    // price that is no number.
    static TStokKart kart(const YeniStokTexts& texts);
};

} // namespace vl::client
