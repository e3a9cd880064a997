#pragma once

// Files the administrator places in the program folder (BAYRAKKOD.TXT,
// KARTLAR.TXT, label templates, the order template). They often come from
// Windows, so their names may differ in case; their texts are read with
// vl::decodeWindowsText. Errors: AdapterError when a file that is there
// cannot be read.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl::server {

// The path of name in dir: the exact name, else the one file whose name
// matches without regard to case; empty when there is none.
QString adminFilePath(const QString& dir, const QString& name);

// The bytes of a file.
QByteArray readAdminFile(const QString& path);

// The lines of the administrator's text file name in dir (UTF-8, else
// Windows-1254); none when it is missing.
QStringList adminTextLines(const QString& dir, const QString& name);

// How many flag codes the devices count: the lines of BAYRAKKOD.TXT in dir,
// 3 without the file.
qint32 bayrakKodCount(const QString& dir);

} // namespace vl::server
