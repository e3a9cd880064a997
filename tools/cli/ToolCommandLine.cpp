/*
 * Reads a tool's options in one walk over the arguments, leaving either the help flag or an error
 * text behind when it stops early.
 */
#include "cli/ToolCommandLine.h"

namespace vl::tools {

bool ToolCommandLine::read(const QStringList& arguments, const Take& take)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        // Tested in the name position, so in "--home --help" the second word is the value of
        // --home and no help is asked for.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            m_help = true;
            return false;
        }
        if (i + 1 >= arguments.size()) {
            m_error = name.startsWith(QLatin1String("--")) ? name + QStringLiteral(" needs a value")
                                                           : QStringLiteral("unexpected argument ") + name;
            return false;
        }
        m_error = take(name, arguments.at(++i));
        if (!m_error.isEmpty())
            return false;
    }
    return true;
}

} // namespace vl::tools
