/*
 * Reads and checks typed numbers by pattern and words the refusals. entryText() accepts unfinished
 * text and returns it normalised, while read() wants a complete number and returns its value. Both
 * settle the separators first, then match the pattern, then apply the limits of the field's kind.
 * refusal() calls read() again to find out why a text failed.
 */
#include "core/TypedNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vl {

namespace {

const QChar kComma(u',');
const QChar kPoint(u'.');

// ',' groups thousands only before the decimal point and in threes.
bool isGrouped(const QString& text)
{
    // "12,345.6" and "1,234." match; "1,23.4" and "1.234,5" do not.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[0-9]{1,3}(,[0-9]{3})+\\.[0-9]*$"));
    return grouped.match(text).hasMatch();
}

} // namespace

std::optional<QString> TypedNumber::entryText(const QString& edited, Kind kind)
{
    QString text = edited;
    if (text.contains(kComma) && text.contains(kPoint)) {
        if (!isGrouped(text))
            return std::nullopt;
        text.remove(kComma);
    }
    // After this every separator is a point, so "12,5,3" becomes "12.5.3" and fails the pattern
    // below.
    text.replace(kComma, kPoint);
    // Every part is optional, so that "", "-" and "." pass while the person is still typing. A
    // leading plus is refused here, though read() takes one.
    static const QRegularExpression entry(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
    if (!entry.match(text).hasMatch())
        return std::nullopt;
    // A whole-number field refuses the point itself, so "12." is already too much.
    if ((!kind.negative && text.startsWith(u'-')) || (kind.whole && text.contains(kPoint)))
        return std::nullopt;
    return text;
}

QString TypedNumber::entryHint(Kind kind, const QString& caption)
{
    const QString field = caption.isEmpty() ? QStringLiteral("Bu alana") : caption + QStringLiteral(" alanına");
    if (kind.whole)
        return field
            + (kind.negative ? QStringLiteral(" yalnız rakam ve başta eksi işareti yazılır.")
                             : QStringLiteral(" yalnız rakam yazılır."));
    return field
        + (kind.negative ? QStringLiteral(" rakam, başta eksi işareti ve bir ondalık ayraç (, ya da .) yazılır.")
                         : QStringLiteral(" rakam ve bir ondalık ayraç (, ya da .) yazılır."));
}

QString TypedNumber::doubtHint(const QString& caption)
{
    return (caption.isEmpty() ? QStringLiteral("Bu alan") : caption)
        + QStringLiteral(": ikinci ayraç alınmadı. Sayıda yalnız bir ondalık ayraç (, ya da .) olur, binlik ayraç "
                         "yazılmaz. Ayracı silip sayıyı yeniden yazın.");
}

QString TypedNumber::rangeHint(const QString& caption, int minimum, int maximum)
{
    return QStringLiteral("%1 alanına %2 ile %3 arasında bir tam sayı yazılır.")
        .arg(caption.isEmpty() ? QStringLiteral("Bu") : caption)
        .arg(minimum)
        .arg(maximum);
}

std::optional<double> TypedNumber::read(const QString& text, Kind kind)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (t.contains(kComma) && t.contains(kPoint)) {
        if (!isGrouped(t))
            return std::nullopt;
        t.remove(kComma);
    } else if (t.count(kComma) > 1) {
        // Several commas without a point are not guessed to be grouping: "1,234,567" is refused.
        return std::nullopt;
    }
    t.replace(kComma, kPoint);
    // Unlike the entry pattern, this one asks for at least one digit: "12." and ".5" pass, "-" and
    // "." fail.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    // The text decides, not the value: "12.0" is refused as a whole number, and "-0" where no sign
    // is taken.
    if ((!kind.negative && t.startsWith(u'-')) || (kind.whole && t.contains(kPoint)))
        return std::nullopt;
    bool ok = false;
    // The C locale keeps '.' as the decimal mark whatever the process uses. The pattern sets no
    // limit on length, so a number too large for a double is caught by the check below.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString TypedNumber::refusal(const QString& field, const QString& text, Kind kind)
{
    const QString shown = text.trimmed();
    // Read with a sign and decimals allowed, so that a text which is a number can be told from one
    // that is not. Where neither is taken, "-2.5" is reported as negative, "2.5" as not whole and
    // "abc" as no number.
    const std::optional<double> number = read(shown, {.negative = true});
    if (number && *number < 0 && !kind.negative)
        return QStringLiteral("%1: \"%2\" eksi olamaz.").arg(field, shown);
    if (number && kind.whole)
        return QStringLiteral("%1: \"%2\" bir tam sayı değil.").arg(field, shown);
    return QStringLiteral("%1: \"%2\" geçerli bir sayı değil.").arg(field, shown);
}

} // namespace vl
