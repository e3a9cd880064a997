/*
 * Two independent reads that each walk a query and collect one column into a string list; no
 * matching row gives an empty list.
 */
#include "client/accounts/VisaFrmLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

VisaFrmLogic::VisaFrmLogic(TvlDM& dm)
    : m_dm(dm)
{
}

QStringList VisaFrmLogic::banks() const
{
    Query q;
    m_dm.openQ(QStringLiteral("Select BANKAKODU FROM TBLBANKALAR ORDER BY ")
                   + TurkishSql::orderBy(QStringLiteral("BANKAKODU")),
               &q);
    QStringList out;
    for (; !q.eof(); q.next())
        out.append(q.asString(QStringLiteral("BANKAKODU")));
    return out;
}

QStringList VisaFrmLogic::cards(const QString& bank) const
{
    Query q;
    // Nothing removes duplicates: a bank with two agreements of the same KARTADI yields that name
    // twice.
    m_dm.openQ(QStringLiteral("Select BANKA, ANLASMAADI, KARTADI FROM TBLKARTANLASMA WHERE BANKA = :BANKA"), &q,
               {{QStringLiteral("BANKA"), bank}});
    QStringList out;
    for (; !q.eof(); q.next())
        out.append(q.asString(QStringLiteral("KARTADI")));
    return out;
}

} // namespace vl::client
