#pragma once

// The command line of a program as main() receives it, before any
// application object exists: the program first, each argument decoded from
// the local 8-bit encoding, as Qt's own argument list does.

#include <QStringList>

namespace vl {

QStringList programArguments(int argc, char** argv);

} // namespace vl
