#pragma once

// T-SQL forms that every SQL Server adapter shares beyond the quoting of
// SqlText: record dates under SET DATEFORMAT DMY, day ranges, LIKE prefixes,
// names of databases and work tables, and the largest number after a
// prefix. Pure, locale-independent and thread-safe; a value that cannot be
// written safely throws AdapterError before any SQL is built.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vl::server {

class TsqlValues {
public:
    // 'dd.mm.yyyy' and 'dd.mm.yyyy hh:nn:ss' of a record's day number, read
    // by the scripts under SET DATEFORMAT DMY.
    static QString date(double dayNumber);
    static QString dateTime(double dayNumber);
    // A moment as 'yyyymmdd hh:nn:ss', which reads the same under every
    // language and DATEFORMAT setting of the session.
    static QString moment(const QDateTime& t);
    // The rows whose date-time column falls on the day, in a form that
    // reads the same under every DATEFORMAT ('yyyymmdd').
    static QString onDay(const QString& column, const QDate& day);

    // A prefix for LIKE with its wildcards ([, %, _) made plain.
    static QString likePrefix(const QString& prefix);
    // A database name as [name] with every ] doubled.
    static QString bracketed(const QString& name);
    // The name of a session's temporary work table ("#" and an identifier);
    // nothing else is accepted, so a caller can never name a table of the
    // back office itself.
    static QString workTable(const QString& name);

    // The largest number after `prefixLength` characters of `column` among
    // the rows whose rest is all digits (at most `digits`: up to nine fit an
    // INT, up to eighteen a BIGINT), as an aggregate expression: NULL when
    // no row counts. A number that is not numeric is skipped instead of
    // failing the whole statement. Throws AdapterError for more than 18 digits.
    static QString maxNumberAfter(const QString& column, const QString& prefixLength, int digits = 9);
};

} // namespace vl::server
