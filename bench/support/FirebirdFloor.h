#pragma once

// The raw floor of a device's full download on the Firebird side: the
// whole-table reads of the customers with their balances, the stock cards
// with their stock and the units with their barcodes, each one SELECT of the
// 4M1A adapter's own text without a page limit, through the same QIBASE
// driver and connection options, every value of every row read.
//
//   const std::vector<FloorRead> reads = FirebirdFloor::readWholeTables(db);
//
// Opens its own connection: call it while no server holds the file.
// Throws std::runtime_error when the database cannot be read.

#include <QString>

#include <chrono>
#include <vector>

namespace vl::bench {

struct FloorRead {
    QString what;
    long rows = 0;
    std::chrono::nanoseconds time{0};
};

class FirebirdFloor {
public:
    static std::vector<FloorRead> readWholeTables(const QString& database);
};

} // namespace vl::bench
