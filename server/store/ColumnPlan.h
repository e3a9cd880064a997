#pragma once

// Compares a table definition with the columns a database holds and plans
// the statements that complete the table. Columns are only ever added or
// widened: a text narrower than its definition is widened, a decimal is
// widened only when neither its whole digits nor its decimals shrink; any
// other difference is left alone and noted. An add-only table (the ERP's
// own) only gets its missing columns. Pure: no database.

#include "store/SchemaAccess.h"
#include "store/TBaseTable.h"

#include <QStringList>

namespace vl::server {

struct ColumnPlan {
    QStringList statements; // to run one at a time, in definition order
    QStringList notes;      // differences left as they are, for the log
};

ColumnPlan planColumnChanges(const TBaseTable& dialect, const TableDefinition& def, const QString& tableName,
                             const std::vector<DbColumn>& existing);

} // namespace vl::server
