#pragma once

// Column names of the Velmora back office that a caller chooses by number:
// price groups, special codes and stock-list columns. Every other value
// form is shared by the SQL Server adapters (SqlText, TsqlValues,
// SqlInsert). Pure and thread-safe; a number that names no column throws
// AdapterError before any SQL is built.

#include <QString>

namespace vl::server {

class VelmoraSql {
public:
    // A price group as the column suffix of SATISFIYATI<n> / ALISFIYATI<n>:
    // below 1 gives 1, above 4 gives 4.
    static int priceGroup(int group);
    // The same for a group a caller names: outside 1..4 is refused.
    static int requirePriceGroup(int group);
    // KOD1..KOD5 of a number 1..5; any other is refused.
    static QString kodColumn(int n);
    // The stock-list column of an index (ETKENMADDE 0, GRUPADI 1, KOD1 2 ..
    // KOD5 6); any other is refused.
    static QString stockListColumn(int index);
};

} // namespace vl::server
