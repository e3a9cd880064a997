#pragma once

// The SQL Server form of the schema generator: NVARCHAR texts with the
// Turkish collation, IDENTITY keys, GETDATE() as the current time.

#include "store/TBaseTable.h"

namespace vl::server {

class TMSSQLTable : public TBaseTable {
public:
    // withCollation false leaves the collation clause out (the LOGO databases).
    explicit TMSSQLTable(bool withCollation = true);

    int maxIdentifierLength() const override { return 128; }
    QString FullTableName(const QString& tableName, bool tempTable) const override;
    QString LimitedSelect(const QString& sql, int recCount) const override;
    QString WithIndex(const QString& indexName) const override;
    QString WithIsNull(const QString& fieldName, const QString& defString) const override;
    QString CheckTempTable(const QString& tableName) const override;
    QString DropIndexSQL(const QString& indexName, const QString& tableName) const override;

protected:
    QString CreateTableText(const QString& fullName, bool tempTable) const override;
};

} // namespace vl::server
