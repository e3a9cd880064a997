/*
 * Runs single statements and reserves generator values, raising an exception that carries both the
 * driver's message and the SQL text.
 */
#include "demoerp/FirebirdSql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace vl::tools {

void execSql(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(("SQL failed: " + q.lastError().text() + "\n" + sql).toStdString());
}

qint64 reserveGeneratorValues(QSqlDatabase& db, const QString& generator, qint64 count)
{
    // The name goes into the SQL unquoted, so only capitals, digits, _ and $ pass, starting with a
    // letter.
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw std::invalid_argument("not a generator name: " + generator.toStdString());
    if (count < 1)
        throw std::invalid_argument("a generator block needs at least one value");
    QSqlQuery q(db);
    const QString sql = QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(count);
    if (!q.exec(sql) || !q.next())
        throw std::runtime_error(("SQL failed: " + q.lastError().text() + "\n" + sql).toStdString());
    // GEN_ID returns the value after the increase: from 100 with count 50 it gives 150, so the
    // block is 101 to 150.
    return q.value(0).toLongLong() - count + 1;
}

} // namespace vl::tools
