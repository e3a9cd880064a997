#pragma once

// Golden scripts: a script an adapter builds is compared with the file
// dir/name.sql (line breaks as LF, one LF at the end), which
// VL_UPDATE_GOLDEN=1 in the environment writes anew instead. Every script
// is also checked for its shape (tsqlScriptProblems), so a golden file can
// never bless a script whose columns and values drift apart.

#include <QString>

namespace vl::test {

// Adds a test failure for a difference, a missing file or a problem.
void expectGolden(const QString& dir, const QString& name, const QString& script);

} // namespace vl::test
