#pragma once

// Creates and completes the server's extra tables in the ERP database (the
// "-U" start): missing tables are created, missing columns added and
// narrower ones widened, statement by statement, in the ERP's dialect
// (SQL Server or Firebird). Progress texts, changes and failures go to the
// message sink.
//
// Every name the settings contribute (table prefix, branch table) is checked
// as an identifier before any statement runs. Runs on the thread that owns
// the ERP connection; not thread-safe.

#include "adapters/base/AdapterKinds.h"
#include "store/SchemaAccess.h"
#include "store/TBaseTable.h"
#include "store/TableCheck.h"

#include <QSqlDatabase>

#include <memory>

namespace vl::server {

class ExtraTableChecker {
public:
    struct Options {
        // The adapter's table prefix (with the period part when started with "-D"); may be empty.
        QString tablePrefix;
        // [GENEL] SUBETABLENAME.
        QString subeTableName = QStringLiteral("TBLSUBELER");
        // SQL Server only: false leaves out the collation clause (the LOGO databases).
        bool withCollation = true;
    };

    // erp: an open connection of the calling thread; the checker keeps a handle, not ownership.
    ExtraTableChecker(QSqlDatabase erp, ErpDialect dialect, Options options, MessageSink log = {});
    // The same over any SchemaAccess (which must outlive the checker).
    ExtraTableChecker(SchemaAccess& access, ErpDialect dialect, Options options, MessageSink log = {});
    ~ExtraTableChecker();
    ExtraTableChecker(const ExtraTableChecker&) = delete;
    ExtraTableChecker& operator=(const ExtraTableChecker&) = delete;

    // The whole check. Throws AdapterError, before any statement, for a name
    // that is not an identifier; and when a table or an index cannot be made.
    // A column, generator or trigger statement that fails is reported and
    // the check goes on.
    void CheckTables();

private:
    void checkNames() const;
    void ensureKeyNumbering(const TableDefinition& def);
    void say(const QString& text) const;
    QString generatorName(const TableDefinition& def) const;
    QString triggerName(const TableDefinition& def) const;

    std::unique_ptr<SchemaAccess> m_ownedAccess; // when built from a connection
    SchemaAccess& m_db;
    ErpDialect m_dialect;
    std::unique_ptr<TBaseTable> m_generator;
    Options m_options;
    MessageSink m_log;
};

} // namespace vl::server
