/*
 * Runs a test generator through the three kinds of output, a plain text page and ZPL or TSPL label
 * commands, and compares the resulting lines with exact expected ones. Items are given as layout
 * text, placed with a text, number or logo call, and in some tests closed by FlushPage. A
 * recording sleeper replaces the real one throughout, so the pauses between copies can be checked
 * without waiting.
 */
#include "GeneratorFixture.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/settings/ClientSettings.h"
#include "client/printing/TDocumentToStringList.h"
#include "core/Sleeper.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

using test::TestGenerator;
using Dialect = TestGenerator::Dialect;

// Swaps the shared Sleeper instance for a recording one as long as the object lives. The
// destructor clears it again, so later tests do not inherit this recorder.
class SleeperRecorder {
public:
    SleeperRecorder()
        : pauses(std::make_shared<RecordingSleeper>())
    {
        Sleeper::setInstance(pauses);
    }
    ~SleeperRecorder() { Sleeper::setInstance(nullptr); }
    std::shared_ptr<RecordingSleeper> pauses;
};

class TDocGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logo data comes from the settings; the "LOGODATA" in the expected logo commands is
        // this value.
        ClientSettings::modify(home.dm().settingsPath(), [](ClientSettings& s) {
            s.setValue(QStringLiteral("LOGO"), QStringLiteral("LOGODATA"));
        });
    }

    test::ClientHome home{false};
    SleeperRecorder sleeper;
};

TEST_F(TDocGeneratorTest, TextPagePlacesTextsAndNumbers)
{
    TestGenerator g(home.dm());
    g.setPageSize(35, 40);
    g.PutNumber(g.item(27, QStringLiteral("TOPLAM:(10,30,12,2) TL")), 0, 1234.5);
    g.PutText(g.item(4, QStringLiteral("(5,2,3,0)")), QStringLiteral("ABCDEF"), 0);
    g.PutText(g.item(14, QStringLiteral("(1,3)")), QStringLiteral("KÜÇÜK ÇİĞ"), 2);
    g.PutLogo(g.item(68, QStringLiteral("(1,4)")));
    // Column 10 is index 9. The label's 7 characters, the number right-aligned in 12 and the
    // suffix's 3 make up the 22 compared.
    EXPECT_EQ(g.lines()[30].mid(9, 22), QStringLiteral("TOPLAM:    1,234.50 TL"));
    EXPECT_EQ(g.lines()[2].mid(4, 4), QStringLiteral("ABC "));
    EXPECT_EQ(g.lines()[5].left(10), QStringLiteral("KUCUK CIG "));
    // A text page has no way to show a logo, so its line stays blank.
    EXPECT_EQ(g.lines()[4], QString(40, QLatin1Char(' ')));
    EXPECT_EQ(g.lines().size(), 35);
}

TEST_F(TDocGeneratorTest, EachDialectPlacesItsCommands)
{
    struct Case {
        const char* name;
        Dialect dialect;
        const char* itemText;
        enum { Text, Number, Logo } kind;
        const char* expected;
    };
    // Texts and numbers are placed 5 below the item's own Y, so 20 becomes 25, also inside a raw
    // "^FO" or an "OFFSET". "*L*" is replaced by the current line, 7. ZPL keeps "Çay" as it is
    // while TSPL folds it to "Cay".
    const Case cases[] = {
        {"ZPL text", Dialect::ZPL, "AD:(10,20,0,0)!", Case::Text, "^FO10,25,^FDAD:Çay!^FS"},
        {"ZPL raw ^FO", Dialect::ZPL, "^FO(100,200)^A0N,30,30^FDX^FS", Case::Text, "^FO100,205^A0N,30,30^FDX^FS"},
        {"ZPL raw with *L*", Dialect::ZPL, "^FT*L*,*L*^FS(0,0)", Case::Text, "^FT7,7^FS"},
        {"ZPL number", Dialect::ZPL, "T:(10,20,8,2)", Case::Number, "^FO10,25^FB100,1,0,R,0^FDT:1,234.50^FS"},
        {"ZPL logo", Dialect::ZPL, "(3,4)", Case::Logo, "^FO3,4,^GFLOGODATA^FS"},
        {"TSPL text forces the quote", Dialect::TSPL, "\"3\",0,1,1,(10,20)", Case::Text,
         "TEXT 10,25,\"3\",0,1,1,\"Cay\""},
        {"TSPL empty label", Dialect::TSPL, "(10,20,6)", Case::Text, "TEXT 10,25,\"Cay\""},
        {"TSPL keeps a closing quote", Dialect::TSPL, "\"3\",0,1,1,\"(10,20)", Case::Text,
         "TEXT 10,25,\"3\",0,1,1,\"Cay\""},
        {"TSPL OFFSET", Dialect::TSPL, "OFFSET(10,20)X", Case::Text, "OFFSET 10,25\r\nX"},
        {"TSPL number", Dialect::TSPL, "(10,20,9,2)", Case::Number, "TEXT 10,25, 1,234.50\""},
        {"TSPL logo prints nothing", Dialect::TSPL, "(3,4)", Case::Logo, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGenerator g(home.dm(), c.dialect);
        g.setCurLine(7);
        const auto& item = g.item(4, QString::fromUtf8(c.itemText));
        if (c.kind == Case::Text)
            g.PutText(item, QStringLiteral("Çay"), 5);
        else if (c.kind == Case::Number)
            g.PutNumber(item, 5, 1234.5);
        else
            g.PutLogo(item);
        // An empty expected text means no line at all, which differs from a list holding one empty
        // line.
        const QStringList expected =
            QString::fromUtf8(c.expected).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(c.expected)};
        EXPECT_EQ(g.lines(), expected);
    }
}

TEST_F(TDocGeneratorTest, ValuesCannotRunAsPrinterCommands)
{
    struct Case {
        const char* name;
        Dialect dialect;
        const char* itemText;
        const char* value;
        const char* expected;
    };
    // In ZPL a caret or tilde turns on ^FH and is written as hex, and then the underscore, the
    // escape sign itself, must be escaped too; alone it stays. In "K:(1,2,4)" the width covers the
    // label, leaving room for two carets, each counted as one character though written as "_5E".
    // TSPL writes a quote as \["] and turns line breaks into blanks, so a value cannot start a new
    // command.
    const Case cases[] = {
        {"ZPL caret", Dialect::ZPL, "(1,2)", "A^XZ", "^FO1,2,^FH^FDA_5EXZ^FS"},
        {"ZPL tilde and underscore", Dialect::ZPL, "(1,2)", "~JR_x", "^FO1,2,^FH^FD_7EJR_5Fx^FS"},
        {"ZPL underscore alone stays", Dialect::ZPL, "(1,2)", "A_B", "^FO1,2,^FDA_B^FS"},
        {"ZPL raw command takes no value", Dialect::ZPL, "^A0N(1,2)", "x^", "^A0N"},
        {"ZPL width counts before escaping", Dialect::ZPL, "K:(1,2,4)", "^^^", "^FO1,2,^FH^FDK:_5E_5E^FS"},
        {"ZPL control characters", Dialect::ZPL, "(1,2)", "A\nB\tC", "^FO1,2,^FDA B C^FS"},
        {"TSPL quote", Dialect::TSPL, "(1,2)", "5\" PIPE", "TEXT 1,2,\"5\\[\"] PIPE\""},
        {"TSPL command break", Dialect::TSPL, "(1,2)", "A\"\r\nCLS", "TEXT 1,2,\"A\\[\"]  CLS\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGenerator g(home.dm(), c.dialect);
        g.PutText(g.item(4, QString::fromUtf8(c.itemText)), QString::fromUtf8(c.value), 0);
        EXPECT_EQ(g.lines(), QStringList{QString::fromUtf8(c.expected)});
    }
}

TEST_F(TDocGeneratorTest, TextPageValuesLoseControlCharacters)
{
    TestGenerator g(home.dm());
    g.PutText(g.item(4, QStringLiteral("(1,0)")), QStringLiteral("A\r\nB"), 0);
    // CR and LF become one blank each, so the text keeps its length and stays on its line.
    EXPECT_EQ(g.lines()[0].left(5), QStringLiteral("A  B "));
}

TEST_F(TDocGeneratorTest, EmptyLabelPagesHaveTheirFrame)
{
    TestGenerator zpl(home.dm(), Dialect::ZPL);
    zpl.FlushPage();
    EXPECT_EQ(zpl.lines(), (QStringList{"^XA", "^CI28", "^XZ"}));

    TestGenerator tspl(home.dm(), Dialect::TSPL);
    tspl.FlushPage();
    EXPECT_EQ(tspl.lines(), (QStringList{"SIZE 800 dot, 50 dot", "GAP 0,0", "DIRECTION 0", "CLS", "PRINT 1"}));

    TestGenerator used(home.dm(), Dialect::ZPL);
    used.PutText(used.item(4, QStringLiteral("(1,120)")), QStringLiteral("x"), 10);
    used.FlushPage();
    // The item lands at 120 + 10 = 130 and the label length becomes 180, 50 more. The length
    // stands before the item although it depends on it, so it can only be settled at the flush.
    EXPECT_EQ(used.lines(), (QStringList{"^XA", "^LL180", "^CI28", "^FO1,130,^FDx^FS", "^XZ"}));
}

TEST_F(TDocGeneratorTest, RelocationMovesSummaryItemsBelowTheLastLine)
{
    TestGenerator g(home.dm(), Dialect::ZPL);
    // relocate takes a new base and the Y that is to move there; an item prints at base + Y - that
    // Y + 1. With 0 and 0, Y 10 becomes 11; with 300 and 40, Y 40 becomes 301 and Y 60 becomes
    // 321, so the summary keeps its spacing.
    g.relocate(0, 0);
    g.PutText(g.item(4, QStringLiteral("(1,10)")), QStringLiteral("a"), 0);
    g.relocate(300, 40);
    g.PutNumber(g.item(34, QStringLiteral("(1,40)")), 0, 5);
    g.PutLogo(g.item(68, QStringLiteral("(1,60)")));
    EXPECT_EQ(g.lines(), (QStringList{"^FO1,11,^FDa^FS", "^FO1,301^FB10,1,0,R,0^FD5^FS", "^FO1,321,^GFLOGODATA^FS"}));
}

TEST_F(TDocGeneratorTest, CopiesAreBroughtIntoRangeAndEachWriteIsFollowedByAPause)
{
    struct Case {
        int copies;
        int writes;
    };
    // The count is held between 1 and 16, and the page is written once more than that: 0 counts as
    // 1 and gives 2 writes, 20 counts as 16 and gives 17.
    const Case cases[] = {{0, 2}, {1, 2}, {3, 4}, {20, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        // The recorder is shared by all cases, so the pauses of the previous one must go first.
        sleeper.pauses->clear();
        TestGenerator g(home.dm());
        g.setPageSize(2, 5);
        TDocumentToStringList writer;
        g.FDocumentWriter = &writer;
        g.FKopyaSayisi = c.copies;
        g.FlushPage();
        // The page has two lines, so 17 writes leave 34 in the writer.
        EXPECT_EQ(writer.FStringList.size(), 2 * c.writes);
        EXPECT_EQ(sleeper.pauses->pauses(), QList<int>(c.writes, TDocGenerator::kCopyPauseMs));
    }
}

TEST_F(TDocGeneratorTest, LoadDesignTakesTheControlCodesAndKeepsTheItems)
{
    test::ClientHome withDb;
    // Rows 998, 997 and 0 are taken as control codes and do not count as items: 998 switches to
    // ZPL here and 997 sets the line height to 30. Of the two rows with 68, the one under PRNTYPE
    // 3 belongs to another design, which leaves one item.
    withDb.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 4}, {"ISLEM", 998}, {"PRNDATA", "(1)"}});
    withDb.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 4}, {"ISLEM", 997}, {"PRNDATA", "(30)"}});
    withDb.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 4}, {"ISLEM", 0}, {"PRNDATA", "(99)"}});
    withDb.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 4}, {"ISLEM", 68}, {"PRNDATA", "(5,6)"}});
    withDb.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 3}, {"ISLEM", 68}, {"PRNDATA", "(7,8)"}});
    TestGenerator g(withDb.dm());
    // The design number must be set before LoadDesign, which picks the rows by it.
    g.FDizayn = 4;
    g.LoadDesign();
    EXPECT_TRUE(g.generatesZPL());
    EXPECT_FALSE(g.generatesTSPL());
    EXPECT_EQ(g.itemCount(), 1);
    EXPECT_EQ(g.lineHeight(), 30);
}

} // namespace
} // namespace vl::client
