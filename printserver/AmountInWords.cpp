/*
 * Spells amounts in Turkish by cutting the digits into groups of three from the right and putting
 * each group's words before its scale word. TLYaziIle settles the kuruş first, then sends lira and
 * kuruş through SayiYaziIle as two whole amounts. Zero is empty text at each step, so callers test
 * for emptiness to leave out a scale or a unit.
 */
#include "AmountInWords.h"

namespace vl::print {

namespace {

const char16_t* const kOnes[] = {u"", u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t* const kTens[] = {u"",     u"On",     u"Yirmi",  u"Otuz",   u"Kırk",
                                 u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
// Scale words by the number of groups to the right.
const char16_t* const kScales[] = {u"", u"Bin", u"Milyon", u"Milyar", u"Trilyon"};

QString word(const char16_t* w)
{
    return QString::fromUtf16(w);
}

} // namespace

QString SayiGrubuYaziIle(int group)
{
    const int hundreds = group / 100 % 10;
    const int tens = group / 10 % 10;
    const int ones = group % 10;
    QString out;
    // A single hundred is Yüz without Bir: 105 gives YüzBeş, 205 gives İkiYüzBeş.
    if (hundreds == 1)
        out += word(u"Yüz");
    else if (hundreds > 1)
        out += word(kOnes[hundreds]) + word(u"Yüz");
    out += word(kTens[tens]);
    out += word(kOnes[ones]);
    return out;
}

QString SayiYaziIle(Currency amount)
{
    const qint64 half = Currency::kScale / 2;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    const quint64 magnitude = amount.units < 0 ? quint64(-(amount.units + 1)) + 1 : quint64(amount.units);
    const QString digits = QString::number((magnitude + half) / Currency::kScale);
    if (digits == QLatin1String("0"))
        return {};
    // One thousand drops its Bir, while 21000 has five digits, passes this test and gives
    // YirmiBirBin.
    if (digits.size() == 4 && digits.at(0) == QLatin1Char('1'))
        return word(u"Bin") + SayiGrubuYaziIle(digits.mid(1).toInt());

    // 1234567 has seven digits: three groups, with a lead of one digit (1, 234, 567).
    const int groups = int((digits.size() + 2) / 3);
    const int lead = int(digits.size() - (groups - 1) * 3);
    QString out;
    for (int g = 0; g < groups; ++g) {
        const qsizetype from = g == 0 ? 0 : lead + (g - 1) * 3;
        const QString words = SayiGrubuYaziIle(digits.mid(from, g == 0 ? lead : 3).toInt());
        const int scale = groups - 1 - g;
        // An empty group takes no scale word: 1000005 is BirMilyonBeş.
        if (scale > 0 && !words.isEmpty())
            out += words + word(kScales[scale]);
        else if (scale == 0)
            out += words;
    }
    return out;
}

QString TLYaziIle(Currency amount)
{
    // Whole part and fraction truncated towards zero, then the kuruş
    // rounded on the two digits after it: above half up, half or less down.
    const qint64 whole = amount.units / Currency::kScale;
    const qint64 fraction = amount.units % Currency::kScale;
    qint64 rounded = amount.units;
    if (fraction != 0) {
        qint64 kurus = fraction / 100;
        const qint64 rest = fraction - kurus * 100;
        if (2 * rest > 100)
            ++kurus;
        // A full 100 carries into the lira: 0.9999 has kurus 99 and rest 99, which rounds up to
        // 100 and gives one lira.
        rounded = kurus == 100 ? (whole + 1) * Currency::kScale : whole * Currency::kScale + kurus * 100;
    }
    const QString lira = SayiYaziIle(Currency{rounded / Currency::kScale * Currency::kScale});
    const QString kr = SayiYaziIle(Currency{rounded % Currency::kScale / 100 * Currency::kScale});
    QString out;
    if (!lira.isEmpty())
        out += lira + QStringLiteral(" TL ");
    if (!kr.isEmpty())
        out += kr + QStringLiteral(" KR");
    return out;
}

} // namespace vl::print
