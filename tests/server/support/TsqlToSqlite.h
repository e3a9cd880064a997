#pragma once

// The SQL Server double runs the adapters' plain SELECTs for real after this
// rewrite of their T-SQL into SQLite: TOP n becomes LIMIT n, names qualified
// by a database and schema ("vtmaster.dbo.Subeler", "dbo.StokHareketleri")
// lose the qualifier (the double keeps every table in one database),
// ISNULL becomes IFNULL, N'...' literals plain ones and CONVERT(NVARCHAR(n),
// x) substr(x, 1, n). Nothing else is changed, so a statement that needs
// more fails loudly on the double instead of answering something else.

#include <QString>

namespace vl::test {

QString tsqlToSqlite(const QString& tsql);

} // namespace vl::test
