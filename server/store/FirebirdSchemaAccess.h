#pragma once

// SchemaAccess for a Firebird database, read from its RDB$ catalogue.
// Unquoted names are kept in upper case by Firebird, so names are looked up
// in upper case.

#include "store/QSqlSchemaAccess.h"

namespace vl::server {

class FirebirdSchemaAccess : public QSqlSchemaAccess {
public:
    explicit FirebirdSchemaAccess(QSqlDatabase db);

    QStringList tableNames() override;
    std::vector<DbColumn> columns(const QString& table) override;
};

} // namespace vl::server
