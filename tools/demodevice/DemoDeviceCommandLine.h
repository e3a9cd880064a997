#pragma once

// The command line of vl-demo-device:
//   vl-demo-device --home DIR --port N --api-key-file FILE --admin-password-file FILE [--address HOST]
//                  [--print-server HOST] [--bluetooth-file FILE]
// The secrets come from files (their first line), never from the command
// line, which other users of the machine can read.

#include "cli/ToolCommandLine.h"

#include <QString>
#include <QStringList>

namespace vl::tools {

class DemoDeviceCommandLine : public ToolCommandLine {
public:
    // arguments as QCoreApplication::arguments() gives them (program first).
    explicit DemoDeviceCommandLine(const QStringList& arguments);

    const QString& home() const { return m_home; }
    const QString& address() const { return m_address; }
    int port() const { return m_port; }
    const QString& apiKeyFile() const { return m_apiKeyFile; }
    const QString& adminPasswordFile() const { return m_adminPasswordFile; }
    const QString& printServer() const { return m_printServer; }
    const QString& bluetoothFile() const { return m_bluetoothFile; }

    static QString usage();

private:
    QString m_home;
    QString m_address = QStringLiteral("127.0.0.1");
    int m_port = 0;
    QString m_apiKeyFile;
    QString m_adminPasswordFile;
    QString m_printServer;
    QString m_bluetoothFile;
};

} // namespace vl::tools
