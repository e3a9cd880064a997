#pragma once

// Record values as SQL text, independent of the process's locale. These are
// the server's forms; the client has its own number form.

#include <QString>

namespace vl::records {

// 'yyyy-MM-dd HH:mm:ss' with the quotes. Throws WireError for a value that is no date
// (not finite, or outside the years 1 to 9999).
QString DateTimeSqlStr(double dayNumber);
// Four decimals, '.' separator, no grouping, '-' for negatives (12.5 -> 12.5000).
// Throws WireError for NaN or an infinity: they must never reach a script.
QString FloatSqlStr(double value);
QString IntSqlStr(qint32 value);
// The text through UTF-8 and back; well-formed text comes back unchanged.
QString Utf8AsText(const QString& s);

} // namespace vl::records
