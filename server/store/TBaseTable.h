#pragma once

// The schema generator: turns a TableDefinition into the SQL text of one
// dialect (CREATE TABLE, the column texts of ALTER TABLE, indexes) and gives
// the small dialect fragments (top-n selects, null replacement, index hints,
// temporary tables, the current time). Pure text building: no database.
//
// Subclasses: TMSSQLTable, TFirebirdTable, TSQLiteTable. Instances are
// immutable after construction and may be shared between threads.
// Identifiers are used as given: callers check names from settings first
// (SqlIdentifier.h).

#include "store/TableDefinition.h"

#include <QString>
#include <QStringList>

namespace vl::server {

enum class sserverType {
    ssMSSQL,
    ssSQLite,
    ssFirebird,
};

class TBaseTable {
public:
    virtual ~TBaseTable();
    TBaseTable(const TBaseTable&) = delete;
    TBaseTable& operator=(const TBaseTable&) = delete;

    // The longest table, column, index or generator name the engine takes.
    virtual int maxIdentifierLength() const = 0;

    // The text a date-time column's "current time" default is written with.
    virtual QString NowString() const;
    // The name SQL uses for the table; a temporary table gets its dialect's form.
    virtual QString FullTableName(const QString& tableName, bool tempTable) const = 0;
    // sql limited to its first recCount rows.
    virtual QString LimitedSelect(const QString& sql, int recCount) const = 0;
    // An index hint for a FROM clause; empty where the dialect has none.
    virtual QString WithIndex(const QString& indexName) const;
    // fieldName, or defString when it is NULL.
    virtual QString WithIsNull(const QString& fieldName, const QString& defString) const;
    // The statement that drops a left-over temporary table of that name.
    virtual QString CheckTempTable(const QString& tableName) const;

    // The CREATE TABLE statement as lines, one column a line; empty for a
    // definition without columns. bAddAutoIncField makes the key column the
    // database-numbered primary key.
    QStringList CreateTableSQL(const TableDefinition& def, const QString& tableName, bool bAddAutoIncField,
                               bool tempTable = false) const;
    // One column as ALTER TABLE writes it; empty for a kind the dialect
    // cannot hold.
    QString ColumnDefinition(const TBaseField& field, bool addDefault, bool withIdentity) const;

    // ALTER TABLE statements of the table check.
    QString AddColumnSQL(const QString& tableName, const TBaseField& field) const;
    // Empty when the dialect cannot change a column's type.
    virtual QString AlterColumnSQL(const QString& tableName, const TBaseField& field) const;
    virtual QString DropIndexSQL(const QString& indexName, const QString& tableName) const = 0;
    QString CreateIndexSQL(const QString& indexName, const QString& tableName, const QStringList& columns) const;

protected:
    explicit TBaseTable(sserverType type);

    virtual QString CreateTableText(const QString& fullName, bool tempTable) const = 0;
    // The column's type as ALTER TABLE writes it, after the name.
    virtual QString ColumnTypeText(const TBaseField& field, bool withIdentity) const;
    QString DefaultText(const TBaseField& field) const;

    QString FVarCharString = QStringLiteral("VARCHAR");
    QString FAlterVarCharString = QStringLiteral("NVARCHAR"); // texts in added columns
    QString FDateTimeStr = QStringLiteral("DATETIME");
    QString FNowString;
    QString FDecimalText;
    QString FBooleanStr;
    QString FPictureString;
    QString FCollateString;
    QString FAutoIncString;
    QString FTextString;
    QString FStatementEnd = QStringLiteral(";"); // after a column definition

private:
    QString CreateColumnText(const TBaseField& field, bool bAddAutoIncField, bool& keySeen) const;

    sserverType m_serverType;
};

} // namespace vl::server
