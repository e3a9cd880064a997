/*
 * Accepts the single option --server-home on top of the shared command line reader and insists
 * that it has a value.
 */
#include "demoprint/DemoPrintCommandLine.h"

namespace vl::tools {

DemoPrintCommandLine::DemoPrintCommandLine(const QStringList& arguments)
{
    // The callback answers with a message for an unknown option and with an empty string once it
    // has stored the value.
    const bool read = ToolCommandLine::read(arguments, [this](const QString& name, const QString& value) {
        if (name != QLatin1String("--server-home"))
            return QStringLiteral("unknown option ") + name;
        m_serverHome = value;
        return QString();
    });
    // Checked only when reading succeeded, so a command line that already failed does not get this
    // second complaint.
    if (read && m_serverHome.isEmpty())
        refuse(QStringLiteral("--server-home DIR is required"));
}

QString DemoPrintCommandLine::usage()
{
    return QStringLiteral("usage: vl-demo-print --server-home DIR\n"
                          "Writes the demo's print layouts into the store of the vlServer in DIR and its label\n"
                          "templates beside it; layouts and templates already there are kept.\n");
}

} // namespace vl::tools
