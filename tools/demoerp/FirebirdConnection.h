#pragma once

// An embedded Firebird database opened through QIBASE (local file, no server
// process, SYSDBA, UTF8 connection) under a connection name of its own;
// closed and removed from Qt's registry with the object. Use it on the
// thread that made it.

#include <QSqlDatabase>
#include <QString>

namespace vl::tools {

class FirebirdConnection {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit FirebirdConnection(const QString& path);
    ~FirebirdConnection();
    FirebirdConnection(const FirebirdConnection&) = delete;
    FirebirdConnection& operator=(const FirebirdConnection&) = delete;

    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace vl::tools
