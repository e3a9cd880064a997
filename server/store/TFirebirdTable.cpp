/*
 * Supplies the Firebird words and statement forms that the shared generator in TBaseTable builds
 * its SQL from. The constructor fills the type and clause texts once, and the const methods only
 * join strings. Key numbering takes three separate statements beside CREATE TABLE: the generator,
 * optionally its start value, and the trigger that draws from it, so the generator must exist
 * before the trigger is created.
 */
#include "store/TFirebirdTable.h"

namespace vl::server {

TFirebirdTable::TFirebirdTable()
    : TBaseTable(sserverType::ssFirebird)
{
    FAlterVarCharString = QStringLiteral("VARCHAR"); // Firebird has no NVARCHAR; the charset makes it Unicode
    FDateTimeStr = QStringLiteral("TIMESTAMP");
    FNowString = QStringLiteral("CURRENT_TIMESTAMP");
    FDecimalText = QStringLiteral("DECIMAL");
    FBooleanStr = QStringLiteral("SMALLINT");
    FPictureString = QStringLiteral("BLOB SUB_TYPE BINARY");
    FCollateString = QStringLiteral("CHARACTER SET UTF8");
    // Declares the key only; the numbers come from the generator through KeyTriggerSQL.
    FAutoIncString = QStringLiteral("PRIMARY KEY");
    FTextString = QStringLiteral("BLOB SUB_TYPE TEXT");
    FStatementEnd.clear(); // Firebird takes one statement without a terminator
}

QString TFirebirdTable::FullTableName(const QString& tableName, bool) const
{
    return tableName;
}

QString TFirebirdTable::LimitedSelect(const QString& sql, int recCount) const
{
    const qsizetype at = sql.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return sql;
    // Skips the select word and one separator: "SELECT * FROM T" with 5 becomes "SELECT FIRST 5 *
    // FROM T". qMin keeps the position inside a text that ends right after the word.
    const qsizetype pos = qMin(at + 7, sql.size());
    return sql.left(pos) + QStringLiteral("FIRST ") + QString::number(recCount) + QLatin1Char(' ') + sql.mid(pos);
}

QString TFirebirdTable::AlterColumnSQL(const QString& tableName, const TBaseField& field) const
{
    return QStringLiteral("ALTER TABLE ") + tableName + QStringLiteral(" ALTER COLUMN ") + field.fName
        + QStringLiteral(" TYPE ") + ColumnTypeText(field, false).trimmed();
}

QString TFirebirdTable::DropIndexSQL(const QString& indexName, const QString&) const
{
    return QStringLiteral("DROP INDEX ") + indexName;
}

QString TFirebirdTable::CreateGeneratorSQL(const QString& generator) const
{
    return QStringLiteral("CREATE GENERATOR ") + generator;
}

// The value is the last number used, not the next: after 41, GEN_ID(generator, 1) gives 42.
QString TFirebirdTable::SetGeneratorSQL(const QString& generator, qint64 value) const
{
    return QStringLiteral("SET GENERATOR ") + generator + QStringLiteral(" TO ") + QString::number(value);
}

QString TFirebirdTable::KeyTriggerSQL(const QString& trigger, const QString& tableName, const QString& keyName,
                                      const QString& generator) const
{
    // A key given by the INSERT is kept and does not advance the generator. The body holds its own
    // semicolons, so the text must be run whole, not split at them.
    return QStringLiteral("CREATE TRIGGER ") + trigger + QStringLiteral(" FOR ") + tableName
        + QStringLiteral(" ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.") + keyName
        + QStringLiteral(" IS NULL) THEN NEW.") + keyName + QStringLiteral(" = GEN_ID(") + generator
        + QStringLiteral(", 1); END");
}

QString TFirebirdTable::CreateTableText(const QString& fullName, bool tempTable) const
{
    return (tempTable ? QStringLiteral("Create Global Temporary Table ") : QStringLiteral("Create Table ")) + fullName
        + QLatin1Char('(');
}

} // namespace vl::server
