/*
 * Pins down the exact texts and numbers produced by the client's formatting, parsing, SQL, date,
 * amount-in-words, sorting and card-masking helpers. Most tests are tables of input and expected
 * output, with the row's input printed on failure, and separate checks cover input that must
 * throw. Number and date helpers run in a fixture that switches the process to Turkish, so any use
 * of the locale's separators would show up as a wrong text. The remaining tests run without that
 * fixture.
 */
#include "client/core/db/ListSort.h"
#include "client/core/db/SqlTexts.h"
#include "client/core/settings/InputHints.h"
#include "client/core/texts/AmountWords.h"
#include "client/core/texts/CardNumber.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <limits>
#include <stdexcept>

using namespace vl::client;

namespace {

// The helpers must give the same texts whatever locale the process runs
// under; a Turkish device writes ',' decimals and '.' grouping.
class TurkishProcess : public ::testing::Test {
protected:
    // The C library and Qt keep separate defaults, so both are switched; a helper could pick up
    // Turkish separators through either one.
    void SetUp() override
    {
        std::setlocale(LC_ALL, "tr_TR.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    // Runs after each test of the fixture and sets both defaults to C, so that tests without the
    // fixture do not inherit Turkish ones.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }
};

using Helpers = TurkishProcess;

} // namespace

TEST_F(Helpers, FormatPictures)
{
    struct Case {
        const char* picture;
        double value;
        const char* text;
    };
    // '0' forces a digit and '#' shows one only if needed: 0.05 with "#.#0" gives ".05". A '0'
    // also forces the places between it and the point, so "#,#0.##0" prints ".100". Halves round
    // away from zero by the decimal value, so 1.005 gives "1.01" although its binary form lies
    // slightly lower. A result that rounds to zero loses its minus sign, and a sign stands after
    // leading literal text, as in "₺-1,234.50 net".
    const Case cases[] = {
        {"#,#0.#0", 1234567.891, "1,234,567.89"},
        {"#,#0.#0", 0, "0.00"},
        {"#,#0.#0", -1234.5, "-1,234.50"},
        {",0.00", 1234.5, "1,234.50"},
        {",0.00", 0.004, "0.00"},
        {"#,#0", 1234.5, "1,235"},
        {"#,#0", 999.4, "999"},
        {"#0.#0", 12.3, "12.30"},
        {"0.0000", 2.5, "2.5000"},
        {"#,#0.###0", 1234.56789, "1,234.5679"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 16.665, "16.67"},
        {"0.00", -16.665, "-16.67"},
        {"0.00", -0.001, "0.00"},
        {"#.#0", 0.05, ".05"},
        {"#.##", 2, "2"},
        {"0.##", 2.5, "2.5"},
        {",0.00B", 1234.5, "1,234.50B"},
        {"\"TL \"0.00", 3, "TL 3.00"},
        {"0.00", 999.999, "1000.00"},
        {"#,#0.##0", 1234567.1, "1,234,567.100"},
        {"000,000", 12, "000,012"},
        {"\"₺\"#,#0.#0\" net\"", -1234.5, "₺-1,234.50 net"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPicture(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.text))
            << c.picture << ' ' << c.value;
    // A picture without any digit place is a programming error and throws invalid_argument, while
    // a value that has no decimal text throws ConvertError.
    EXPECT_THROW(formatPicture(QStringLiteral("TL"), 1), std::invalid_argument);
    EXPECT_THROW(formatPicture(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), ConvertError);
}

TEST_F(Helpers, NumberTextsForSqlAndScreen)
{
    // The picture asks for grouping, but the comma is left out because SQL would read it as a
    // separator.
    EXPECT_EQ(FormatFloatDot(QStringLiteral("#,#0.#0"), 1234567.891), QStringLiteral("1234567.89"));
    EXPECT_EQ(FormatFloatDot(QStringLiteral("0.0000"), -0.5), QStringLiteral("-0.5000"));
    EXPECT_EQ(FormatTwoDecimalsDot(123456.78), QStringLiteral("123456.78"));
    // The sign is replaced by a letter, A for negative and B for positive; zero has neither.
    EXPECT_EQ(FormatBalance(-1234.5), QStringLiteral("1,234.50A"));
    EXPECT_EQ(FormatBalance(1234.5), QStringLiteral("1,234.50B"));
    EXPECT_EQ(FormatBalance(0), QStringLiteral("0.00"));

    // With a '.' present, commas are grouping and are dropped. Empty text counts as 0 and does not
    // throw.
    EXPECT_DOUBLE_EQ(StrToFloatDot(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloatDot(QString()), 0);
    EXPECT_DOUBLE_EQ(StrToFloatDot(QStringLiteral("-0.25")), -0.25);
    EXPECT_THROW(StrToFloatDot(QStringLiteral("abc")), ConvertError);
    EXPECT_THROW(StrToFloatDot(QStringLiteral("12,5x")), ConvertError);
    // A ',' alone is the decimal point, as a person typing on a Turkish keyboard means it.
    EXPECT_DOUBLE_EQ(StrToFloatDot(QStringLiteral("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatDot(QStringLiteral(",5")), 0.5);
    // These texts have no single clear reading: repeated commas without a point, a group of two
    // digits, or a '.' before the ','. The strict parser refuses them instead of guessing, and
    // SafeStrToFloat turns the refusal into 0.
    for (const char* misread : {"1,234,567", "12,5,3", "1,234,56.7", "1.234,5"}) {
        SCOPED_TRACE(misread);
        EXPECT_THROW(StrToFloatDot(QString::fromLatin1(misread)), ConvertError);
        EXPECT_DOUBLE_EQ(SafeStrToFloat(QString::fromLatin1(misread)), 0);
    }
    // Common number parsers accept "inf", so it has to be refused explicitly.
    EXPECT_THROW(StrToFloatDot(QStringLiteral("inf")), ConvertError);
    EXPECT_DOUBLE_EQ(SafeStrToFloat(QStringLiteral("  12.5  ")), 12.5);
    EXPECT_DOUBLE_EQ(SafeStrToFloat(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(SafeStrToFloat(QStringLiteral("   ")), 0);

    struct Round {
        int n;
        double x;
        double expected;
    };
    // The value is cut to n places and raised by one unit only if the rest exceeds half: 1.125
    // gives 1.12, 1.126 gives 1.13. Negative values are just cut, so -1.129 gives -1.12. These
    // results differ from formatPicture's rounding, so the two cannot be swapped.
    const Round rounds[] = {
        {2, 1.125, 1.12}, {2, 1.126, 1.13}, {2, 1.999, 2}, {2, 5, 5}, {2, -1.129, -1.12}, {0, 2.5, 2}, {1, 0.26, 0.3},
    };
    for (const Round& r : rounds)
        EXPECT_DOUBLE_EQ(RoundToDecimals(r.n, r.x), r.expected) << r.n << ' ' << r.x;

    struct Sql {
        double value;
        const char* text;
    };
    // Binary noise must vanish: 0.1 + 0.2 is written as "0.3". Fifteen integer digits still print
    // in full, but 1e15 switches to an exponent, as does 0.000001, while 0.00001 does not. The
    // exponent has no plus sign and no padding zeros.
    const Sql sql[] = {
        {1234.5, "1234.5"},   {12, "12"},           {0, "0"},
        {0.1 + 0.2, "0.3"},   {-7.25, "-7.25"},     {0.000001, "1E-6"},
        {0.00001, "0.00001"}, {1e15, "1E15"},       {123456789012345, "123456789012345"},
        {1.5e20, "1.5E20"},   {-2.5e-7, "-2.5E-7"}, {2147483647, "2147483647"},
    };
    for (const Sql& s : sql)
        EXPECT_EQ(FloatSqlStr(s.value), QString::fromLatin1(s.text)) << s.value;
    EXPECT_THROW(FloatSqlStr(std::numeric_limits<double>::infinity()), ConvertError);
    // Inner quotes are doubled so that they do not end the SQL literal. Both helpers add the outer
    // quotes themselves, so callers must not.
    EXPECT_EQ(QuotedStr(QStringLiteral("O'Neil's")), QStringLiteral("'O''Neil''s'"));
    EXPECT_EQ(DateSqlStr(QDate(2024, 3, 5)), QStringLiteral("'2024-03-05'"));
}

TEST_F(Helpers, DateTextsMapPictureLetters)
{
    struct Case {
        const char* picture;
        const char* qt;
        const char* text;
    };
    const QDateTime at(QDate(2021, 3, 5), QTime(14, 7, 9, 45));
    // "mm" is the month unless it follows the hours: "hh:mm" becomes "HH:mm", while "nn" is always
    // minutes. Five y's shrink to four, and quoted text passes unchanged.
    const Case cases[] = {
        {"yyyy-mm-dd hh:nn", "yyyy-MM-dd HH:mm", "2021-03-05 14:07"},
        {"yyyy-mm-dd hh:nn:ss", "yyyy-MM-dd HH:mm:ss", "2021-03-05 14:07:09"},
        {"dd.mm.yyyyy", "dd.MM.yyyy", "05.03.2021"},
        {"d/m/yy", "d/M/yy", "5/3/21"},
        {"hh:mm", "HH:mm", "14:07"},
        {"dd_mm_yyyy_hh_nn", "dd_MM_yyyy_HH_mm", "05_03_2021_14_07"},
        {"hh:nn:ss.zzz", "HH:mm:ss.zzz", "14:07:09.045"},
        {"'Saat' hh", "'Saat' HH", "Saat 14"},
    };
    for (const Case& c : cases) {
        // The translated format is checked apart from the finished text, so a failure shows which
        // of the two steps went wrong.
        EXPECT_EQ(pictureToQtFormat(QString::fromLatin1(c.picture)), QString::fromLatin1(c.qt)) << c.picture;
        EXPECT_EQ(formatDatePicture(QString::fromLatin1(c.picture), at), QString::fromLatin1(c.text)) << c.picture;
    }
    EXPECT_EQ(DateYear(at), 2021);
    EXPECT_EQ(DateMonth(at), 3);

    EXPECT_EQ(parseDbDateTime(QStringLiteral("2024-01-15 10:20:30")), QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30)));
    EXPECT_EQ(parseDbDateTime(QStringLiteral("2024-01-15 10:20")), QDateTime(QDate(2024, 1, 15), QTime(10, 20)));
    EXPECT_EQ(parseDbDateTime(QStringLiteral("2024-01-15")), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    // A number counts days from 30 December 1899, with the time as a fraction: 45306 is 15 January
    // 2024 and .5 is noon.
    EXPECT_EQ(parseDbDateTime(QVariant(45306.5)), QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
    // A null or empty column is a normal case and gives an invalid date, whereas text in another
    // layout throws.
    EXPECT_FALSE(parseDbDateTime(QVariant()).isValid());
    EXPECT_FALSE(parseDbDateTime(QString()).isValid());
    EXPECT_THROW(parseDbDateTime(QStringLiteral("15.01.2024")), ConvertError);
}

TEST(AmountWords, TurkishWords)
{
    struct Case {
        double amount;
        const char* words;
    };
    // A zero part is omitted along with its unit, so 0.05 starts with the KR part and 0 gives
    // nothing. Without a KR part the space after TL remains. 19.99 must yield 99 and not 98
    // through binary truncation, and 2999999999.99 exceeds a signed 32-bit integer.
    const Case cases[] = {
        {0, ""},
        {1, "BİR TL "},
        {1000, "BİN TL "},
        {1000000.50, "BİRMİLYON TL ELLİ KR"},
        {19.99, "ONDOKUZ TL DOKSANDOKUZ KR"},
        {1234.56, "BİNİKİYÜZOTUZDÖRT TL ELLİALTI KR"},
        {100, "YÜZ TL "},
        {0.05, "BEŞ KR"},
        {2999999999.99,
         "İKİMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ TL DOKSANDOKUZ KR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountToWords(c.amount), QString::fromUtf8(c.words)) << c.amount;

    struct Number {
        qint64 v;
        const char* words;
    };
    // A thousands group of exactly 1 drops its "BİR", so 1000 is "BİN", but 101000 keeps it as
    // "YÜZBİRBİN", and so does a million.
    const Number numbers[] = {
        {1000, "BİN"},    {2000, "İKİBİN"}, {1000000, "BİRMİLYON"}, {1100, "BİNYÜZ"},
        {21, "YİRMİBİR"}, {110, "YÜZON"},   {101000, "YÜZBİRBİN"},  {0, ""},
    };
    for (const Number& n : numbers)
        EXPECT_EQ(NumberToWords(n.v), QString::fromUtf8(n.words)) << n.v;
    EXPECT_EQ(GroupToWords(1, QStringLiteral("BİN")), QStringLiteral("BİN"));
    EXPECT_EQ(GroupToWords(1, QStringLiteral("MİLYON")), QStringLiteral("BİRMİLYON"));
    // A group holds three digits at most, so 999 is the largest value allowed.
    EXPECT_THROW(GroupToWords(1000, QString()), std::out_of_range);
    EXPECT_THROW(NumberToWords(-1), std::out_of_range);
}

TEST(ListsAndScreens, SortColumnsKeyboardsAndCardNumbers)
{
    EXPECT_EQ(StokSortField(0), QStringLiteral("STOKKODU"));
    EXPECT_EQ(StokSortField(2), QStringLiteral("ETKENMADDE"));
    // 7 is the last valid index here, and 11 for CariSortField; one step past either end throws
    // instead of falling back to a default column.
    EXPECT_EQ(StokSortField(7), QStringLiteral("KOD5"));
    EXPECT_THROW(StokSortField(8), std::out_of_range);
    EXPECT_THROW(StokSortField(-1), std::out_of_range);
    EXPECT_EQ(CariSortField(1), QStringLiteral("FIRMAADI"));
    EXPECT_EQ(CariSortField(11), QStringLiteral("SIRANO"));
    EXPECT_THROW(CariSortField(12), std::out_of_range);

    EXPECT_EQ(KeyboardTypeFromSetting(1), Qt::InputMethodHints(Qt::ImhFormattedNumbersOnly));
    EXPECT_EQ(KeyboardTypeFromSetting(0), Qt::InputMethodHints(Qt::ImhNone));
    // Only 1 selects the numeric keyboard; an unknown setting behaves like 0.
    EXPECT_EQ(KeyboardTypeFromSetting(2), Qt::InputMethodHints(Qt::ImhNone));

    struct Card {
        const char* typed;
        const char* stored;
    };
    // Separators are dropped, then the first six and last four digits stay: 16 digits give six
    // stars, 15 give five. Stars count as positions, so masking a stored value again changes
    // nothing. Eight digits are too few to show both ends and keep only the last four, and three
    // are hidden completely.
    const Card cards[] = {
        {"4543 1234 5678 9012", "454312******9012"},
        {"4543-1234-5678-901", "454312*****8901"},
        {"454312******9012", "454312******9012"},
        {"12345678", "****5678"},
        {"123", "***"},
        {"", ""},
    };
    for (const Card& c : cards)
        EXPECT_EQ(MaskCardNumber(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
}
