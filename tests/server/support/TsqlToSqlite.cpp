/*
 * Turns T-SQL into SQLite by replacing patterns in the text. tsqlToSqlite first takes a leading
 * TOP out and keeps it as a LIMIT for the end, then cuts the rest at its literals: the code
 * between them goes through rewriteCode, the literals are copied as they are. So a literal's text
 * is not rewritten, and a pattern has to fit within one piece of code.
 */
#include "TsqlToSqlite.h"

#include <QRegularExpression>

namespace vl::test {

namespace {

// The rewrites of the text between literals.
QString rewriteCode(QString code, bool literalFollows)
{
    static const QRegularExpression qualified(QStringLiteral(R"(\b(?:\w+\.)?dbo\.)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isnull(QStringLiteral(R"(\bISNULL\()"), QRegularExpression::CaseInsensitiveOption);
    // The converted expression may hold no parentheses; otherwise the CONVERT stays as it is.
    static const QRegularExpression convert(QStringLiteral(R"(\bCONVERT\(N?VARCHAR\((\d+)\),\s*([^()]*)\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // N counts only as a word of its own right before the quote, so a name that merely ends in N
    // keeps it.
    static const QRegularExpression unicodeMark(QStringLiteral(R"((^|\W)N$)"));
    code.replace(qualified, QString());
    code.replace(isnull, QStringLiteral("IFNULL("));
    code.replace(convert, QStringLiteral("substr(\\2, 1, \\1)"));
    if (literalFollows)
        code.replace(unicodeMark, QStringLiteral("\\1"));
    return code;
}

} // namespace

QString tsqlToSqlite(const QString& tsql)
{
    static const QRegularExpression top(QStringLiteral(R"(^(\s*SELECT\s+)TOP\s+(\d+)\s+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString sql = tsql;
    QString limit;
    const QRegularExpressionMatch m = top.match(sql);
    if (m.hasMatch()) {
        limit = QStringLiteral(" LIMIT ") + m.captured(2);
        sql.replace(0, m.capturedLength(), m.captured(1));
    }
    QString out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype quote = sql.indexOf(QLatin1Char('\''), i);
        if (quote < 0) {
            out += rewriteCode(sql.mid(i), false);
            break;
        }
        out += rewriteCode(sql.mid(i, quote - i), true);
        // The literal runs to its closing quote; '' inside stands for one.
        qsizetype j = quote + 1;
        // Doubled quotes are stepped over two at a time, so j stops on the quote that closes: in
        // 'O''Neil' that is the one after the l.
        while (j < sql.size()
               && !(sql.at(j) == QLatin1Char('\'') && (j + 1 >= sql.size() || sql.at(j + 1) != QLatin1Char('\''))))
            j += sql.at(j) == QLatin1Char('\'') ? 2 : 1;
        out += sql.mid(quote, j + 1 - quote);
        i = j + 1;
    }
    return out + limit;
}

} // namespace vl::test
