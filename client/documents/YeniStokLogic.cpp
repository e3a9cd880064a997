/*
 * Converts the typed texts of a new stock card into a TStokKart: names, codes and groups are
 * copied unchanged, while VAT and price must pass as numbers. VAT is read before the price, so
 * when both are wrong the refusal names VAT.
 */
#include "client/documents/YeniStokLogic.h"

#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

namespace {

int readKdv(const QString& text)
{
    const QString field = QStringLiteral("KDV");
    // Called only for its check; the value itself is taken from the trimmed text below.
    ReadTypedNumber(field, text, YeniStokLogic::kKdvKind);
    const QString trimmed = text.trimmed();
    bool fits = trimmed.isEmpty();
    // toInt also fails on whole numbers too large for an int, such as 3000000000, which then get
    // the same kind of refusal.
    const int value = fits ? 0 : trimmed.toInt(&fits);
    if (!fits)
        throw ConvertError(TypedNumber::refusal(field, text, YeniStokLogic::kKdvKind));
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
    k.FSatisFiyati = ReadTypedNumber(QStringLiteral("Satış Fiyatı"), texts.fiyati, kFiyatKind);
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
