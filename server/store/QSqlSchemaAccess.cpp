/*
 * Runs SQL on a Qt connection and turns a failed prepare or execution into an AdapterError.
 * Queries with parameters go through rows(), which copies the whole result into memory; scalar()
 * is built on it, while exec() sends its text directly and takes no parameters.
 */
#include "store/QSqlSchemaAccess.h"

#include "store/AdapterError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vl::server {

namespace {

[[noreturn]] void fail(const QSqlQuery& q)
{
    const QSqlError e = q.lastError();
    throw AdapterError(e.text().trimmed().isEmpty() ? QStringLiteral("the database gave no reason")
                                                    : e.text().trimmed());
}

} // namespace

QSqlSchemaAccess::QSqlSchemaAccess(QSqlDatabase db)
    : m_db(std::move(db))
{
}

std::vector<QVariantList> QSqlSchemaAccess::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q);
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec())
        fail(q);
    std::vector<QVariantList> out;
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        out.push_back(std::move(row));
    }
    return out;
}

QVariant QSqlSchemaAccess::scalar(const QString& sql, const QVariantList& params)
{
    const auto r = rows(sql, params);
    // No row gives an invalid QVariant. rows() has fetched the full result by now, so a query
    // asked through here should return few rows.
    return r.empty() || r.front().isEmpty() ? QVariant() : r.front().front();
}

void QSqlSchemaAccess::exec(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        fail(q);
}

} // namespace vl::server
