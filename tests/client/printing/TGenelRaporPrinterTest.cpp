/*
 * Checks the general list printer, which runs any SQL query and prints its rows through a layout.
 * A test stores layout 998, sets the printer's fields, then calls CreateData, Print and
 * CreateStrings in that order, and compares the lines returned. Printing also saves the list as a
 * text file, so the fixture points the download folder at a temporary directory and reads the file
 * back from there. Layout rows count from 0 but print one line lower, which shifts the indexes in
 * the expected results.
 */
#include "PrintWorld.h"

#include "client/core/texts/ConvertError.h"
#include "client/printing/TGenelRaporPrinter.h"
#include "core/Sleeper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

// A query of n rows: BELGENO and GIREN are the row's number, CIKAN a tenth
// of it, ACIKLAMA "Satır n".
QString rowsQuery(int n)
{
    // The recursive query needs no table. Its first row is there before the limit is tested, so n
    // must be at least 1. Dividing by 10.0 and not 10 keeps the fraction: row 1 gives 0.1, where
    // integer division would give 0.
    return QStringLiteral("WITH RECURSIVE R(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM R WHERE I < %1) "
                          "SELECT I AS BELGENO, 'Satır ' || I AS ACIKLAMA, I AS GIREN, I / 10.0 AS CIKAN FROM R")
        .arg(n);
}

// A text line as wide as the default page, 80 characters.
QString padded(const QString& text)
{
    return text.leftJustified(80, QLatin1Char(' '));
}

class TGenelRaporPrinterTest : public ::testing::Test {
protected:
    TGenelRaporPrinterTest()
    {
        Sleeper::setInstance(std::make_shared<RecordingSleeper>());
        // Must be set before a test prints, or the list would be saved outside the temporary
        // folder. It belongs to the whole process, so the destructor removes it.
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
    }
    ~TGenelRaporPrinterTest() override
    {
        Sleeper::setInstance(nullptr);
        qunsetenv("VELMORA_DOWNLOADS");
    }

    // The lines of sql printed with layout 998.
    QStringList print(const QString& sql, const QString& title = QStringLiteral("LİSTE"))
    {
        TGenelRaporPrinter printer(world.home.dm());
        printer.FDizayn = 998;
        printer.FRaporAdi = title;
        printer.CreateData(sql);
        printer.Print();
        // The list starts with a stray entry to prove that CreateStrings replaces the content and
        // does not append to it. Without that the test for an empty query would fail.
        QStringList lines{QStringLiteral("left over")};
        printer.CreateStrings(lines);
        return lines;
    }

    // A file that cannot be opened gives the word missing, which keeps it apart from a file that
    // exists but is empty.
    QByteArray savedFile() const
    {
        QFile file(QDir(downloads.path()).filePath(QStringLiteral("VELMORA.TXT")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }

    QTemporaryDir downloads;
    test::PrintWorld world;
};

// Header at line 0 (printed one line lower), rows from line 2, totals one
// line after the last row.
const QList<QPair<int, QString>> kTextLayout{
    {201, "(1,0,40)"}, {228, "(50,0,10)"},         {229, "(62,0,5)"},    {12, "(1,2,4)"},
    {203, "(6,2,30)"}, {204, "(40,2,10,2)"},       {210, "(52,2,10,2)"}, {220, "(64,2,6)"},
    {11, "(1,1,20)"},  {206, "TOPLAM(30,1,14,2)"}, {207, "(52,1,10,2)"}};

TEST_F(TGenelRaporPrinterTest, AShortListHasHeaderRowsAndTotalsAndIsSavedWithEveryLineFollowedByAnEmptyOne)
{
    world.layout(998, kTextLayout);
    const QStringList lines = print(rowsQuery(3));
    ASSERT_EQ(lines.size(), 7);
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(QStringLiteral("\r\n"))) << line.toStdString();
    EXPECT_EQ(lines[0], padded({}) + QStringLiteral("\r\n"));
    EXPECT_EQ(lines[1].left(66).toStdString(),
              (QStringLiteral("LISTE").leftJustified(49) + QStringLiteral("02.05.2024  14:05")).toStdString());
    EXPECT_EQ(lines[3].left(70).toStdString(),
              (QStringLiteral("1    Satir 1").leftJustified(39) + QStringLiteral("      1.00        0.10  1      "))
                  .toStdString());
    EXPECT_EQ(lines[5].left(14), QStringLiteral("3    Satir 3  "));
    // GIREN adds up to 1 + 2 + 3 = 6 and CIKAN to 0.1 + 0.2 + 0.3 = 0.6.
    EXPECT_EQ(lines[6].left(61).toStdString(),
              (QStringLiteral("Ali Veli").leftJustified(29) + QStringLiteral("TOPLAM")
               + QStringLiteral("6.00").rightJustified(14) + QStringLiteral("  ")
               + QStringLiteral("0.60").rightJustified(10))
                  .toStdString());

    QByteArray expected;
    // Each line already ends in a line break, and the file adds a second one, hence the empty line
    // after every printed one.
    for (const QString& line : lines)
        expected += line.toUtf8() + "\r\n";
    EXPECT_EQ(savedFile(), expected);
    EXPECT_TRUE(savedFile().startsWith(padded({}).toUtf8() + "\r\n\r\n"));
    EXPECT_TRUE(world.home.sink().messages().contains(QDir(downloads.path()).filePath(QStringLiteral("VELMORA.TXT"))));
}

TEST_F(TGenelRaporPrinterTest, AHundredRowsOnAnEightyLinePageLoseTheRowsBelowItsLastLine)
{
    world.layout(998, kTextLayout);
    const QStringList lines = print(rowsQuery(100));
    // Row r stands on line r + 2: row 77 on the last line, the rest and the
    // totals below the page.
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines[79].left(12), QStringLiteral("77   Satir 7"));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("Satir 78")));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("TOPLAM")));
    const QByteArray file = savedFile();
    // Each of the 80 lines takes 80 characters and two line breaks of 2 bytes. The sum holds in
    // bytes because the text has only plain letters.
    EXPECT_EQ(file.size(), 80 * (80 + 4));
    EXPECT_EQ(file.count("\r\n\r\n"), 80);
}

TEST_F(TGenelRaporPrinterTest, TheLayoutsLineCountSetsThePage)
{
    world.layout(998, {{0, "(10)"}, {203, "(1,1,20)"}});
    const QStringList lines = print(rowsQuery(20));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[9].left(8), QStringLiteral("Satir 8 "));
}

// Three forms of a date are accepted: day first with dots, the stored form with or without a time,
// and a day number. In 45369.5 the whole part is the day, 18.03.2024, and the half is noon, which
// is not printed.
TEST_F(TGenelRaporPrinterTest, BelgeTarihIsReadAsShownOrAsStored)
{
    world.layout(998, {{9, "(1,1,10)"}, {202, "(12,1,10)"}});
    struct Case {
        const char* sql;
        const char* printed;
    };
    const Case cases[] = {
        {"SELECT '15.03.2024' AS BELGETARIH", "15.03.2024"},
        {"SELECT '2024-03-16' AS BELGETARIH", "16.03.2024"},
        {"SELECT '2024-03-17 10:11:12' AS BELGETARIH", "17.03.2024"},
        {"SELECT 45369.5 AS BELGETARIH", "18.03.2024"},
        // Without the column the list shows today.
        {"SELECT 1 AS X", "02.05.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QStringList lines = print(QString::fromUtf8(c.sql));
        ASSERT_EQ(lines.size(), 3);
        // The missing ISLEM column prints empty.
        EXPECT_EQ(lines[2].left(22), QString::fromUtf8(c.printed) + QString(12, QLatin1Char(' ')));
    }
}

// Wrong separators, a day that does not exist and a plain word are all refused. CreateData still
// accepts the query; the error only comes when Print reads the value.
TEST_F(TGenelRaporPrinterTest, ABelgeTarihThatIsNoDateStopsTheList)
{
    world.layout(998, {{9, "(1,1,10)"}});
    for (const char* value : {"31/12/2024", "32.12.2024", "yarın"}) {
        SCOPED_TRACE(value);
        TGenelRaporPrinter printer(world.home.dm());
        printer.FDizayn = 998;
        printer.CreateData(QStringLiteral("SELECT '%1' AS BELGETARIH").arg(QString::fromUtf8(value)));
        EXPECT_THROW(printer.Print(), ConvertError);
    }
}

TEST_F(TGenelRaporPrinterTest, ZplRowsStepByTheLineHeight)
{
    // Item 998 switches the list to ZPL and is unrelated to the layout number 998. Item 997 sets
    // the step of 30 dots: y 50 prints at 51 for the first row and at 81 for the second.
    world.layout(998, {{998, "(1)"}, {997, "(30)"}, {203, "(10,50,20)"}});
    const QStringList lines = print(rowsQuery(2));
    EXPECT_TRUE(lines.contains(QStringLiteral("^FO10,51,^FDSatır 1             ^FS\r\n")));
    EXPECT_TRUE(lines.contains(QStringLiteral("^FO10,81,^FDSatır 2             ^FS\r\n")));
}

// A query of blanks counts as none: no lines come back and no file is written.
TEST_F(TGenelRaporPrinterTest, NothingIsPrintedWithoutAQuery)
{
    world.layout(998, kTextLayout);
    EXPECT_TRUE(print(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(savedFile(), QByteArray("missing"));
}

} // namespace
} // namespace vl::client
