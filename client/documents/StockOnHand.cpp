/*
 * Computes stock on hand per unit, either as a single figure or as SQL pieces for a list query.
 * Both forms choose between warehouse movements and the card's own totals by FDepoStok and divide
 * by CARPAN in the same way, so a change to one must be made in the other or lists and single
 * figures disagree.
 */
#include "client/documents/StockOnHand.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

double StockOnHand(TvlDM& dm, int stokID, int birimID)
{
    const TActiveUser user = dm.activeUser();
    const QString stock = user.FDepoStok
        ? QStringLiteral("SELECT SUM(COALESCE(GIREN, 0) - COALESCE(CIKAN, 0)) FROM STOKHAREKET "
                         "WHERE STOKID = :STOK AND DEPOID = :DEPO")
        : QStringLiteral("SELECT COALESCE(GIREN, 0) - COALESCE(CIKAN, 0) FROM TBLSTOKLAR WHERE KARTNO = :STOK");
    QVariantMap params = {{QStringLiteral("STOK"), stokID}, {QStringLiteral("BIRIM"), birimID}};
    // DEPO is bound only when the chosen SQL names it.
    if (user.FDepoStok)
        params.insert(QStringLiteral("DEPO"), user.FDepo);
    Query q;
    // The outer SELECT has no FROM, so it yields one row even for an unknown card, whose stock
    // COALESCE turns into 0. A stock of 30 with a CARPAN of 12 gives 2.5.
    dm.openQ(QStringLiteral("SELECT COALESCE((%1), 0) AS STOK, "
                            "(SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = :BIRIM LIMIT 1) AS CARPAN")
                 .arg(stock),
             &q, params);
    const double carpan = q.asDouble(QStringLiteral("CARPAN"));
    return q.asDouble(QStringLiteral("STOK")) / (carpan > 0 ? carpan : 1);
}

StockOnHandSql stockOnHandSql(const TActiveUser& user)
{
    // Base units divided as reals: NUMERIC columns hold whole numbers as integers.
    const QString perUnit = QStringLiteral(" * 1.0 / (CASE WHEN B.CARPAN > 0 THEN B.CARPAN ELSE 1 END)");
    if (!user.FDepoStok)
        return {QString(),
                QStringLiteral("(COALESCE(S.GIREN, 0) - COALESCE(S.CIKAN, 0))") + perUnit,
                QStringLiteral("1=1"),
                {}};
    // Grouping by STOKID before the join leaves at most one row per card, so list rows are not
    // multiplied.
    return {QStringLiteral(" LEFT OUTER JOIN (SELECT STOKID, SUM(COALESCE(GIREN, 0) - COALESCE(CIKAN, 0)) AS MIKTAR "
                           "FROM STOKHAREKET WHERE DEPOID = :DEPO GROUP BY STOKID) H ON H.STOKID = S.KARTNO"),
            QStringLiteral("COALESCE(H.MIKTAR, 0)") + perUnit,
            // Not "H.STOKID IS NOT NULL": that turns the join into an inner one,
            // which SQLite may then scan once per movement.
            QStringLiteral("S.KARTNO IN (SELECT STOKID FROM STOKHAREKET WHERE DEPOID = :DEPO)"),
            {{QStringLiteral("DEPO"), user.FDepo}}};
}

} // namespace vl::client
