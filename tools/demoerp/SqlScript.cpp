/*
 * Walks the script once from left to right, collecting text until the current terminator appears
 * outside quotes and comments. Each finished piece is either a SET TERM line, which changes the
 * terminator for what follows, or a statement for the result.
 */
#include "demoerp/SqlScript.h"

#include <QRegularExpression>

#include <stdexcept>

namespace vl::tools {

namespace {

// "SET TERM ^" as left over once the old terminator has been cut off.
QString newTerminator(const QString& statement)
{
    // Anchored at both ends, so only a piece that is nothing but SET TERM and one word matches.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = setTerm.match(statement);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QStringList SqlScript::split(const QString& script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote inside is written twice, so scanning to the next quote
            // and going on from there handles it as two adjacent fragments.
            const qsizetype end = script.indexOf(c, i + 1);
            if (end < 0)
                throw std::runtime_error("SQL script: unterminated quoted text");
            current += script.mid(i, end - i + 1);
            i = end + 1;
        } else if (script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            // Stops on the line break, not after it, so the break is still copied and keeps the
            // words on either side apart.
            i = end < 0 ? n : end;
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                throw std::runtime_error("SQL script: unterminated comment");
            current += QLatin1Char(' ');
            i = end + 2;
        } else if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            const QString statement = current.trimmed();
            current.clear();
            // "SET TERM ^ ;" is cut at ";" and makes "^" the terminator; "SET TERM ; ^" is later
            // cut at "^" and restores ";".
            const QString next = newTerminator(statement);
            if (!next.isEmpty())
                terminator = next;
            else if (!statement.isEmpty())
                statements << statement;
        } else {
            current += c;
            ++i;
        }
    }
    if (!current.trimmed().isEmpty())
        throw std::runtime_error("SQL script: the last statement has no terminator");
    return statements;
}

} // namespace vl::tools
