#pragma once

// Files the administrator places in the program folder (BAYRAKKOD.TXT,
// KARTLAR.TXT, label templates, the order template). They often come from
// Windows, so their names may differ in case; their texts are read with
// vl::decodeWindowsText.

#include <QString>

namespace vl::server {

// The path of name in dir: the exact name, else the one file whose name
// matches without regard to case; empty when there is none.
QString adminFilePath(const QString& dir, const QString& name);

} // namespace vl::server
