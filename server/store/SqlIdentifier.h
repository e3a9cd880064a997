#pragma once

// Names that reach DDL from settings (table prefixes, the branch table's
// name) are checked here before any statement is built: only plain
// identifiers pass, so a setting can never change what a statement does.

#include <QString>

namespace vl::server {

// ASCII letters, digits and '_', not starting with a digit, 1..maxLength characters.
bool isSqlIdentifier(const QString& name, int maxLength);

// Throws AdapterError naming `what` (for example "table name") when name
// is not an identifier by isSqlIdentifier.
void requireSqlIdentifier(const QString& name, int maxLength, const QString& what);

} // namespace vl::server
