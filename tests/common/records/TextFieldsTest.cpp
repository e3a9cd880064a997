/*
 * Writes strings into the fixed UTF-16 fields and reads them back, checking both the text and the
 * raw units. Writing must cut long texts, clear the rest of the field and keep surrogate pairs
 * whole; reading must stop at the field's end even without a terminator.
 */
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vl::records;

namespace {

template <class Field>
Field filledWithGarbage()
{
    Field f;
    // Every unit becomes 0x4141, so a unit that the writer fails to clear is seen by tailIsZero.
    std::memset(&f, 0x41, sizeof f);
    return f;
}

bool tailIsZero(const char16_t* units, int from, int capacity)
{
    for (int i = from; i < capacity; ++i)
        if (units[i] != 0)
            return false;
    return true;
}

} // namespace

TEST(TextFields, LongTextsAreCutToTheFieldNotBlanked)
{
    struct Case {
        int length;
        int expected255;
        int expected64;
    };
    // The lengths sit on both sides of each limit. 64 letters fit the wide field but are cut to 63
    // in the narrow one, and 255 are cut to 254 in the wide one.
    const Case cases[] = {{0, 0, 0}, {63, 63, 63}, {64, 64, 63}, {254, 254, 63}, {255, 254, 63}, {400, 254, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const QString text(c.length, QLatin1Char('a'));
        auto wide = filledWithGarbage<TString255>();
        StrToWideArray(text, wide);
        EXPECT_EQ(WideArrayToStr(wide).size(), c.expected255);
        EXPECT_TRUE(tailIsZero(wide.u, c.expected255, 256));

        auto narrow = filledWithGarbage<TString64>();
        StrToShortWideArray(text, narrow);
        EXPECT_EQ(ShortWideArrayToStr(narrow).size(), c.expected64);
        EXPECT_TRUE(tailIsZero(narrow.u, c.expected64, 65));
    }
}

TEST(TextFields, TurkishLettersSurviveUnchanged)
{
    const QString text = QStringLiteral("İSTANBUL şığüöç ĞÜŞİÖÇ");
    TString64 f;
    StrToShortWideArray(text, f);
    EXPECT_EQ(ShortWideArrayToStr(f), text);
    EXPECT_EQ(f.u[0], u'İ');
}

TEST(TextFields, CutNeverSplitsASurrogatePair)
{
    // 62 letters and then an emoji (two units) ending at unit 64: the pair
    // does not fit in 63 units and must go whole.
    const QString text = QString(62, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    TString64 f;
    StrToShortWideArray(text, f);
    EXPECT_EQ(ShortWideArrayToStr(f), QString(62, QLatin1Char('x')));
}

TEST(TextFields, UnterminatedFieldReadsWholeAndNoFurther)
{
    // The marks in after lie directly behind the field, so reading past its 65 units would add '!'
    // to the result.
    struct {
        TString64 field;
        char16_t after[4];
    } block;
    for (char16_t& u : block.field.u)
        u = u'z';
    for (char16_t& u : block.after)
        u = u'!';
    EXPECT_EQ(ShortWideArrayToStr(block.field), QString(65, QLatin1Char('z')));

    TString255 wide;
    for (char16_t& u : wide.u)
        u = u'q';
    EXPECT_EQ(WideArrayToStr(wide).size(), 256);
}
