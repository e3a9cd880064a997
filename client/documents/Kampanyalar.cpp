/*
 * Answers the campaign questions in the order a document needs them: whether a protocol has
 * campaigns, whether a quantity reaches one, which ones to offer, and what the chosen one gives.
 * The picker and the chosen campaign build on the same FROM text, so both get the price from one
 * rule. The amount given is not in the queries' result; it is worked out by kampanyaMiktari.
 */
#include "client/documents/Kampanyalar.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/NumberTexts.h"

#include <cmath>

namespace vl::client {

namespace {

// The given stock and its main unit, with the campaign's price: FIATTIP 0 a
// set price, else the sale list FIAT (1..4) of the main unit at its own
// currency's rate, as every road prices a unit; another list number gives 0.
QString kampanyaFrom()
{
    // The text begins with a comma and ends after the joins, so a caller puts its SELECT columns
    // before it and its WHERE after it. FIAT has two readings: with FIATTIP 0 it is the price
    // itself, otherwise the list number, so FIAT 2 then takes the price joined as D2. The stock
    // and unit joins are outer: a missing stock or main unit gives NULL columns and does not by
    // itself drop the campaign.
    QString lists;
    QString joins;
    for (int group = 1; group <= 4; ++group) {
        const ListPriceSql list = listPriceSql(PriceSide::Satis, group, QStringLiteral("D%1").arg(group));
        lists += QStringLiteral(" WHEN %1 THEN %2").arg(group).arg(list.price);
        joins += list.join;
    }
    return QStringLiteral(", CASE K.FIATTIP WHEN 0 THEN K.FIAT ELSE CASE K.FIAT%1 ELSE 0 END END AS FIAT "
                          "FROM TBLPROTOKOLKAMPANYA K LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = K.HEDEFSTOK "
                          "LEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO%2")
        .arg(lists, joins);
}

} // namespace

bool protokolHasKampanya(TvlDM& dm, int protokolID)
{
    // The query asks for ID > 0 itself, so a positive value can only come from a campaign row.
    return dm.GetDBValue(QStringLiteral("SELECT ID FROM TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = :P AND ID > 0 LIMIT 1"),
                         0, {{QStringLiteral("P"), protokolID}})
               .toLongLong()
        > 0;
}

bool KampanyaEsikKontrol(TvlDM& dm, int protokolID, int stokID, double qty)
{
    // The threshold itself counts as reached: with MIKTAR 10 a quantity of 10 passes and 9.99 does
    // not.
    return dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = :P AND "
                                        "STOKID = :S AND MIKTAR > 0 AND MIKTAR <= :Q"),
                         0,
                         {{QStringLiteral("P"), protokolID}, {QStringLiteral("S"), stokID}, {QStringLiteral("Q"), qty}})
               .toLongLong()
        > 0;
}

KampanyaSecim kampanyaSecimi(TvlDM& dm, int protokolID, const TFaturaSatirObject& stok, double miktar)
{
    KampanyaSecim picker;
    picker.ProtokolID = protokolID;
    picker.Miktar = miktar;
    picker.Stok = stok;
    Query q;
    // The conditions are those of KampanyaEsikKontrol and must stay in step with it, or a quantity
    // reported as reached could open an empty picker.
    dm.openQ(QStringLiteral("SELECT K.ID, STOKKODU, CINSI, MIKTAR, HEDEFMIKTAR, BIRIMADI, ISKONTO1 || '+' || "
                            "ISKONTO2 || '+' || ISKONTO3 || '+' || ISKONTO4 AS ISKONTO, OPSIYONGUN")
                 + kampanyaFrom()
                 + QStringLiteral(" WHERE PROTOKOLID = :P AND MIKTAR <= :M AND MIKTAR > 0 AND K.STOKID = :S "
                                  "ORDER BY K.ID"),
             &q,
             {{QStringLiteral("P"), protokolID}, {QStringLiteral("M"), miktar}, {QStringLiteral("S"), stok.stokID}});
    const QString amount = QStringLiteral("#,#0.#0");
    for (; !q.eof(); q.next()) {
        KampanyaSecim::Row row;
        row.id = q.asInteger(QStringLiteral("ID"));
        row.cinsi = q.asString(QStringLiteral("CINSI"));
        row.fiat = formatPicture(amount, q.asDouble(QStringLiteral("FIAT"))) + QStringLiteral(" TL");
        // The row shows the amount for the document's whole quantity, not for a single threshold.
        row.miktar = formatPicture(amount,
                                   kampanyaMiktari(miktar, q.asDouble(QStringLiteral("MIKTAR")),
                                                   q.asDouble(QStringLiteral("HEDEFMIKTAR"))))
            + QLatin1Char(' ') + q.asString(QStringLiteral("BIRIMADI"));
        row.stokKodu = q.asString(QStringLiteral("STOKKODU"));
        row.iskonto = QStringLiteral("İskonto: ") + q.asString(QStringLiteral("ISKONTO"));
        row.opsiyon = QStringLiteral("Opsiyon: ") + q.asString(QStringLiteral("OPSIYONGUN"));
        picker.rows.append(row);
    }
    return picker;
}

std::optional<KampanyaHedef> kampanyaHedef(TvlDM& dm, int kampanyaID)
{
    Query q;
    // Two key columns are named KARTNO; the alias BKARTNO keeps the unit's apart from the stock's.
    // The condition MIKTAR > 0 means the threshold handed back is always a usable divisor.
    dm.openQ(QStringLiteral("SELECT S.KARTNO, B.KARTNO AS BKARTNO, B.CARPAN, S.KDV, S.KDVDAHIL, K.STOKID, "
                            "STOKKODU, CINSI, MIKTAR, HEDEFMIKTAR, BIRIMADI, ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4")
                 + kampanyaFrom() + QStringLiteral(" WHERE K.ID = :ID AND MIKTAR > 0"),
             &q, {{QStringLiteral("ID"), kampanyaID}});
    if (q.eof())
        return std::nullopt;
    KampanyaHedef h;
    h.stokID = q.asInteger(QStringLiteral("KARTNO"));
    h.birimID = q.asInteger(QStringLiteral("BKARTNO"));
    h.carpan = q.asDouble(QStringLiteral("CARPAN"));
    h.kdv = q.asDouble(QStringLiteral("KDV"));
    h.kdvDahil = q.asInteger(QStringLiteral("KDVDAHIL")) != 0;
    h.kampanyaStok = q.asInteger(QStringLiteral("STOKID"));
    h.miktar = q.asDouble(QStringLiteral("MIKTAR"));
    h.hedefMiktar = q.asDouble(QStringLiteral("HEDEFMIKTAR"));
    h.stokKodu = q.asString(QStringLiteral("STOKKODU"));
    h.cinsi = q.asString(QStringLiteral("CINSI"));
    h.birimAdi = q.asString(QStringLiteral("BIRIMADI"));
    for (int i = 0; i < 4; ++i)
        h.isk[i] = q.asDouble(QStringLiteral("ISKONTO%1").arg(i + 1));
    h.fiat = q.asDouble(QStringLiteral("FIAT"));
    return h;
}

double kampanyaMiktari(double miktar, double esik, double hedefMiktar)
{
    // Only whole thresholds count: 25 bought at a threshold of 10 with 2 given each time is
    // trunc(2.5) = 2 times, so 4. The test on esik also keeps a zero threshold from being divided
    // by.
    return esik > 0 ? hedefMiktar * std::trunc(miktar / esik) : 0;
}

} // namespace vl::client
