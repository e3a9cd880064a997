#pragma once

// Splits a Firebird script in isql's form into single statements that a
// driver can run one by one: ';' ends a statement unless SET TERM has chosen
// another terminator (as procedure bodies need), comments are dropped, and
// terminators inside quoted texts or identifiers do not count.

#include <QString>
#include <QStringList>

namespace vl::tools {

class SqlScript {
public:
    // The statements without their terminators, trimmed, SET TERM lines
    // consumed. Throws std::runtime_error for an unterminated quote, comment
    // or last statement, so a cut-off script never runs half.
    static QStringList split(const QString& script);
};

} // namespace vl::tools
