/*
 * Lists the items on hand in the vehicle depot and builds the matching print query. Both
 * statements start from the same sub-select of quantities per item and join the card and its main
 * unit to it, so they agree on which items are on hand. ListDepotStock fills the rows that
 * toplamText later adds up, while PrintSQL uses neither the rows nor the search text.
 */
#include "client/accounts/AracDepoLogic.h"

#include "client/core/db/ListSort.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceColumns.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "common/core/Clock.h"

namespace vl::client {

namespace {

const QString kGrouped = QStringLiteral("#,#0.#0");

// The price of column net of VAT when the card's prices include it.
QString netPrice(const QString& column)
{
    // A price of 118 with KDV 18 becomes 100. Dividing by 100.0 keeps the factor a fraction; with
    // whole numbers 118 / 100 would be 1 and the VAT would stay in. A missing KDV counts as 0. The
    // column name goes into the SQL as text, so it must come from code.
    return QStringLiteral("CASE WHEN COALESCE(S.KDVDAHIL, 0) <> 0 THEN B.%1 / ((100 + COALESCE(S.KDV, 0)) / 100.0) "
                          "ELSE B.%1 END")
        .arg(column);
}

} // namespace

// The options are copied here, so later changes to the active user do not reach this object.
AracDepoLogic::AracDepoLogic(TvlDM& dm)
    : m_dm(dm)
    , m_user(dm.activeUser())
{
}

QString AracDepoLogic::depotStockSelect() const
{
    // Zero sums are dropped per warehouse, before the adding up. An item with 3 in and 3 out in
    // its only warehouse disappears, but one with 5 in one warehouse and -5 in another stays, with
    // a total of 0.
    const QString warehouse = m_user.FDepoStok ? QStringLiteral(" WHERE DEPOID = %1").arg(m_user.FDepo) : QString();
    return QStringLiteral("(SELECT STOKID, SUM(DEPO) AS DEPO FROM (SELECT STOKID, DEPOID, SUM(COALESCE(GIREN, 0) - "
                          "COALESCE(CIKAN, 0)) AS DEPO FROM STOKHAREKET")
        + warehouse + QStringLiteral(" GROUP BY STOKID, DEPOID) AS W WHERE DEPO <> 0 GROUP BY STOKID)");
}

const QList<AracDepoRow>& AracDepoLogic::ListDepotStock(const std::optional<QString>& filter)
{
    // Cleared first, so an error on the way leaves an empty list and not the previous one.
    m_rows.clear();
    const QString price = priceColumns(PriceSide::Satis, m_user.FFiyatGrubu).fiyati;
    QString where = QStringLiteral(" WHERE S.KARTNO > 0");
    QVariantMap params;
    if (filter) {
        where += QStringLiteral(" AND ")
            + TurkishSql::like(m_user.FSorguField == 1 ? QStringLiteral("S.STOKKODU") : QStringLiteral("S.CINSI"),
                               QStringLiteral("F"));
        // The text is bound as a parameter, so quotes in it cannot break the statement.
        params.insert(QStringLiteral("F"), QStringLiteral("%") + *filter + QStringLiteral("%"));
    }
    // The outer SELECT lets the sort use the plain result names. The left join keeps an item whose
    // main unit is missing; its price and multiplier are then 0.
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT S.KARTNO, S.STOKKODU, S.CINSI, S.ETKENMADDE, S.KOD1, S.KOD2, S.KOD3, "
                       "S.KOD4, S.KOD5, B.BIRIMADI, COALESCE(B.CARPAN, 0) AS CARPAN, COALESCE(S.KDV, 0) AS KDV, "
                       "COALESCE(")
        + netPrice(price) + QStringLiteral(", 0) AS FIYATI, D.DEPO FROM ") + depotStockSelect()
        + QStringLiteral(" AS D JOIN TBLSTOKLAR S ON S.KARTNO = D.STOKID LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = "
                         "S.ANABIRIM AND B.STOKID = S.KARTNO")
        + where + QStringLiteral(") AS A ORDER BY ") + TurkishSql::orderBy(StokSortField(m_user.FStokSirala));
    Query q;
    m_dm.openQ(sql, &q, params);
    for (; !q.eof(); q.next()) {
        AracDepoRow row;
        row.kartNo = q.asInteger(QStringLiteral("KARTNO"));
        row.cinsi = q.asString(QStringLiteral("CINSI"));
        row.stokKodu = q.asString(QStringLiteral("STOKKODU"));
        row.depo = q.asDouble(QStringLiteral("DEPO"));
        double fiyati = q.asDouble(QStringLiteral("FIYATI"));
        // The query delivers every price net, so VAT is added here the same way for all cards: 100
        // with KDV 18 shows as 118.
        if (m_user.FKDVDahilFiyat)
            fiyati += fiyati * q.asDouble(QStringLiteral("KDV")) / 100;
        row.fiyatText = formatPicture(kGrouped, fiyati) + QStringLiteral(" TL");
        row.detailText = QStringLiteral(" Çrp: ") + formatPicture(kGrouped, q.asDouble(QStringLiteral("CARPAN")))
            + QStringLiteral(" Dp: ") + formatPicture(kGrouped, row.depo) + QLatin1Char(' ')
            + q.asString(QStringLiteral("BIRIMADI"));
        m_rows.append(row);
    }
    return m_rows;
}

// Covers the rows of the last listing, so a search narrows the total too; 0 before the first one.
QString AracDepoLogic::toplamText() const
{
    double total = 0;
    for (const AracDepoRow& row : m_rows)
        total += row.depo;
    return QStringLiteral("Toplam: ") + formatPicture(kGrouped, total);
}

// Prints the net SATISFIYATI1 rounded to two decimals, whatever the salesperson's price group or
// VAT display setting. The warehouse restriction still applies through depotStockSelect().
QString AracDepoLogic::PrintSQL() const
{
    const QString today = formatDatePicture(QStringLiteral("dd.mm.yyyy"), vl::Clock::now());
    return QStringLiteral("SELECT S.CINSI AS ACIKLAMA, S.STOKKODU AS BELGENO, '%1' AS TARIH, S.KARTNO, D.DEPO AS "
                          "GIREN, B.BIRIMADI, B.CARPAN, S.KDV, S.KOD1, S.KOD2, ROUND(COALESCE(")
               .arg(today)
        + netPrice(QStringLiteral("SATISFIYATI1")) + QStringLiteral(", 0), 2) AS FIYATI FROM ") + depotStockSelect()
        + QStringLiteral(" AS D JOIN TBLSTOKLAR S ON S.KARTNO = D.STOKID LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO "
                         "= S.ANABIRIM AND B.STOKID = S.KARTNO WHERE S.KARTNO > 0 ORDER BY ")
        + TurkishSql::orderBy(QStringLiteral("S.CINSI"));
}

} // namespace vl::client
