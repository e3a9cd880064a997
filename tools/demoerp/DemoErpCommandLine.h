#pragma once

// The command line of vl-demo-erp:
//   vl-demo-erp --out FILE [--customers N] [--stocks N] [--salespeople N] [--seed S]
// Numbers are plain decimal digits; sizes within DemoErpOptions' limits.

#include "demoerp/DemoErpOptions.h"

#include <QString>
#include <QStringList>

namespace vl::tools {

class DemoErpCommandLine {
public:
    // arguments as QCoreApplication::arguments() gives them (program first).
    explicit DemoErpCommandLine(const QStringList& arguments);

    bool ok() const { return m_error.isEmpty() && !m_help; }
    bool helpRequested() const { return m_help; }
    // Why the arguments were refused; empty when they were not.
    const QString& error() const { return m_error; }
    const QString& outPath() const { return m_outPath; }
    const DemoErpOptions& options() const { return m_options; }

    static QString usage();

private:
    QString m_error;
    bool m_help = false;
    QString m_outPath;
    DemoErpOptions m_options;
};

} // namespace vl::tools
