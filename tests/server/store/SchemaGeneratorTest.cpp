/*
 * Pins the exact SQL text that the SQL Server, Firebird and SQLite table classes produce from the
 * same kind of table definition. Definitions come from erpExtraTables, from TSQLiteTables or from
 * a small hand-made table, and each dialect object turns them into a list of strings for CREATE
 * TABLE or a single string for ALTER TABLE. Spacing and punctuation are compared too, so a
 * harmless-looking change in a generator fails here. The last tests check the list of extra tables
 * itself and the rule for names that come from settings.
 */
#include "core/Clock.h"
#include "store/AdapterError.h"
#include "store/ErpExtraTables.h"
#include "store/SqlIdentifier.h"
#include "store/TFirebirdTable.h"
#include "store/TMSSQLTable.h"
#include "store/TSQLiteTable.h"
#include "store/TSQLiteTables.h"

#include <gtest/gtest.h>

using namespace vl::server;

namespace {

// Returns a reference into the given vector, so the vector must outlive it; the callers keep
// theirs in a local. An unknown name throws, which ends the calling test as failed instead of
// handing back a wrong table.
const TableDefinition& named(const std::vector<TableDefinition>& tables, const QString& name)
{
    for (const auto& t : tables)
        if (t.name == name)
            return t;
    throw std::runtime_error("no table " + name.toStdString());
}

// AMOUNT declares 8 decimals, yet the CREATE TABLE results below show DECIMAL(18, 4). The declared
// decimals take effect when a column is added or altered.
TableDefinition idNameAmount()
{
    return {QStringLiteral("T"),
            {{QStringLiteral("ID"), TFieldType::AutoInc, 0, 0, {}},
             {QStringLiteral("NAME"), TFieldType::WideString, 32, 0, {}},
             {QStringLiteral("AMOUNT"), TFieldType::Float, 0, 8, {}}},
            false,
            {}};
}

// Without a fixed clock the date defaults in the generated SQL would differ from run to run and
// could not be compared with a constant text.
class FixedTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))));
    }
    // The clock instance is shared by the whole process, so the fixed one must not stay behind for
    // later tests.
    void TearDown() override { vl::Clock::setInstance(nullptr); }
};

} // namespace

TEST(SchemaGenerator, SqlServerGoldenDuplicateLogTable)
{
    const TMSSQLTable ms;
    const auto tables = erpExtraTables(ms, QStringLiteral("TBLSUBELER"));
    // The list holds one string for the opening and one for each column, here 1 + 8 = 9. The key
    // clause and the closing bracket have no string of their own but end the last column, so
    // adding a column at the end moves them.
    const QStringList expected{
        QStringLiteral("Create Table TBLVLONLINEDATA("),
        QStringLiteral("ID INTEGER NOT NULL IDENTITY(1, 1),"),
        QStringLiteral("MODUL INTEGER,"),
        QStringLiteral("PERSONEL INTEGER,"),
        QStringLiteral("CARIID INTEGER,"),
        QStringLiteral("TARIH DATETIME  DEFAULT GETDATE(),"),
        QStringLiteral("TUTAR DECIMAL(18, 4),"),
        QStringLiteral("ISTIYOR INTEGER,"),
        QStringLiteral("BELGENO NVARCHAR (64) COLLATE TURKISH_CI_AS, Primary Key (ID)) On [PRIMARY]"),
    };
    EXPECT_EQ(
        ms.CreateTableSQL(named(tables, QStringLiteral("TBLVLONLINEDATA")), QStringLiteral("TBLVLONLINEDATA"), true),
        expected);
}

// A Firebird key column carries no numbering of its own. The number comes from the generator named
// in the definition, through a trigger that fills ID just when the insert left it null, so an ID
// given explicitly is kept.
TEST(SchemaGenerator, FirebirdGoldenLogTableWithItsGeneratorAndTrigger)
{
    const TFirebirdTable fb;
    const auto tables = erpExtraTables(fb, QStringLiteral("TBLSUBELER"));
    const TableDefinition& log = named(tables, QStringLiteral("TBLLOG"));
    const QStringList expected{
        QStringLiteral("Create Table TBLLOG("),
        QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY,"),
        QStringLiteral("TARIH TIMESTAMP  DEFAULT CURRENT_TIMESTAMP,"),
        QStringLiteral("ISLEM INTEGER,"),
        QStringLiteral("MODUL INTEGER,"),
        QStringLiteral("PLASIYER INTEGER,"),
        QStringLiteral("CARIID INTEGER,"),
        QStringLiteral("LONGITUDE DECIMAL(18, 4),"),
        QStringLiteral("LATITUDE DECIMAL(18, 4),"),
        QStringLiteral("ISLEMTUTARI DECIMAL(18, 4),"),
        QStringLiteral("TOPLAMMIKTAR DECIMAL(18, 4))"),
    };
    EXPECT_EQ(fb.CreateTableSQL(log, QStringLiteral("TBLLOG"), true), expected);
    EXPECT_EQ(log.keyGenerator, QStringLiteral("TBLLOG_ID"));
    EXPECT_EQ(fb.KeyTriggerSQL(QStringLiteral("TBLLOG_BI"), QStringLiteral("TBLLOG"), QStringLiteral("ID"),
                               QStringLiteral("TBLLOG_ID")),
              QStringLiteral("CREATE TRIGGER TBLLOG_BI FOR TBLLOG ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                             "IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(TBLLOG_ID, 1); END"));

    const TableDefinition& visit = named(tables, QStringLiteral("TBLVLZIYARET"));
    // The last string is also the one that closes the statement, hence the second bracket after
    // UTF8.
    EXPECT_EQ(fb.CreateTableSQL(visit, QStringLiteral("TBLVLZIYARET"), true).last(),
              QStringLiteral("ACIKLAMA VARCHAR (255) CHARACTER SET UTF8)"));
    // The same column was DECIMAL(18, 4) in the CREATE TABLE above: creating uses 4 decimals,
    // adding uses the declared 8.
    EXPECT_EQ(fb.AddColumnSQL(QStringLiteral("TBLLOG"), log.fields.back()),
              QStringLiteral("ALTER TABLE TBLLOG ADD TOPLAMMIKTAR DECIMAL(18, 8)"));
    EXPECT_EQ(fb.AlterColumnSQL(QStringLiteral("TBLVLZIYARET"), visit.fields.back()),
              QStringLiteral("ALTER TABLE TBLVLZIYARET ALTER COLUMN ACIKLAMA TYPE VARCHAR(255) CHARACTER SET UTF8"));
}

// The default is a literal taken from the clock when the SQL is generated. Rows inserted later
// without a date therefore get the time the table was made, not the time of the insert.
TEST_F(FixedTime, SqliteGoldenProtocolTableDefaultsToTheTimeOfCreation)
{
    const TSQLiteTable lite;
    const auto tables = TSQLiteTables::tables(lite);
    const QStringList expected{
        QStringLiteral("Create Table TBLPROTOKOLBASLIK("),
        QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"),
        QStringLiteral("KOD VARCHAR (32) ,"),
        QStringLiteral("BASLAMA DATETIME  DEFAULT '2024-03-05 14:30:00',"),
        QStringLiteral("BITIS DATETIME  DEFAULT '2024-03-05 14:30:00',"),
        QStringLiteral("KDVDAHIL INTEGER)"),
    };
    EXPECT_EQ(lite.CreateTableSQL(named(tables, QStringLiteral("TBLPROTOKOLBASLIK")),
                                  QStringLiteral("TBLPROTOKOLBASLIK"), true),
              expected);
    const TableDefinition& stok = named(tables, QStringLiteral("TBLPROTOKOLSTOK"));
    EXPECT_EQ(lite.AddColumnSQL(QStringLiteral("TBLPROTOKOLSTOK"), stok.fields.back()),
              QStringLiteral("ALTER TABLE TBLPROTOKOLSTOK ADD ISKONTO4 DECIMAL(18, 8);"));
    // An empty string is the signal for "no such statement"; it must not be run as SQL.
    EXPECT_TRUE(lite.AlterColumnSQL(QStringLiteral("TBLPROTOKOLSTOK"), stok.fields[4]).isEmpty())
        << "SQLite cannot change a column, so the check never tries";
}

TEST(SchemaGenerator, KeyNameAmountInEachDialect)
{
    const TableDefinition def = idNameAmount();
    EXPECT_EQ(TMSSQLTable().CreateTableSQL(def, def.name, true),
              (QStringList{QStringLiteral("Create Table T("), QStringLiteral("ID INTEGER NOT NULL IDENTITY(1, 1),"),
                           QStringLiteral("NAME NVARCHAR (32) COLLATE TURKISH_CI_AS,"),
                           QStringLiteral("AMOUNT DECIMAL(18, 4), Primary Key (ID)) On [PRIMARY]")}));
    // SQLite accepts AUTOINCREMENT just on a column declared INTEGER PRIMARY KEY, so the key sits
    // in the column text and not in a clause at the end as for SQL Server.
    EXPECT_EQ(TSQLiteTable().CreateTableSQL(def, def.name, true),
              (QStringList{QStringLiteral("Create Table T("),
                           QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"),
                           QStringLiteral("NAME VARCHAR (32) ,"), QStringLiteral("AMOUNT DECIMAL(18, 4))")}));
    EXPECT_EQ(TMSSQLTable(false).CreateTableSQL(def, def.name, true)[2], QStringLiteral("NAME NVARCHAR (32) ,"))
        << "the LOGO form has no collation";
    // With the last argument false the key column becomes a plain INTEGER, without NOT NULL or
    // numbering.
    EXPECT_EQ(TMSSQLTable().CreateTableSQL(def, def.name, false)[1], QStringLiteral("ID INTEGER ,"));
    // A definition without fields gives an empty list, not a CREATE TABLE with empty brackets.
    EXPECT_TRUE(TMSSQLTable().CreateTableSQL(TableDefinition{}, QStringLiteral("T"), true).isEmpty());

    // A second key column gives no column at all.
    TableDefinition twoKeys = def;
    twoKeys.fields.push_back({QStringLiteral("ID2"), TFieldType::AutoInc, 0, 0, {}});
    // Four fields give four strings: the opening, ID, NAME and AMOUNT. ID2 is dropped.
    EXPECT_EQ(TSQLiteTable().CreateTableSQL(twoKeys, def.name, true).size(), 4);
}

// Text for ALTER TABLE differs from that for CREATE TABLE: the length follows without a space,
// decimals are the declared ones, and a semicolon ends it.
TEST(SchemaGenerator, ColumnDefinitionsForAlterTable)
{
    const TMSSQLTable ms;
    struct Case {
        // How the default is written depends on the field type. Text is quoted with inner quotes
        // doubled, so O'K becomes 'O''K', while the integer 0 and the date expression GETDATE() go
        // in as they are.
        TBaseField field;
        // False drops a declared default, as the second KOD case shows with X. SQL Server's ALTER
        // COLUMN takes no DEFAULT clause, so the text for altering must be able to leave it out.
        bool addDefault;
        // Decides whether an AutoInc field numbers itself; the two ID cases differ in nothing
        // else.
        bool identity;
        const char* expected;
    } cases[] = {
        {{QStringLiteral("ADRES"), TFieldType::WideString, 255, 0, {}},
         true,
         false,
         "ADRES NVARCHAR(255) COLLATE TURKISH_CI_AS;"},
        {{QStringLiteral("KOD"), TFieldType::String, 8, 0, QStringLiteral("O'K")},
         true,
         false,
         "KOD NVARCHAR(8) COLLATE TURKISH_CI_AS DEFAULT 'O''K';"},
        {{QStringLiteral("KOD"), TFieldType::String, 8, 0, QStringLiteral("X")},
         false,
         false,
         "KOD NVARCHAR(8) COLLATE TURKISH_CI_AS;"},
        {{QStringLiteral("ADET"), TFieldType::Integer, 0, 0, QStringLiteral("0")},
         true,
         false,
         "ADET INTEGER DEFAULT 0;"},
        {{QStringLiteral("TUTAR"), TFieldType::Float, 0, 8, {}}, true, false, "TUTAR DECIMAL(18, 8);"},
        {{QStringLiteral("TARIH"), TFieldType::DateTime, 0, 0, QStringLiteral("GETDATE()")},
         true,
         false,
         "TARIH DATETIME  DEFAULT GETDATE();"},
        {{QStringLiteral("ID"), TFieldType::AutoInc, 0, 0, {}}, true, true, "ID INTEGER NOT NULL IDENTITY(1, 1);"},
        {{QStringLiteral("ID"), TFieldType::AutoInc, 0, 0, {}}, true, false, "ID INTEGER ;"},
        {{QStringLiteral("AKTIF"), TFieldType::Boolean, 0, 0, {}}, true, false, "AKTIF SMALLINT;"},
        {{QStringLiteral("RESIM"), TFieldType::Blob, 0, 0, {}}, true, false, "RESIM IMAGE;"},
        {{QStringLiteral("NOT"), TFieldType::Memo, 0, 0, {}}, true, false, "NOT NTEXT COLLATE TURKISH_CI_AS;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ms.ColumnDefinition(c.field, c.addDefault, c.identity), QString::fromUtf8(c.expected));
    // Relies on the ADRES case staying first in the array.
    EXPECT_EQ(ms.AlterColumnSQL(QStringLiteral("TBLGPSDATA"), cases[0].field),
              QStringLiteral("ALTER TABLE TBLGPSDATA ALTER COLUMN ADRES NVARCHAR(255) COLLATE TURKISH_CI_AS;"));
}

TEST(SchemaGenerator, SmallDialectFragments)
{
    const TMSSQLTable ms;
    const TSQLiteTable lite;
    const TFirebirdTable fb;
    // SQL Server and Firebird put the limit right after the SELECT word, whose case is kept, while
    // SQLite appends it at the end. A statement that does not start with SELECT, such as EXEC P,
    // comes back unchanged on SQL Server.
    EXPECT_EQ(ms.LimitedSelect(QStringLiteral("Select * from T"), 1), QStringLiteral("Select  TOP 1 * from T"));
    EXPECT_EQ(ms.LimitedSelect(QStringLiteral("select ID from T"), 5), QStringLiteral("select  TOP 5 ID from T"));
    EXPECT_EQ(ms.LimitedSelect(QStringLiteral("EXEC P"), 1), QStringLiteral("EXEC P"));
    EXPECT_EQ(lite.LimitedSelect(QStringLiteral("Select * from T"), 1), QStringLiteral("Select * from T Limit 1"));
    EXPECT_EQ(fb.LimitedSelect(QStringLiteral("Select * from T"), 1), QStringLiteral("Select FIRST 1 * from T"));

    // A temporary name is put in upper case and, on SQL Server, gets the # that makes the table
    // temporary. An ordinary name is left exactly as given.
    EXPECT_EQ(ms.FullTableName(QStringLiteral("tmp"), true), QStringLiteral("#TMP"));
    EXPECT_EQ(ms.FullTableName(QStringLiteral("tmp"), false), QStringLiteral("tmp"));
    EXPECT_EQ(lite.FullTableName(QStringLiteral("tmp"), true), QStringLiteral("TMP"));
    const TableDefinition def = idNameAmount();
    // The fourth argument asks for a temporary table. A drop statement then comes first, so a
    // leftover from an earlier use does not block the create, and each later string moves up by
    // one index.
    const QStringList temp = ms.CreateTableSQL(def, QStringLiteral("tmp"), true, true);
    EXPECT_EQ(temp[0], QStringLiteral("IF OBJECT_ID('tempdb..#TMP') IS NOT NULL DROP TABLE #TMP"));
    EXPECT_EQ(temp[1], QStringLiteral("Create Table #TMP("));
    const QStringList liteTemp = lite.CreateTableSQL(def, QStringLiteral("tmp"), true, true);
    EXPECT_EQ(liteTemp[0], QStringLiteral("Drop Table if Exists TMP;"));
    EXPECT_EQ(liteTemp[1], QStringLiteral("Create Temp Table TMP("));

    EXPECT_EQ(ms.WithIsNull(QStringLiteral("A"), QStringLiteral("0")), QStringLiteral("ISNULL(A, 0)"));
    EXPECT_EQ(lite.WithIsNull(QStringLiteral("A"), QStringLiteral("0")), QStringLiteral("Coalesce(A,0)"));
    EXPECT_EQ(ms.WithIndex(QStringLiteral("IX")), QStringLiteral("WITH(INDEX=IX)"));
    // SQLite does not know the WITH(INDEX=...) hint, so the fragment is empty and can be joined
    // into a query without effect.
    EXPECT_TRUE(lite.WithIndex(QStringLiteral("IX")).isEmpty());
    EXPECT_EQ(ms.NowString(), QStringLiteral("GETDATE()"));
    EXPECT_EQ(fb.NowString(), QStringLiteral("CURRENT_TIMESTAMP"));
}

TEST(SchemaGenerator, ExtraTablesAsListed)
{
    const TMSSQLTable ms;
    const auto tables = erpExtraTables(ms, QStringLiteral("SUBE"));
    // Stops the test on a wrong count, because index 25 is read below.
    ASSERT_EQ(tables.size(), 29u);
    EXPECT_EQ(tables.front().name, QStringLiteral("TBLARACYUKLEMEBASLIK"));
    EXPECT_EQ(tables.back().name, QStringLiteral("TBLURUNKISITLAMA"));
    // The name passed in becomes the name of this table, while its place in the list stays fixed.
    EXPECT_EQ(tables[25].name, QStringLiteral("SUBE")) << "the branch table sits between the visits and the requests";
    EXPECT_EQ(tables[25].fields.front().fName, QStringLiteral("IND"));
    for (const auto& t : tables) {
        // TBLPERSONEL is the exception in the list: columns may be added but the table is not
        // otherwise changed, and it has no key field.
        if (t.name == QStringLiteral("TBLPERSONEL")) {
            EXPECT_TRUE(t.addOnly);
            EXPECT_EQ(t.keyField(), nullptr);
            continue;
        }
        EXPECT_FALSE(t.addOnly) << t.name.toStdString();
        ASSERT_NE(t.keyField(), nullptr) << t.name.toStdString();
        // Compares addresses, so the key must be the first field itself and not just one that
        // looks the same.
        EXPECT_EQ(t.keyField(), &t.fields.front()) << t.name.toStdString();
        for (const auto& f : t.fields) {
            if (f.fType == TFieldType::DateTime) {
                EXPECT_EQ(f.fDefValue, QStringLiteral("GETDATE()")) << t.name.toStdString();
            }
        }
    }
    const auto& log = named(tables, QStringLiteral("TBLLOG"));
    // The ten fields match the ten columns spelled out in the Firebird log table test.
    EXPECT_EQ(log.fields.size(), 10u);
    EXPECT_EQ(log.fields.back().fName, QStringLiteral("TOPLAMMIKTAR"));
    EXPECT_EQ(erpExtraIndexes().size(), 4u);
}

// Names of tables and columns cannot be bound as parameters and end up in the SQL text, so they
// are held to a narrow form: an ASCII letter or underscore first, then letters, digits and
// underscores. Spaces, quotes, brackets and letters such as Ş are refused, and so is an empty
// name.
TEST(SchemaGenerator, IdentifiersFromSettings)
{
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"TBLSUBELER", true}, {"LG_001_01_", true}, {"_x9", true},       {"F0001D0001", true},
        {"", false},          {"9ABC", false},      {"TBL SUBE", false}, {"TBL;DROP TABLE X", false},
        {"TBL'", false},      {"[TBL]", false},     {"ŞUBE", false},     {"T-1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSqlIdentifier(QString::fromUtf8(c.name), 31), c.ok) << c.name;
    // The limit is inclusive: 31 characters pass and 32 do not.
    EXPECT_FALSE(isSqlIdentifier(QString(32, QLatin1Char('A')), 31));
    EXPECT_TRUE(isSqlIdentifier(QString(31, QLatin1Char('A')), 31));
    // At 5 characters the name is far below the limit of 128, so it is its characters that make
    // this throw.
    EXPECT_THROW(requireSqlIdentifier(QStringLiteral("X; --"), 128, QStringLiteral("The table prefix")), AdapterError);
}
