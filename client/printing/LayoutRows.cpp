/*
 * Reads one layout's field codes and item texts, sorted by ID because callers take the rows in the
 * order given; a layout without rows gives an empty list.
 */
#include "client/printing/LayoutRows.h"

#include "client/core/db/TvlDM.h"

namespace vl::client {

QList<LayoutRow> readLayoutRows(TvlDM& dm, int prnType)
{
    const std::unique_ptr<Query> q = dm.CreateQ();
    dm.openQ(QStringLiteral("SELECT ISLEM, PRNDATA FROM TBLPRINTER WHERE PRNTYPE = :T ORDER BY ID"), q.get(),
             {{QStringLiteral("T"), prnType}});
    QList<LayoutRow> rows;
    for (q->first(); !q->eof(); q->next())
        rows.append({q->asInteger(QStringLiteral("ISLEM")), q->asString(QStringLiteral("PRNDATA"))});
    return rows;
}

} // namespace vl::client
