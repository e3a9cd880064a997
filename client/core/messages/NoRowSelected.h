#pragma once

// The message a command that acts on a list's row gives when no row is
// selected, the same on every list.

#include <QString>

namespace vl::client {

QString noRowSelectedTitle();
QString noRowSelectedText();

} // namespace vl::client
