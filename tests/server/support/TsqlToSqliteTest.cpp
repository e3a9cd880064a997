// The rewrite that lets the SQL Server double run plain SELECTs for real.

#include "TsqlToSqlite.h"

#include <gtest/gtest.h>

using vl::test::tsqlToSqlite;

TEST(TsqlToSqlite, RewritesOnlyWhatSqliteReadsOtherwise)
{
    struct Case {
        const char* tsql;
        const char* sqlite;
    };
    // The LIMIT has to come after ORDER BY, where SQLite expects it. The CAST and the comma in
    // DECIMAL(18, 4) stay as they are. In the last case the N before each literal goes, while the
    // N'' inside the first one is content and stays.
    const Case cases[] = {
        {"SELECT TOP 128 S.Id FROM Stoklar S WHERE S.Id > 5 ORDER BY S.Id",
         "SELECT S.Id FROM Stoklar S WHERE S.Id > 5 ORDER BY S.Id LIMIT 128"},
        {"SELECT COUNT(*) FROM vtmaster.dbo.Subeler, dbo.StokHareketleri M",
         "SELECT COUNT(*) FROM Subeler, StokHareketleri M"},
        {"SELECT ISNULL(CAST(C.KrediLimiti AS DECIMAL(18, 4)), 0), CONVERT(NVARCHAR(60), C.EMail) FROM Cariler C",
         "SELECT IFNULL(CAST(C.KrediLimiti AS DECIMAL(18, 4)), 0), substr(C.EMail, 1, 60) FROM Cariler C"},
        {"SELECT Id FROM Firmalar Where Kodu = N'O''Neil N''x' And Ad=N'a'",
         "SELECT Id FROM Firmalar Where Kodu = 'O''Neil N''x' And Ad='a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsql);
        EXPECT_EQ(tsqlToSqlite(QString::fromUtf8(c.tsql)).toStdString(), c.sqlite);
    }
}
