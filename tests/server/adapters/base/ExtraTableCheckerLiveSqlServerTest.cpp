// "-U" against a real SQL Server, opt-in: no SQL Server runs on the build
// machine. Set VL_TEST_MSSQL to an ODBC connection string (for
// example DRIVER={FreeTDS};SERVER=host;PORT=1433;DATABASE=scratch;UID=u;PWD=p).
// The tables are made with the prefix VLTEST_ and dropped afterwards.

#include "adapters/base/ExtraTableChecker.h"
#include "store/ErpExtraTables.h"
#include "store/TMSSQLTable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace vl::server;

TEST(ExtraTableCheckerLiveSqlServer, RunTwiceCreatesThenLeavesUnchanged)
{
    const QString connection = qEnvironmentVariable("VL_TEST_MSSQL");
    if (connection.isEmpty())
        GTEST_SKIP() << "VL_TEST_MSSQL is not set";
    const QString name = QStringLiteral("vl-live-mssql");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(connection);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        const ExtraTableChecker::Options options{QStringLiteral("VLTEST_"), QStringLiteral("TBLSUBELER"), true};

        QStringList first;
        ExtraTableChecker(db, ErpDialect::SqlServer, options, [&](const QString& m) { first << m; }).CheckTables();
        EXPECT_EQ(first.filter(QStringLiteral("Created table")).size(), 29)
            << first.join(QLatin1Char('\n')).toStdString();
        QStringList second;
        ExtraTableChecker(db, ErpDialect::SqlServer, options, [&](const QString& m) { second << m; }).CheckTables();
        EXPECT_TRUE(second.filter(QRegularExpression(QStringLiteral("^(Created|Changed|Could not)"))).isEmpty())
            << second.join(QLatin1Char('\n')).toStdString();

        QSqlQuery q(db);
        for (const auto& def : erpExtraTables(TMSSQLTable(), options.subeTableName))
            q.exec(QStringLiteral("DROP TABLE ") + options.tablePrefix + def.name);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
