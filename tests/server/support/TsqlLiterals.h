#pragma once

// A small reader of T-SQL text for the tests of the SQL Server adapters: it
// finds the quoted texts ('...' and N'...', '' inside standing for one
// quote), the bracketed and double-quoted names and the comments, and tells
// whether every one of them is closed. A script built from hostile device
// texts is safe when it reads well-formed and, with its literals set aside,
// is the same text as the script built from harmless ones.

#include <QString>
#include <QStringList>

namespace vl::test {

struct TsqlScan {
    bool wellFormed = true;
    QString error;        // what was left open, and where
    QString skeleton;     // the text with each literal's quotes and content replaced by '?'
    QStringList literals; // each literal's content, quotes undoubled
};

TsqlScan scanTsql(const QString& sql);

} // namespace vl::test
