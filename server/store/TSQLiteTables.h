#pragma once

// The schema of the server store VELMORA.DB: regions with their customers
// per weekday, print layouts, protocols with their rules and campaigns,
// per-salesperson permissions and the salespeople's login hashes
// (SalespersonPasswordHashes); and the check that completes a store file.

#include "store/TSQLiteTable.h"
#include "store/TableCheck.h"

#include <vector>

namespace SQLite {
class Database;
}

namespace vl::server {

class TSQLiteTables {
public:
    // The nine tables in the order of the check. The protocol dates default
    // to the dialect's current time, taken now.
    static std::vector<TableDefinition> tables(const TSQLiteTable& dialect);

    // Creates the missing tables and adds the missing columns. Nothing here
    // fails the caller: a table or column that cannot be made is reported to
    // log and the check goes on with the next.
    static void CheckTables(SQLite::Database& conn, const MessageSink& log = {});
};

} // namespace vl::server
