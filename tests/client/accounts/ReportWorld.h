#pragma once

// A device for the report tests: twelve customers with one sales invoice
// each (customer k buys k units of stock 1 at 10, VAT 18, and one of stock
// 2, whose cost is unknown), collections by cash, cheque and two banks, a
// transfer between two depots, two counts and a request of a salesperson.

#include "client/core/ClientTestSupport.h"

namespace vl::test {

class ReportWorld {
public:
    ReportWorld();

    ClientHome home;
    ClockAt clock{QDateTime(QDate(2024, 5, 2), QTime(9, 30))};

    // Rows of sql as "COL=value" texts joined by "|", one per row; reals
    // with two decimals.
    QStringList rows(const QString& sql, const QStringList& columns);
};

} // namespace vl::test
