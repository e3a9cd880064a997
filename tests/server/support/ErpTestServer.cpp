/*
 * Holds what both kinds of test server share: reading and clearing the record of statements,
 * building a test row's INSERT, and choosing which server to make.
 */
#include "ErpTestServer.h"

#include "LiveSqlServer.h"
#include "SqliteErpServer.h"

#include <QSqlQuery>

namespace vl::test {

QStringList ErpTestServer::statementsOn(const QString& database) const
{
    QStringList out;
    for (const ErpStatement& s : m_statements)
        if (s.database == database)
            out << s.sql;
    return out;
}

void ErpTestServer::insertRow(QSqlDatabase db, const QString& table, const QVariantMap& row,
                              const std::function<QVariant(const QVariant&)>& bindable, const TestSqlFailure& failure)
{
    QStringList marks;
    QVariantList values;
    // The map iterates in key order, the same order row.keys() gives, so marks and columns line
    // up: ADI "x" and a null Id become (ADI, Id) VALUES (?, NULL). Only the non-null values are
    // bound, in that order.
    for (const QVariant& v : row) {
        if (v.isNull()) {
            marks << QStringLiteral("NULL");
        } else {
            marks << QStringLiteral("?");
            values << bindable(v);
        }
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, QStringList(row.keys()).join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw failure(sql, q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw failure(sql, q.lastError());
}

void ErpTestServer::clearLog()
{
    m_statements.clear();
    m_opened.clear();
}

std::unique_ptr<ErpTestServer> makeErpTestServer(ErpServerKind kind, QString& skipReason)
{
    // The double needs no configuration, so skipReason stays untouched.
    if (kind == ErpServerKind::Double)
        return std::make_unique<SqliteErpServer>();
    return LiveSqlServer::fromEnvironment(skipReason);
}

} // namespace vl::test
