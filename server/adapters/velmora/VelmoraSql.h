#pragma once

// The value forms of the Velmora back office's T-SQL and the checks that
// keep outside input from changing what a statement does. Pure, locale-
// independent and thread-safe; a value that cannot be written safely throws
// AdapterError before any SQL is built.

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vl::server {

class VelmoraSql {
public:
    // Columns of a row, each with its value as an expression of the forms below.
    using Row = std::vector<std::pair<const char*, QString>>;

    // 'dd.mm.yyyy' and 'dd.mm.yyyy hh:nn:ss' of a record's day number, read
    // by the scripts under SET DATEFORMAT DMY.
    static QString date(double dayNumber);
    static QString dateTime(double dayNumber);
    // The rows whose date-time column falls on the day, in a form that
    // reads the same under every DATEFORMAT ('yyyymmdd').
    static QString onDay(const QString& column, const QDate& day);
    // Amounts with four decimals ("0.0000").
    static QString amount(double value);
    // Up to 15 significant digits, '.' decimals, no grouping.
    static QString general(double value);
    // A device's or a window's text as an N'...' literal.
    static QString text(const QString& value);

    // A comma-separated list of keys, each converted strictly to an integer
    // and joined by ", "; empty for an empty list. `what` names the keys in
    // the error ("customer", "stock card").
    static QString keyList(const QString& list, const QString& what);
    // A key given as text (an unchecked QVariant or QString), strictly.
    static qint32 key(const QString& value, const QString& what);

    // A price group as the column suffix of SATISFIYATI<n> / ALISFIYATI<n>:
    // below 1 gives 1, above 4 gives 4.
    static int priceGroup(int group);
    // The same for a group a caller names: outside 1..4 is refused.
    static int requirePriceGroup(int group);
    // KOD1..KOD5 of a number 1..5; any other is refused.
    static QString kodColumn(int n);
    // The stock-list column of an index (ETKENMADDE 0, GRUPADI 1, KOD1 2 ..
    // KOD5 6); any other is refused.
    static QString stockListColumn(int index);

    // A prefix for LIKE with its wildcards ([, %, _) made plain.
    static QString likePrefix(const QString& prefix);
    // A database name as [name] with every ] doubled.
    static QString bracketed(const QString& name);
    // The name of a session's temporary work table ("#" and an identifier);
    // nothing else is accepted, so a caller can never name a table of the
    // back office itself.
    static QString workTable(const QString& name);

    // The largest number after `prefixLength` characters of `column` among
    // the rows whose rest is all digits (at most nine, so it fits an INT),
    // as an aggregate expression: NULL when no row counts. A number that is
    // not numeric is skipped instead of failing the whole statement.
    static QString maxNumberAfter(const QString& column, const QString& prefixLength);

    // Items one a line, indented by two blanks and ended with ",", the last
    // one ended with `close` instead: the column and value lists of an INSERT.
    static QStringList listLines(const QStringList& items, const QString& close);
    // "INSERT INTO table(", the row's columns, "VALUES(", its values and
    // ")", the lists one item a line.
    static QStringList insertValues(const QString& table, const Row& row);
};

} // namespace vl::server
