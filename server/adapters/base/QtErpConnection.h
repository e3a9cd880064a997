#pragma once

// The real ERP connection over Qt Sql: QODBC with the FreeTDS driver for SQL
// Server, QIBASE for Firebird (embedded engine when no server is named).
// The Qt connection is created when open() runs and belongs to that thread;
// open, use, close and destroy it on the same thread.

#include "adapters/base/ErpConnection.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

class QSqlError;
class QSqlQuery;

namespace vl::server {

struct ErpLogin {
    // SQL Server: "host", "host\instance" or "host,port".
    // Firebird: the server's host ("host/port" for another port); empty for
    // the embedded engine.
    QString server;
    // SQL Server: the database name. Firebird: the database file or alias.
    QString database;
    QString user;
    QString password;
};

class QtErpConnection : public ErpConnection {
public:
    QtErpConnection(ErpDialect dialect, ErpLogin login);
    ~QtErpConnection() override;
    QtErpConnection(const QtErpConnection&) = delete;
    QtErpConnection& operator=(const QtErpConnection&) = delete;

    // The ODBC connection string for FreeTDS; every value is braced and
    // escaped, so a password holding ';' or '}' cannot add attributes.
    static QString odbcConnectionString(const ErpLogin& login);

    ErpDialect dialect() const override { return m_dialect; }
    void open() override;
    void close() override;
    bool isOpen() const override;
    QueryRows query(const QString& sql) override;
    // Remembers the columns of each text (up to kShapesKept of them).
    QueryRows queryWithKeys(const QString& sql, const QList<qint64>& keys) override;
    // A QtErpCursor on Firebird outside a transaction; nullptr on SQL Server,
    // where FreeTDS answers one statement at a time and an open result would
    // fail every other statement of the connection.
    std::unique_ptr<ErpCursor> openCursor(const QString& sql, const QList<qint64>& keys) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }

    // The Qt connection itself, for the extra-table check, which reads the
    // engine's catalogue; valid on the adapter thread while open.
    QSqlDatabase database() const;

    // The database's own text of an error where it gave one.
    static QString messageOf(const QSqlError& e);

private:
    static constexpr qsizetype kShapesKept = 32;

    // shape: the text with its markers when run by queryWithKeys, else empty.
    QueryRows run(const QString& sql, const QString& shape);
    QSqlRecord describe(const QSqlQuery& q, const QString& shape);

    ErpDialect m_dialect;
    ErpLogin m_login;
    // Unique per instance: Qt keeps connections in a process-wide registry.
    QString m_name;
    bool m_inTransaction = false;
    QHash<QString, QSqlRecord> m_columnsOfShape;
};

} // namespace vl::server
