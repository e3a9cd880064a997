#pragma once

// The cursor of a QtErpConnection: a forward-only QSqlQuery left open
// between fetches. Its columns are described once, when it opens (QIBASE
// reads the catalogue for every decimal column each time a result is
// described). Threads and errors as ErpCursor.

#include "adapters/base/ErpCursor.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vl::server {

class QtErpCursor : public ErpCursor {
public:
    // query: executed forward-only, a SELECT, its rows not yet read.
    explicit QtErpCursor(QSqlQuery query);

    QueryRows fetch(int limit) override;

    // Appends up to limit rows of q (all with limit < 0), each a copy of
    // columns holding the row's values; returns the number appended.
    // Throws DatabaseError when reading fails.
    static int readRows(QSqlQuery& q, const QSqlRecord& columns, int limit, QueryRows& rows);

private:
    QSqlQuery m_query;
    QSqlRecord m_columns;
};

} // namespace vl::server
