#pragma once

// Brings one table of a definition into a database: creates it when it is
// missing, otherwise completes its columns (ColumnPlan) statement by
// statement. A failing column statement is reported and the others still
// run; a table that cannot be created throws AdapterError.

#include "store/SchemaAccess.h"
#include "store/TBaseTable.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vl::server {

// Receives progress texts, changes made and failures met; may be empty.
using MessageSink = std::function<void(const QString& text)>;

// tableName is the definition's name as the database knows it (with any
// prefix); existingTables the names read at the start of the check,
// compared without regard to case.
void CheckTable(SchemaAccess& db, const TBaseTable& dialect, const TableDefinition& def, const QString& tableName,
                const QStringList& existingTables, const MessageSink& log);

} // namespace vl::server
