/*
 * Keeps a page of text lines whose fields are overwritten in place.
 */
#include "client/printing/TPrinterStrings.h"

namespace vl::client {

void TPrinterStrings::InitPrinter(bool FaddStr)
{
    m_lines.clear();
    if (!FaddStr)
        return;
    for (int i = 0; i < FLineCount; ++i)
        m_lines.append(QString(qMax(0, FColCount), QLatin1Char(' ')));
}

void TPrinterStrings::AddString(int line, int col, const QString& Str)
{
    if (line < 0 || line >= m_lines.size())
        return;
    QString& text = m_lines[line];
    if (col < 1) {
        text.prepend(Str);
        return;
    }
    QString value = Str;
    // On a line of 40 units, "ABCD" at column 38 gives 42, so it is cut to 2 units and fills
    // columns 38 and 39.
    if (col + value.size() > text.size())
        value.truncate(qMax<qsizetype>(0, text.size() - col));
    if (!value.isEmpty())
        text.replace(col - 1, value.size(), value);
}

} // namespace vl::client
