/*
 * Brings the extra tables in the ERP database up to the definitions from erpExtraTables.
 * CheckTables checks the names, drops the indexes, completes each table and creates the indexes
 * again; on Firebird a table with a key field also gets a generator and a trigger that number it.
 * Statements run through one SchemaAccess, and the dialect's TBaseTable supplies the DDL text. A
 * failed index drop or key numbering lets the run go on, a failed index creation ends it.
 */
#include "adapters/base/ExtraTableChecker.h"

#include "store/AdapterError.h"
#include "store/ErpExtraTables.h"
#include "store/FirebirdSchemaAccess.h"
#include "store/SqlIdentifier.h"
#include "store/SqlServerSchemaAccess.h"
#include "store/TFirebirdTable.h"
#include "store/TMSSQLTable.h"

namespace vl::server {

namespace {

// Whatever is not Firebird is treated as SQL Server, here and in generatorFor; the two must branch
// alike, or one dialect's SQL would go to the other's database.
std::unique_ptr<SchemaAccess> accessFor(QSqlDatabase db, ErpDialect dialect)
{
    if (dialect == ErpDialect::Firebird)
        return std::make_unique<FirebirdSchemaAccess>(std::move(db));
    return std::make_unique<SqlServerSchemaAccess>(std::move(db));
}

std::unique_ptr<TBaseTable> generatorFor(ErpDialect dialect, bool withCollation)
{
    if (dialect == ErpDialect::Firebird)
        return std::make_unique<TFirebirdTable>();
    return std::make_unique<TMSSQLTable>(withCollation);
}

} // namespace

// Members are initialised in the order the class declares them: m_ownedAccess must come before
// m_db, which refers to its object, and m_generator before m_options, whose initialiser moves the
// options away.
ExtraTableChecker::ExtraTableChecker(QSqlDatabase erp, ErpDialect dialect, Options options, MessageSink log)
    : m_ownedAccess(accessFor(std::move(erp), dialect))
    , m_db(*m_ownedAccess)
    , m_dialect(dialect)
    , m_generator(generatorFor(dialect, options.withCollation))
    , m_options(std::move(options))
    , m_log(std::move(log))
{
}

// m_ownedAccess stays null here, as m_db refers to the caller's object.
ExtraTableChecker::ExtraTableChecker(SchemaAccess& access, ErpDialect dialect, Options options, MessageSink log)
    : m_db(access)
    , m_dialect(dialect)
    , m_generator(generatorFor(dialect, options.withCollation))
    , m_options(std::move(options))
    , m_log(std::move(log))
{
}

ExtraTableChecker::~ExtraTableChecker() = default;

void ExtraTableChecker::say(const QString& text) const
{
    if (m_log)
        m_log(text);
}

QString ExtraTableChecker::generatorName(const TableDefinition& def) const
{
    // The prefix goes in front in both cases: prefix "X_" and table "T" without a keyGenerator
    // give "X_T_GEN".
    return m_options.tablePrefix + (def.keyGenerator.isEmpty() ? def.name + QStringLiteral("_GEN") : def.keyGenerator);
}

QString ExtraTableChecker::triggerName(const TableDefinition& def) const
{
    return m_options.tablePrefix + def.name + QStringLiteral("_BI");
}

void ExtraTableChecker::checkNames() const
{
    const int max = m_generator->maxIdentifierLength();
    const QString& prefix = m_options.tablePrefix;
    if (!prefix.isEmpty())
        requireSqlIdentifier(prefix, max, QStringLiteral("The table prefix"));
    requireSqlIdentifier(m_options.subeTableName, max, QStringLiteral("The branch table name ([GENEL] SUBETABLENAME)"));
    // The joined names are checked too, because the parts can fit where the whole does not: with a
    // limit of 30, a prefix of 10 and a name of 25 characters each pass but make 35.
    for (const auto& def : erpExtraTables(*m_generator, m_options.subeTableName)) {
        requireSqlIdentifier(prefix + def.name, max, QStringLiteral("The table name"));
        // Only these tables reach ensureKeyNumbering, so only they need a valid generator and
        // trigger name; the condition matches the one in CheckTables.
        if (m_dialect == ErpDialect::Firebird && def.keyField()) {
            requireSqlIdentifier(generatorName(def), max, QStringLiteral("The generator name"));
            requireSqlIdentifier(triggerName(def), max, QStringLiteral("The trigger name"));
        }
    }
    for (const auto& ix : erpExtraIndexes())
        requireSqlIdentifier(prefix + ix.name, max, QStringLiteral("The index name"));
}

void ExtraTableChecker::CheckTables()
{
    checkNames();
    const QString& prefix = m_options.tablePrefix;
    const auto indexes = erpExtraIndexes();

    say(QStringLiteral("Eksik Tablolar Kontrol Ediliyor..."));
    // Indexes are dropped first so that their columns can be widened.
    for (const auto& ix : indexes) {
        say(QStringLiteral("%1 Tablosu İçin %2 Siliniyor...").arg(ix.table, ix.name));
        try {
            m_db.exec(m_generator->DropIndexSQL(prefix + ix.name, prefix + ix.table));
        } catch (const AdapterError&) {
            // Not there yet: nothing to drop.
        }
    }

    // Read once before the loop and not refreshed as tables are created; CheckTable gets this same
    // list for each definition.
    const QStringList existing = m_db.tableNames();
    for (const auto& def : erpExtraTables(*m_generator, m_options.subeTableName)) {
        say(QStringLiteral("%1 Tablosu Kontrol Ediliyor...").arg(def.name));
        CheckTable(m_db, *m_generator, def, prefix + def.name, existing, m_log);
        // Runs after CheckTable because the numbering reads the table's key column and puts a
        // trigger on the table, so both must exist by then.
        if (m_dialect == ErpDialect::Firebird && def.keyField())
            ensureKeyNumbering(def);
    }

    for (const auto& ix : indexes) {
        say(QStringLiteral("%1 Tablosu İçin %2 İndexi Kontrol Ediliyor...").arg(ix.table, ix.name));
        try {
            m_db.exec(m_generator->CreateIndexSQL(prefix + ix.name, prefix + ix.table, ix.columns));
        } catch (const AdapterError& e) {
            // Thrown again with the index's full name in front, since the database's own message
            // may not say which index failed.
            throw AdapterError(QStringLiteral("Cannot create index %1: %2").arg(prefix + ix.name, e.message()));
        }
    }
}

// Makes the generator first and the trigger second, as the trigger's text names the generator. The
// caller must have checked that the dialect is Firebird and that def has a key field, because both
// are used here without a test.
void ExtraTableChecker::ensureKeyNumbering(const TableDefinition& def)
{
    // The cast holds because generatorFor makes a TFirebirdTable for the Firebird dialect.
    const auto& fb = static_cast<const TFirebirdTable&>(*m_generator);
    const QString table = m_options.tablePrefix + def.name;
    const QString key = def.keyField()->fName;
    const QString generator = generatorName(def);
    const QString trigger = triggerName(def);
    try {
        // Firebird stores unquoted names in upper case, so the system tables are searched with the
        // upper-case name; otherwise an existing generator would be missed and created again.
        const bool hasGenerator =
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                        {generator.toUpper()})
                .toInt()
            > 0;
        // An existing generator keeps its value: moving it back to the highest key left in the
        // table could hand out the numbers of deleted rows again.
        if (!hasGenerator) {
            m_db.exec(fb.CreateGeneratorSQL(generator));
            // A table that already holds rows continues its numbering after them.
            const qint64 last =
                m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).toLongLong();
            // With 41 as the highest key the generator is set to 41 and numbering goes on after
            // it; an empty table gives 0 and the generator stays as created.
            if (last > 0)
                m_db.exec(fb.SetGeneratorSQL(generator, last));
            say(QStringLiteral("Created generator %1 for table %2 at %3").arg(generator, table).arg(last));
        }
        const bool hasTrigger =
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"),
                        {trigger.toUpper()})
                .toInt()
            > 0;
        // Looked up apart from the generator, so a run that stopped between the two is completed
        // by the next one.
        if (!hasTrigger) {
            m_db.exec(fb.KeyTriggerSQL(trigger, table, key, generator));
            say(QStringLiteral("Created trigger %1 numbering %2.%3").arg(trigger, table, key));
        }
    } catch (const AdapterError& e) {
        say(QStringLiteral("Could not set up the key numbering of table %1: %2").arg(table, e.message()));
    }
}

} // namespace vl::server
