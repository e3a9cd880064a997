#pragma once

// The command line of a demo tool: "--name value" pairs after the program
// name, or --help (-h) anywhere. A tool's command line derives from it and
// reads its options with read(). Pure; not thread-safe while being read.

#include <QString>
#include <QStringList>

#include <functional>

namespace vl::tools {

class ToolCommandLine {
public:
    bool ok() const { return m_error.isEmpty() && !m_help; }
    bool helpRequested() const { return m_help; }
    // Why the arguments were refused; empty when they were not.
    const QString& error() const { return m_error; }

protected:
    // Why take refuses the value of that name; empty when it took it.
    using Take = std::function<QString(const QString& name, const QString& value)>;

    // Gives each pair of arguments (as QCoreApplication::arguments() gives
    // them, program first) to take in order. Stops at --help, at a name
    // without a value and at the first value take refuses; false then.
    bool read(const QStringList& arguments, const Take& take);
    // Refuses the arguments as a whole, a required option being missing.
    void refuse(const QString& why) { m_error = why; }

private:
    bool m_help = false;
    QString m_error;
};

} // namespace vl::tools
