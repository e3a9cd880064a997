// The SQL Server form of "-U", over a catalogue double: the statements it
// would send are the test's subject.

#include "FakeSchemaAccess.h"

#include "adapters/base/ExtraTableChecker.h"
#include "store/ErpExtraTables.h"
#include "store/TMSSQLTable.h"

#include <gtest/gtest.h>

using namespace vl::server;
using vl::test::FakeSchemaAccess;

namespace {

// The columns a table has right after CREATE TABLE made it.
std::vector<DbColumn> asCreated(const TableDefinition& def)
{
    // Translates a table definition into the catalogue form the checker reads, one DbColumn per
    // field in the same order. A text field of size 32, for example, becomes a Text column of
    // length 32.
    std::vector<DbColumn> out;
    for (const auto& f : def.fields) {
        // Integer is the starting value, so a field type not named in the branches below stays an
        // integer. Float fields get scale 4 throughout, even where the checker itself would add
        // the column as DECIMAL(18, 8).
        DbColumn c{f.fName, DbColumnType::Integer, 0, 0, 0, QStringLiteral("INT")};
        if (f.fType == TFieldType::WideString)
            c = {f.fName, DbColumnType::Text, f.fSize, 0, 0, QStringLiteral("NVARCHAR")};
        else if (f.fType == TFieldType::Float)
            c = {f.fName, DbColumnType::Decimal, 0, 18, 4, QStringLiteral("DECIMAL(18, 4)")};
        else if (f.fType == TFieldType::DateTime)
            c = {f.fName, DbColumnType::DateTime, 0, 0, 0, QStringLiteral("DATETIME")};
        out.push_back(c);
    }
    return out;
}

// Fills the catalogue with every table the check expects, so that a test can then damage just the
// part it is about. The branch table name must match the one in the checker's options, or that
// table would count as missing.
void fillComplete(FakeSchemaAccess& db, const QString& prefix)
{
    for (const auto& def : erpExtraTables(TMSSQLTable(), QStringLiteral("TBLSUBELER")))
        db.tables[prefix + def.name] = asCreated(def);
}

void dropColumn(std::vector<DbColumn>& columns, const QString& name)
{
    // Compares the exact name; a name that is not there leaves the columns as they were and gives
    // no warning.
    std::erase_if(columns, [&](const DbColumn& c) { return c.name == name; });
}

QStringList statementsWith(const QStringList& all, const QString& text)
{
    QStringList out;
    for (const auto& s : all)
        if (s.contains(text))
            out << s;
    return out;
}

} // namespace

TEST(ExtraTableCheckerSqlServer, EmptyDatabaseGetsEveryTableWithPrefixAndIndexes)
{
    // The fake only records statements: a Create Table does not add an entry to its catalogue,
    // which stays empty during the whole run.
    FakeSchemaAccess db;
    QStringList messages;
    ExtraTableChecker checker(db, ErpDialect::SqlServer, {QStringLiteral("P"), QStringLiteral("TBLSUBELER"), true},
                              [&](const QString& m) { messages << m; });
    checker.CheckTables();

    EXPECT_EQ(statementsWith(db.executed, QStringLiteral("Create Table ")).size(), 29);
    // The drop is sent although the catalogue is empty, and the fake accepts it. Entries 0 to 3 of
    // the recorded statements are such drops, so entry 4 is the first table.
    EXPECT_TRUE(db.executed.contains(QStringLiteral("Drop Index PTBLTALEPDETAY_BASLIKID ON PTBLTALEPDETAY")));
    EXPECT_TRUE(db.executed[4].startsWith(QStringLiteral("Create Table PTBLARACYUKLEMEBASLIK(\n")))
        << "the four indexes are dropped before any table is examined";
    // The index dropped at the start is made again at the very end, after its table exists.
    EXPECT_EQ(db.executed.last(), QStringLiteral("Create Index PTBLTALEPDETAY_BASLIKID ON PTBLTALEPDETAY (BASLIKID)"));
    EXPECT_TRUE(
        db.executed.contains(QStringLiteral("Create Index PTBLEFATURALOG_INDEX ON PTBLEFATURALOG (MODULID, KARTNO)")));
    // The prefix is also put before the configurable branch table, whose key IND is numbered by
    // the engine through IDENTITY.
    EXPECT_FALSE(
        statementsWith(db.executed, QStringLiteral("Create Table PTBLSUBELER(\nIND INTEGER NOT NULL IDENTITY(1, 1),"))
            .isEmpty());

    EXPECT_EQ(messages.first(), QStringLiteral("Eksik Tablolar Kontrol Ediliyor..."));
    // Messages show the names without the prefix P, whereas the statements carry it.
    EXPECT_TRUE(messages.contains(QStringLiteral("TBLVLZIYARET Tablosu Kontrol Ediliyor...")));
    EXPECT_TRUE(messages.contains(QStringLiteral("TBLTALEPDETAY Tablosu İçin TBLTALEPDETAY_BASLIKID Siliniyor...")));
    EXPECT_TRUE(
        messages.contains(QStringLiteral("TBLEFATURALOG Tablosu İçin TBLEFATURALOG_INDEX İndexi Kontrol Ediliyor...")));
}

TEST(ExtraTableCheckerSqlServer, CompletesColumnsOneStatementAtATime)
{
    FakeSchemaAccess db;
    fillComplete(db, QString());
    // Square brackets on the map would create an empty entry for a misspelt table, so the names
    // here must match the definitions.
    dropColumn(db.tables[QStringLiteral("TBLLOG")], QStringLiteral("TOPLAMMIKTAR"));
    dropColumn(db.tables[QStringLiteral("TBLLOG")], QStringLiteral("ISLEMTUTARI"));
    for (auto& c : db.tables[QStringLiteral("TBLGPSDATA")])
        if (c.name == QStringLiteral("ADRES"))
            c.length = 100;
    // The ERP's own salesperson table: a narrower login column and columns of its own.
    db.tables[QStringLiteral("TBLPERSONEL")] = {
        {QStringLiteral("IND"), DbColumnType::Integer, 0, 0, 0, QStringLiteral("INT")},
        {QStringLiteral("ADI"), DbColumnType::Text, 20, 0, 0, QStringLiteral("NVARCHAR(20)")},
        {QStringLiteral("KULLANICIADI"), DbColumnType::Text, 16, 0, 0, QStringLiteral("NVARCHAR(16)")},
    };
    // The fake throws before recording, so the rejected statement is missing from the executed
    // list and can be seen only in the messages.
    db.failOn << QStringLiteral("ADD ISLEMTUTARI");
    QStringList messages;
    ExtraTableChecker checker(db, ErpDialect::SqlServer, {}, [&](const QString& m) { messages << m; });
    checker.CheckTables();

    QStringList changes = db.executed.filter(QStringLiteral("ALTER TABLE"));
    // The comparison covers order as well as content: tables in the order they are checked, and
    // one column per statement. ADRES goes from 100 to 255, while KULLANICIADI with its 16
    // characters gets no statement.
    EXPECT_EQ(changes,
              (QStringList{
                  QStringLiteral("ALTER TABLE TBLGPSDATA ALTER COLUMN ADRES NVARCHAR(255) COLLATE TURKISH_CI_AS;"),
                  QStringLiteral("ALTER TABLE TBLLOG ADD TOPLAMMIKTAR DECIMAL(18, 8);"),
                  QStringLiteral("ALTER TABLE TBLPERSONEL ADD SUBEID INTEGER;"),
                  QStringLiteral("ALTER TABLE TBLPERSONEL ADD PASSWORD NVARCHAR(32) COLLATE TURKISH_CI_AS;"),
                  QStringLiteral("ALTER TABLE TBLPERSONEL ADD KASAKARTNO INTEGER;"),
                  QStringLiteral("ALTER TABLE TBLPERSONEL ADD DEPO INTEGER;"),
                  QStringLiteral("ALTER TABLE TBLPERSONEL ADD DEPOKARTNO INTEGER;"),
              }))
        << "the failed ADD ISLEMTUTARI does not stop TOPLAMMIKTAR; KULLANICIADI of the ERP stays";
    EXPECT_TRUE(statementsWith(db.executed, QStringLiteral("Create Table")).isEmpty());
    // A column that cannot be added is reported together with its statement, and CheckTables()
    // still returns normally.
    EXPECT_EQ(
        messages.filter(QStringLiteral("Could not change table TBLLOG: ALTER TABLE TBLLOG ADD ISLEMTUTARI")).size(), 1);
    EXPECT_EQ(messages.filter(QStringLiteral("TBLPERSONEL.KULLANICIADI")).size(), 1);
}

TEST(ExtraTableCheckerSqlServer, HostileNamesFromSettingsAreRefusedBeforeAnyStatement)
{
    // The last case has both names empty. An empty prefix is accepted elsewhere in these tests, so
    // it is the empty branch table name that is refused.
    const ExtraTableChecker::Options hostile[] = {
        {QStringLiteral("X; DROP TABLE TBLCARI --"), QStringLiteral("TBLSUBELER"), true},
        {QString(), QStringLiteral("TBLSUBELER(ID INT); DROP TABLE TBLCARI; --"), true},
        {QStringLiteral("LG_001'"), QStringLiteral("TBLSUBELER"), false},
        {QString(), QString(), true},
    };
    for (const auto& options : hostile) {
        // A new fake for every case keeps the two emptiness checks below from depending on an
        // earlier case.
        FakeSchemaAccess db;
        QStringList messages;
        ExtraTableChecker checker(db, ErpDialect::SqlServer, options, [&](const QString& m) { messages << m; });
        EXPECT_THROW(checker.CheckTables(), AdapterError) << options.tablePrefix.toStdString();
        EXPECT_TRUE(db.executed.isEmpty());
        // Not even the opening progress message is sent, so the names are checked before the run
        // announces itself.
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST(ExtraTableCheckerSqlServer, TableOrIndexThatCannotBeMadeEndsTheCheck)
{
    FakeSchemaAccess db;
    // The opening bracket is part of the text so that a table whose name merely begins with
    // TBLKOLILER would not match.
    db.failOn << QStringLiteral("Create Table TBLKOLILER(");
    ExtraTableChecker checker(db, ErpDialect::SqlServer, {});
    try {
        checker.CheckTables();
        FAIL() << "expected AdapterError";
    } catch (const AdapterError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("TBLKOLILER"))) << e.message().toStdString();
    }
    // Indexes are created after the tables, so an end at TBLKOLILER comes before the first of
    // them.
    EXPECT_TRUE(statementsWith(db.executed, QStringLiteral("Create Index")).isEmpty());

    FakeSchemaAccess db2;
    // With every table complete the run gets past the table stage, and the only statement that can
    // be rejected is the index creation. Unlike a failed column change, it ends the check with an
    // exception.
    fillComplete(db2, QString());
    db2.failOn << QStringLiteral("Create Index TBLEFATURALOG_INDEX");
    ExtraTableChecker checker2(db2, ErpDialect::SqlServer, {});
    EXPECT_THROW(checker2.CheckTables(), AdapterError);
}
