/*
 * Turns a value into report text. formatReportValue() chooses by the value's type: dates go to
 * Qt's formatter, while numbers, and texts that hold a number and come with a number picture, go
 * to formatReportNumber(). That function works on a string of decimal digits: it sets the sign
 * aside, rounds, fits both sides of the point to the picture, groups the integer part and puts the
 * sign back last.
 */
#include "report/ReportValueFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

// digits: the magnitude's digits as "123.456"; rounded to `places`
// decimals, half away from zero.
QString roundDecimal(const QString& digits, int places)
{
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point < 0 || digits.size() - point - 1 <= places)
        return digits;
    // The kept part includes the point. For "1.005" and 2 places it is "1.00", the next digit is
    // 5, and the carry below makes it "1.01".
    QString kept = digits.left(point + 1 + places);
    const bool up = digits.at(point + 1 + places) >= QLatin1Char('5');
    // With 0 places the cut ends in the point itself: "2." becomes "2".
    if (kept.endsWith(QLatin1Char('.')))
        kept.chop(1);
    if (!up)
        return kept;
    // Carries from the right: a 9 turns to 0 and passes the carry on, and the first other digit
    // takes it and ends the loop.
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        if (kept.at(i) == QLatin1Char('.'))
            continue;
        if (kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            continue;
        }
        kept[i] = QChar(kept.at(i).unicode() + 1);
        return kept;
    }
    // Reached when all the kept digits were 9: "9.995" to 2 places has become "0.00" and now gets
    // its leading 1, "10.00".
    return QLatin1Char('1') + kept;
}

// Expects bare digits without a sign. A comma goes in wherever a multiple of three digits remains:
// "1234567" gives "1,234,567".
QString group(const QString& integer)
{
    QString out;
    const qsizetype n = integer.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += integer.at(i);
    }
    return out;
}

} // namespace

QString formatReportNumber(double value, const QString& picture)
{
    if (!std::isfinite(value))
        return {};
    const bool negative = std::signbit(value) && value != 0;
    // The shortest digits that give the same double back, without an exponent. Rounding these and
    // not the binary value is what makes 1.005 round up, as its binary value lies slightly below.
    QString digits = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    if (picture.isEmpty())
        return (negative ? QStringLiteral("-") : QString()) + digits;

    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString intPicture = point < 0 ? picture : picture.left(point);
    const QString fracPicture = point < 0 ? QString() : picture.mid(point + 1);
    // "0.00" gives 2 to 2 places, "0.##" gives 0 to 2. A '#' before the point counts for nothing
    // here, since integer digits are not cut.
    const int minPlaces = int(fracPicture.count(QLatin1Char('0')));
    const int maxPlaces = minPlaces + int(fracPicture.count(QLatin1Char('#')));
    const int minIntegerDigits = int(intPicture.count(QLatin1Char('0')));
    const bool grouping = intPicture.contains(QLatin1Char(','));

    digits = roundDecimal(digits, maxPlaces);
    qsizetype p = digits.indexOf(QLatin1Char('.'));
    QString integer = p < 0 ? digits : digits.left(p);
    QString fraction = p < 0 ? QString() : digits.mid(p + 1);
    while (fraction.size() > minPlaces && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (fraction.size() < minPlaces)
        fraction += QLatin1Char('0');
    // A picture without a 0 before the point drops a lone zero: 0.5 by "#.00" is ".50". With no
    // fraction the zero stays, so that 0 by "#" is not an empty text.
    if (integer == QLatin1String("0") && minIntegerDigits == 0 && !fraction.isEmpty())
        integer.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 1234 by "000,000" is
    // "001,234".
    while (integer.size() < minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    if (grouping)
        integer = group(integer);
    QString out = integer;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    // Tested on the finished digits, because rounding may leave nothing: -0.004 by "0.00" is
    // "0.00", not "-0.00".
    const bool zero =
        std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    return (negative && !zero ? QStringLiteral("-") : QString()) + out;
}

QString formatReportValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(format);
        const bool midnight = dt.time() == QTime(0, 0);
        return dt.toString(midnight ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::QDate: return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : format);
    case QMetaType::Double:
    case QMetaType::Float: return formatReportNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Without a picture a whole number skips the conversion to double, which would lose digits
        // above 2^53.
        return format.isEmpty() ? value.toString() : formatReportNumber(value.toDouble(), format);
    default: break;
    }
    const QString text = value.toString();
    // Keeps a format that is not a number picture, such as a date format, from touching a text.
    // The pattern also matches an empty format, hence the separate test for that.
    static const QRegularExpression numberPicture(QStringLiteral("^[0#,]*(\\.[0#]*)?$"));
    if (format.isEmpty() || !numberPicture.match(format).hasMatch())
        return text;
    bool isNumber = false;
    // Trimming serves the conversion only; a text that is no number comes back with its spaces.
    const double number = text.trimmed().toDouble(&isNumber);
    return isNumber ? formatReportNumber(number, format) : text;
}

} // namespace vl
