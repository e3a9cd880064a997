#pragma once

// Where what a download step gathers page by page waits until its last page
// has come: a temporary table of the connection with the given columns, one
// transaction per page, so the database is never locked across a remote
// call. finish() then uses the staged rows in one transaction; a step that
// stops before leaves every table as it was.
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
    StagedTable(TvlDM& dm, const QString& table, const QStringList& columns);
    // Drops the staged rows unless finish() has used them.
    ~StagedTable();
    StagedTable(const StagedTable&) = delete;
    StagedTable& operator=(const StagedTable&) = delete;

    // "temp.DL_<table>", for statements of the caller's own.
    const QString& name() const { return m_staging; }

    // One page of rows, values in column order.
    void append(const QList<QVariantList>& rows);
    // The caller's statements that use the staged rows, then the staging
    // table's removal, all in one transaction.
    void finish(const QStringList& statements);

private:
    TvlDM& m_dm;
    QString m_staging;
    QString m_insert;
    bool m_open = true;
};

} // namespace vl::client
