// Amounts in Turkish words, exactly as the report functions write them.

#include "AmountInWords.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vl::print;

namespace {

// Checks the Turkish words for numbers at three levels: a group of up to three digits, a whole
// number built from such groups, and a lira amount with its kuruş. Amounts enter through
// Currency::fromDouble, which gives no value for what it cannot hold, so the tables may
// dereference its result only because their amounts are in range.
QString words(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(AmountInWords, TheWordTables)
{
    const char* ones[] = {"Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
    const char* tens[] = {"On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
    for (int d = 1; d <= 9; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(SayiGrubuYaziIle(d), words(ones[d - 1]));
        EXPECT_EQ(SayiGrubuYaziIle(d * 10), words(tens[d - 1]));
        // A single hundred drops its digit: 100 is Yüz, while 200 is İkiYüz.
        EXPECT_EQ(SayiGrubuYaziIle(d * 100), d == 1 ? words("Yüz") : words(ones[d - 1]) + words("Yüz"));
    }
    EXPECT_EQ(SayiGrubuYaziIle(0), QString());
    EXPECT_EQ(SayiGrubuYaziIle(999), words("DokuzYüzDoksanDokuz"));
    EXPECT_EQ(SayiGrubuYaziIle(101), words("YüzBir"));
}

TEST(AmountInWords, SayiYaziIle)
{
    // SayiYaziIle rounds to a whole number, halves away from zero, and drops the sign, so 12.5 and
    // -12.5 both read as 13. A single thousand is plain Bin only with nothing above it: 1001000
    // keeps the Bir before Bin.
    const std::pair<double, const char*> cases[] = {
        {1000, "Bin"},
        {1100, "BinYüz"},
        {2000, "İkiBin"},
        {11000, "OnBirBin"},
        {101000, "YüzBirBin"},
        {1001000, "BirMilyonBirBin"},
        {1000500, "BirMilyonBeşYüz"},
        {100, "Yüz"},
        {12.5, "OnÜç"},
        {0, ""},
        {0.4, ""},
        {-12.5, "OnÜç"},
        {1999, "BinDokuzYüzDoksanDokuz"},
        {21000, "YirmiBirBin"},
        {2000000000, "İkiMilyar"},
        {3000000000000.0, "ÜçTrilyon"},
        {123456789, "YüzYirmiÜçMilyonDörtYüzElliAltıBinYediYüzSeksenDokuz"},
    };
    for (const auto& [amount, expected] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(SayiYaziIle(*Currency::fromDouble(amount)), words(expected));
    }
}

TEST(AmountInWords, TLYaziIle)
{
    // A part that is zero is left out with its unit, but the space after TL stays when no kuruş
    // follow. 0.999 rounds to 100 kuruş and carries into one lira.
    const std::pair<double, const char*> cases[] = {
        {12.45, "Onİki TL KırkBeş KR"},
        {5, "Beş TL "},
        {0.07, "Yedi KR"},
        {0.999, "Bir TL "},
        {0, ""},
        {12.455, "Onİki TL KırkBeş KR"}, // exactly half a kuruş goes down
        {12.4551, "Onİki TL KırkAltı KR"},
        {1000.5, "Bin TL Elli KR"},
        {-3.25, "Üç TL YirmiBeş KR"},
    };
    for (const auto& [amount, expected] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(TLYaziIle(*Currency::fromDouble(amount)), words(expected));
    }
}

TEST(AmountInWords, AnAmountBeyondWhatIsHeldGivesNoWords)
{
    // nextafter gives the first double below the negative limit, so the bound is tested right at
    // its edge.
    for (const double amount : {std::nan(""), HUGE_VAL, -HUGE_VAL, 3e38, -3e38, Currency::kLargest + 1,
                                std::nextafter(-Currency::kLargest, -HUGE_VAL)}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(Currency::fromDouble(amount).has_value());
    }
    // The largest held either way is written whole.
    EXPECT_EQ(TLYaziIle(*Currency::fromDouble(Currency::kLargest)), words("DokuzYüzTrilyon TL "));
    EXPECT_EQ(TLYaziIle(*Currency::fromDouble(-Currency::kLargest)), words("DokuzYüzTrilyon TL "));
}
