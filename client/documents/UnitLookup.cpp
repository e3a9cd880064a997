/*
 * Builds and runs the query that reads a unit together with its stock card and list price. The
 * constructor fixes the price columns and joins once, select puts them into a statement around the
 * caller's FROM part, and read maps the current row to a UnitRow by column name. find does all of
 * this for a single unit; callers with other conditions can combine select and read themselves.
 */
#include "client/documents/UnitLookup.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"

namespace vl::client {

UnitLookup::UnitLookup(PriceSide side, int group, std::optional<int> cardGroup)
{
    const ListPriceSql list = listPriceSql(side, group, QStringLiteral("D"));
    m_price = list.price + QStringLiteral(" AS FIYATI");
    m_join = list.join;
    if (cardGroup) {
        // A second alias, DK beside D, keeps the two price joins apart when both stand in one
        // statement.
        const ListPriceSql card = listPriceSql(side, *cardGroup, QStringLiteral("DK"));
        m_price += QStringLiteral(", ") + card.price + QStringLiteral(" AS KKFIYATI");
        m_join += card.join;
    }
}

// The card is joined from the left, so a unit without a card still yields a row. The caller
// appends its own WHERE after the joins.
QString UnitLookup::select(const QString& from) const
{
    return QStringLiteral("SELECT S.STOKKODU, S.CINSI, B.CARPAN, B.BIRIMADI, B.KARTNO AS BKARTNO, S.KARTNO AS SKARTNO, "
                          "S.OTVYUZDE, B.BARKOD, S.KDV, S.KDVDAHIL, B.SATISINDIRIM, %1 "
                          "FROM %2 LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%3")
        .arg(m_price, from, m_join);
}

// Reads the row q stands on without checking for the end; test eof first, as find does.
UnitRow UnitLookup::read(const Query& q)
{
    UnitRow row;
    row.stokID = q.asInteger(QStringLiteral("SKARTNO"));
    row.birimID = q.asInteger(QStringLiteral("BKARTNO"));
    row.stokKodu = q.asString(QStringLiteral("STOKKODU"));
    row.cinsi = q.asString(QStringLiteral("CINSI"));
    row.birimAdi = q.asString(QStringLiteral("BIRIMADI"));
    row.barkod = q.asString(QStringLiteral("BARKOD"));
    row.carpan = q.asDouble(QStringLiteral("CARPAN"));
    row.otv = q.asDouble(QStringLiteral("OTVYUZDE"));
    row.kdv = q.asDouble(QStringLiteral("KDV"));
    row.kdvDahil = q.asInteger(QStringLiteral("KDVDAHIL")) != 0;
    row.satisIndirim = q.asDouble(QStringLiteral("SATISINDIRIM"));
    row.listPrice = q.asDouble(QStringLiteral("FIYATI"));
    // The column exists only when the lookup was built with a card group; otherwise cardListPrice
    // keeps its 0.
    if (q.hasField(QStringLiteral("KKFIYATI")))
        row.cardListPrice = q.asDouble(QStringLiteral("KKFIYATI"));
    return row;
}

std::optional<UnitRow> UnitLookup::find(TvlDM& dm, int birimID, std::optional<int> stokID) const
{
    QVariantMap params = {{QStringLiteral("BIRIM"), birimID}};
    QString where = QStringLiteral(" WHERE B.KARTNO = :BIRIM");
    // With a card given, unit 12 is found only if it belongs to that card; a unit whose card is
    // missing never matches, since its S.KARTNO is NULL.
    if (stokID) {
        where += QStringLiteral(" AND S.KARTNO = :STOK");
        params.insert(QStringLiteral("STOK"), *stokID);
    }
    Query q;
    dm.openQ(select() + where + QStringLiteral(" LIMIT 1"), &q, params);
    if (q.eof())
        return std::nullopt;
    return read(q);
}

} // namespace vl::client
