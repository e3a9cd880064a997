/*
 * Supplies the SQL Server words and statement forms for the shared generator. A temporary table is
 * marked by its name alone: FullTableName puts the # in front, and CheckTempTable and
 * CreateTableText rely on that form. The constructor sets the texts once, and the other methods
 * only join strings.
 */
#include "store/TMSSQLTable.h"

namespace vl::server {

TMSSQLTable::TMSSQLTable(bool withCollation)
    : TBaseTable(sserverType::ssMSSQL)
{
    // Matches the inherited FAlterVarCharString, so created and added text columns are both
    // Unicode.
    FVarCharString = QStringLiteral("NVARCHAR");
    FDecimalText = QStringLiteral("DECIMAL");
    FBooleanStr = QStringLiteral("SMALLINT");
    FPictureString = QStringLiteral("IMAGE");
    FNowString = QStringLiteral("GETDATE()");
    if (withCollation)
        FCollateString = QStringLiteral("COLLATE TURKISH_CI_AS");
    FAutoIncString = QStringLiteral("IDENTITY(1, 1)");
    FTextString = QStringLiteral("NTEXT");
}

QString TMSSQLTable::FullTableName(const QString& tableName, bool tempTable) const
{
    return tempTable ? QLatin1Char('#') + tableName.toUpper() : tableName;
}

QString TMSSQLTable::LimitedSelect(const QString& sql, int recCount) const
{
    const qsizetype at = sql.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return sql;
    // After the select word and the character that follows it.
    const qsizetype pos = qMin(at + 7, sql.size());
    return sql.left(pos) + QStringLiteral(" TOP ") + QString::number(recCount) + QLatin1Char(' ') + sql.mid(pos);
}

QString TMSSQLTable::WithIndex(const QString& indexName) const
{
    return QStringLiteral("WITH(INDEX=") + indexName + QLatin1Char(')');
}

// defString goes in as SQL, so a text value must bring its own quotes. ISNULL takes the type of
// fieldName, which can shorten a longer replacement.
QString TMSSQLTable::WithIsNull(const QString& fieldName, const QString& defString) const
{
    return QStringLiteral("ISNULL(") + fieldName + QStringLiteral(", ") + defString + QLatin1Char(')');
}

QString TMSSQLTable::CheckTempTable(const QString& tableName) const
{
    if (tableName.isEmpty())
        return {};
    // Uses the same upper-case form as the create, so "tmpStok" is looked up as tempdb..#TMPSTOK.
    // The line end lets another statement follow in the same batch.
    const QString full = FullTableName(tableName, true);
    return QStringLiteral("IF OBJECT_ID('tempdb..") + full + QStringLiteral("') IS NOT NULL DROP TABLE ") + full
        + QStringLiteral(" \r\n");
}

QString TMSSQLTable::DropIndexSQL(const QString& indexName, const QString& tableName) const
{
    // SQL Server index names are unique only within a table, so the table must be named.
    return QStringLiteral("Drop Index ") + indexName + QStringLiteral(" ON ") + tableName;
}

QString TMSSQLTable::CreateTableText(const QString& fullName, bool) const
{
    return QStringLiteral("Create Table ") + fullName + QLatin1Char('(');
}

} // namespace vl::server
