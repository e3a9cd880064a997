/*
 * Prepares import scripts for two databases: one function puts a T-SQL script into a transaction
 * with error handling, the other scans a Firebird script once, character by character, and
 * collects its statements.
 */
#include "adapters/base/SqlScript.h"

namespace vl::server {

QString wrapTsqlTransaction(const QString& script)
{
    // The ERROR_ functions keep their values throughout the CATCH block, so they can still be read
    // after the rollback. They go into variables first because RAISERROR takes no function calls
    // as arguments.
    const QStringList lines{
        QStringLiteral("SET NOCOUNT ON"),
        QStringLiteral("DECLARE @EC INT = 0 BEGIN TRANSACTION"),
        QStringLiteral("BEGIN TRY"),
        script,
        QStringLiteral("COMMIT TRAN"),
        QStringLiteral("END TRY"),
        QStringLiteral("BEGIN CATCH"),
        QStringLiteral("ROLLBACK TRAN"),
        QStringLiteral("DECLARE @Message varchar(MAX) = ERROR_MESSAGE(), @Severity int = ERROR_SEVERITY(), "
                       "@State smallint = ERROR_STATE()"),
        QStringLiteral("RAISERROR(@Message, @Severity, @State)"),
        QStringLiteral("END CATCH"),
    };
    return lines.join(kScriptLineBreak);
}

QStringList splitFirebirdScript(const QString& script)
{
    QStringList out;
    QString current;
    bool hasContent = false; // something other than blanks and comments
    const qsizetype n = script.size();
    // Also called for pieces without content, so their blanks and comments are dropped and do not
    // run into the next statement. A comment in front of a statement stays part of it.
    auto finish = [&] {
        if (hasContent)
            out << current.trimmed();
        current.clear();
        hasContent = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name runs to its closing quote; a doubled
            // quote inside it stands for one.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With no closing quote j has reached n, and qMin keeps the copy within the script:
            // for 'ab without its end, n is 3 and all 3 characters are taken.
            current += script.mid(i, qMin(j, n - 1) - i + 1);
            hasContent = true;
            i = j;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = i;
            while (j < n && script.at(j) != QLatin1Char('\n'))
                ++j;
            current += script.mid(i, j - i);
            // The loop's own increment then lands on the line feed, which is copied as a blank and
            // so still ends the comment in the statement's text.
            i = j - 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += script.mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char(';')) {
            finish();
        } else {
            current += c;
            if (!c.isSpace())
                hasContent = true;
        }
    }
    // The last statement need not end with ';'.
    finish();
    return out;
}

} // namespace vl::server
