/*
 * Times three unpaged reads of a Firebird back office: customers, stock cards and units, one after
 * the other over a single private connection. Each read runs the adapter's own SELECT to its last
 * row and yields a label, a row count and the time taken; the first failure throws and no results
 * are returned.
 */
#include "FirebirdFloor.h"

#include "adapters/base/ErpConnection.h"
#include "adapters/fourm1a/FourM1aDownloadSql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <stdexcept>

namespace vl::bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

FloorRead readAll(QSqlDatabase& db, const QString& what, const QString& sql)
{
    FloorRead read{what, 0, {}};
    // The clock covers executing the statement as well as fetching, and stops only after the last
    // row.
    const auto started = SteadyClock::now();
    QSqlQuery q(db);
    // Forward only keeps Qt from caching the rows already passed, which would add memory work to
    // the measured time.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error(what.toStdString() + ": " + q.lastError().text().toStdString());
    const int columns = q.record().count();
    while (q.next()) {
        // The values are dropped; asking for them makes the time include handing every column to a
        // caller.
        for (int i = 0; i < columns; ++i)
            q.value(i);
        ++read.rows;
    }
    read.time = SteadyClock::now() - started;
    return read;
}

// The rows the adapter's cursor reads, from the first key on.
QString whole(const QString& sql)
{
    return server::ErpConnection::withKeys(sql, {-1});
}

} // namespace

std::vector<FloorRead> FirebirdFloor::readWholeTables(const QString& database)
{
    // Qt connection names are global to the process, and adding one that exists replaces it, so
    // each call makes a fresh name.
    const QString name = QStringLiteral("floor-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::vector<FloorRead> reads;
    {
        // The handle lives in this inner block because removeDatabase() below must run after the
        // last QSqlDatabase copy is gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(database);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            throw std::runtime_error("cannot open " + database.toStdString() + ": "
                                     + db.lastError().text().toStdString());
        const server::FourM1aFilters none;
        reads.push_back(readAll(db, QStringLiteral("customers"), whole(server::FourM1aDownloadSql::cariRows(none))));
        reads.push_back(readAll(db, QStringLiteral("stock cards"), whole(server::FourM1aDownloadSql::stokRows(none))));
        reads.push_back(readAll(db, QStringLiteral("units"), whole(server::FourM1aDownloadSql::birimRows(none))));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return reads;
}

} // namespace vl::bench
