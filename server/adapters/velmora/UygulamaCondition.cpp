/*
 * Parses a caller's filter on the campaign movements and writes it anew as T-SQL, so that only
 * recognised pieces reach the statement. A blank filter gives an empty string; otherwise a Reader
 * walks the text once from left to right, sharing one position among its small parsing steps. The
 * grammar is a chain of comparisons joined by AND, each a known column with an operator and a
 * value, or with IN and a list of numbers. Everything else, OR and nested parentheses included,
 * ends in an AdapterError.
 */
#include "velmora/UygulamaCondition.h"

#include "adapters/base/SqlText.h"
#include "store/AdapterError.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace vl::server {

namespace {

// Must be in upper case, since column() raises the word it read before comparing. A column missing
// here cannot be filtered on.
constexpr std::array kColumns{"ID",    "CARIID", "TIP",  "SONKULLANMA", "TUTAR", "UYGULAMABELGENO",
                              "TARIH", "BARKOD", "ADET", "ISLEM"};

class Reader {
public:
    explicit Reader(const QString& text)
        : m_text(text)
    {
    }

    // The end check matters: in "TIP = 1 OR TIP = 2" the loop stops before OR, and without the
    // check the rest would be dropped silently.
    QString condition()
    {
        QStringList parts;
        do
            parts << comparison();
        while (keyword("AND"));
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected text"));
        return parts.join(QStringLiteral(" AND "));
    }

private:
    // Being noreturn, it lets column() and op() end without a return value. The message quotes up
    // to 24 characters from the current position.
    [[noreturn]] void fail(const QString& why) const
    {
        throw AdapterError(
            QStringLiteral("the campaign condition is not understood (%1 at '%2')").arg(why, m_text.mid(m_pos, 24)));
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    QString word()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // Reads a whole word, so "INX" is not taken for IN, and goes back to the start on a mismatch
    // so that the next step sees the same text.
    bool keyword(const char* k)
    {
        const qsizetype at = m_pos;
        const QString w = word();
        if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0 && !w.isEmpty())
            return true;
        m_pos = at;
        return false;
    }

    bool symbol(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    QString column()
    {
        const QString w = word().toUpper();
        for (const char* c : kColumns)
            if (w == QLatin1String(c))
                return w;
        fail(QStringLiteral("not a column of the campaign movements"));
    }

    QString op()
    {
        skipBlanks();
        // Longer operators come first: with "<" ahead of "<=", the "=" would be left over and
        // value() would fail on it.
        static const std::array kOps{"<>", "!=", "<=", ">=", "=", "<", ">"};
        for (const char* o : kOps) {
            const QLatin1String s(o);
            if (m_text.mid(m_pos, s.size()) == s) {
                m_pos += s.size();
                return s == QLatin1String("!=") ? QStringLiteral("<>") : QString(s);
            }
        }
        fail(QStringLiteral("no comparison"));
    }

    QString number()
    {
        // Takes at most 18 digits before the point. A 19th stays unread and is refused by the step
        // that follows.
        static const QRegularExpression n(QStringLiteral("^-?[0-9]{1,18}(\\.[0-9]{1,8})?"));
        skipBlanks();
        const QRegularExpressionMatch m = n.match(QStringView(m_text).mid(m_pos));
        if (!m.hasMatch())
            fail(QStringLiteral("no number"));
        m_pos += m.capturedLength();
        return m.captured();
    }

    QString value()
    {
        skipBlanks();
        // The N prefix is skipped only right before a quote; tsqlText writes the literal afresh.
        if (m_pos < m_text.size() && (m_text.at(m_pos) == QLatin1Char('N') || m_text.at(m_pos) == QLatin1Char('n'))
            && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('\''))
            ++m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
            ++m_pos;
            QString t;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("a text without its closing quote"));
                const QChar c = m_text.at(m_pos++);
                if (c == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'A''B' is read as A'B
                    // and quoted again by tsqlText.
                    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                        t += c;
                        ++m_pos;
                        continue;
                    }
                    return tsqlText(t);
                }
                t += c;
            }
        }
        return number();
    }

    QString comparison()
    {
        const QString c = column();
        if (keyword("IN")) {
            if (!symbol(QLatin1Char('(')))
                fail(QStringLiteral("no list after IN"));
            // The list needs at least one number and takes no texts: "tip in (1,2)" becomes "TIP
            // IN (1, 2)", while "()" fails.
            QStringList items;
            do
                items << number();
            while (symbol(QLatin1Char(',')));
            if (!symbol(QLatin1Char(')')))
                fail(QStringLiteral("an IN list without its closing parenthesis"));
            return c + QStringLiteral(" IN (") + items.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        const QString o = op();
        return c + QLatin1Char(' ') + o + QLatin1Char(' ') + value();
    }

    // Only a reference, so the text must outlive the Reader.
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

QString UygulamaCondition::toSql(const QString& condition)
{
    if (condition.trimmed().isEmpty())
        return {};
    return Reader(condition).condition();
}

} // namespace vl::server
