/*
 * Reads rows from an open query in portions, through the same loop that QtErpConnection uses for
 * whole results.
 */
#include "adapters/base/QtErpCursor.h"

#include "adapters/base/DatabaseError.h"
#include "adapters/base/QtErpConnection.h"

#include <QSqlError>

namespace vl::server {

QtErpCursor::QtErpCursor(QSqlQuery query)
    : m_query(std::move(query))
    , m_columns(m_query.record())
{
}

QueryRows QtErpCursor::fetch(int limit)
{
    QueryRows rows;
    // A negative limit means all rows; unclamped it would convert to an enormous size.
    rows.reserve(std::size_t(std::max(limit, 0)));
    readRows(m_query, m_columns, limit, rows);
    return rows;
}

int QtErpCursor::readRows(QSqlQuery& q, const QSqlRecord& columns, int limit, QueryRows& rows)
{
    int read = 0;
    // The limit is tested before next(), so no row is consumed and lost between two fetches.
    while ((limit < 0 || read < limit) && q.next()) {
        QSqlRecord row = columns;
        for (int i = 0; i < row.count(); ++i)
            row.setValue(i, q.value(i));
        rows.push_back(std::move(row));
        ++read;
    }
    // next() also answers false on failure, which must not pass for the end of the rows.
    if (q.lastError().isValid())
        throw DatabaseError(QtErpConnection::messageOf(q.lastError()));
    return read;
}

} // namespace vl::server
