/*
 * Turns the arguments of vl-demo-device into fields, in two stages. While the base class walks the
 * pairs, the lambda stores each value and refuses what can be judged from that pair alone: an
 * unknown name or a bad port. Once all pairs are in, the constructor looks for required options
 * that are missing. It opens no files; the caller must ask helpRequested() and ok() before using
 * the fields.
 */
#include "demodevice/DemoDeviceCommandLine.h"

#include <QRegularExpression>

namespace vl::tools {

DemoDeviceCommandLine::DemoDeviceCommandLine(const QStringList& arguments)
{
    // An option given twice is not refused: the later value replaces the earlier one.
    const bool read = ToolCommandLine::read(arguments, [this](const QString& name, const QString& value) {
        if (name == QLatin1String("--home")) {
            m_home = value;
        } else if (name == QLatin1String("--address")) {
            m_address = value;
        } else if (name == QLatin1String("--port")) {
            // At most five digits reach toInt, so it cannot overflow. "99999" matches but fails
            // the range test below, while "+80" does not match, becomes 0 and is refused by the
            // same test.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
            const int port = digits.match(value).hasMatch() ? value.toInt() : 0;
            if (port < 1 || port > 65535)
                return QStringLiteral("--port takes a number from 1 to 65535");
            m_port = port;
        } else if (name == QLatin1String("--api-key-file")) {
            m_apiKeyFile = value;
        } else if (name == QLatin1String("--admin-password-file")) {
            m_adminPasswordFile = value;
        } else if (name == QLatin1String("--print-server")) {
            m_printServer = value;
        } else if (name == QLatin1String("--bluetooth-file")) {
            m_bluetoothFile = value;
        } else {
            return QStringLiteral("unknown option ") + name;
        }
        return QString();
    });
    // Either help was asked for or an error is already set. Going on would replace that error with
    // one about a missing option, or add an error to a plain request for help.
    if (!read)
        return;
    // The first missing option is the one reported. An option given with an empty value counts as
    // missing, and a port of 0 can stand for "not given" because the lambda refuses 0.
    if (m_home.isEmpty())
        refuse(QStringLiteral("--home DIR is required"));
    else if (m_port == 0)
        refuse(QStringLiteral("--port N is required"));
    else if (m_apiKeyFile.isEmpty())
        refuse(QStringLiteral("--api-key-file FILE is required"));
    else if (m_adminPasswordFile.isEmpty())
        refuse(QStringLiteral("--admin-password-file FILE is required"));
}

QString DemoDeviceCommandLine::usage()
{
    return QStringLiteral(
        "usage: vl-demo-device --home DIR --port N --api-key-file FILE --admin-password-file FILE [--address HOST]\n"
        "                      [--print-server HOST] [--bluetooth-file FILE]\n"
        "Sets up a Velmora device for a running vlServer and downloads its data, so its salespeople can sign in.\n"
        "  --home DIR                 the device's home folder (VELMORA_HOME); refreshed when prepared before\n"
        "  --address HOST, --port N   the server (address default 127.0.0.1)\n"
        "  --api-key-file FILE        the server's API key, on the file's first line\n"
        "  --admin-password-file FILE the administrator password for a device that has none, on the first line\n"
        "  --print-server HOST        the print server (vlPrint) the device sends documents to\n"
        "  --bluetooth-file FILE      a Bluetooth printer \"Demo Yazıcı\" whose bytes are appended to FILE\n");
}

} // namespace vl::tools
