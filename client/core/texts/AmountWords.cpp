/*
 * Spells amounts in Turkish in three layers. AmountToWords() rounds the value and splits it into
 * lira and kuruş, NumberToWords() cuts a whole number into groups of three digits, and
 * GroupToWords() spells one group and adds its scale word. A zero group yields an empty text, so
 * the callers can join the groups without testing them.
 */
#include "client/core/texts/AmountWords.h"

#include "client/core/texts/NumberTexts.h"

#include <cmath>
#include <stdexcept>

namespace vl::client {

namespace {

const char16_t* const kOnes[] = {u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t* const kTens[] = {u"",     u"ON",     u"YİRMİ",  u"OTUZ",   u"KIRK",
                                 u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};

QString ones(int digit)
{
    return QString::fromUtf16(kOnes[digit]);
}

QString tens(int digit)
{
    return QString::fromUtf16(kTens[digit]);
}

} // namespace

QString GroupToWords(int g, const QString& word)
{
    if (g < 0 || g > 999)
        throw std::out_of_range("a group of digits lies outside 0..999");
    if (g == 0)
        return {};
    // Turkish drops the one before BİN but keeps it before the larger scales, as in BİRMİLYON.
    if (g == 1 && word == QStringLiteral("BİN"))
        return word;
    QString out;
    const int hundreds = g / 100;
    // One hundred is likewise YÜZ alone, while 200 is İKİYÜZ.
    if (hundreds == 1)
        out += QStringLiteral("YÜZ");
    else if (hundreds > 1)
        out += ones(hundreds) + QStringLiteral("YÜZ");
    out += tens((g / 10) % 10);
    out += ones(g % 10);
    return out + word;
}

QString NumberToWords(qint64 v)
{
    if (v < 0 || v > Q_INT64_C(999999999999))
        throw std::out_of_range("an amount lies outside what can be written in words");
    // 2005000 splits into 0, 2, 5 and 0, which gives İKİMİLYONBEŞBİN. The upper limit above keeps
    // the first group within 999.
    return GroupToWords(int(v / 1000000000), QStringLiteral("MİLYAR"))
        + GroupToWords(int((v % 1000000000) / 1000000), QStringLiteral("MİLYON"))
        + GroupToWords(int((v % 1000000) / 1000), QStringLiteral("BİN")) + GroupToWords(int(v % 1000), QString());
}

QString AmountToWords(double x)
{
    const double a = RoundToDecimals(2, x);
    QString s = formatPicture(QStringLiteral("#.#0"), a);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    // Taking the kuruş from the formatted text avoids cutting a binary fraction short: 0.29 * 100
    // falls just below 29 as a double.
    if (dot >= 0)
        s = s.mid(dot + 1);
    const int kurus = s.toInt();
    const qint64 lira = qint64(std::trunc(a));
    QString out;
    if (lira > 0)
        out += NumberToWords(lira) + QStringLiteral(" TL ");
    if (kurus > 0)
        out += NumberToWords(kurus) + QStringLiteral(" KR");
    return out;
}

} // namespace vl::client
