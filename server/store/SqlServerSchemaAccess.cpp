#include "store/SqlServerSchemaAccess.h"

namespace vl::server {

namespace {

DbColumn toColumn(const QVariantList& r)
{
    DbColumn c;
    c.name = r[0].toString();
    const QString type = r[1].toString().toLower();
    const int length = r[2].isNull() ? 0 : r[2].toInt();
    c.precision = r[3].toInt();
    c.scale = r[4].toInt();
    if (type.contains(QLatin1String("char")) || type == QLatin1String("text") || type == QLatin1String("ntext")) {
        c.type = DbColumnType::Text;
        c.length = (length < 0 || type.endsWith(QLatin1String("text"))) ? -1 : length; // -1 is (max)
        c.typeName = c.length < 0 ? type.toUpper() + (type.endsWith(QLatin1String("text")) ? QString() : QStringLiteral("(MAX)"))
                                  : QStringLiteral("%1(%2)").arg(type.toUpper()).arg(length);
    } else if (type == QLatin1String("int") || type == QLatin1String("smallint") || type == QLatin1String("bigint")
               || type == QLatin1String("tinyint") || type == QLatin1String("bit")) {
        c.type = DbColumnType::Integer;
        c.typeName = type.toUpper();
    } else if (type == QLatin1String("decimal") || type == QLatin1String("numeric") || type.endsWith(QLatin1String("money"))) {
        c.type = DbColumnType::Decimal;
        c.typeName = QStringLiteral("%1(%2, %3)").arg(type.toUpper()).arg(c.precision).arg(c.scale);
    } else if (type == QLatin1String("float") || type == QLatin1String("real")) {
        c.type = DbColumnType::Float;
        c.typeName = type.toUpper();
    } else if (type.contains(QLatin1String("date")) || type == QLatin1String("time")) {
        c.type = DbColumnType::DateTime;
        c.typeName = type.toUpper();
    } else if (type == QLatin1String("image") || type.contains(QLatin1String("binary"))) {
        c.type = DbColumnType::Blob;
        c.typeName = type.toUpper();
    } else {
        c.typeName = type.toUpper();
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
    if (m_schemaName.isEmpty())
        m_schemaName = scalar(QStringLiteral("Select Distinct(SCHEMA_NAME(1))  AS SCHEMANAME From master.dbo.sysobjects"))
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

std::vector<DbColumn> SqlServerSchemaAccess::columns(const QString& table)
{
    std::vector<DbColumn> out;
    const auto r = rows(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, "
                                       "NUMERIC_SCALE FROM INFORMATION_SCHEMA.COLUMNS "
                                       "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                        {schemaName(), table});
    for (const auto& row : r)
        out.push_back(toColumn(row));
    return out;
}

} // namespace vl::server
