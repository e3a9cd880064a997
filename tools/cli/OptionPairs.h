#pragma once

// The command line of the demo tools: "--name value" pairs after the program
// name, or --help (-h) anywhere. Each pair goes to the caller's take in the
// order given; reading stops at --help, at a name without a value and at the
// first value take refuses. Pure; take runs on the constructing thread.

#include <QString>
#include <QStringList>

#include <functional>

namespace vl::tools {

class OptionPairs {
public:
    // Why take refuses the value of that name; empty when it took it.
    using Take = std::function<QString(const QString& name, const QString& value)>;

    // arguments as QCoreApplication::arguments() gives them (program first).
    OptionPairs(const QStringList& arguments, const Take& take);

    bool helpRequested() const { return m_help; }
    // Why reading stopped; empty when every pair was taken (or help asked for).
    const QString& error() const { return m_error; }

private:
    bool m_help = false;
    QString m_error;
};

} // namespace vl::tools
