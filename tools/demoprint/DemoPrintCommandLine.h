#pragma once

// The command line of vl-demo-print:
//   vl-demo-print --server-home DIR

#include "cli/ToolCommandLine.h"

#include <QString>
#include <QStringList>

namespace vl::tools {

class DemoPrintCommandLine : public ToolCommandLine {
public:
    // arguments as QCoreApplication::arguments() gives them (program first).
    explicit DemoPrintCommandLine(const QStringList& arguments);

    const QString& serverHome() const { return m_serverHome; }

    static QString usage();

private:
    QString m_serverHome;
};

} // namespace vl::tools
