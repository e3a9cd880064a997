#pragma once

// Small helpers for running our own SQL on a QIBASE connection, turning
// driver errors into exceptions that name the statement.

#include <QSqlDatabase>
#include <QString>

namespace vl::tools {

// Runs one statement; throws std::runtime_error with the driver's message.
void execSql(QSqlDatabase& db, const QString& sql);

// Reserves count consecutive values of a generator and returns the first.
// Generator values are never handed out twice, whatever transactions do.
// The name must be one of our own generators (it is not quoted).
qint64 reserveGeneratorValues(QSqlDatabase& db, const QString& generator, qint64 count);

} // namespace vl::tools
