#pragma once

// How an import script is handed to each database. SQL Server runs the whole
// script as one T-SQL batch inside a transaction that rolls back and raises
// the error again; Firebird has no batches, so the script is split into its
// statements, which run one by one inside one transaction.

#include <QString>
#include <QStringList>

namespace vl::server {

// Lines of a script are joined with CR LF, as the script files keep them.
inline const QString kScriptLineBreak = QStringLiteral("\r\n");

// The T-SQL wrapper around a script: SET NOCOUNT ON (so that no row count
// hides a later error from the driver), BEGIN TRANSACTION, TRY / CATCH with
// ROLLBACK and RAISERROR of the caught message.
QString wrapTsqlTransaction(const QString& script);

// The statements of a Firebird script: split at ';' outside quoted texts,
// quoted names and comments; statements that hold nothing but blanks and
// comments are left out. PSQL blocks (EXECUTE BLOCK) are not supported.
QStringList splitFirebirdScript(const QString& script);

} // namespace vl::server
