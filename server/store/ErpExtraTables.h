#pragma once

// The tables the server keeps inside the ERP database (visits, GPS points,
// activity logs, stock requests, the duplicate log, salesperson extras,
// branches, vehicle loading, e-invoicing, labels, parcels, premium payments,
// store campaigns) and their indexes, defined once as data. Names carry no
// prefix; ExtraTableChecker puts the adapter's prefix before them.

#include "store/TBaseTable.h"

#include <QStringList>

#include <vector>

namespace vl::server {

struct ExtraIndex {
    QString name;
    QString table;
    QStringList columns;
};

// The 29 tables in the order of the check. subeTableName names the branch
// table ([GENEL] SUBETABLENAME). Date-time columns default to the
// dialect's current time.
std::vector<TableDefinition> erpExtraTables(const TBaseTable& dialect, const QString& subeTableName);

// The Firebird generator that numbers a table's key, without prefix: the
// table's name + "_GEN", except TBLLOG, whose rows the 4M1A adapter numbers
// with TBLLOG_ID.
QString erpExtraTableGenerator(const QString& table);

// The four indexes, dropped before the tables are examined and made again after.
std::vector<ExtraIndex> erpExtraIndexes();

} // namespace vl::server
