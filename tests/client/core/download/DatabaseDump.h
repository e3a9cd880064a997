#pragma once

// Every row of every table of an SQLite file as text, for comparing whole
// databases: tables by name (sqlite_sequence included), rows in rowid order,
// each value with its storage class. Reals keep all 17 digits; texts are read
// as the file stores them, with backslashes, control characters and every
// surrogate unit written as \uXXXX; blobs in hex. Throws std::runtime_error.

#include <QString>

namespace vl::test {

QString dumpDatabase(const QString& file);
// The schema of the file: every table, index, view and trigger by kind and
// name with its table and statement.
QString dumpSchema(const QString& file);

} // namespace vl::test
