/*
 * Reads table and column descriptions from Firebird's system tables and translates its numeric
 * type codes into DbColumn, the form planColumnChanges compares with a definition. columns() runs
 * the query and passes each row to firebirdColumn, which reads the values by position, so the
 * SELECT list and the indexes there must change together.
 */
#include "store/FirebirdSchemaAccess.h"

namespace vl::server {

namespace {

// RDB$FIELDS.RDB$FIELD_TYPE codes.
enum FbType {
    fbSmallint = 7,
    fbInteger = 8,
    fbFloat = 10,
    fbDate = 12,
    fbTime = 13,
    fbChar = 14,
    fbBigint = 16,
    fbDouble = 27,
    fbTimestamp = 35,
    fbVarchar = 37,
    fbBlob = 261,
};

DbColumn firebirdColumn(const QVariantList& r)
{
    DbColumn c;
    c.name = r[0].toString().trimmed();
    const int type = r[1].toInt();
    const int subType = r[2].toInt();
    const int length = r[3].toInt();
    const int precision = r[4].toInt();
    // Firebird stores the scale as a negative number: -4 means four decimals.
    const int scale = -r[5].toInt();
    switch (type) {
    case fbSmallint:
    case fbInteger:
    case fbBigint:
        // Firebird keeps NUMERIC and DECIMAL as scaled integers, told apart by scale or by subtype
        // 1 or 2. DECIMAL(18, 4) arrives as type 16 with scale -4; DECIMAL(18, 0) has no scale and
        // is known only by its subtype.
        if (scale > 0 || subType == 1 || subType == 2) {
            c.type = DbColumnType::Decimal;
            c.precision = precision;
            c.scale = scale;
            c.typeName = QStringLiteral("DECIMAL(%1, %2)").arg(precision).arg(scale);
        } else {
            c.type = DbColumnType::Integer;
            c.typeName = type == fbBigint
                ? QStringLiteral("BIGINT")
                : (type == fbInteger ? QStringLiteral("INTEGER") : QStringLiteral("SMALLINT"));
        }
        break;
    case fbFloat:
    case fbDouble:
        c.type = DbColumnType::Float;
        c.typeName = QStringLiteral("DOUBLE PRECISION");
        break;
    case fbChar:
    case fbVarchar:
        c.type = DbColumnType::Text;
        c.length = length;
        c.typeName = QStringLiteral("%1(%2)")
                         .arg(type == fbChar ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                         .arg(length);
        break;
    case fbDate:
    case fbTime:
    case fbTimestamp:
        c.type = DbColumnType::DateTime;
        c.typeName = type == fbTimestamp ? QStringLiteral("TIMESTAMP")
                                         : (type == fbDate ? QStringLiteral("DATE") : QStringLiteral("TIME"));
        break;
    case fbBlob:
        c.type = subType == 1 ? DbColumnType::Text : DbColumnType::Blob;
        // No length limit, which keeps widens from altering a text blob.
        c.length = -1;
        c.typeName = subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
        break;
    // An unknown type is still returned, with its code as the name, so the column counts as
    // present and is not added again.
    default: c.typeName = QStringLiteral("type %1").arg(type); break;
    }
    return c;
}

} // namespace

FirebirdSchemaAccess::FirebirdSchemaAccess(QSqlDatabase db)
    : QSqlSchemaAccess(std::move(db))
{
}

QStringList FirebirdSchemaAccess::tableNames()
{
    QStringList names;
    // The flag may be null for user tables, so null is read as 0. TRIM removes the padding of the
    // fixed-width name column.
    for (const auto& r : rows(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                              {}))
        names << r[0].toString();
    return names;
}

std::vector<DbColumn> FirebirdSchemaAccess::columns(const QString& table)
{
    std::vector<DbColumn> out;
    // Firebird stores unquoted names in upper case, hence toUpper; a table created with a quoted
    // lower-case name is not found and gives an empty list. The length is asked in characters,
    // since a byte length would be larger in a multi-byte character set.
    const auto r =
        rows(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
                            "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE "
                            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
             {table.toUpper()});
    for (const auto& row : r)
        out.push_back(firebirdColumn(row));
    return out;
}

} // namespace vl::server
