#pragma once

// Text files the server hands over as they lie in its program folder (the
// label templates, the logo). They often come from Windows: a byte-order
// mark selects UTF-8 or UTF-16; without one the bytes are read as UTF-8, or
// as Windows-1254 when they are not valid UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl::client {

QString decodeServerText(const QByteArray& bytes);

// The lines of a text, split at CR LF, LF or CR; a final line break does not
// start another line.
QStringList serverTextLines(const QString& text);

} // namespace vl::client
