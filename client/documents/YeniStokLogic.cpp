#include "client/documents/YeniStokLogic.h"

#include "client/core/ConvertError.h"
#include "client/core/NumberTexts.h"

namespace vl::client {

namespace {

int readKdv(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace

TStokKart YeniStokLogic::kart(const YeniStokTexts& texts)
{
    TStokKart k;
    k.FStokKodu = texts.stokKodu;
    k.FCinsi = texts.cinsi;
    k.FBirimAdi = texts.birim;
    k.FBarkod = texts.barkod;
    k.FKDV = readKdv(texts.kdv);
    k.FKDVDahil = texts.kdvDahil;
    k.FSatisFiyati = StrToFloatDot(texts.fiyati.trimmed());
    k.FGrup = texts.grupAdi;
    k.FAltGrup = texts.altGrupAdi;
    k.FKod1 = texts.ozelKod[0];
    k.FKod2 = texts.ozelKod[1];
    k.FKod3 = texts.ozelKod[2];
    k.FKod4 = texts.ozelKod[3];
    k.FKod5 = texts.ozelKod[4];
    return k;
}

} // namespace vl::client
