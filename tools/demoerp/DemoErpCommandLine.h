#pragma once

// The command line of vl-demo-erp:
//   vl-demo-erp --out FILE [--customers N] [--stocks N] [--salespeople N] [--seed S]
// Numbers are plain decimal digits; sizes within DemoErpOptions' limits.

#include "cli/ToolCommandLine.h"
#include "demoerp/DemoErpOptions.h"

#include <QString>
#include <QStringList>

namespace vl::tools {

class DemoErpCommandLine : public ToolCommandLine {
public:
    // arguments as QCoreApplication::arguments() gives them (program first).
    explicit DemoErpCommandLine(const QStringList& arguments);

    const QString& outPath() const { return m_outPath; }
    const DemoErpOptions& options() const { return m_options; }

    static QString usage();

private:
    QString m_outPath;
    DemoErpOptions m_options;
};

} // namespace vl::tools
