/*
 * Checks planColumnChanges, which compares a wanted table definition with the columns a database
 * already has and returns ALTER TABLE statements plus notes. The helpers build both sides by hand:
 * text, decimal and integer describe existing columns, and gps describes the wanted table. No
 * database is opened, so what is compared is the planned SQL text. The cases run through SQL
 * Server, then a table marked as belonging to the ERP, then SQLite.
 */
#include "store/ColumnPlan.h"
#include "store/TMSSQLTable.h"
#include "store/TSQLiteTable.h"

#include <gtest/gtest.h>

using namespace vl::server;

namespace {

// A length of -1 stands for unlimited text, as the "unlimited text stays" case uses it.
DbColumn text(const char* name, int length)
{
    return {QString::fromLatin1(name), DbColumnType::Text, length, 0, 0, QStringLiteral("NVARCHAR(%1)").arg(length)};
}
DbColumn decimal(const char* name, int precision, int scale)
{
    return {QString::fromLatin1(name),
            DbColumnType::Decimal,
            0,
            precision,
            scale,
            QStringLiteral("DECIMAL(%1, %2)").arg(precision).arg(scale)};
}
DbColumn integer(const char* name)
{
    return {QString::fromLatin1(name), DbColumnType::Integer, 0, 0, 0, QStringLiteral("INT")};
}

// The two numbers in a field are length and decimals: ADRES with 255 is planned as NVARCHAR(255),
// LATITUDE with 8 as DECIMAL(18, 8). The false leaves the table open to widening, unlike the ERP
// table further down.
TableDefinition gps()
{
    return {QStringLiteral("TBLGPSDATA"),
            {{QStringLiteral("ID"), TFieldType::AutoInc, 0, 0, {}},
             {QStringLiteral("LATITUDE"), TFieldType::Float, 0, 8, {}},
             {QStringLiteral("ADRES"), TFieldType::WideString, 255, 0, {}}},
            false,
            {}};
}

} // namespace

TEST(ColumnPlan, OnlyAddsAndWidens)
{
    const TMSSQLTable ms;
    // For decimals both sides of the point count. DECIMAL(18, 4) holds 14 whole digits and
    // DECIMAL(18, 8) holds 10, so changing it could lose large values and it stays. DECIMAL(10, 2)
    // holds 8 whole digits and 2 decimals, which both fit, so it is widened.
    struct Case {
        const char* what;
        // The lower-case names in the "narrower text" case must still match the definition;
        // otherwise the plan would add all three columns again.
        std::vector<DbColumn> existing;
        QStringList statements;
        int notes;
    } cases[] = {
        {"complete table", {integer("ID"), decimal("LATITUDE", 18, 4), text("ADRES", 255)}, {}, 0},
        {"missing column is added with its declared decimals",
         {integer("ID"), text("ADRES", 255)},
         {QStringLiteral("ALTER TABLE TBLGPSDATA ADD LATITUDE DECIMAL(18, 8);")},
         0},
        {"narrower text is widened",
         {integer("id"), decimal("latitude", 18, 4), text("adres", 100)},
         {QStringLiteral("ALTER TABLE TBLGPSDATA ALTER COLUMN ADRES NVARCHAR(255) COLLATE TURKISH_CI_AS;")},
         0},
        {"wider text is never narrowed", {integer("ID"), decimal("LATITUDE", 18, 4), text("ADRES", 4000)}, {}, 0},
        {"unlimited text stays", {integer("ID"), decimal("LATITUDE", 18, 4), text("ADRES", -1)}, {}, 0},
        {"DECIMAL(18, 4) keeps its 14 whole digits",
         {integer("ID"), decimal("LATITUDE", 18, 4), text("ADRES", 255)},
         {},
         0},
        {"a smaller decimal is widened",
         {integer("ID"), decimal("LATITUDE", 10, 2), text("ADRES", 255)},
         {QStringLiteral("ALTER TABLE TBLGPSDATA ALTER COLUMN LATITUDE DECIMAL(18, 8);")},
         0},
        {"another type is left and noted", {text("ID", 10), decimal("LATITUDE", 18, 4), text("ADRES", 255)}, {}, 1},
        {"everything missing",
         {},
         {QStringLiteral("ALTER TABLE TBLGPSDATA ADD ID INTEGER NOT NULL IDENTITY(1, 1);"),
          QStringLiteral("ALTER TABLE TBLGPSDATA ADD LATITUDE DECIMAL(18, 8);"),
          QStringLiteral("ALTER TABLE TBLGPSDATA ADD ADRES NVARCHAR(255) COLLATE TURKISH_CI_AS;")},
         0},
    };
    for (const auto& c : cases) {
        const ColumnPlan plan = planColumnChanges(ms, gps(), QStringLiteral("TBLGPSDATA"), c.existing);
        EXPECT_EQ(plan.statements, c.statements) << c.what;
        EXPECT_EQ(plan.notes.size(), c.notes) << c.what;
    }
}

// KULLANICIADI has 16 characters where 32 are wanted, which gives an ALTER COLUMN in an ordinary
// table but just a note here. The existing ADI column is not in the definition and leaves no trace
// in the plan.
TEST(ColumnPlan, ErpOwnedTableOnlyGainsMissingColumns)
{
    const TMSSQLTable ms;
    TableDefinition personel{QStringLiteral("TBLPERSONEL"),
                             {{QStringLiteral("KULLANICIADI"), TFieldType::WideString, 32, 0, {}},
                              {QStringLiteral("DEPO"), TFieldType::Integer, 0, 0, {}}},
                             true,
                             {}};
    const ColumnPlan plan =
        planColumnChanges(ms, personel, QStringLiteral("TBLPERSONEL"), {text("KULLANICIADI", 16), integer("ADI")});
    EXPECT_EQ(plan.statements, QStringList{QStringLiteral("ALTER TABLE TBLPERSONEL ADD DEPO INTEGER;")});
    // Must stop the test on a wrong count, since the next line reads the first note.
    ASSERT_EQ(plan.notes.size(), 1);
    EXPECT_TRUE(plan.notes[0].contains(QLatin1String("belongs to the ERP"))) << plan.notes[0].toStdString();
}

// ADRES is 100 long against the wanted 255, yet it yields neither a statement nor a note, because
// SQLite has no statement to change a column's type.
TEST(ColumnPlan, SqliteOnlyAdds)
{
    const TSQLiteTable lite;
    const ColumnPlan plan =
        planColumnChanges(lite, gps(), QStringLiteral("TBLGPSDATA"), {integer("ID"), text("ADRES", 100)});
    EXPECT_EQ(plan.statements, QStringList{QStringLiteral("ALTER TABLE TBLGPSDATA ADD LATITUDE DECIMAL(18, 8);")});
    EXPECT_TRUE(plan.notes.isEmpty());
}
