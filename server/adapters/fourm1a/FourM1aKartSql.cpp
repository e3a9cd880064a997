/*
 * Builds the statements for new customer and stock cards and for price changes; running them is
 * left to the caller. A new stock card takes two statements, stok and birim, joined by the stock
 * key that the caller gives to both. The record supplies the texts and prices, and the remaining
 * columns get fixed starting values.
 */
#include "FourM1aKartSql.h"

#include "FourM1aValues.h"
#include "adapters/base/SqlInsert.h"

#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

using V = FourM1aValues;

// Card fields are the shorter TString64 type; the result is a finished SQL expression that goes
// straight into a row.
QString text(const records::TString64& field)
{
    return V::text(records::ShortWideArrayToStr(field));
}

} // namespace

QString FourM1aKartSql::firma(const records::TYeniCariRecord& c, qint64 key, const QDateTime& now)
{
    SqlInsert row(QStringLiteral("FIRMALAR"));
    row.add("IDFIRMALAR", key)
        .add("CARIKODU", text(c.FIRMAKODU))
        .add("FIRMAADI", text(c.FIRMAADI))
        .add("VERGIDAIRESI", text(c.VERGIDAIRESI))
        .add("VERGINO", text(c.VERGINO))
        .add("IL", text(c.SEHIR))
        .add("ILCE", text(c.ILCE))
        .add("TEL1", text(c.TELEFON1))
        .add("ADRESI", text(c.ADRES))
        .add("OZELKOD1", text(c.KOD1))
        .add("OZELKOD2", text(c.KOD2))
        .add("OZELKOD3", text(c.KOD3))
        .add("OZELKOD4", text(c.KOD4))
        .add("INSDATE", V::minute(now))
        .add("DURUMU", 0)
        .add("IDPARABIRIM", 0)
        .add("KULLANILANFIYAT", QStringLiteral("'1'"))
        .add("VADEGUNSAYISI", 0)
        .add("ALISISKONDO", 0)
        .add("SATISISKONDO", 0)
        .add("IDCARIPB", 0)
        .add("IDPERSONEL", -1);
    return row.valuesForm();
}

// Only the first sale price is written here, and birim writes the same one to the unit, so card
// and unit start out equal.
QString FourM1aKartSql::stok(const records::TYeniStokRecord& s, qint64 key, const QDateTime& now)
{
    SqlInsert row(QStringLiteral("STOKLAR"));
    row.add("IDSTOK", key)
        .add("URUNKODU", text(s.STOKKODU))
        .add("URUNADI", text(s.CINSI))
        .add("BARKODU", text(s.BARKOD))
        .add("BIRIMI", text(s.BIRIMADI))
        .add("SATISFIYATI", V::number(s.SATISFIYATI1))
        .add("OZELKODU1", text(s.KOD1))
        .add("OZELKODU2", text(s.KOD2))
        .add("OZELKODU3", text(s.KOD3))
        .add("OZELKODU4", text(s.KOD4))
        .add("KDV", s.KDV)
        .add("KDVDURUM", s.KDVDAHIL ? 1 : 0);
    // These columns are set to 0 explicitly rather than left to the table's defaults.
    for (const char* zero : {"DEVIR", "ALISFIYATI", "STOKURET", "IDPARABIRIMI", "STOKTIPI", "ISK2", "ISK3", "ISK4"})
        row.add(zero, 0);
    row.add("INSDATE", V::minute(now))
        .add("AKTIFSTOK", 1)
        .add("ISKONTO", 0)
        .add("ISKONTOORANI", 0)
        .add("IDURETICIFIRMA", -1);
    for (const char* zero : {"YASLANDIRMASURESI", "YASLANDIRMAGUNAY", "YASKULLANILACAKUCRETYUZDE", "YASTUTARYUZDE",
                             "INDIRIMYAPILAMAZ", "KALANSTOKMALIYET", "TAVSIYEEDILENFIYAT"})
        row.add(zero, 0);
    row.add("ELTERMINALINDEGOSTER", 1);
    return row.valuesForm();
}

// stokKey must be the key given to stok for the same record, or the unit will belong to another
// card. CARPANI is 1 because this is the card's own unit, so one unit counts as one piece of
// stock.
QString FourM1aKartSql::birim(const records::TYeniStokRecord& s, qint64 key, qint64 stokKey, const QDateTime& now)
{
    SqlInsert row(QStringLiteral("STOKBIRIMLERI"));
    row.add("IDSTOKBIRIMLERI", key)
        .add("BIRIM", text(s.BIRIMADI))
        .add("IDSTOK", stokKey)
        .add("SATISFIYATI", V::number(s.SATISFIYATI1))
        .add("CARPANI", 1)
        .add("STOKTAN", 1);
    for (const char* zero : {"ALISFIYATI", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4", "TAVSIYEEDILENFIYAT"})
        row.add(zero, 0);
    // Unlike INSDATE on the cards, this column takes the moment as a day number, not as a date
    // expression.
    row.add("ETTARIHSAAT", fixedSql(records::toDayNumber(now), 6)).add("TONAJ", 0);
    return row.valuesForm();
}

QStringList FourM1aKartSql::fiyatDegistir(qint32 stokId, qint32 birimId, const records::TStokFiyatRecord& f)
{
    // Built once so that card and unit receive identical prices; 12.34567 is stored as 12.3457 in
    // both.
    const QString prices = QStringLiteral("SATISFIYATI = ROUND(%1, 4), SATISFIYATI2 = ROUND(%2, 4), "
                                          "SATISFIYATI3 = ROUND(%3, 4), SATISFIYATI4 = ROUND(%4, 4)")
                               .arg(V::number(f.SATISFIYATI1), V::number(f.SATISFIYATI2), V::number(f.SATISFIYATI3),
                                    V::number(f.SATISFIYATI4));
    // Run both statements, or card and unit will show different prices; birimId must be a unit of
    // stokId. An id that matches no row updates nothing and raises no SQL error.
    return {QStringLiteral("UPDATE STOKLAR SET %1 WHERE IDSTOK = %2").arg(prices).arg(stokId),
            QStringLiteral("UPDATE STOKBIRIMLERI SET %1 WHERE IDSTOKBIRIMLERI = %2").arg(prices).arg(birimId)};
}

} // namespace vl::server
