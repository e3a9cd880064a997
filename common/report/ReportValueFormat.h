#pragma once

// Values as report texts, independent of the process's locale: '.' decimal
// point and ',' thousands separator.
//   numbers: a picture such as "0", "0.00", "#,##0.00" or "0.##" (0 a digit
//            always shown, # one shown only when not zero, ',' grouping);
//            without one, the shortest form of the number. Rounding is half
//            away from zero on the shortest decimal form (1.005 -> 1.01).
//   dates:   a Qt date-time format ("dd.MM.yyyy HH:mm"); without one,
//            dd.MM.yyyy, with HH:mm when the time is not midnight.
//   texts:   as they are; a text that is a number in the C form ("6.027",
//            as some datasets carry amounts) takes a number picture.
// An invalid (null) value is the empty text.

#include <QString>
#include <QVariant>

namespace vl {

QString formatReportValue(const QVariant& value, const QString& format);

// The number by a picture as above.
QString formatReportNumber(double value, const QString& picture);

} // namespace vl
