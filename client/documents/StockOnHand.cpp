#include "client/documents/StockOnHand.h"

#include "client/core/Query.h"
#include "client/core/TvlDM.h"

namespace vl::client {

double StockOnHand(TvlDM& dm, int stokID, int birimID)
{
    const TActiveUser user = dm.activeUser();
    const QString stock = user.FDepoStok
        ? QStringLiteral("SELECT SUM(COALESCE(GIREN, 0) - COALESCE(CIKAN, 0)) FROM STOKHAREKET "
                         "WHERE STOKID = :STOK AND DEPOID = :DEPO")
        : QStringLiteral("SELECT COALESCE(GIREN, 0) - COALESCE(CIKAN, 0) FROM TBLSTOKLAR WHERE KARTNO = :STOK");
    QVariantMap params = {{QStringLiteral("STOK"), stokID}, {QStringLiteral("BIRIM"), birimID}};
    if (user.FDepoStok)
        params.insert(QStringLiteral("DEPO"), user.FDepo);
    Query q;
    dm.openQ(QStringLiteral("SELECT COALESCE((%1), 0) AS STOK, "
                            "(SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = :BIRIM LIMIT 1) AS CARPAN")
                 .arg(stock),
             &q, params);
    const double carpan = q.asDouble(QStringLiteral("CARPAN"));
    return q.asDouble(QStringLiteral("STOK")) / (carpan > 0 ? carpan : 1);
}

} // namespace vl::client
