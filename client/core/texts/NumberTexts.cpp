/*
 * Turns doubles into text by format pictures, reads typed text back into doubles, and rounds
 * doubles. Formatting parses the picture, takes the shortest decimal digits of the absolute value
 * and rounds that digit string, so no binary arithmetic disturbs the decimals; padding, grouping
 * and the sign come last. The other writers all go through formatPicture, and the readers all go
 * through TypedNumber::read, differing in how they answer a refused text. RoundToDecimals stands
 * apart: it works on the double itself and treats halves differently from the pictures. Nothing is
 * kept between calls.
 */
#include "client/core/texts/NumberTexts.h"

#include "client/core/texts/ConvertError.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vl::client {

namespace {

// A picture taken apart, with the default of zero places and no grouping. "#,##0.0#" gives
// grouping, minIntDigits 1, maxDecimals 2 and minDecimals 1.
struct Picture {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minIntDigits = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
};

// The separators count as placeholders too, so the ',' that opens ",0.00" starts the digit span
// instead of becoming part of the prefix.
bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

Picture parsePicture(const QString& picture)
{
    // Tokens: a placeholder character, or a run of literal text. Views into
    // picture: lists format a picture for every cell they show.
    struct Token {
        bool placeholder;
        QStringView text;
    };
    QVarLengthArray<Token, 16> tokens;
    const QStringView all(picture);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all.at(i);
        if (isPlaceholder(c)) {
            tokens.append({true, all.sliced(i, 1)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = all.indexOf(c, i + 1);
            if (end < 0)
                throw std::invalid_argument("format picture has an unclosed quote");
            // Quoted text becomes one literal token without its quotes, so a '0' or ',' inside
            // quotes is copied and never taken for a digit place.
            tokens.append({false, all.sliced(i + 1, end - i - 1)});
            i = end;
        } else {
            tokens.append({false, all.sliced(i, 1)});
        }
    }
    // The span from the first to the last placeholder separates the three parts: literals before
    // it are the prefix, literals after it the suffix, and a literal inside it is refused.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].placeholder) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        throw std::invalid_argument("format picture has no digit places");

    Picture p;
    bool inFraction = false;
    int intPlaces = 0;
    int firstIntZero = -1;
    int fracPlaces = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i < first) {
            p.prefix += t.text;
            continue;
        }
        if (i > last) {
            p.suffix += t.text;
            continue;
        }
        if (!t.placeholder)
            throw std::invalid_argument("format picture has text between its digit places");
        const QChar c = t.text.at(0);
        if (c == QLatin1Char('.')) {
            inFraction = true;
        } else if (c == QLatin1Char(',')) {
            // A ',' after the point is accepted but has no effect.
            if (!inFraction)
                p.grouping = true;
        } else if (inFraction) {
            // minDecimals ends as the position of the last '0' after the point, so a '#' before it
            // is shown as well: "0.#0" always shows two decimals.
            ++fracPlaces;
            if (c == QLatin1Char('0'))
                p.minDecimals = fracPlaces;
        } else {
            if (c == QLatin1Char('0') && firstIntZero < 0)
                firstIntZero = intPlaces;
            ++intPlaces;
        }
    }
    p.maxDecimals = fracPlaces;
    // Every place from the first '0' up to the point is always shown: "#,##0" has 4 integer places
    // with the first '0' at index 3, which gives 1.
    p.minIntDigits = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;
    return p;
}

// The shortest decimal digits of |value| that read back as the same double,
// as "<integer digits>" and "<fraction digits>".
void shortestDigits(double value, std::string& intPart, std::string& fracPart)
{
    // Room for the longest fixed forms of a finite double: 309 integer digits for the largest, and
    // a little over 320 decimals for the smallest.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    const std::string s(buf, res.ptr);
    const auto dot = s.find('.');
    intPart = s.substr(0, dot);
    fracPart = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

// Adds one unit in the last place of a digit string, growing it on overflow.
void incrementDigits(std::string& digits)
{
    // Trailing nines turn to '0' until a digit can take the carry: "199" becomes "200". When every
    // digit was a nine, the loop runs out and a '1' goes in front: "99" becomes "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Puts a ',' wherever the digits still to come are a multiple of three: with 7 digits before
// indexes 1 and 4, so "1234567" gives "1,234,567". The test i > 0 keeps "123456" from starting
// with a ','.
std::string groupThousands(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    out.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

void requireFinite(double x)
{
    if (!std::isfinite(x))
        throw ConvertError(QStringLiteral("Sonlu olmayan bir sayı (NaN ya da sonsuz) gösterilemez ya da yazılamaz"));
}

} // namespace

QString formatPicture(const QString& picture, double value)
{
    // Must come before the digits are taken, since to_chars writes words such as "inf" for these
    // values.
    requireFinite(value);
    const Picture p = parsePicture(picture);

    std::string intPart;
    std::string fracPart;
    shortestDigits(value, intPart, fracPart);
    const std::size_t places = static_cast<std::size_t>(p.maxDecimals);
    if (fracPart.size() > places) {
        // The first dropped digit alone decides, as the digits are already the shortest decimal
        // form: 1.005 has the decimals "005", and its third digit rounds the second up.
        const bool up = fracPart[places] >= '5';
        fracPart.resize(places);
        if (up) {
            // Integer and decimals are joined so that a carry crosses the point, then split again
            // counting from the right. 9.995 with two places goes from "999" to "1000", which
            // splits into "10" and "00".
            std::string all = intPart + fracPart;
            incrementDigits(all);
            intPart = all.substr(0, all.size() - places);
            fracPart = all.substr(all.size() - places);
        }
    } else {
        fracPart.append(places - fracPart.size(), '0');
    }

    // Judged after rounding, so -0.001 under "0.00" gives "0.00" without a minus sign.
    const bool isZero =
        intPart.find_first_not_of('0') == std::string::npos && fracPart.find_first_not_of('0') == std::string::npos;

    // The digits stay plain bytes until the one text returned: lists format
    // a number for every cell they show.
    std::string integer = intPart.substr(std::min(intPart.find_first_not_of('0'), intPart.size()));
    // A lone "0" has been stripped to nothing by now, and only '0' places bring it back: 0.5 is
    // "0.50" under "0.00" but ".5" under "#.##".
    const std::size_t minIntDigits = static_cast<std::size_t>(p.minIntDigits);
    if (integer.size() < minIntDigits)
        integer.insert(0, minIntDigits - integer.size(), '0');
    // Grouping follows padding so that the added zeros are grouped too: 12 under "0,000" gives
    // "0,012".
    if (p.grouping)
        integer = groupThousands(integer);

    // Drops trailing zeros down to minDecimals: 1.5 under "0.0##" has the decimals "500" and keeps
    // "5". With none left, the point is not written either.
    std::size_t fractionSize = fracPart.size();
    while (fractionSize > static_cast<std::size_t>(p.minDecimals) && fracPart[fractionSize - 1] == '0')
        --fractionSize;

    QString out;
    // The 2 leaves room for the minus sign and the point.
    out.reserve(p.prefix.size() + qsizetype(integer.size() + fractionSize) + 2 + p.suffix.size());
    out += p.prefix;
    if (value < 0 && !isZero)
        out += QLatin1Char('-');
    out += QLatin1String(integer.data(), qsizetype(integer.size()));
    if (fractionSize > 0) {
        out += QLatin1Char('.');
        out += QLatin1String(fracPart.data(), qsizetype(fractionSize));
    }
    out += p.suffix;
    return out;
}

QString FormatFloatDot(const QString& mask, double x)
{
    return formatPicture(mask, x).remove(QLatin1Char(','));
}

QString FormatTwoDecimalsDot(double x)
{
    return formatPicture(QStringLiteral("0.00"), x);
}

QString FormatBalance(double x)
{
    if (x > 0)
        return formatPicture(QStringLiteral(",0.00B"), x);
    if (x < 0)
        return formatPicture(QStringLiteral(",0.00A"), -x);
    return formatPicture(QStringLiteral(",0.00"), x);
}

double StrToFloatDot(const QString& text)
{
    const std::optional<double> value = TypedNumber::read(text, {.negative = true});
    if (!value)
        throw ConvertError(QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(text.trimmed()));
    return *value;
}

// A result of 0 does not tell a typed zero from a refused text; StrToFloatDot reads by the same
// rule and throws instead.
double SafeStrToFloat(const QString& text)
{
    return TypedNumber::read(text, {.negative = true}).value_or(0);
}

double ReadTypedNumber(const QString& field, const QString& text, TypedNumber::Kind kind)
{
    // The same kind goes to the reading and to the refusal, so the message matches the rule that
    // turned the text down.
    const std::optional<double> value = TypedNumber::read(text, kind);
    if (!value)
        throw ConvertError(TypedNumber::refusal(field, text, kind));
    return *value;
}

double RoundToDecimals(int n, double x)
{
    double whole = 0;
    const double fraction = std::modf(x, &whole);
    if (fraction == 0)
        return x;
    const double scale = std::pow(10.0, n);
    const double f = fraction * scale;
    double d = std::trunc(f);
    // Compares the distances to the two neighbouring steps. For 1.126 and n = 2, f is about 12.6
    // and d is 12, so d becomes 13; an exact half is not greater and stays. For a negative x the
    // left side is never positive and the right at least 1, so d stays truncated.
    if (f - d > (d + 1) - f)
        d += 1;
    // The fraction rounded up to a whole unit: 2.999 with n = 2 reaches d = 100, which gives 3.
    if (d == scale)
        return whole + 1;
    return whole + d / scale;
}

} // namespace vl::client
