// The pure pieces of the LOGO adapter, by tables of cases: table names and
// the extra tables' prefixes, the firm and period numbers, the day-end
// module map, the filter columns, the time value and the amounts.

#include "LogoWorld.h"
#include "SqliteErpServer.h"

#include "logo/LogoFilters.h"
#include "logo/LogoListSql.h"
#include "logo/LogoTables.h"
#include "logo/LogoValues.h"
#include "settings/IniFile.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

using namespace vl::server;
using namespace vl::test;

TEST(LogoTables, NamesFirmPeriodAndTotalTables)
{
    const LogoTables t(QStringLiteral("001"), QStringLiteral("03"), false);
    EXPECT_EQ(t.firm(QStringLiteral("CLCARD")), QStringLiteral("LG_001_CLCARD"));
    EXPECT_EQ(t.period(QStringLiteral("INVOICE")), QStringLiteral("LG_001_03_INVOICE"));
    EXPECT_EQ(t.totals(QStringLiteral("STINVTOT")), QStringLiteral("LV_001_03_STINVTOT"));
    // The last constructor argument decides where totals are read: false names the LV_ view, true
    // the LG_ table.
    EXPECT_EQ(LogoTables(QStringLiteral("001"), QStringLiteral("03"), true).totals(QStringLiteral("GNTOTCL")),
              QStringLiteral("LG_001_03_GNTOTCL"));
    EXPECT_EQ(t.firmNr(), QStringLiteral("1"));

    struct Case {
        bool addDonem;
        bool addFirmaPrefix;
        const char* prefix;
    };
    // Without LG_ the prefix ends in a digit, with it in an underscore, so code that adds a table
    // name has to know which form it asked for.
    for (const Case& c : {Case{false, false, "001"}, Case{true, false, "001_03"}, Case{false, true, "LG_001_"},
                          Case{true, true, "LG_001_03_"}}) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(t.prefix(c.addDonem, c.addFirmaPrefix), QLatin1String(c.prefix));
    }
}

TEST(LogoTables, OnlyThreeAndTwoDigitsNameTables)
{
    // Both texts become part of table names inside SQL, where they cannot be bound as values; so a
    // wrong length, a letter or a semicolon is refused when the object is made.
    for (const auto& [firma, donem] : {std::pair{"", ""}, std::pair{"01", "01"}, std::pair{"0001", "01"},
                                       std::pair{"001", "1"}, std::pair{"00A", "01"}, std::pair{"001", "0;"}}) {
        SCOPED_TRACE(std::string(firma) + "/" + donem);
        EXPECT_THROW(LogoTables(QLatin1String(firma), QLatin1String(donem), false), AdapterError);
    }
}

TEST(LogoTables, FirmAndPeriodNumbersFitTheirDigitsOrAreRefused)
{
    struct Case {
        QVariant number;
        const char* firma; // nullptr: refused
        const char* donem;
    };
    // A number is padded, 7 to 007 and 07, and refused when it needs more digits than the name
    // has: 999 is a firm but no period. Null and empty count as 0. A text has to be a number as a
    // whole, so the leading 1 of the one with a bracket is not enough.
    const Case cases[] = {
        {QVariant(1), "001", "01"},
        {QVariant(12), "012", "12"},
        {QVariant(999), "999", nullptr},
        {QVariant(1234), nullptr, nullptr},
        {QVariant(QStringLiteral("7")), "007", "07"},
        {QVariant(), "000", "00"},
        {QVariant(QString()), "000", "00"},
        {QVariant(QStringLiteral("1) OR (1=1")), nullptr, nullptr},
        {QVariant(-1), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toString().toStdString());
        if (c.firma)
            EXPECT_EQ(LogoTables::firmaText(c.number, QStringLiteral("test")), QLatin1String(c.firma));
        else
            EXPECT_THROW(LogoTables::firmaText(c.number, QStringLiteral("test")), AdapterError);
        if (c.donem)
            EXPECT_EQ(LogoTables::donemText(c.number, QStringLiteral("test")), QLatin1String(c.donem));
        else
            EXPECT_THROW(LogoTables::donemText(c.number, QStringLiteral("test")), AdapterError);
    }
    // That 1234 throws is already checked in the table above; this block looks only at the
    // message, which has to open with the setting's name passed in, so that the user knows what to
    // correct.
    try {
        LogoTables::firmaText(1234, QStringLiteral("[DATABASE] FIRMAADI"));
    } catch (const AdapterError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[DATABASE] FIRMAADI gives the LOGO firm number 1234")))
            << e.message().toStdString();
    }
}

TEST(LogoValues, TimeOfDayAmountsAndDates)
{
    struct TimeCase {
        QTime time;
        qint32 value;
    };
    // Hours, minutes and seconds each take a byte above an empty lowest one: hour × 16777216 +
    // minute × 65536 + second × 256. For 14:05:09 that is 234881024 + 327680 + 2304 = 235211008.
    for (const TimeCase& c : {TimeCase{QTime(14, 5, 9), 235211008}, TimeCase{QTime(0, 0, 0), 0},
                              TimeCase{QTime(0, 0, 1), 256}, TimeCase{QTime(23, 59, 59), 389757696}}) {
        SCOPED_TRACE(c.time.toString().toStdString());
        EXPECT_EQ(LogoValues::time(c.time), c.value);
    }
    struct AmountCase {
        double value;
        const char* text;
    };
    // Three decimals, a point and no grouping. -0.0001 rounds to zero and loses its sign too, so
    // the text is not -0.000.
    for (const AmountCase& c : {AmountCase{12.5, "12.500"}, AmountCase{0, "0.000"}, AmountCase{-3.25, "-3.250"},
                                AmountCase{1234567.5, "1234567.500"}, AmountCase{-0.0001, "0.000"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LogoValues::amount(c.value), QLatin1String(c.text));
    }
    // NaN has no form as an SQL number, so it is refused here instead of ending up as a word in
    // the statement.
    EXPECT_THROW(LogoValues::amount(std::numeric_limits<double>::quiet_NaN()), AdapterError);
    const QDateTime t(QDate(2024, 3, 3), QTime(14, 5, 9));
    EXPECT_EQ(LogoValues::date(t), QStringLiteral("'03.03.2024'"));
    EXPECT_EQ(LogoValues::dateTime(t), QStringLiteral("'03.03.2024 14:05:09'"));
    EXPECT_EQ(LogoValues::text(QStringLiteral("O'NEIL")), QStringLiteral("N'O''NEIL'"));
    // Gives the next key: 1 in an empty table, 42 when the highest is 41. UPDLOCK with HOLDLOCK
    // keeps the range locked until the transaction ends, so two imports cannot read the same
    // maximum.
    EXPECT_EQ(LogoValues::keyLine(QStringLiteral("LG_001_01_INVOICE")),
              QStringLiteral("Set @LR = ISNULL((SELECT MAX(LOGICALREF) FROM LG_001_01_INVOICE WITH (UPDLOCK,"
                             " HOLDLOCK)), 0) + 1"));
}

TEST(LogoFilters, EachFieldSelectsItsColumnAndOneOutsideItsMapIsRefused)
{
    struct Case {
        int field;
        const char* cari; // "": no column
        const char* stok;
        const char* banka;
    };
    // One number can mean different columns: 5 is SPECODE2 for customers and stock but SPECODE for
    // banks. An empty text means that the map has no column for the field.
    const Case cases[] = {
        {-1, "", "", ""},
        {0, "CODE", "CODE", "CODE"},
        {1, "DEFINITION_", "NAME", "DEFINITION_"},
        {2, "DEFINITION_", "SPECODE", "SPECODE"},
        {3, "SPECODE", "SPECODE", "SPECODE"},
        {5, "SPECODE2", "SPECODE2", "SPECODE"},
        {6, "SPECODE3", "SPECODE3", "SPECODE"},
        {7, "SPECODE4", "SPECODE4", ""},
        {8, "SPECODE5", "SPECODE5", ""},
        {9, "SPECODE", "", ""},
        {10, "SPECODE2", "", ""},
        {12, "CITY", "", ""},
        {13, "SPECODE", "", ""},
        {14, "", "", ""},
    };
    vl::IniFile ini(QStringLiteral("/nonexistent/VELMORA.DAT"));
    // The operator and value are set for all three sections, since a filter that is unset would
    // not look at its field at all.
    for (const char* section : {"CARIFILTRE", "STOKFILTRE", "BANKAFILTRE"}) {
        ini.setValue(QLatin1String(section), QStringLiteral("OP"), QStringLiteral("0"));
        ini.setValue(QLatin1String(section), QStringLiteral("VALUE"), QStringLiteral("İ"));
    }
    const QString like = QStringLiteral(" LIKE N'İ%'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(LogoFilters::cariColumn(c.field), QLatin1String(c.cari));
        EXPECT_EQ(LogoFilters::stokColumn(c.field), QLatin1String(c.stok));
        EXPECT_EQ(LogoFilters::bankaColumn(c.field), QLatin1String(c.banka));
        // fromSettings checks all three fields at once; the other two stay at 0, which has a
        // column in each map, so an exception can only come from the field under test. The
        // argument of cari() is a table alias: C and field 12 give C.CITY LIKE N'İ%', while an
        // empty alias adds no dot.
        if (*c.cari)
            EXPECT_EQ(LogoFilters::fromSettings(ini, c.field, 0, 0).cari(QStringLiteral("C")),
                      QStringLiteral("C.") + QLatin1String(c.cari) + like);
        else
            EXPECT_THROW(LogoFilters::fromSettings(ini, c.field, 0, 0), AdapterError);
        if (*c.stok)
            EXPECT_EQ(LogoFilters::fromSettings(ini, 0, c.field, 0).stok(QString()), QLatin1String(c.stok) + like);
        else
            EXPECT_THROW(LogoFilters::fromSettings(ini, 0, c.field, 0), AdapterError);
        if (*c.banka)
            EXPECT_EQ(LogoFilters::fromSettings(ini, 0, 0, c.field).banka(QString()), QLatin1String(c.banka) + like);
        else
            EXPECT_THROW(LogoFilters::fromSettings(ini, 0, 0, c.field), AdapterError);
    }
    const vl::IniFile none(QStringLiteral("/nonexistent/VELMORA.DAT"));
    EXPECT_TRUE(LogoFilters::fromSettings(none, 99, 99, 99).cari(QStringLiteral("C")).isEmpty())
        << "an unset filter needs no column";
}

TEST(LogoListSql, TheQuickMenuColumnsByIndex)
{
    const char* const expected[] = {"SPECODE", "SPECODE2", "SPECODE",  "SPECODE2", "SPECODE3", "SPECODE4", "SPECODE5",
                                    "SPECODE", "SPECODE",  "SPECODE2", "SPECODE3", "SPECODE4", "SPECODE5"};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LogoListSql::stockListColumn(i), QLatin1String(expected[i]));
    }
    EXPECT_THROW(LogoListSql::stockListColumn(-1), AdapterError);
    EXPECT_THROW(LogoListSql::stockListColumn(13), AdapterError);
}

TEST(LogoAdapter, DayEndKindsMapToLogoModules)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter(false);
    // Indexed by kind: 1 gives 2, 3 gives 157. Kinds 0 and 11 lie just outside the map and give
    // -1, not an exception.
    const qint32 modules[] = {-1, 2, 4, 157, 3, 5, 158, 6, 7, 9, 9996, -1};
    for (qint32 kind = 0; kind <= 11; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(adapter->GunSOnuToModul(kind), modules[kind]);
    }
}

TEST(LogoAdapter, ExtraTablesCarryTheFirmAndPeriodPrefixes)
{
    SqliteErpServer server;
    LogoWorld world(server);
    // In the world's tables the year 2021 of firm 1 is period 3, which is why the prefixes below
    // end in 03 and not 01.
    world.setSettings({{QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2021")}});
    auto adapter = world.adapter();
    struct Case {
        bool addDonem;
        bool addFirmaPrefix;
        const char* prefix;
    };
    for (const Case& c : {Case{false, false, "001"}, Case{true, false, "001_03"}, Case{false, true, "LG_001_"},
                          Case{true, true, "LG_001_03_"}}) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(adapter->GetTablePrefix(c.addDonem, c.addFirmaPrefix), QLatin1String(c.prefix));
    }
    adapter->setFirmaDonem(QVariant(QStringLiteral("12")), QVariant(4));
    EXPECT_EQ(adapter->GetTablePrefix(true, true), QStringLiteral("LG_012_04_"));
    EXPECT_THROW(adapter->setFirmaDonem(QVariant(1000), QVariant(1)), AdapterError);
    // The firm is valid here and only the period is not; still the pair is refused as a whole, so
    // the prefix stays at 012 and 04.
    EXPECT_THROW(adapter->setFirmaDonem(QVariant(1), QVariant(QStringLiteral("x"))), AdapterError);
    EXPECT_EQ(adapter->GetTablePrefix(true, true), QStringLiteral("LG_012_04_")) << "a refused pair changes nothing";
}
