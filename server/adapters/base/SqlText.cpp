/*
 * Writes texts, dates, numbers, keys and filter conditions as SQL for SQL Server or Firebird. Text
 * literals all go through sqlQuoted, which tsqlText and textLiteral build on, so the quoting rule
 * stands in one place. Names cannot be written as literals, so sqlIdentifier checks them against a
 * pattern and returns them unchanged. Keys are converted to integers and written back from the
 * number, so the original text does not reach the statement.
 */
#include "adapters/base/SqlText.h"

#include "store/AdapterError.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace vl::server {

QString sqlQuoted(const QString& text)
{
    QString v = text;
    v.remove(QChar(0));
    // Inside a literal a doubled quote stands for one, so O'Neil becomes 'O''Neil' and the text
    // cannot end the literal early.
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString tsqlText(const QString& text)
{
    return QLatin1Char('N') + sqlQuoted(text);
}

QString textLiteral(ErpDialect dialect, const QString& text)
{
    return dialect == ErpDialect::SqlServer ? tsqlText(text) : sqlQuoted(text);
}

QString multiLineText(ErpDialect dialect, const QString& text)
{
    // The pair CR LF must come first among the choices, or it would count as two breaks and leave
    // an empty line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // An empty text splits into one empty line, which was removed above, so it ends here.
    // "A\r\nB\r\n" keeps two lines and on SQL Server becomes N'A' + Char(13) + N'B'.
    if (lines.isEmpty())
        return sqlQuoted(QString());
    QStringList parts;
    for (const QString& l : lines)
        parts << textLiteral(dialect, l);
    const QString join =
        dialect == ErpDialect::SqlServer ? QStringLiteral(" + Char(13) + ") : QStringLiteral(" || ASCII_CHAR(13) || ");
    return parts.join(join);
}

QString sqlIdentifier(const QString& name)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    if (!ident.match(name).hasMatch())
        throw AdapterError(QStringLiteral("'%1' is not a valid table or column name").arg(name.left(64)));
    return name;
}

QString SqlDateStr(bool withTime, const QDateTime& date)
{
    const QString f = withTime ? QStringLiteral("dd.MM.yyyy HH:mm:ss") : QStringLiteral("dd.MM.yyyy");
    return QLatin1Char('\'') + date.toString(f) + QLatin1Char('\'');
}

QString dateTimeLiteral(ErpDialect dialect, const QDateTime& t, TimePrecision precision)
{
    // An invalid QDateTime formats as an empty text, which would otherwise give an empty literal
    // without any error.
    if (!t.isValid())
        throw AdapterError(QStringLiteral("a date is not valid and cannot go into SQL"));
    if (dialect == ErpDialect::SqlServer) {
        QString f;
        switch (precision) {
        case TimePrecision::Date: f = QStringLiteral("dd.MM.yyyy"); break;
        case TimePrecision::Minute: f = QStringLiteral("dd.MM.yyyy HH:mm"); break;
        case TimePrecision::Second: f = QStringLiteral("dd.MM.yyyy HH:mm:ss"); break;
        case TimePrecision::Millisecond: f = QStringLiteral("dd.MM.yyyy HH:mm:ss:zzz"); break;
        }
        return QLatin1Char('\'') + t.toString(f) + QLatin1Char('\'');
    }
    switch (precision) {
    case TimePrecision::Date:
        return QStringLiteral("DATE '") + t.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    case TimePrecision::Minute:
        // The seconds are written as a fixed :00, so 14:05:59 becomes 14:05:00: cut, not rounded
        // up.
        return QStringLiteral("TIMESTAMP '") + t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(":00'");
    case TimePrecision::Second:
        return QStringLiteral("TIMESTAMP '") + t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    case TimePrecision::Millisecond: break;
    }
    return QStringLiteral("TIMESTAMP '") + t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('\'');
}

QString sqlInteger(qint64 value)
{
    return QString::number(value);
}

QString fixedSql(double value, int decimals)
{
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    // For -0.004 with 2 decimals this gives "-0.00"; nothing is left once the sign, zeros and
    // point are taken away, so the sign is dropped. For -0.01 a 1 remains and the sign stays.
    QString s = QString::number(value, 'f', decimals);
    // -0.00 would be a surprise in a script; zero has no sign.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        s.remove(0, 1);
    return s;
}

QString generalSql(double value)
{
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    // Fifteen digits hide the binary rounding of a double: 0.1 + 0.2 is written as 0.3. Large
    // values take an exponent, such as 1e+15.
    return QString::number(value, 'g', 15);
}

qint32 sqlKey(const QString& value, const QString& what)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,10}$"));
    const QString t = value.trimmed();
    bool ok = false;
    // Both checks are needed: the pattern refuses forms such as "+5" that toInt would accept, and
    // toInt refuses ten-digit numbers beyond 32 bits, such as 9999999999. When the pattern fails,
    // ok stays false.
    const qint32 k = integer.match(t).hasMatch() ? t.toInt(&ok) : 0;
    if (!ok)
        throw AdapterError(QStringLiteral("'%1' is not a %2 key").arg(t.left(32), what));
    return k;
}

QString sqlKeyList(const QString& list, const QString& what)
{
    if (list.trimmed().isEmpty())
        return {};
    QStringList keys;
    // An empty part is no key, so "1,,2" throws instead of being shortened to two keys. Parts are
    // written back as numbers: "007,8" becomes "7, 8".
    for (const QString& part : list.split(QLatin1Char(',')))
        keys << QString::number(sqlKey(part, what));
    return keys.join(QStringLiteral(", "));
}

QString FilterOpToSql(int op, const QString& value)
{
    return FilterOpToSql(ErpDialect::Firebird, op, value);
}

QString FilterOpToSql(ErpDialect dialect, int op, const QString& value)
{
    const auto quoted = [dialect](const QString& v) { return textLiteral(dialect, v); };
    // Each condition starts with a blank so it can follow a column name directly: op 0 with AB
    // gives LIKE N'AB%' on SQL Server. Ops 6 and 7 ignore the value, and 8 and 9 compare with a
    // text literal, not a number.
    switch (op) {
    case 0: return QStringLiteral(" LIKE ") + quoted(value + QLatin1Char('%'));
    case 1: return QStringLiteral(" LIKE ") + quoted(QLatin1Char('%') + value);
    case 2: return QStringLiteral(" LIKE ") + quoted(QLatin1Char('%') + value + QLatin1Char('%'));
    case 3: return QStringLiteral(" NOT LIKE ") + quoted(QLatin1Char('%') + value + QLatin1Char('%'));
    case 4: return QStringLiteral(" = ") + quoted(value);
    case 5: return QStringLiteral(" <> ") + quoted(value);
    case 6: return QStringLiteral(" IS NULL");
    case 7: return QStringLiteral(" IS NOT NULL");
    case 8: return QStringLiteral(" > ") + quoted(value);
    case 9: return QStringLiteral(" < ") + quoted(value);
    default: return {};
    }
}

} // namespace vl::server
