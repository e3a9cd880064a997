#pragma once

// A demo or benchmark 4M1A back office: an embedded Firebird database in the
// 4M1A layout with customers and their balances, stock cards with units,
// prices, barcodes and stock on hand, warehouses, cash boxes, banks and
// salespeople with logins. The same seed, sizes and day (vl::Clock::today())
// give the same database.
//
//   vl::tools::DemoErpOptions options;
//   options.customers = 50000;
//   const auto summary = vl::tools::DemoBackOffice::create(path, options);
//   summary.salespeople.first().userName / .password  -> a demo login
//
// Runs on the calling thread; throws std::runtime_error.

#include "demoerp/DemoErpOptions.h"
#include "demoerp/DemoErpSummary.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vl::tools {

class DemoBackOffice {
public:
    // Called with a short English line as each part starts.
    using Progress = std::function<void(const QString& message)>;

    // A new database file with the layout, filled. Refuses an existing file;
    // removes the file again when filling fails, so no half-filled back
    // office is left behind.
    static DemoErpSummary create(const QString& path, const DemoErpOptions& options, const Progress& progress = {});

    // Fills an open database that holds the bare layout (FourM1aLayout) and
    // has no transaction open. Each part runs in one transaction; a failed
    // part is rolled back.
    static DemoErpSummary fill(QSqlDatabase& db, const DemoErpOptions& options, const Progress& progress = {});
};

} // namespace vl::tools
