#pragma once

// Values written as literals into the client's SQL texts, independent of the
// process's locale. Prefer bound parameters; these are for the statements
// whose text carries the value.

#include <QDate>
#include <QString>

namespace vl::client {

// The client's own number text (the server's differs): general format with
// at most 15 significant digits, fixed-point for magnitudes from 0.00001 to
// below 10^15, otherwise scientific with the letter E ("1E-6", "1.5E20");
// '.' decimals, no grouping; 12 gives "12". Throws ConvertError for NaN or an
// infinity.
QString FloatSqlStr(double value);

// A text literal: single quotes around, inner single quotes doubled.
QString QuotedStr(const QString& text);

// 'yyyy-mm-dd' with the quotes, the client's date literal.
QString DateSqlStr(const QDate& date);

} // namespace vl::client
