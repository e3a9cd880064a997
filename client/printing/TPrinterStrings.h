#pragma once

// The text page of a document printer: FLineCount lines of FColCount
// columns, written field by field with AddString. The label dialects use the
// same list for their command lines (no fixed size). Plain value type.

#include <QStringList>

namespace vl::client {

class TPrinterStrings {
public:
    int FLineCount = 15;
    int FColCount = 40;

    // Empties the page; with FaddStr it then holds FLineCount lines of
    // FColCount blanks.
    void InitPrinter(bool FaddStr);

    // Overwrites line `line` (from 0) from column col (from 1) with Str. The
    // text never reaches a line's last column: it is cut to (line length -
    // col) units, and a column beyond the line's end writes nothing. A column
    // below 1 inserts Str in front of the line. A line outside the page is
    // ignored.
    void AddString(int line, int col, const QString& Str);

    QStringList& lines() { return m_lines; }
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace vl::client
