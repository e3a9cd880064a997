#pragma once

#include <QString>

namespace vl::client {

// Opens a file or web address with the desktop's default program. False when
// the desktop could not open it.
bool OpenWithShell(const QString& path);

} // namespace vl::client
