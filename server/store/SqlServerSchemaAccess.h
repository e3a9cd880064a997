#pragma once

// SchemaAccess for a SQL Server database (QODBC through FreeTDS): the
// tables, views and synonyms of the schema of principal 1, and their
// columns from INFORMATION_SCHEMA.

#include "store/QSqlSchemaAccess.h"

namespace vl::server {

class SqlServerSchemaAccess : public QSqlSchemaAccess {
public:
    explicit SqlServerSchemaAccess(QSqlDatabase db);

    QStringList tableNames() override;
    std::vector<DbColumn> columns(const QString& table) override;

private:
    const QString& schemaName();

    QString m_schemaName; // read once, on first use
};

} // namespace vl::server
