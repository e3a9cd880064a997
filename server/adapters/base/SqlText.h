#pragma once

// Values as SQL text, the only road by which a text or number from a device
// or a window reaches a statement. Independent of the process's locale.
// Every function is pure and thread-safe; a value that cannot be written
// safely (a non-finite number, a name that is not an identifier) throws
// AdapterError instead of reaching SQL.

#include "adapters/base/AdapterKinds.h"

#include <QDateTime>
#include <QString>

namespace vl::server {

// 'text' with every single quote doubled; NUL characters are dropped (they
// would end the statement in some drivers).
QString sqlQuoted(const QString& text);
// N'text': a T-SQL Unicode literal, so Turkish letters survive any collation.
QString tsqlText(const QString& text);
// The text literal of the dialect: N'...' on SQL Server, '...' on Firebird.
QString textLiteral(ErpDialect dialect, const QString& text);
// A note of several lines as one text expression whose stored value has a
// carriage return between the lines ('' for a note without lines).
QString multiLineText(ErpDialect dialect, const QString& text);

// A table, column or prefix name taken from the settings: letters, digits
// and '_' only, not starting with a digit, at most 128 characters.
QString sqlIdentifier(const QString& name);

// 'dd.mm.yyyy hh:nn:ss' (withTime) or 'dd.mm.yyyy', quoted; read by SQL
// Server under SET DATEFORMAT DMY.
QString SqlDateStr(bool withTime, const QDateTime& date);

enum class TimePrecision { Date, Minute, Second, Millisecond };
// A date-time literal of the dialect, cut to the precision: SQL Server
// 'dd.mm.yyyy hh:nn:ss:zzz' (under SET DATEFORMAT DMY), Firebird
// TIMESTAMP 'yyyy-mm-dd hh:nn:ss.zzz' or DATE 'yyyy-mm-dd'.
QString dateTimeLiteral(ErpDialect dialect, const QDateTime& t, TimePrecision precision);

// An integer (a key, a count, a code) as SQL text.
QString sqlInteger(qint64 value);
// The number with exactly `decimals` decimals, '.' separator, no grouping.
QString fixedSql(double value, int decimals);
// Up to 15 significant digits, '.' decimals, no grouping.
QString generalSql(double value);

// A key given as text (an unchecked QVariant or QString), converted
// strictly to an integer; `what` names the key in the error ("customer",
// "stock card").
qint32 sqlKey(const QString& value, const QString& what);
// A comma-separated list of such keys, each converted strictly and joined
// by ", "; empty for an empty list.
QString sqlKeyList(const QString& list, const QString& what);

// The condition text of a filter setting: OP 0..9 as the settings know them
// (LIKE 'V%', LIKE '%V', LIKE '%V%', NOT LIKE '%V%', =, <>, IS NULL,
// IS NOT NULL, >, <); empty for any other OP.
QString FilterOpToSql(int op, const QString& value);
// The same with the value as the dialect's text literal (N'...' on SQL
// Server, so a filter value in Turkish matches whatever the collation).
QString FilterOpToSql(ErpDialect dialect, int op, const QString& value);

} // namespace vl::server
