#pragma once

// Text files that administrators place beside the programs (flag codes,
// card agreements, label templates, the logo). They often come from Windows:
// a byte-order mark selects UTF-8 or UTF-16; without one the bytes are read
// as UTF-8, or as Windows-1254 when they are not valid UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl {

QString decodeWindowsText(const QByteArray& bytes);

// The lines of a text, split at CR LF, LF or CR; a final line break does not
// start another line.
QStringList splitTextLines(const QString& text);

} // namespace vl
