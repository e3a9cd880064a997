#pragma once

// The value forms of VEGA's T-SQL, each independent of the process's locale.
// Pure and thread-safe; a value that cannot be written safely (a number that
// is not finite, a date that is not valid) throws AdapterError before any SQL
// is built.

#include "records/RecordTypes.h"

#include <QDateTime>
#include <QString>

namespace vl::server {

class VegaSql {
public:
    // A text, or the text of a record's field, as an N'...' literal.
    static QString text(const QString& value);
    static QString text(const records::TString255& field);
    static QString text(const records::TString64& field);
    // The shortest decimal form that reads back as the same double, '.'
    // decimals, never an exponent (12.5, 3, 0.1).
    static QString shortest(double value);
    // 'dd.mm.yyyy hh:nn', read under SET DATEFORMAT DMY.
    static QString minute(const QDateTime& t);
    // 'dd.mm.yyyy', read under SET DATEFORMAT DMY.
    static QString date(const QDate& d);

    // The forms of the document scripts. A record's day number as
    // 'dd.mm.yyyy' and 'dd.mm.yyyy hh:nn:ss', read under SET DATEFORMAT DMY.
    static QString date(double dayNumber);
    static QString dateTime(double dayNumber);
    // Exactly four decimals ("0.0000").
    static QString amount(double value);
    // Two decimals without a zero before the point below 1: 0.5 gives
    // ".50", 12 gives "12.00" ("#.#0", ".00").
    static QString cents(double value);
    // Exactly three decimals: 1.23456 gives "1.235" ("#0.##0").
    static QString quantity(double value);
    // Rounded to a whole number, half away from zero: 12.6 gives "13"
    // ("#,#0" without grouping).
    static QString whole(double value);
    // A day number with exactly eight decimals ("#0.#######0").
    static QString dayNumber(double value);
};

} // namespace vl::server
