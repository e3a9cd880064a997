#pragma once

// The value forms of VEGA's T-SQL, each independent of the process's locale.
// Pure and thread-safe; a value that cannot be written safely (a number that
// is not finite, a date that is not valid) throws AdapterError before any SQL
// is built.

#include <QDateTime>
#include <QString>

namespace vl::server {

class VegaSql {
public:
    // A text as an N'...' literal.
    static QString text(const QString& value);
    // The shortest decimal form that reads back as the same double, '.'
    // decimals, never an exponent (12.5, 3, 0.1).
    static QString shortest(double value);
    // 'dd.mm.yyyy hh:nn', read under SET DATEFORMAT DMY.
    static QString minute(const QDateTime& t);
    // 'dd.mm.yyyy', read under SET DATEFORMAT DMY.
    static QString date(const QDate& d);
};

} // namespace vl::server
