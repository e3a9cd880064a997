#pragma once

// A check of the shape of a T-SQL script that the golden files alone would
// not catch: every INSERT with a column list has as many values as columns
// in each of its rows (VALUES groups, SELECT lists joined by UNION ALL), and
// every @variable is declared once, before its first use. Literals and
// comments are set aside first (scanTsql), so no text from a device can
// confuse it.

#include <QString>
#include <QStringList>

namespace vl::test {

// One line per problem; none for a sound script.
QStringList tsqlScriptProblems(const QString& script);

} // namespace vl::test
