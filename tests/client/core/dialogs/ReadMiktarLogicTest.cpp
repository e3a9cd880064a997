// The number pad's rules: the text its keys build, what typing may put in
// the entry, and the number a confirm gives.

#include "client/core/dialogs/ReadMiktarLogic.h"

#include <QStringList>

#include <gtest/gtest.h>

using vl::client::ReadMiktarLogic;

// The expected texts show the rules: a digit replaces a lone 0, so 0 0 7 gives 7, a comma counts
// as the point, a second separator is dropped, and letters or a minus are ignored.
TEST(ReadMiktarLogic, KeysBuildTheEntryText)
{
    struct Case {
        QStringList keys;
        QString text;
        double value;
    };
    const Case cases[] = {
        {{"0", "5"}, "5", 5},
        {{"0", "."}, ".", 0},
        {{"1", ".", "."}, "1.", 1},
        {{".", ".", "5"}, ".5", 0.5},
        {{"1", ".", "0", "5"}, "1.05", 1.05},
        {{"1", ".", "5", "0"}, "1.50", 1.5},
        {{"1", "0", "0"}, "100", 100},
        {{"0", "0", "7"}, "7", 7},
        {{"2", "0", "0", "0", "0", "0", ".", "0", "1"}, "200000.01", 200000.01},
        {{"8", "6", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "8690123456789", 8690123456789.0},
        {{"1", ",", "a", "-", "2"}, "1.2", 1.2},
        {{"1", ",", "5", ",", "3"}, "1.53", 1.53},
        {{}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(QLatin1Char(' ')).toStdString());
        ReadMiktarLogic pad;
        for (const QString& k : c.keys)
            pad.press(k);
        EXPECT_EQ(pad.text(), c.text);
        // The comparison is exact, so the value has to be the very double nearest to the text, as
        // with 200000.01.
        EXPECT_EQ(pad.value(), c.value);
    }
}

TEST(ReadMiktarLogic, TypingTakesDigitsAndOneDecimalPointOnly)
{
    struct Case {
        const char* typed;
        const char* text; // nullptr: refused, the entry keeps "9"
    };
    // A comma alone is the decimal point, so 12,5 becomes 12.5, but before a point it is a
    // grouping mark and goes: 1,234.5 becomes 1234.5.
    const Case cases[] = {
        {"12.5", "12.5"},      {"", ""},           {".5", ".5"},        {"12,5", "12.5"},
        {"1,234.5", "1234.5"}, {"1.2.3", nullptr}, {"12,5,3", nullptr}, {"-4", nullptr},
        {"1e5", nullptr},      {" 7", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ReadMiktarLogic pad;
        // The entry starts with 9 so that a refusal, which leaves 9 standing, differs from
        // accepting the empty text, which empties it.
        pad.press(QStringLiteral("9"));
        EXPECT_EQ(pad.type(QString::fromLatin1(c.typed)), c.text != nullptr);
        EXPECT_EQ(pad.text(), QString::fromLatin1(c.text ? c.text : "9"));
    }
}

TEST(ReadMiktarLogic, ClearEmptiesTheEntry)
{
    ReadMiktarLogic pad;
    pad.press(QStringLiteral("4"));
    pad.clear();
    EXPECT_EQ(pad.text(), QString());
    EXPECT_EQ(pad.value(), 0);
}
