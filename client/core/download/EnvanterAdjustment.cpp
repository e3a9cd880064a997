/*
 * Works in two passes inside one transaction: the query's rows are first compared and gathered in
 * memory, then written back as a single batch. Writing during the read would change the stock that
 * the view is counting. The correction is relative to what is stored, so a second run on the same
 * download would shift the stock again.
 */
#include "client/core/download/EnvanterAdjustment.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

void adjustEnvanterForDeviceDocuments(TvlDM& dm)
{
    DbTransaction transaction(dm);
    Query pairs;
    dm.openQ(
        QStringLiteral("SELECT E.DEPOID, E.STOKID, E.ENVANTER, COALESCE(S.STOKE, 0) AS STOKE FROM "
                       "(SELECT DEPOID, STOKID, SUM(COALESCE(ENVANTER, 0)) AS ENVANTER FROM TBLDEPOENVANTER "
                       "GROUP BY DEPOID, STOKID) E LEFT OUTER JOIN "
                       "(SELECT DEPOID, STOKID, SUM(COALESCE(GIREN, 0) - COALESCE(CIKAN, 0)) AS STOKE FROM STOKHAREKET "
                       "GROUP BY DEPOID, STOKID) S ON S.DEPOID = E.DEPOID AND S.STOKID = E.STOKID "
                       "WHERE COALESCE(E.DEPOID, -1) > 0 AND COALESCE(E.STOKID, -1) > 0"),
        &pairs);
    QList<QVariantList> updates;
    for (; !pairs.eof(); pairs.next()) {
        const double envanter = pairs.asDouble(QStringLiteral("ENVANTER"));
        const double stoke = pairs.asDouble(QStringLiteral("STOKE"));
        if (envanter == stoke)
            continue;
        // Stored 10 with 3 sold on the device gives a view total of 7, so 13 is written and the
        // view shows 13 - 3 = 10.
        const double fark = envanter + (envanter - stoke);
        updates.append(
            {RoundToDecimals(3, fark), pairs.value(QStringLiteral("DEPOID")), pairs.value(QStringLiteral("STOKID"))});
    }
    if (!updates.isEmpty())
        dm.ExecBatch(QStringLiteral("UPDATE TBLDEPOENVANTER SET ENVANTER = ? WHERE DEPOID = ? AND STOKID = ?"),
                     updates);
    transaction.commit();
}

} // namespace vl::client
