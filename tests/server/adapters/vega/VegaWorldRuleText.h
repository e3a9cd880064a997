#pragma once

// Pieces of text every rule of the VEGA world matches or writes: the world's
// clock as SQLite's date-time text, a quoted T-SQL text's content and the
// SQLite expression that undoubles it, and a pattern over a whole statement.

#include <QRegularExpression>
#include <QString>

namespace vl::test {

inline const QString kNowText = QStringLiteral("'2024-03-02 14:05:09'");
inline const QString kText = QStringLiteral(R"((?:[^']|'')*)");

inline QString undoubled(const char* name)
{
    return QStringLiteral("replace(:%1, '''''', '''')").arg(QLatin1String(name));
}

inline QRegularExpression re(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace vl::test
