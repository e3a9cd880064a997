#pragma once

// Values as the 4M1A statements write them, independent of the process's
// locale: texts quoted with doubled single quotes, dates 'yyyy-mm-dd',
// amounts with exactly four decimals, keys as integers. Pure and
// thread-safe; a value that cannot be written (an invalid date, a NaN or an
// infinity) throws AdapterError instead of reaching a statement.

#include <QDateTime>
#include <QString>

namespace vl::server {

class FourM1aValues {
public:
    static QString text(const QString& value);
    // 'yyyy-mm-dd' of the date part.
    static QString date(const QDateTime& value);
    // 'yyyy-mm-dd hh:nn' of the moment.
    static QString minute(const QDateTime& value);
    // "0.0000": exactly four decimals.
    static QString amount(double value);
    // The shortest text that reads back as the same double (12.5, 3).
    static QString number(double value);
    static QString key(qint64 value) { return QString::number(value); }

    // The time text of a document moment, unquoted: hour and minute with two
    // digits each, then the milliseconds with at least two (09:05:07 for
    // 7 ms, 09:05:237 for 237 ms). Seconds are not part of it: 4M1A's own
    // SAAT / SAATI columns hold it, and the day-end look-up compares it.
    static QString timeText(const QDateTime& value);
};

// SQL's NULL, as the statements write a value they leave out.
inline const QString kFourM1aNull = QStringLiteral("NULL");

} // namespace vl::server
