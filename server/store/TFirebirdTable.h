#pragma once

// The Firebird form of the schema generator (the 4M1A databases): UTF8
// VARCHAR texts, TIMESTAMP dates, and keys numbered by a named generator
// through a before-insert trigger, so that both an INSERT that takes its key
// with GEN_ID and one that leaves the key out get a fresh number.

#include "store/TBaseTable.h"

namespace vl::server {

class TFirebirdTable : public TBaseTable {
public:
    TFirebirdTable();

    int maxIdentifierLength() const override { return 31; }
    QString FullTableName(const QString& tableName, bool tempTable) const override;
    QString LimitedSelect(const QString& sql, int recCount) const override;
    QString AlterColumnSQL(const QString& tableName, const TBaseField& field) const override;
    QString DropIndexSQL(const QString& indexName, const QString& tableName) const override;

    QString CreateGeneratorSQL(const QString& generator) const;
    QString SetGeneratorSQL(const QString& generator, qint64 value) const;
    // Fills the key from the generator when an INSERT leaves it NULL.
    QString KeyTriggerSQL(const QString& trigger, const QString& tableName, const QString& keyName,
                          const QString& generator) const;

protected:
    QString CreateTableText(const QString& fullName, bool tempTable) const override;
};

} // namespace vl::server
