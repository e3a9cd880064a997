/*
 * Converts between date values and texts. For output, pictureToQtFormat() translates a picture one
 * run of letters at a time and formatDatePicture() hands the result to Qt. For input,
 * parseDbDateTime() accepts a day number or tries a fixed set of text forms. The translation
 * remembers the previous letter, because the meaning of m depends on it.
 */
#include "client/core/texts/DateTexts.h"

#include "client/core/texts/ConvertError.h"
#include "records/DayNumber.h"

#include <stdexcept>

namespace vl::client {

namespace {

// Counts both cases as one run, so letter must be given in lower case. Called at the current
// letter it returns at least 1, which keeps the caller's loop moving.
qsizetype runLength(const QString& s, qsizetype at, QChar letter)
{
    qsizetype n = 0;
    while (at + n < s.size() && s.at(at + n).toLower() == letter)
        ++n;
    return n;
}

QString quoteLiteral(const QString& text)
{
    QString inner = text;
    // Qt writes a quote inside a literal as two, so o'clock becomes 'o''clock'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

} // namespace

QString pictureToQtFormat(const QString& picture)
{
    const QString& f = picture;
    // Determined before the loop because the marker usually follows the hour, whose letter depends
    // on it: H counts 0 to 23 in Qt, h with AP 1 to 12.
    const bool twelveHour = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    QChar previousLetter;
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = f.indexOf(c, i + 1);
            if (end < 0)
                throw std::invalid_argument("date format has an unclosed quote");
            out += quoteLiteral(f.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // Must come before the letter runs, which would turn the a into a literal and the m into a
        // month.
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AP");
            i += 5;
            continue;
        }
        const qsizetype n = runLength(f, i, lower);
        if (lower == QLatin1Char('d')) {
            out += QString(qMin<qsizetype>(n, 4), QLatin1Char('d'));
        } else if (lower == QLatin1Char('m')) {
            // Separators and quoted text leave previousLetter alone, so the m in "hh:mm" still
            // follows the hour and gives "HH:mm". In "hh:nn mm" the n comes between, and the
            // result is "HH:mm MM".
            if (previousLetter == QLatin1Char('h'))
                out += QString(qMin<qsizetype>(n, 2), QLatin1Char('m'));
            else
                out += QString(qMin<qsizetype>(n, 4), QLatin1Char('M'));
        } else if (lower == QLatin1Char('n')) {
            out += QString(qMin<qsizetype>(n, 2), QLatin1Char('m'));
        } else if (lower == QLatin1Char('y')) {
            out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (lower == QLatin1Char('h')) {
            out += QString(qMin<qsizetype>(n, 2), twelveHour ? QLatin1Char('h') : QLatin1Char('H'));
        } else if (lower == QLatin1Char('s')) {
            out += QString(qMin<qsizetype>(n, 2), QLatin1Char('s'));
        } else if (lower == QLatin1Char('z')) {
            out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
        } else if (c.isLetter()) {
            // Quoted because Qt would read some of these letters as fields, such as t for the time
            // zone.
            out += quoteLiteral(f.mid(i, n));
        } else {
            out += c;
            i += 1;
            continue;
        }
        previousLetter = lower;
        i += n;
    }
    return out;
}

QString formatDatePicture(const QString& picture, const QDateTime& dt)
{
    return dt.toString(pictureToQtFormat(picture));
}

int DateYear(const QDateTime& dt)
{
    return dt.date().year();
}

int DateMonth(const QDateTime& dt)
{
    return dt.date().month();
}

QDateTime parseDbDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    // Only a numeric variant counts as a day number; digits held as text go on to the text forms
    // and are rejected there.
    if (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int) {
        const QDateTime wall = vl::records::fromDayNumber(value.toDouble());
        // Rebuilt from date and time alone, so the result is in local time like those parsed from
        // text.
        return QDateTime(wall.date(), wall.time());
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    static const char* const kFormats[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
        "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm",
    };
    // Qt matches the whole text, so "2024-05-01 10:30" fails the two forms with seconds and fits
    // the third.
    for (const char* format : kFormats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    // A date alone becomes midnight. It too must match in full, so a date followed by a malformed
    // time throws instead of losing its time unnoticed.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    throw ConvertError(QStringLiteral("\"%1\" geçerli bir tarih değil").arg(text));
}

} // namespace vl::client
