#pragma once

// SchemaAccess over a Qt SQL connection to an ERP database; the engines'
// catalogues are read by FirebirdSchemaAccess and SqlServerSchemaAccess.
// Uses the connection on the calling thread, which must be the thread that
// opened it (the adapter thread). Does not own the connection.

#include "store/SchemaAccess.h"

#include <QSqlDatabase>

namespace vl::server {

class QSqlSchemaAccess : public SchemaAccess {
public:
    QVariant scalar(const QString& sql, const QVariantList& params = {}) override;
    void exec(const QString& sql) override;

protected:
    explicit QSqlSchemaAccess(QSqlDatabase db);
    // Every row of a query with bound parameters; throws AdapterError.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& params);

private:
    QSqlDatabase m_db;
};

} // namespace vl::server
