#pragma once

// Creates an empty Firebird database file through the embedded engine (no
// server process), for the tests and the demo back office. Qt's QIBASE
// driver can open a database but not create one.

#include <QString>

namespace vl::tools {

// UTF8 default character set, 8 KiB pages. Fails when the file exists.
// Throws std::runtime_error with Firebird's message.
void createFirebirdDatabase(const QString& path, const QString& user = QStringLiteral("SYSDBA"));

} // namespace vl::tools
