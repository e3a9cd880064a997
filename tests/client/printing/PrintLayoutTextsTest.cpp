/*
 * Checks the small text helpers that the printed pages are built from: the parser that splits a
 * layout item into label, numbers and suffix, the folding to ASCII, the fitting of a field to its
 * width, the decimal masks, and the character page that texts are written into. Most tests walk a
 * table of inputs with their expected results, naming the current row in a trace so that a failure
 * points at it. The parser tests also pass a recording sink, which shows whether a message was
 * raised.
 */
#include "client/printing/PrintLayoutTexts.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/texts/NumberTexts.h"
#include "client/printing/TPrinterStrings.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

TEST(ParseDesignItem, ReadsTheFieldsOfAnItemText)
{
    struct Case {
        const char* text;
        const char* B;
        const char* N;
        int X, Y, W, P;
    };
    // B ends at the first opening parenthesis and N starts after the first closing one, so
    // "B)x(3,4)y" gives "B)x" and "x(3,4)y". Commas or blanks separate the numbers, a fifth and
    // later ones are dropped, and absent ones read 0. Without a closing parenthesis no number is
    // read.
    const Case cases[] = {
        {"TOPLAM:(10,30,12,2) TL", "TOPLAM:", " TL", 10, 30, 12, 2},
        {"( 5 , 2 ,3, 0)", "", "", 5, 2, 3, 0},
        {"(1 2 3 4 5 6)", "", "", 1, 2, 3, 4},
        {"(7)", "", "", 7, 0, 0, 0},
        {"no parenthesis", "", "", 0, 0, 0, 0},
        {"A(1,2", "A", "", 0, 0, 0, 0},
        {"^FO(100,200)^A0N,30,30^FDX^FS", "^FO", "^A0N,30,30^FDX^FS", 100, 200, 0, 0},
        {"B)x(3,4)y", "B)x", "x(3,4)y", 3, 4, 0, 0},
        {"(-2,-1)", "", "", -2, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::RecordingSink sink;
        const TPrinterLineData d = ParseDesignItem(QString::fromUtf8(c.text), &sink);
        EXPECT_EQ(d.B, QString::fromUtf8(c.B));
        EXPECT_EQ(d.N, QString::fromUtf8(c.N));
        EXPECT_EQ((QList<int>{d.X, d.Y, d.W, d.P}), (QList<int>{c.X, c.Y, c.W, c.P}));
        EXPECT_TRUE(sink.messages().isEmpty());
    }
}

TEST(ParseDesignItem, ABadIntegerShowsOneMessageAndReadsZero)
{
    test::RecordingSink sink;
    const TPrinterLineData d = ParseDesignItem(QStringLiteral("AD(4,x1,6,2)"), &sink);
    // The unreadable "x1" becomes 0 in its own place, so the 6 and the 2 after it still land in W
    // and P.
    EXPECT_EQ((QList<int>{d.X, d.Y, d.W, d.P}), (QList<int>{4, 0, 6, 2}));
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_TRUE(sink.messages().first().startsWith(QStringLiteral("AD(4,x1,6,2)\r\nYazımında Hata:\r\n")));
    EXPECT_TRUE(sink.messages().first().contains(QStringLiteral("x1")));
}

TEST(ToAsciiTurkish, FoldsEveryTurkishLetterAndKeepsTheRest)
{
    EXPECT_EQ(ToAsciiTurkish(QStringLiteral("KÜÇÜK ÇİĞ")), QStringLiteral("KUCUK CIG"));
    EXPECT_EQ(ToAsciiTurkish(QStringLiteral("çöüğışÖŞ â1")), QStringLiteral("cougisOS â1"));
}

TEST(FormatField, CutsPadsAndFolds)
{
    struct Case {
        int W;
        const char* text;
        bool right;
        bool fold;
        const char* expected;
    };
    // W 0 leaves the length alone. A longer text loses its end even when aligned right: "ŞEKER" at
    // width 2 becomes "SE", not "ER".
    const Case cases[] = {
        {3, "ABCDEF", false, false, "ABC"}, {6, "AB", false, false, "AB    "}, {6, "AB", true, false, "    AB"},
        {0, "ÇAY", false, true, "CAY"},     {0, "ÇAY", false, false, "ÇAY"},   {2, "ŞEKER", true, true, "SE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TPrinterLineData item;
        item.W = c.W;
        EXPECT_EQ(FormatField(item, QString::fromUtf8(c.text), c.right, c.fold), QString::fromUtf8(c.expected));
    }
}

TEST(DecimalMask, AlwaysShowsTheDecimalsAsked)
{
    struct Case {
        int n;
        double value;
        const char* mask;
        const char* text;
    };
    // The mask ends in 0, which forces the trailing decimals: 1234.5 with two reads 1,234.50. A
    // negative count acts as 0.
    const Case cases[] = {
        {0, 1234.56, "#,#0", "1,235"},      {-1, 1234.56, "#,#0", "1,235"},        {1, 1234.56, "#,#0.0", "1,234.6"},
        {2, 1234.5, "#,#0.#0", "1,234.50"}, {3, 1234.56, "#,#0.##0", "1,234.560"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(DecimalMask(c.n), QString::fromLatin1(c.mask));
        EXPECT_EQ(formatPicture(DecimalMask(c.n), c.value), QString::fromLatin1(c.text));
    }
}

TEST(TPrinterStrings, AddStringOverwritesWithinTheLine)
{
    struct Case {
        const char* name;
        int line;
        int col;
        const char* text;
        const char* expected; // line 1 afterwards
        int lines;
    };
    // Lines count from 0 and columns from 1. The last column is never filled from within the line:
    // at column 8 of 10, "ABCDE" leaves just "AB" in columns 8 and 9. Column 0 shifts the line
    // instead, making it 12 long.
    const Case cases[] = {
        {"in the middle", 1, 3, "AB", "  AB      ", 3},
        {"cut before the last column", 1, 8, "ABCDE", "       AB ", 3},
        {"whole width keeps all but the last", 1, 1, "ABCDEFGHIJ", "ABCDEFGHI ", 3},
        {"beyond the end writes nothing", 1, 11, "AB", "          ", 3},
        {"column 0 inserts in front", 1, 0, "AB", "AB          ", 3},
        {"line past the page ignored", 3, 1, "AB", "          ", 3},
        {"negative line ignored", -1, 1, "AB", "          ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPrinterStrings page;
        // The sizes have to be set before InitPrinter, which lays out the blank lines from them.
        page.FLineCount = 3;
        page.FColCount = 10;
        page.InitPrinter(true);
        page.AddString(c.line, c.col, QString::fromLatin1(c.text));
        ASSERT_EQ(page.lines().size(), c.lines);
        EXPECT_EQ(page.lines()[1], QString::fromLatin1(c.expected));
    }
}

TEST(TPrinterStrings, InitPrinterWithoutLinesLeavesThePageEmpty)
{
    TPrinterStrings page;
    page.InitPrinter(true);
    // The default page is 15 lines of 40 columns; the later call with false must also drop these
    // lines.
    EXPECT_EQ(page.lines().size(), 15);
    EXPECT_EQ(page.lines().first().size(), 40);
    page.InitPrinter(false);
    EXPECT_TRUE(page.lines().isEmpty());
}

} // namespace
} // namespace vl::client
