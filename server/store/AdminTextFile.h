#pragma once

// Files the administrator places in the program folder (BAYRAKKOD.TXT,
// KARTLAR.TXT, label templates, the order template). They often come from
// Windows: names may differ in case, and texts may be in Windows-1254.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl::server {

// The path of name in dir: the exact name, else the one file whose name
// matches without regard to case; empty when there is none.
QString adminFilePath(const QString& dir, const QString& name);

// Bytes as text: UTF-8 (a BOM is dropped), or Windows-1254 when the bytes
// are not valid UTF-8.
QString decodeAdminText(const QByteArray& bytes);

// The lines of a text, split at CR LF, LF or CR; a final line break does not
// start another line.
QStringList textLines(const QString& text);

} // namespace vl::server
