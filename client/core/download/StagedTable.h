#pragma once

// Where the rows of a paged download step gather until its last page has
// come: a temporary table of the connection with the given columns, one
// transaction per page, so the database is never locked across a remote
// call. replaceRows() then puts them in place of the target table's rows in
// one transaction; a step that stops before leaves the target as it was.
// The temporary table belongs to the connection and vanishes with it, so
// nothing of a stopped download stays in the file.
//
// Used by one thread; throws DbError.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vl::client {

class TvlDM;

class StagedTable {
public:
    // An empty temp.DL_<table> with the columns (any left from before is dropped).
    StagedTable(TvlDM& dm, QString table, QStringList columns);
    // Drops the staged rows unless they were put in place.
    ~StagedTable();
    StagedTable(const StagedTable&) = delete;
    StagedTable& operator=(const StagedTable&) = delete;

    // "temp.DL_<table>", for statements of the caller's own.
    const QString& name() const { return m_staging; }

    // One page of rows, values in column order.
    void append(const QList<QVariantList>& rows);
    // DELETE of the target's rows and INSERT of the staged ones in their order.
    void replaceRows();
    // The caller's statements that use the staged rows, then the staging
    // table's removal, all in one transaction.
    void finish(const QStringList& statements);

private:
    TvlDM& m_dm;
    QString m_table;
    QStringList m_columns;
    QString m_staging;
    QString m_insert;
    bool m_open = true;
};

} // namespace vl::client
