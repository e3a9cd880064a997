/*
 * Reads T-SQL text once from left to right and separates its literals from the rest. At each
 * position scanTsql tells from one or two characters what begins there and takes the whole
 * literal, name or comment in one step, so a quote in a comment opens nothing and a -- in a
 * literal starts no comment. closeQuoted finds the end of literals and names. The first construct
 * left open ends the scan, and the skeleton and literals then cover only the text before it.
 */
#include "TsqlLiterals.h"

namespace vl::test {

namespace {

// Runs from the opening character at i to its closing one; a doubled
// closing character inside stands for one. Returns the index after the
// closing character, or -1 when the text ends first.
qsizetype closeQuoted(const QString& sql, qsizetype i, QChar close, QString* content)
{
    for (qsizetype j = i + 1; j < sql.size(); ++j) {
        if (sql.at(j) != close) {
            if (content)
                *content += sql.at(j);
            continue;
        }
        // A doubled closer is looked for before the end is accepted: in 'a'' the last two quotes
        // are read as one, so the literal stays open.
        if (j + 1 < sql.size() && sql.at(j + 1) == close) {
            if (content)
                *content += close;
            ++j;
            continue;
        }
        return j + 1;
    }
    return -1;
}

} // namespace

TsqlScan scanTsql(const QString& sql)
{
    TsqlScan scan;
    const auto open = [&scan, &sql](const char* what, qsizetype at) {
        scan.wellFormed = false;
        // The script's text is put in last, so a %1 or %2 inside it is not taken for a
        // placeholder.
        scan.error =
            QStringLiteral("%1 opened at %2 is not closed: %3").arg(QLatin1String(what)).arg(at).arg(sql.mid(at, 40));
    };
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'')) {
            QString content;
            const qsizetype end = closeQuoted(sql, i, QLatin1Char('\''), &content);
            if (end < 0) {
                open("a text literal", i);
                return scan;
            }
            scan.literals << content;
            scan.skeleton += QLatin1Char('?');
            i = end;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const qsizetype end = closeQuoted(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c, nullptr);
            if (end < 0) {
                open("a quoted name", i);
                return scan;
            }
            scan.skeleton += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? sql.size() : end;
            scan.skeleton += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) {
                open("a comment", i);
                return scan;
            }
            scan.skeleton += sql.mid(i, end + 2 - i);
            i = end + 2;
        } else {
            scan.skeleton += c;
            ++i;
        }
    }
    return scan;
}

} // namespace vl::test
