// The value forms every SQL Server adapter shares (TsqlValues), strict keys
// from windows, and the one INSERT builder of all adapters.

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/DayNumber.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vl::server;

// Pins the exact SQL text that the shared helpers build from dates, names, keys and rows, by
// comparing whole strings without a database. Input that cannot be written as the wanted form has
// to raise AdapterError, so a bad value stops before a statement exists. SqlInsert gathers columns
// and value expressions in the order they are added, and the same row can then be rendered in
// several layouts.
TEST(TsqlValues, DatesAndMomentsReadTheSameUnderEveryDateFormat)
{
    // The 600 milliseconds check that dateTime cuts to whole seconds: 14:07:09.600 gives 14:07:09,
    // not 14:07:10.
    const double day = vl::records::toDayNumber(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 600)));
    EXPECT_EQ(TsqlValues::date(day), QStringLiteral("'05.03.2024'"));
    EXPECT_EQ(TsqlValues::dateTime(day), QStringLiteral("'05.03.2024 14:07:09'"));
    EXPECT_EQ(TsqlValues::moment(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("'20240305 14:07:09'"));
    EXPECT_THROW(TsqlValues::moment(QDateTime()), AdapterError);
    // The range is half open, so every time on the day matches without a function around the
    // column. The leap day makes the upper bound 1 March.
    EXPECT_EQ(TsqlValues::onDay(QStringLiteral("TARIH"), QDate(2024, 2, 29)),
              QStringLiteral("TARIH >= '20240229' AND TARIH < '20240301'"));
}

TEST(TsqlValues, NamesAndPrefixesCannotChangeTheStatement)
{
    struct Case {
        const char* prefix;
        const char* plain;
    };
    // Each LIKE wildcard gets its own bracket pair, so x_[y matches only those literal characters.
    // No trailing % is added.
    const Case likes[] = {{"B", "B"}, {"A%", "A[%]"}, {"x_[y", "x[_][[]y"}, {"", ""}};
    for (const Case& c : likes) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(TsqlValues::likePrefix(QString::fromLatin1(c.prefix)), QString::fromLatin1(c.plain));
    }
    // A closing bracket is doubled; otherwise it would end the identifier after vt.
    EXPECT_EQ(TsqlValues::bracketed(QStringLiteral("vt]master")), QStringLiteral("[vt]]master]"));
    EXPECT_THROW(TsqlValues::bracketed(QString()), AdapterError);
    // SQL Server names hold at most 128 characters, so 129 is one too many.
    EXPECT_THROW(TsqlValues::bracketed(QString(129, QLatin1Char('a'))), AdapterError);
    EXPECT_EQ(TsqlValues::workTable(QStringLiteral("#FIYAT_1")), QStringLiteral("#FIYAT_1"));
    // The refused names lack the #, use ## (a table other sessions can see), start with a digit,
    // or hold a space or semicolon.
    for (const char* bad : {"FIYAT", "##G", "#1x", "#a b", "#a;DROP"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TsqlValues::workTable(QString::fromLatin1(bad)), AdapterError);
    }
}

TEST(TsqlValues, TheLargestNumberAfterAPrefixCountsOnlyDigitsThatFitAnInteger)
{
    // The second argument is the length of the prefix as SQL text, so the digits start at 1 + 1.
    // Nine digits always fit an INTEGER, ten may not. Other rows fall out of the CASE as NULL,
    // which MAX ignores.
    EXPECT_EQ(TsqlValues::maxNumberAfter(QStringLiteral("BELGENO"), QStringLiteral("1")),
              QStringLiteral("MAX(CASE WHEN LEN(BELGENO) > 1 AND LEN(BELGENO) - 1 <= 9 AND SUBSTRING(BELGENO, 1 + 1,"
                             " LEN(BELGENO) - 1) NOT LIKE '%[^0-9]%' THEN CAST(SUBSTRING(BELGENO, 1 + 1,"
                             " LEN(BELGENO) - 1) AS INTEGER) END)"));
    // Longer numbers, such as document numbers of twelve digits, need a BIGINT.
    EXPECT_EQ(TsqlValues::maxNumberAfter(QStringLiteral("FICHENO"), QStringLiteral("2"), 18),
              QStringLiteral("MAX(CASE WHEN LEN(FICHENO) > 2 AND LEN(FICHENO) - 2 <= 18 AND SUBSTRING(FICHENO, 2 + 1,"
                             " LEN(FICHENO) - 2) NOT LIKE '%[^0-9]%' THEN CAST(SUBSTRING(FICHENO, 2 + 1,"
                             " LEN(FICHENO) - 2) AS BIGINT) END)"));
    // BIGINT ends at 9223372036854775807, which has 19 digits, so 18 is the longest length that
    // always fits.
    EXPECT_THROW(TsqlValues::maxNumberAfter(QStringLiteral("FICHENO"), QStringLiteral("2"), 19), AdapterError);
}

TEST(SqlText, KeysFromWindowsAreIntegersOrRefused)
{
    EXPECT_EQ(sqlKey(QStringLiteral(" 42 "), QStringLiteral("customer")), 42);
    EXPECT_EQ(sqlKey(QStringLiteral("-2147483648"), QStringLiteral("customer")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(sqlKeyList(QStringLiteral("1,2 , -3"), QStringLiteral("customer")), QStringLiteral("1, 2, -3"));
    // A blank list gives empty text, not an error; a caller must not put it into IN (), which is a
    // syntax error.
    EXPECT_EQ(sqlKeyList(QStringLiteral("  "), QStringLiteral("customer")), QString());
    // 2147483648 is one past the largest 32-bit integer, and +5 is refused although it is a
    // number.
    for (const char* bad : {"1,,2", "1;DROP", "0x10", "2147483648", "1 OR 1=1", "+5"}) {
        SCOPED_TRACE(bad);
        try {
            sqlKeyList(QString::fromLatin1(bad), QStringLiteral("stock card"));
            ADD_FAILURE() << "accepted";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("is not a stock card key"))) << e.message().toStdString();
        }
    }
    // The binary sum is slightly above 0.3, and the general form rounds that tail away.
    EXPECT_EQ(generalSql(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(generalSql(1e-7), QStringLiteral("1e-07"));
    EXPECT_THROW(generalSql(std::numeric_limits<double>::infinity()), AdapterError);
}

TEST(SqlInsert, OneRowInEachLayout)
{
    // Values are SQL expressions inserted as they stand, which is why @KartNo stays unquoted and
    // text has to pass through tsqlText first.
    SqlInsert row(QStringLiteral("TBLCARI"), {{"KARTNO", QStringLiteral("@KartNo")}});
    row.add("ADI", tsqlText(QStringLiteral("O'Neil"))).add("TIP", 2);
    EXPECT_EQ(row.valuesForm(),
              QStringLiteral("INSERT INTO TBLCARI (KARTNO, ADI, TIP) VALUES (@KartNo, N'O''Neil', 2)"));
    EXPECT_EQ(row.selectForm(QStringLiteral("rdb$database")),
              QStringLiteral("INSERT INTO TBLCARI (KARTNO, ADI, TIP) SELECT @KartNo, N'O''Neil', 2 FROM rdb$database"));
    // T-SQL takes the OUTPUT clause between the column list and VALUES, so lines() puts it there.
    row.output(QStringLiteral("OUTPUT INSERTED.KARTNO INTO @Yeni"));
    EXPECT_EQ(row.lines(),
              (QStringList{"INSERT INTO TBLCARI(", "  KARTNO,", "  ADI,", "  TIP)", "OUTPUT INSERTED.KARTNO INTO @Yeni",
                           "VALUES(", "  @KartNo,", "  N'O''Neil',", "  2", ")"}));
}

TEST(SqlInsert, SeveralRowsShareTheirColumns)
{
    const std::vector<SqlInsert::Row> rows{{{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}},
                                           {{"A", QStringLiteral("3")}, {"B", QStringLiteral("4")}}};
    EXPECT_EQ(SqlInsert::unionLines(QStringLiteral("T"), rows),
              (QStringList{"INSERT INTO T(", "  A,", "  B)", "  SELECT 1, 2", "UNION ALL", "  SELECT 3, 4"}));
    EXPECT_TRUE(SqlInsert::unionLines(QStringLiteral("T"), {}).isEmpty());
    // UNION ALL pairs values by position, so the second case, with B before A, would store 3 in A
    // if it were accepted.
    const std::vector<std::vector<SqlInsert::Row>> drifting{
        {{{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}}, {{"A", QStringLiteral("3")}}},
        {{{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}},
         {{"B", QStringLiteral("3")}, {"A", QStringLiteral("4")}}},
    };
    for (const auto& d : drifting)
        EXPECT_THROW(SqlInsert::unionLines(QStringLiteral("T"), d), AdapterError);
}
