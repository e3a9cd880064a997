#pragma once

// Rules that give the SQL Server double the adapter base's duplicate log
// TBLVLONLINEDATA as SQL Server keeps it: its look-up of a document (same
// module, salesperson, customer, amount, device number and minute) and its
// INSERT, also where the INSERT is the last statement of a document's own
// script, which then writes the log row (an SQLite trigger of the test's
// world can add what else the script stands for). The database needs the
// table, TBLVLONLINEDATA or, where the adapter prefixes it, its full name.
// A live server ignores the rules.

#include "ErpTestServer.h"

#include <QString>

namespace vl::test {

void answerDuplicateLog(ErpTestServer& server, const QString& database,
                        const QString& table = QStringLiteral("TBLVLONLINEDATA"));

} // namespace vl::test
