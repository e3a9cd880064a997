/*
 * Adds up the refusal counts that end the throttled log lines containing a given text.
 */
#include "ThrottledLines.h"

#include <QRegularExpression>

namespace vl::test {

qint64 refusalsReported(const QStringList& lines, const QString& text)
{
    static const QRegularExpression count(QStringLiteral(" — (?:the last of )?(\\d+) refused since the last report$"));
    qint64 reported = 0;
    for (const QString& line : lines.filter(text)) {
        const QRegularExpressionMatch m = count.match(line);
        // A line with the text but no closing count adds nothing.
        if (m.hasMatch())
            reported += m.captured(1).toLongLong();
    }
    return reported;
}

} // namespace vl::test
