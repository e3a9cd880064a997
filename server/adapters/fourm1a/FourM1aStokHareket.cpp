/*
 * Turns one filled FourM1aStokHareket into the INSERT for its STOKHAREKET row. The members are
 * pasted in as SQL expressions, and columns that do not depend on the use get constants here.
 * Whether pricing is set decides the rest: with it the row is a trade line, without it a warehouse
 * transfer. Nothing is calculated or quoted at this point, so amounts, texts and keys have to be
 * finished before insert() is called.
 */
#include "FourM1aStokHareket.h"

#include "FourM1aValues.h"
#include "adapters/base/SqlInsert.h"

namespace vl::server {

namespace {

// Held as text so that it can stand in the same conditional as kFourM1aNull, where both branches
// must be a QString.
const QString kZero = QStringLiteral("0");

} // namespace

// Members without a default, such as idStokHareket, idStok, birim, idDepo, tarih and the four
// discounts, start as empty strings and not as NULL. The caller has to give each of them an
// expression first, kFourM1aNull where there is no value. INSDATE takes the database clock,
// whereas TARIH is the date the caller set.
QString FourM1aStokHareket::insert() const
{
    // Takes a pointer to a Pricing member, so one test covers the whole group of priced columns
    // and none of them reads an absent pricing. For a transfer, priced() gives NULL for
    // KDVHARICBIRIMFIYAT and SATISFIYATI alike.
    const auto priced = [this](QString Pricing::*column) { return pricing ? (*pricing).*column : kFourM1aNull; };
    // Columns a trade line fills with 0 and a transfer leaves NULL.
    const QString zeroForTrade = pricing ? kZero : kFourM1aNull;

    // Three rules for a transfer meet in this list: priced columns become NULL, zeroForTrade
    // columns such as KARYUZDESI become NULL too, but TAKIPSATISFIYATI becomes 0. For a trade line
    // the same three give the stored amount, 0 and takipSatisFiyati. A new column has to pick one
    // of these rules or a constant that suits both uses.
    SqlInsert row(QStringLiteral("STOKHAREKET"));
    row.add("IDSTOKHAREKET", idStokHareket)
        .add("IDFIRMA", idFirma)
        .add("IDALISSATIS", idAlisSatis)
        .add("IDSTOK", idStok)
        .add("GIREN", giren)
        .add("CIKAN", cikan)
        .add("BIRIM", birim)
        .add("BIRIMFIYATI", birimFiyati)
        .add("IDPARABIRIM", 0)
        .add("ACIKLAMA", aciklama)
        .add("KDVDURUMU", 1)
        .add("ISKONTO", iskonto1)
        .add("ISKONTODURUMU", iskontoDurumu)
        .add("KDV", kdv)
        .add("ALISSATISDURUMU", alisSatisDurumu)
        .add("INSDATE", QStringLiteral("cast('Now' as timestamp)"))
        .add("INSUSER", QStringLiteral("'ADMIN'"))
        .add("EDITDATE", kFourM1aNull)
        .add("EDITUSER", kFourM1aNull)
        .add("IDDEPO", idDepo)
        .add("DEVIR", kFourM1aNull)
        .add("IDALISSATISURETIM", -1)
        .add("IDURETIMSTOK", kFourM1aNull)
        .add("IDOTOMATIKURET", -1)
        .add("TARIH", tarih)
        .add("DEPOTRANSFER", depoTransfer)
        .add("UPDATETARIH", kFourM1aNull)
        .add("FIRECIKIS", 0)
        .add("IDPLASIYER", idPlasiyer)
        .add("PLASIYERYUZDE", 0)
        .add("DEPOTRANSFERNO", depoTransferNo)
        .add("IDKENDIPB", 0)
        .add("KURDEGERI", 1)
        .add("CAPRAZKUR", 1)
        .add("ISK2", iskonto2)
        .add("ISK3", iskonto3)
        .add("ISK4", iskonto4)
        .add("STOKHAREKET", kFourM1aNull)
        .add("SIPARISDEN", 0)
        .add("IDSATISSIRANO", idSatisSiraNo)
        .add("IDSIPARSIGIDENGELEN", -1)
        .add("IDISEMRIFATURADETAY", -1)
        .add("BIRIM2", birim2)
        .add("BIRIM2CARPAN", birim2Carpan)
        .add("INDIRIMYAPILAMAZ", 0)
        .add("BARKODAGIRLIK", barkodAgirlik)
        .add("IDURETIMEMRI", kFourM1aNull)
        .add("URETIMEMRIMIKTAR", kFourM1aNull)
        .add("SUBEHAREKET", kFourM1aNull)
        .add("MERKEZEGONDERILDI", kFourM1aNull)
        .add("MERKEZEGONDERILDITARIHSAAT", kFourM1aNull)
        .add("KDVHARICBIRIMFIYAT", priced(&Pricing::kdvHaricBirimFiyat))
        .add("SATIRISKONTOSUBIRIMISKONTO", priced(&Pricing::satirIskontosuBirimIskonto))
        .add("SATIRISKONTOSUSONRASIBIRIMFIYAT", priced(&Pricing::satirIskontosuSonrasiBirimFiyat))
        .add("SATIRISKONTOTOPLAMI", priced(&Pricing::satirIskontoToplami))
        .add("SATIRISKONTOSONRASITUTAR", priced(&Pricing::satirIskontoSonrasiTutar))
        .add("SATIRISKONTOSONRASIKDV", priced(&Pricing::satirIskontoSonrasiKdv))
        .add("SATIRISKONTOSUSONRATOPLAM", priced(&Pricing::satirIskontosuSonraToplam))
        .add("BELGEISKONTOSONRASITUTAR", priced(&Pricing::belgeIskontoSonrasiTutar))
        .add("BELGEISKONTOSONRASIKDV", priced(&Pricing::belgeIskontoSonrasiKdv))
        .add("DVZBIRIMFIYAT", priced(&Pricing::dvzBirimFiyat))
        .add("DVZKDVHARICBIRIMFIYAT", priced(&Pricing::dvzKdvHaricBirimFiyat))
        .add("DVZSATIRISKONTOSONRASITUTAR", priced(&Pricing::dvzSatirIskontoSonrasiTutar))
        .add("DVZSATIRISKONTOSONRASIKDV", priced(&Pricing::dvzSatirIskontoSonrasiKdv))
        .add("DVZBELGEISKONTOSONRASITUTAR", priced(&Pricing::dvzBelgeIskontoSonrasiTutar))
        .add("DVZBELGEISKONTOSONRASIKDV", priced(&Pricing::dvzBelgeIskontoSonrasiKdv))
        .add("DVZSATIRISKONTOTOPLAMI", priced(&Pricing::dvzSatirIskontoToplami))
        .add("DVZSATIRISKONTOSUBIRIMISKONTO", priced(&Pricing::dvzSatirIskontosuBirimIskonto))
        .add("DVZSATIRISKONTOSUSONRATOPLAM", priced(&Pricing::dvzSatirIskontosuSonraToplam))
        .add("DVZSATIRISKONTOSUSONRASIBF", priced(&Pricing::dvzSatirIskontosuSonrasiBF))
        .add("FIDETSAYIMHAVUZBASLIK", kFourM1aNull)
        .add("MASADANEKLENDI", kFourM1aNull)
        .add("KARYUZDESI", zeroForTrade)
        .add("IDSTOKSATISTANURETIMBASLIK_F", zeroForTrade)
        .add("STOKSAYIMONCESIMIKTAR", zeroForTrade)
        .add("TAKIPALISFIYATI", takipAlisFiyati)
        .add("TAKIPSATISFIYATI", pricing ? pricing->takipSatisFiyati : kZero)
        .add("IDMASA_F", zeroForTrade)
        .add("MASANO", kFourM1aNull)
        .add("MASAGROUP", zeroForTrade)
        .add("IDMASAGROUP", zeroForTrade)
        .add("IDSTOKSATISTANURETIMHAMMADDEB_F", 0)
        .add("IDSTOKSATISTANURETIM_F", 0)
        .add("CESNI", kFourM1aNull)
        .add("CESNIACIKLAMA", kFourM1aNull)
        .add("IDSTOKHAREKET_F_CESNI", 0)
        .add("SIRANO", siraNo)
        .add("IDIKRAMIYAPAN", 0)
        .add("IKRAM", 0)
        .add("SATISFIYATI", priced(&Pricing::satisFiyati));
    // rdb$database is Firebird's system table with exactly one row, so the SELECT yields one row
    // to insert, and members may be sub-selects.
    return row.selectForm(QStringLiteral("rdb$database"));
}

} // namespace vl::server
