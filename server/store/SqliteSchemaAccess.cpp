/*
 * Answers schema questions on a SQLite connection and rethrows SQLite's exceptions as
 * AdapterError. tableNames() and columns() query SQLite's own catalogue, and fromDeclaredType()
 * interprets the type text found there. scalar() binds its parameters through bindAll() and picks
 * the result's type from the value itself, while exec() passes its text straight to the
 * connection.
 */
#include "store/SqliteSchemaAccess.h"

#include "core/Error.h"
#include "store/AdapterError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QRegularExpression>

namespace vl::server {

namespace {

// SQLite keeps the declared type as written ("VARCHAR (128) ", "DECIMAL(18, 4)").
DbColumn fromDeclaredType(const QString& name, const QString& declared)
{
    DbColumn c;
    c.name = name;
    c.typeName = declared.trimmed();
    const QString t = c.typeName.toUpper();
    static const QRegularExpression numbers(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = numbers.match(t);
    // "DECIMAL(18, 4)" gives 18 and 4, "VARCHAR (128)" gives 128 and 0, and a type without
    // parentheses gives -1 and 0.
    const int first = m.hasMatch() ? m.captured(1).toInt() : -1;
    const int second = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    // These are substring tests and the first hit wins: "NVARCHAR(50)" is Text through CHAR,
    // "BIGINT" is Integer through INT. A type that matches none, such as "BOOLEAN", stays Other.
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))) {
        c.type = DbColumnType::Text;
        // Without a declared size this is -1, the mark for unlimited, as for plain "TEXT".
        c.length = first;
    } else if (t.contains(QLatin1String("INT"))) {
        c.type = DbColumnType::Integer;
    } else if (t.contains(QLatin1String("DEC")) || t.contains(QLatin1String("NUMERIC"))) {
        c.type = DbColumnType::Decimal;
        // A bare "DECIMAL" counts as 18 digits with no decimals.
        c.precision = first < 0 ? 18 : first;
        c.scale = second;
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
               || t.contains(QLatin1String("DOUB"))) {
        c.type = DbColumnType::Float;
    } else if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) {
        c.type = DbColumnType::DateTime;
    } else if (t.contains(QLatin1String("BLOB"))) {
        c.type = DbColumnType::Blob;
    }
    return c;
}

QString text(const SQLite::Column& c)
{
    // Passing the byte count keeps text whole even when it contains a NUL character.
    return QString::fromUtf8(c.getText(), c.getBytes());
}

void bindAll(SQLite::Statement& q, const QVariantList& params)
{
    // SQLite numbers its parameters from 1.
    int i = 1;
    for (const auto& p : params) {
        switch (p.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: q.bind(i++, static_cast<int64_t>(p.toLongLong())); break;
        case QMetaType::Double: q.bind(i++, p.toDouble()); break;
        default:
            // Types not listed above are bound as NULL or as their text, so a caller who needs a
            // numeric comparison must pass an int, a long long or a double.
            if (p.isNull())
                q.bind(i++);
            else
                q.bind(i++, p.toString().toStdString());
            break;
        }
    }
}

} // namespace

SqliteSchemaAccess::SqliteSchemaAccess(SQLite::Database& db)
    : m_db(db)
{
}

QStringList SqliteSchemaAccess::tableNames()
{
    QStringList names;
    try {
        SQLite::Statement q(m_db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
        while (q.executeStep())
            names << text(q.getColumn(0));
    } catch (const SQLite::Exception& e) {
        throw AdapterError(vl::messageOf(e));
    }
    return names;
}

std::vector<DbColumn> SqliteSchemaAccess::columns(const QString& table)
{
    std::vector<DbColumn> out;
    try {
        SQLite::Statement q(m_db, "SELECT name, type FROM pragma_table_info(?)");
        q.bind(1, table.toStdString());
        while (q.executeStep())
            out.push_back(fromDeclaredType(text(q.getColumn(0)), text(q.getColumn(1))));
    } catch (const SQLite::Exception& e) {
        throw AdapterError(vl::messageOf(e));
    }
    return out;
}

QVariant SqliteSchemaAccess::scalar(const QString& sql, const QVariantList& params)
{
    try {
        SQLite::Statement q(m_db, sql.toStdString());
        bindAll(q, params);
        if (!q.executeStep())
            return {};
        const SQLite::Column c = q.getColumn(0);
        // SQLite types each value, not the column, so the same query can return different QVariant
        // types for different rows.
        if (c.isInteger())
            return QVariant::fromValue(static_cast<qlonglong>(c.getInt64()));
        if (c.isFloat())
            return c.getDouble();
        // A NULL value and a missing row look the same to the caller: both give an invalid
        // QVariant.
        if (c.isNull())
            return {};
        return text(c);
    } catch (const SQLite::Exception& e) {
        throw AdapterError(vl::messageOf(e));
    }
}

void SqliteSchemaAccess::exec(const QString& sql)
{
    try {
        m_db.exec(sql.toStdString());
    } catch (const SQLite::Exception& e) {
        throw AdapterError(vl::messageOf(e));
    }
}

} // namespace vl::server
