// The customer picker's "all" search and the vehicle depot list on a large
// device database: 20,000 customers with their region and route rows,
// 20,000 stock cards each counted in a warehouse, and 300 documents. Prints
// rows, milliseconds and rows per second per case.
//
//     vl_customers_bench [customers]

#include "LocalStockDatabase.h"

#include "client/accounts/AracDepoLogic.h"
#include "client/accounts/CariSecLogic.h"
#include "client/core/db/TvlDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace vl::client;

namespace {

// Runs one case a single time. The lambdas passed here build their logic object, run the query and
// drop the resulting list before they return its size, so all of that is in the time. For example,
// 20000 rows in 50 ms print as 20000 / 0.05 = 400000 rows/s; a time of zero prints a rate of 0
// instead of dividing by it.
void measure(const char* name, const std::function<qsizetype()>& run)
{
    QElapsedTimer timer;
    timer.start();
    const qsizetype rows = run();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%-44s %8lld rows %10.1f ms %12.0f rows/s\n", name, static_cast<long long>(rows), ms,
                ms > 0 ? rows / (ms / 1000) : 0.0);
}

void fillCustomers(TvlDM& dm, int customers)
{
    QList<QVariantList> rows;
    QList<QVariantList> route;
    for (int i = 1; i <= customers; ++i) {
        // The balance runs from -50.5 to 148.5 and is never zero: customer 50 gets -0.5 and
        // customer 51 gets 0.5.
        rows.append({i, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Müşteri %1").arg(i),
                     QStringLiteral("Yetkili %1").arg(i), (i % 200) - 50.5, 0});
        // The values follow the column order GUN, SIRANO, BOLGEID, CARIID. Customer 15 gets day 15
        // % 7 = 1 and position 15 / 7 + 1 = 3, so no two customers share a position on the same
        // day. The region is 1 throughout, the one row written to TBLBOLGELER below.
        route.append({i % 7, i / 7 + 1, 1, i});
    }
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, YETKILI, BAKIYE, DELETED) VALUES "
                                "(?, ?, ?, ?, ?, ?)"),
                 rows);
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLBOLGELER (ID, PERSONEL) VALUES (?, ?)"), {{1, 1}});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLBOLGELERDETAY (GUN, SIRANO, BOLGEID, CARIID) VALUES (?, ?, ?, ?)"),
                 route);
    QList<QVariantList> documents;
    // The remainder plus 1 keeps CARIID within 1 to customers, which must not be 0 here. With
    // 20000 customers the largest product is 301 * 61 = 18361, so nothing wraps and the 300
    // documents go to 300 different customers.
    for (int k = 2; k <= 301; ++k)
        documents.append({k, k * 61 % customers + 1, 100.0 + k, QStringLiteral("2024-06-03 10:00"), 0});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLSATFATBASLIK (KARTNO, CARIID, TUTARI, TARIH, DELETED) VALUES (?, ?, "
                                "?, ?, ?)"),
                 documents);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir home;
    TvlDM dm(home.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());
    QElapsedTimer filling;
    // Started after the database is created and connected, so the printed time covers filling the
    // tables only.
    filling.start();
    vl::bench::fillLocalStock(dm, {});
    // Every card's piece unit is its main unit; the cards warehouse 1 did
    // not count are counted in warehouse 2.
    dm.ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET ANABIRIM = 2 * KARTNO - 1"), false);
    dm.ExecQ(QStringLiteral("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) SELECT 2, KARTNO, 20 FROM "
                            "TBLSTOKLAR WHERE KARTNO % 2 = 0"),
             false);
    fillCustomers(dm, customers);
    std::printf("device database: %d customers with route rows, 20000 stock cards, 300 documents, written in %.0f "
                "ms\n",
                customers, filling.nsecsElapsed() / 1e6);

    measure("SearchCustomers, all", [&] { return CariSecLogic(dm).SearchCustomers(QString(), false).size(); });
    // The user's settings build up from case to case: this flag is not cleared before the route
    // case below, which adds its two flags to it. Reordering the cases would change what each one
    // measures.
    dm.updateActiveUser([](TActiveUser& u) { u.FBolgeCariler = true; });
    measure("SearchCustomers, all, region", [&] { return CariSecLogic(dm).SearchCustomers(QString(), false).size(); });
    dm.updateActiveUser([](TActiveUser& u) {
        u.FRootGunu = true;
        u.FRootSira = true;
    });
    measure("SearchCustomers, all, route day and order",
            [&] { return CariSecLogic(dm).SearchCustomers(QString(), false).size(); });
    measure("ListDepotStock, all warehouses", [&] { return AracDepoLogic(dm).ListDepotStock(std::nullopt).size(); });
    dm.updateActiveUser([](TActiveUser& u) {
        u.FDepoStok = true;
        u.FDepo = 1;
    });
    measure("ListDepotStock, warehouse 1", [&] { return AracDepoLogic(dm).ListDepotStock(std::nullopt).size(); });
    return 0;
}
