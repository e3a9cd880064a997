/*
 * Supplies the SQLite words and statement forms for the shared generator. Temporary tables are
 * marked in the CREATE statement, not in the name, and the current time is written as a fixed text
 * instead of a function call.
 */
#include "store/TSQLiteTable.h"

#include "core/Clock.h"

namespace vl::server {

TSQLiteTable::TSQLiteTable()
    : TBaseTable(sserverType::ssSQLite)
{
    FDecimalText = QStringLiteral("DECIMAL");
    FBooleanStr = QStringLiteral("SMALLINT");
    FPictureString = QStringLiteral("BLOB");
    FNowString = QStringLiteral("datetime('now')");
    FAutoIncString = QStringLiteral("PRIMARY KEY AUTOINCREMENT");
    FTextString = QStringLiteral("TEXT");
}

QString TSQLiteTable::NowString() const
{
    // A quoted constant is also accepted by ALTER TABLE ADD COLUMN, which refuses a default that
    // must be evaluated. Rows added later under that default still get this same moment.
    return QLatin1Char('\'') + vl::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString TSQLiteTable::FullTableName(const QString& tableName, bool tempTable) const
{
    return tempTable ? tableName.toUpper() : tableName;
}

QString TSQLiteTable::LimitedSelect(const QString& sql, int recCount) const
{
    // The limit goes at the end, so sql must not close with a semicolon or carry its own LIMIT.
    return sql + QStringLiteral(" Limit ") + QString::number(recCount);
}

QString TSQLiteTable::CheckTempTable(const QString& tableName) const
{
    if (tableName.isEmpty())
        return {};
    return QStringLiteral("Drop Table if Exists ") + FullTableName(tableName, true) + QLatin1Char(';');
}

QString TSQLiteTable::AlterColumnSQL(const QString&, const TBaseField&) const
{
    // The empty text means there is nothing to run; callers test for it before executing.
    return {};
}

QString TSQLiteTable::DropIndexSQL(const QString& indexName, const QString&) const
{
    return QStringLiteral("Drop Index ") + indexName;
}

QString TSQLiteTable::CreateTableText(const QString& fullName, bool tempTable) const
{
    return (tempTable ? QStringLiteral("Create Temp Table ") : QStringLiteral("Create Table ")) + fullName
        + QLatin1Char('(');
}

} // namespace vl::server
