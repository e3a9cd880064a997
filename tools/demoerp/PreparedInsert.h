#pragma once

// One INSERT prepared once and run for many rows with bound values: the fast
// way to fill a Firebird table through QIBASE. Prepare it after the
// transaction it runs in has started (QIBASE binds a prepared statement to
// the transaction open at that moment) and drop it before that transaction
// ends.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace vl::tools {

class PreparedInsert {
public:
    // Table and column names are our own constants (not quoted). Throws
    // std::runtime_error when the statement does not prepare.
    PreparedInsert(QSqlDatabase& db, const QString& table, const QStringList& columns);

    // One row, values in column order; a null QVariant writes NULL. Throws
    // std::runtime_error with the driver's message.
    void insert(const QVariantList& values);

private:
    QString m_table;
    qsizetype m_columnCount;
    QSqlQuery m_query;
};

} // namespace vl::tools
