// The stand-ins for SQL Server themselves: the double answers by its rules
// from real SQLite rows and records everything; the live server's login is
// read from an ODBC connection string.

#include "LiveSqlServer.h"
#include "SqliteErpServer.h"
#include "TsqlToSqlite.h"

#include "adapters/base/DatabaseError.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

using namespace vl::test;
using vl::server::DatabaseError;
using vl::server::ErpDialect;
using vl::server::ErpLogin;

namespace {

// Joins one column's values in row order, so a single comparison checks both the values and their
// order. A NULL shows as an empty text.
QString column(const vl::server::QueryRows& rows, const char* name)
{
    QStringList out;
    for (const QSqlRecord& r : rows)
        out << r.value(QLatin1String(name)).toString();
    return out.join(QLatin1Char(','));
}

} // namespace

TEST(SqliteErpServer, AnswersByTheLatestMatchingRuleFromRealRowsAndRecordsEveryStatement)
{
    SqliteErpServer server;
    const QString db = server.createDatabase(QStringLiteral("DONEM"));
    server.exec(db, QStringLiteral("CREATE TABLE TBLSTOKLAR (KARTNO INT, CINSI NVARCHAR(50), DELETED INT)"));
    server.insert(db, QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 1}, {"CINSI", QStringLiteral("Çay")}, {"DELETED", 0}});
    // The null QVariant is stored as NULL, which makes this the one row that DELETED IS NULL can
    // find.
    server.insert(db, QStringLiteral("TBLSTOKLAR"),
                  {{"KARTNO", 2}, {"CINSI", QStringLiteral("Şeker")}, {"DELETED", QVariant()}});
    server.insert(db, QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 3}, {"CINSI", QStringLiteral("Un")}, {"DELETED", 0}});

    // This part occurs in every SELECT below. It is registered first, so the two later rules must
    // win wherever they match as well.
    server.answer(db, QStringLiteral("FROM TBLSTOKLAR"), QStringLiteral("SELECT COUNT(*) AS N FROM TBLSTOKLAR"));
    // The captures top and after fill :top and :after. The optional minus lets a start value of -1
    // match too.
    server.answer(db, QRegularExpression(QStringLiteral("SELECT TOP (?<top>\\d+) .* KARTNO > (?<after>-?\\d+)")),
                  QStringLiteral("SELECT * FROM TBLSTOKLAR WHERE KARTNO > :after ORDER BY KARTNO LIMIT :top"));
    server.runAsIs(db, QStringLiteral("DELETED IS NULL"));

    auto connection = server.connections()(ErpDialect::SqlServer, ErpLogin{{}, db, {}, {}});
    connection->open();
    // KARTNO > 1 with a limit of 1 leaves row 2. Had the first rule answered, the row would have
    // no CINSI column.
    EXPECT_EQ(column(connection->query(QStringLiteral("SELECT TOP 1 * FROM TBLSTOKLAR WHERE KARTNO > 1")), "CINSI"),
              QStringLiteral("Şeker"));
    EXPECT_EQ(column(connection->query(QStringLiteral("SELECT TOP 5 * FROM TBLSTOKLAR WHERE KARTNO > -1")), "KARTNO"),
              QStringLiteral("1,2,3"));
    // Without TOP or IS NULL only the first rule matches. The column is called N because names
    // come from the rule's query, not from the adapter's statement.
    EXPECT_EQ(column(connection->query(QStringLiteral("SELECT KARTNO FROM TBLSTOKLAR")), "N"), QStringLiteral("3"));
    const auto nulls =
        connection->query(QStringLiteral("SELECT KARTNO, DELETED FROM TBLSTOKLAR WHERE DELETED IS NULL"));
    ASSERT_EQ(nulls.size(), 1u);
    EXPECT_TRUE(nulls.front().value(QStringLiteral("DELETED")).isNull());
    // TBLCARI was never created, so this would fail if it were run; without a rule it is only
    // recorded.
    EXPECT_TRUE(connection->query(QStringLiteral("UPDATE TBLCARI SET X = 1")).empty()) << "no rule: no rows";

    EXPECT_EQ(server.opened(), QStringList{db});
    // The five queries made on the connection. The test's own CREATE TABLE and inserts are not
    // among them.
    ASSERT_EQ(server.statements().size(), 5u);
    EXPECT_EQ(server.statementsOn(db).last(), QStringLiteral("UPDATE TBLCARI SET X = 1"));
    EXPECT_TRUE(server.statementsOn(QStringLiteral("OTHER")).isEmpty());
    server.clearLog();
    EXPECT_TRUE(server.statements().empty());
}

TEST(SqliteErpServer, AnIdentityKeyNumbersTheRowsItself)
{
    SqliteErpServer server;
    const QString db = server.createDatabase(QStringLiteral("DONEM"));
    // identityKey returns the whole column definition, not just a type, so it takes the place of
    // one column in the list.
    server.exec(db, QStringLiteral("CREATE TABLE BANKALAR (%1, ADI NVARCHAR(20))").arg(server.identityKey("Id")));
    // Id is left out so that the server numbers the rows, 1 and 2 in insertion order.
    for (const char* name : {"Ziraat", "Garanti"})
        server.insert(db, QStringLiteral("BANKALAR"), {{"ADI", QString::fromLatin1(name)}});
    server.runAsIs(db, QStringLiteral("FROM BANKALAR"));
    auto connection = server.connections()(ErpDialect::SqlServer, ErpLogin{{}, db, {}, {}});
    connection->open();
    EXPECT_EQ(column(connection->query(QStringLiteral("SELECT Id FROM BANKALAR ORDER BY Id")), "Id"),
              QStringLiteral("1,2"));
}

TEST(SqliteErpServer, RunsTranslatedStatementsForReal)
{
    SqliteErpServer server;
    const QString db = server.createDatabase(QStringLiteral("DONEM"));
    server.exec(db, QStringLiteral("CREATE TABLE Subeler (Id INT, Adi NVARCHAR(20))"));
    for (int id : {1, 2, 3})
        server.insert(db, QStringLiteral("Subeler"), {{"Id", id}, {"Adi", QStringLiteral("Şube %1").arg(id)}});
    // The rule takes every statement that starts with SELECT and runs what tsqlToSqlite makes of
    // it.
    server.runTranslated(db, QRegularExpression(QStringLiteral("^SELECT")), tsqlToSqlite);
    auto connection = server.connections()(ErpDialect::SqlServer, ErpLogin{{}, db, {}, {}});
    connection->open();
    // TOP, the three-part table name and the N prefix are T-SQL that SQLite does not accept, so
    // rows can only come back if all three are rewritten. The filter drops id 1, and the limit of
    // 2 leaves 2 and 3.
    EXPECT_EQ(column(connection->query(QStringLiteral("SELECT TOP 2 Id FROM vtmaster.dbo.Subeler WHERE Adi <> N'Şube 1'"
                                                      " ORDER BY Id")),
                     "Id"),
              QStringLiteral("2,3"));
}

TEST(SqliteErpServer, RefusesLikeADatabase)
{
    SqliteErpServer server;
    const QString db = server.createDatabase(QStringLiteral("DONEM"));
    const QString locked = server.createDatabase(QStringLiteral("KILITLI"));
    // The refusal is set for a part of the statement, so it applies whatever values the INSERT
    // carries.
    server.refuse(db, QStringLiteral("INSERT INTO IDRESERV"), QStringLiteral("Violation of PRIMARY KEY constraint"));
    server.refuseLogin(locked, QStringLiteral("Login failed for user 'vltest'."));
    const auto connect = server.connections();

    auto c = connect(ErpDialect::SqlServer, ErpLogin{{}, db, {}, {}});
    // Using a connection before open() is an AdapterError. The refusals below are caught as
    // DatabaseError, the type that carries the server's message.
    EXPECT_THROW(c->query(QStringLiteral("SELECT 1")), vl::server::AdapterError) << "not open yet";
    c->open();
    try {
        c->query(QStringLiteral("INSERT INTO IDRESERV (KARTNO, MODULID) VALUES (1, 9)"));
        FAIL() << "refused statement ran";
    } catch (const DatabaseError& e) {
        // The configured text must arrive unchanged, because here the whole message is compared.
        EXPECT_EQ(e.message(), QStringLiteral("Violation of PRIMARY KEY constraint"));
    }
    try {
        connect(ErpDialect::SqlServer, ErpLogin{{}, locked, {}, {}})->open();
        FAIL() << "refused login opened";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Login failed"))) << e.message().toStdString();
    }
    try {
        // This name was never given to createDatabase, so opening has to fail and name the missing
        // database.
        connect(ErpDialect::SqlServer, ErpLogin{{}, QStringLiteral("YOK"), {}, {}})->open();
        FAIL() << "a database the server lacks opened";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("YOK"))) << e.message().toStdString();
    }
    // Failed attempts are recorded as well, in the order they were made.
    EXPECT_EQ(server.opened(), (QStringList{db, locked, QStringLiteral("YOK")}));
}

TEST(LiveSqlServer, LoginIsReadFromTheConnectionString)
{
    struct Case {
        const char* connection;
        ErpLogin login;
    };
    // The first string joins server and port with a comma, the form SQL Server logins use. The
    // second has mixed case, blanks around the signs and a braced password, where a semicolon is
    // plain text and }} stands for one brace: {a;b}}c} gives a;b}c. The third uses the long names
    // USER and PASSWORD, has no driver and ends in a semicolon.
    const Case cases[] = {
        {"DRIVER={FreeTDS};SERVER=db.local;PORT=1433;UID=sa;PWD=secret",
         {QStringLiteral("db.local,1433"), {}, QStringLiteral("sa"), QStringLiteral("secret")}},
        {"Driver=FreeTDS; Server = host\\SQL ; Uid=vl; Pwd={a;b}}c}; Database=x",
         {QStringLiteral("host\\SQL"), {}, QStringLiteral("vl"), QStringLiteral("a;b}c")}},
        {"SERVER=h;USER=u;PASSWORD=p;", {QStringLiteral("h"), {}, QStringLiteral("u"), QStringLiteral("p")}},
    };
    for (const Case& c : cases) {
        const ErpLogin l = LiveSqlServer::loginOf(QString::fromLatin1(c.connection));
        EXPECT_EQ(l.server, c.login.server) << c.connection;
        EXPECT_EQ(l.user, c.login.user) << c.connection;
        EXPECT_EQ(l.password, c.login.password) << c.connection;
        // The database stays empty even for the second string, which names one: tests choose the
        // database themselves.
        EXPECT_TRUE(l.database.isEmpty()) << c.connection;
    }
}
