/*
 * Turns numbers, texts and dates into SQL literals. FloatSqlStr splits the number into digits and
 * a decimal exponent and places the point itself, so no locale takes part.
 */
#include "client/core/db/SqlTexts.h"

#include "client/core/texts/ConvertError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vl::client {

QString FloatSqlStr(double value)
{
    if (!std::isfinite(value))
        throw ConvertError(QStringLiteral("Sonlu olmayan bir sayı (NaN ya da sonsuz) SQL'e yazılamaz"));
    // Negative zero compares equal to 0 too, so it gets no sign.
    if (value == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde±x: the value rounded to 15 significant digits.
    char buf[64];
    // Rounding comes before the exponent is read: 999999999999999.9 becomes 1.00000000000000e+15
    // and is written "1E15".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    // Skips the point at index 1, so "1.25" leaves "125".
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    const int exponent = std::stoi(s.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int count = int(digits.size());

    std::string out = value < 0 ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        out += digits.substr(0, 1);
        if (count > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent >= 0) {
        const int intDigits = exponent + 1;
        if (count <= intDigits) {
            // 1200 has digits "12" and exponent 3, so two zeros are appended.
            out += digits + std::string(std::size_t(intDigits - count), '0');
        } else {
            // 12.5 has digits "125" and exponent 1, so the point follows two digits.
            out += digits.substr(0, std::size_t(intDigits)) + "." + digits.substr(std::size_t(intDigits));
        }
    } else {
        // 0.05 has exponent -2, so one zero precedes the 5.
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString QuotedStr(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString DateSqlStr(const QDate& date)
{
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

} // namespace vl::client
