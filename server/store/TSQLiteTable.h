#pragma once

// The SQLite form of the schema generator, used for the server store. Its
// current-time default is the moment the text is generated, from vl::Clock,
// as 'yyyy-MM-dd HH:mm:ss'. SQLite cannot change a column's type, so the
// table check only adds columns here.

#include "store/TBaseTable.h"

namespace vl::server {

class TSQLiteTable : public TBaseTable {
public:
    TSQLiteTable();

    int maxIdentifierLength() const override { return 128; }
    QString NowString() const override;
    QString FullTableName(const QString& tableName, bool tempTable) const override;
    QString LimitedSelect(const QString& sql, int recCount) const override;
    QString CheckTempTable(const QString& tableName) const override;
    QString AlterColumnSQL(const QString& tableName, const TBaseField& field) const override;
    QString DropIndexSQL(const QString& indexName, const QString& tableName) const override;

protected:
    QString CreateTableText(const QString& fullName, bool tempTable) const override;
};

} // namespace vl::server
