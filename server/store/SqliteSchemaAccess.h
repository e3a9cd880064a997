#pragma once

// SchemaAccess over a SQLiteCpp connection (the server store). Does not own
// the connection; use it on the connection's thread.

#include "store/SchemaAccess.h"

namespace SQLite {
class Database;
}

namespace vl::server {

class SqliteSchemaAccess : public SchemaAccess {
public:
    explicit SqliteSchemaAccess(SQLite::Database& db);

    QStringList tableNames() override;
    std::vector<DbColumn> columns(const QString& table) override;
    QVariant scalar(const QString& sql, const QVariantList& params = {}) override;
    void exec(const QString& sql) override;

private:
    SQLite::Database& m_db;
};

} // namespace vl::server
