/*
 * Decides between creating a table and completing it, using the caller's list of names and not a
 * fresh look at the database. A new table gets its whole definition at once; an existing one gets
 * the statements planColumnChanges works out from its present columns.
 */
#include "store/TableCheck.h"

#include "store/AdapterError.h"
#include "store/ColumnPlan.h"

namespace vl::server {

void CheckTable(SchemaAccess& db, const TBaseTable& dialect, const TableDefinition& def, const QString& tableName,
                const QStringList& existingTables, const MessageSink& log)
{
    const auto report = [&log](const QString& text) {
        if (log)
            log(text);
    };
    if (!existingTables.contains(tableName, Qt::CaseInsensitive)) {
        const QStringList lines = dialect.CreateTableSQL(def, tableName, true);
        try {
            db.exec(lines.join(QLatin1Char('\n')));
        } catch (const AdapterError& e) {
            // Rethrown with the table name, which the database's own message may lack.
            throw AdapterError(QStringLiteral("Cannot create table %1: %2").arg(tableName, e.message()));
        }
        report(QStringLiteral("Created table %1").arg(tableName));
        // A table just created already has its defined columns, so no plan is needed.
        return;
    }

    const ColumnPlan plan = planColumnChanges(dialect, def, tableName, db.columns(tableName));
    for (const auto& note : plan.notes)
        report(note);
    for (const auto& statement : plan.statements) {
        // Each statement stands alone: if the second of three fails, the first stays done and the
        // third is still tried.
        try {
            db.exec(statement);
            report(QStringLiteral("Changed table %1: %2").arg(tableName, statement));
        } catch (const AdapterError& e) {
            report(QStringLiteral("Could not change table %1: %2: %3").arg(tableName, statement, e.message()));
        }
    }
}

} // namespace vl::server
