#pragma once

// The adapter's one connection to its ERP database, behind a small interface
// so that the SQL Server adapters can be tested against a double that answers
// from prepared rows and records the statements it was given.
//
// Threads: a connection is opened, used and closed on one thread (the
// adapter thread); it is not thread-safe.
// Errors: every method throws DatabaseError for what the database reports
// and AdapterError for anything else (no driver, not open).

#include "adapters/base/AdapterKinds.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <memory>
#include <vector>

namespace vl::server {

class ErpCursor;

// All rows of a result, fetched at once; each row carries its column names.
using QueryRows = std::vector<QSqlRecord>;

class ErpConnection {
public:
    virtual ~ErpConnection() = default;

    virtual ErpDialect dialect() const = 0;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Runs one statement, or on SQL Server one batch, and returns the rows
    // of its first result set (none for a statement without one). On SQL
    // Server every further result set is drained so that an error raised
    // late in the batch is reported too.
    virtual QueryRows query(const QString& sql) = 0;

    // As query() for a statement whose '?' markers (outside quoted texts and
    // names) stand for the keys, in order. The same text run again, as a
    // paged download runs it page after page, may skip work the connection
    // did the first time (describing its columns). By default the text of
    // withKeys(), through query().
    virtual QueryRows queryWithKeys(const QString& sql, const QList<qint64>& keys);

    // The statement with each marker replaced by its key in decimal. Throws
    // AdapterError when the markers and the keys do not pair up.
    static QString withKeys(const QString& sql, const QList<qint64>& keys);

    // The SELECT (its markers the keys, as queryWithKeys) opened as a cursor
    // read a few rows at a time, or nullptr where this connection keeps no
    // result open beside its other statements, or not now: inside a
    // transaction, whose end would end the cursor too. By default nullptr.
    virtual std::unique_ptr<ErpCursor> openCursor(const QString& sql, const QList<qint64>& keys);

    // Without an open transaction every statement commits on its own.
    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};

} // namespace vl::server
