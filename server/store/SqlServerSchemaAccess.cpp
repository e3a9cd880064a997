/*
 * Reads table names and column descriptions from SQL Server's catalogue through the base class's
 * rows() and scalar(). Both listing methods bind the name given by schemaName(), so they look at
 * the same schema. Each column row then passes through sqlServerColumn(), which maps the engine's
 * type name to a DbColumnType.
 */
#include "store/SqlServerSchemaAccess.h"

namespace vl::server {

namespace {

// Reads r by position, in the order of the SELECT list in columns(), so the two must change
// together. A type name that no branch lists keeps the default, Other.
DbColumn sqlServerColumn(const QVariantList& r)
{
    DbColumn c;
    c.name = r[0].toString();
    const QString type = r[1].toString().toLower();
    const int length = r[2].isNull() ? 0 : r[2].toInt();
    // A NULL precision or scale, as text columns have, converts to 0.
    c.precision = r[3].toInt();
    c.scale = r[4].toInt();
    c.typeName = type.toUpper();
    const auto is = [&type](const char* name) { return type == QLatin1String(name); };
    if (is("char") || is("varchar") || is("nchar") || is("nvarchar")) {
        c.type = DbColumnType::Text;
        c.length = length; // -1 for (max)
        // A varchar of length 50 is spelled "VARCHAR(50)"; length -1 gives "VARCHAR(MAX)".
        c.typeName += length < 0 ? QStringLiteral("(MAX)") : QStringLiteral("(%1)").arg(length);
    } else if (is("text") || is("ntext")) {
        c.type = DbColumnType::Text;
        // Overrides the catalogue's length, so these types count as unlimited just like the (MAX)
        // ones.
        c.length = -1;
    } else if (is("int") || is("smallint") || is("bigint") || is("tinyint") || is("bit")) {
        c.type = DbColumnType::Integer;
    } else if (is("decimal") || is("numeric") || is("money") || is("smallmoney")) {
        c.type = DbColumnType::Decimal;
        c.typeName += QStringLiteral("(%1, %2)").arg(c.precision).arg(c.scale);
    } else if (is("float") || is("real")) {
        c.type = DbColumnType::Float;
    } else if (is("datetime") || is("datetime2") || is("smalldatetime") || is("date") || is("time")
               || is("datetimeoffset")) {
        c.type = DbColumnType::DateTime;
    } else if (is("image") || is("binary") || is("varbinary")) {
        c.type = DbColumnType::Blob;
    }
    return c;
}

} // namespace

SqlServerSchemaAccess::SqlServerSchemaAccess(QSqlDatabase db)
    : QSqlSchemaAccess(std::move(db))
{
}

const QString& SqlServerSchemaAccess::schemaName()
{
    // An empty answer is not remembered: the next call asks the database again.
    if (m_schemaName.isEmpty())
        m_schemaName =
            scalar(QStringLiteral("Select Distinct(SCHEMA_NAME(1))  AS SCHEMANAME From master.dbo.sysobjects"))
                .toString();
    return m_schemaName;
}

QStringList SqlServerSchemaAccess::tableNames()
{
    QStringList names;
    for (const auto& r : rows(QStringLiteral("SELECT name FROM sys.objects WHERE type IN ('U', 'V', 'SN') "
                                             "AND schema_id = SCHEMA_ID(?)"),
                              {schemaName()}))
        names << r[0].toString();
    return names;
}

// Empty for an unknown name, and also for a synonym, which tableNames() lists but
// INFORMATION_SCHEMA.COLUMNS does not cover.
std::vector<DbColumn> SqlServerSchemaAccess::columns(const QString& table)
{
    std::vector<DbColumn> out;
    const auto r = rows(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, "
                                       "NUMERIC_SCALE FROM INFORMATION_SCHEMA.COLUMNS "
                                       "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                        {schemaName(), table});
    for (const auto& row : r)
        out.push_back(sqlServerColumn(row));
    return out;
}

} // namespace vl::server
