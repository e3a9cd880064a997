/*
 * Copies argv in order into a string list; an argc of 0 gives an empty one.
 */
#include "program/ProgramArguments.h"

#include <QString>

namespace vl {

QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace vl
