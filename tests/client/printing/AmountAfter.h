#pragma once

// Reads an amount off a printed page or a PDF's text: the amount on the line
// that starts with label (blanks before it and a ':' after it allowed), as
// printed ("1,234.50", "-12.00"); empty when no line has it.

#include <QRegularExpression>
#include <QString>

namespace vl::test {

inline QString amountAfter(const QString& text, const QString& label)
{
    const QRegularExpression line(
        QStringLiteral("^\\s*%1:?\\s+(-?[0-9][0-9,]*\\.[0-9]{2})\\s*$").arg(QRegularExpression::escape(label)),
        QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

} // namespace vl::test
