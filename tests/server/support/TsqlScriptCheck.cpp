/*
 * Finds INSERTs and variable uses that do not add up by reading a script's text, without a full
 * parser. tsqlScriptProblems has scanTsql set the literals aside, lets codeOf reduce the skeleton
 * to bare code, and passes that same code to checkInserts and checkVariables, which append to one
 * list of problems. Both walk the code by index and heed commas only at the right depth of
 * parentheses. Line breaks matter to both, because they can end a SELECT list or a DECLARE, so
 * codeOf has to keep them.
 */
#include "TsqlScriptCheck.h"

#include "TsqlLiterals.h"

#include <QRegularExpression>
#include <QSet>

namespace vl::test {

namespace {

// The script without literals ('?'), comments (blanks) and quoted names.
QString codeOf(const QString& skeleton)
{
    QString code;
    qsizetype i = 0;
    while (i < skeleton.size()) {
        const QChar c = skeleton.at(i);
        const QChar next = i + 1 < skeleton.size() ? skeleton.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // Stops before the line break, which the next turn copies: later steps need it to see
            // where a line ends.
            while (i < skeleton.size() && skeleton.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = skeleton.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? skeleton.size() : end + 2;
            code += QLatin1Char(' ');
        } else if (c == QLatin1Char('[')) {
            while (i < skeleton.size() && skeleton.at(i) != QLatin1Char(']'))
                ++i;
            ++i;
            // A plain word stands in for the bracketed name: the comma in [Ad, Soyad] is not
            // counted, and INSERT INTO [T] still fits the pattern of checkInserts, though its
            // problems then show the table as "name".
            code += QStringLiteral("name");
        } else {
            code += c;
            ++i;
        }
    }
    return code;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The word starting at i (letters, digits, '_'), upper case.
QString wordAt(const QString& code, qsizetype i)
{
    qsizetype j = i;
    while (j < code.size() && isWordChar(code.at(j)))
        ++j;
    // Empty when no word starts at i, also at the end of the code, so callers can compare the
    // result without checking the index first.
    return code.mid(i, j - i).toUpper();
}

qsizetype skipBlanks(const QString& code, qsizetype i)
{
    while (i < code.size() && code.at(i).isSpace())
        ++i;
    return i;
}

// The items of the parenthesised list opening at `open`, counted by their
// top-level commas; `end` receives the index after the closing parenthesis
// (-1 when it is missing).
int countList(const QString& code, qsizetype open, qsizetype& end)
{
    int depth = 0;
    int commas = 0;
    // Tells () with no items from (1) with one, as neither has a comma.
    bool content = false;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // In (1, (SELECT MAX(Z) FROM U)) the sub-select and MAX take the depth to 3 and back,
            // so only the last parenthesis reaches 0, and the one comma at depth 1 gives 2 items.
            if (--depth == 0) {
                end = i + 1;
                return content ? commas + 1 : 0;
            }
        } else if (depth == 1 && c == QLatin1Char(',')) {
            ++commas;
        }
        if (depth >= 1 && i > open && !c.isSpace() && c != QLatin1Char(')'))
            content = true;
    }
    end = -1;
    return 0;
}

const QSet<QString>& listEnds()
{
    static const QSet<QString> words{QStringLiteral("FROM"),  QStringLiteral("WHERE"),  QStringLiteral("UNION"),
                                     QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("ORDER")};
    return words;
}

// Words that end a SELECT list when they start a line. A list without FROM, such as SELECT 3, 4,
// would otherwise run on and count the commas of the next statement.
const QSet<QString>& statementStarts()
{
    static const QSet<QString> words{
        QStringLiteral("SET"),       QStringLiteral("INSERT"),   QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("DECLARE"),   QStringLiteral("IF"),       QStringLiteral("ELSE"),   QStringLiteral("SELECT"),
        QStringLiteral("EXEC"),      QStringLiteral("EXECUTE"),  QStringLiteral("BEGIN"),  QStringLiteral("END"),
        QStringLiteral("COMMIT"),    QStringLiteral("ROLLBACK"), QStringLiteral("WHILE"),  QStringLiteral("PRINT"),
        QStringLiteral("RAISERROR"), QStringLiteral("RETURN"),   QStringLiteral("UNION")};
    return words;
}

// The items of a SELECT list starting at i, up to a top-level FROM, WHERE,
// UNION ..., an empty line or a line that starts another statement; `end`
// receives where the list stops.
int countSelectList(const QString& code, qsizetype i, qsizetype& end)
{
    int depth = 0;
    int items = 1;
    while (i < code.size()) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth < 0)
                break;
        } else if (depth == 0 && c == QLatin1Char(',')) {
            ++items;
        } else if (depth == 0 && c == QLatin1Char('\n')) {
            // Looks ahead one line. Trimming also drops the carriage return of a CR LF, so a line
            // with nothing else counts as empty, and so does the end of the code.
            const qsizetype lineEnd = code.indexOf(QLatin1Char('\n'), i + 1);
            const QString nextLine = code.mid(i + 1, lineEnd < 0 ? -1 : lineEnd - i - 1).trimmed();
            if (nextLine.isEmpty() || statementStarts().contains(wordAt(nextLine, 0)))
                break;
        } else if (depth == 0 && isWordChar(c) && (i == 0 || !isWordChar(code.at(i - 1)))) {
            const QString word = wordAt(code, i);
            if (listEnds().contains(word))
                break;
            i += word.size();
            continue;
        }
        ++i;
    }
    end = i;
    return items;
}

void checkInserts(const QString& code, QStringList& problems)
{
    // Only an INSERT with a parenthesis right after the table name fits, so INSERT INTO #Work
    // SELECT * is passed over. The match ends on that parenthesis, which is where countList has to
    // start.
    static const QRegularExpression insert(QStringLiteral(R"(\bINSERT\s+INTO\s+([#@\w.]+)\s*\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = insert.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString table = m.captured(1);
        qsizetype at = 0;
        const int columns = countList(code, m.capturedEnd() - 1, at);
        if (at < 0) {
            problems << QStringLiteral("INSERT INTO %1: the column list is not closed").arg(table);
            continue;
        }
        at = skipBlanks(code, at);
        if (wordAt(code, at) == QLatin1String("OUTPUT")) {
            // The OUTPUT clause runs to the VALUES or SELECT that follows it.
            static const QRegularExpression rows(QStringLiteral(R"(\b(VALUES|SELECT)\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch r = rows.match(code, at);
            // With neither word found, the index moves to the end of the code, no row is counted
            // and the INSERT is reported below.
            at = r.hasMatch() ? r.capturedStart() : code.size();
        }
        const auto mismatch = [&](int row, int values) {
            if (values != columns)
                problems << QStringLiteral("INSERT INTO %1: %2 columns but %3 values in row %4")
                                .arg(table)
                                .arg(columns)
                                .arg(values)
                                .arg(row);
        };
        int row = 0;
        if (wordAt(code, at) == QLatin1String("VALUES")) {
            at = skipBlanks(code, at + 6);
            while (at < code.size() && code.at(at) == QLatin1Char('(')) {
                qsizetype end = 0;
                // An unclosed group counts as 0 values and ends the rows, since there is no index
                // to go on from.
                mismatch(++row, countList(code, at, end));
                if (end < 0)
                    break;
                at = skipBlanks(code, end);
                if (at >= code.size() || code.at(at) != QLatin1Char(','))
                    break;
                at = skipBlanks(code, at + 1);
            }
        } else {
            while (wordAt(code, at) == QLatin1String("SELECT")) {
                qsizetype end = 0;
                mismatch(++row, countSelectList(code, at + 6, end));
                at = skipBlanks(code, end);
                if (wordAt(code, at) != QLatin1String("UNION"))
                    break;
                at = skipBlanks(code, at + 5);
                if (wordAt(code, at) == QLatin1String("ALL"))
                    at = skipBlanks(code, at + 3);
            }
        }
        if (row == 0)
            problems << QStringLiteral("INSERT INTO %1: no VALUES or SELECT after the column list").arg(table);
    }
}

// Walks the code once, so a use counts as declared only when its DECLARE stands earlier in the
// text. inDeclare says that a DECLARE is still running, expectName that the next @name in it is a
// new variable rather than a use: in Declare @A Int = @B, @A is declared and @B is used.
void checkVariables(const QString& code, QStringList& problems)
{
    QSet<QString> declared;
    QSet<QString> undeclared;
    bool inDeclare = false;
    bool expectName = false;
    // A DECLARE alone on its line names its variables on the next lines.
    bool beforeFirstName = false;
    int depth = 0;
    // Words and variables are noted as x; what counts is whether a line ended in a comma, which
    // lets a DECLARE go on to the next line.
    QChar lastNonBlank;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0 && inDeclare) {
            // Commas in types such as Decimal(18, 4) or between the columns of a TABLE variable
            // have a depth above 0 and announce no name.
            expectName = true;
        } else if (c == QLatin1Char('\n') && depth == 0 && inDeclare && lastNonBlank != QLatin1Char(',')
                   && !beforeFirstName) {
            inDeclare = false;
        } else if (c == QLatin1Char('@')) {
            if (i + 1 < code.size() && code.at(i + 1) == QLatin1Char('@')) {
                // @@IDENTITY and its like are built in and need no DECLARE. The index lands on the
                // last character, and the loop moves past it.
                i += 1 + wordAt(code, i + 2).size();
                lastNonBlank = QLatin1Char('x');
                continue;
            }
            // wordAt gives upper case, so only its length is used and the message keeps the
            // spelling of the script.
            const QString name = code.mid(i + 1, wordAt(code, i + 1).size());
            // Names of variables do not depend on case on the usual collations.
            const QString key = name.toUpper();
            if (inDeclare && expectName) {
                if (declared.contains(key))
                    problems << QStringLiteral("@%1 is declared twice").arg(name);
                declared.insert(key);
                expectName = false;
                beforeFirstName = false;
            } else if (!declared.contains(key) && !undeclared.contains(key)) {
                problems << QStringLiteral("@%1 is used before it is declared").arg(name);
                undeclared.insert(key); // one problem per variable
            }
            i += name.size();
            lastNonBlank = QLatin1Char('x');
            continue;
        } else if (isWordChar(c) && (i == 0 || !isWordChar(code.at(i - 1)))) {
            const QString word = wordAt(code, i);
            if (word == QLatin1String("DECLARE") && depth == 0) {
                inDeclare = true;
                expectName = true;
                beforeFirstName = true;
            } else {
                beforeFirstName = false; // a cursor or anything else, not variables
            }
            i += word.size() - 1;
            lastNonBlank = QLatin1Char('x');
            continue;
        }
        if (!c.isSpace())
            lastNonBlank = c;
    }
}

} // namespace

QStringList tsqlScriptProblems(const QString& script)
{
    const TsqlScan scan = scanTsql(script);
    // The skeleton of an unclosed script breaks off at the opening, so the other checks could
    // report false problems; the scan's error is returned alone.
    if (!scan.wellFormed)
        return {scan.error};
    const QString code = codeOf(scan.skeleton);
    QStringList problems;
    checkInserts(code, problems);
    checkVariables(code, problems);
    return problems;
}

} // namespace vl::test
