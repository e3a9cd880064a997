#pragma once

// A stand-in for the SQL Server that the adapters of SQL Server back offices
// talk to, so that one test body runs on two kinds of server:
//
// - SqliteErpServer, the double, always there: each database is an SQLite
//   database in memory (Qt Sql) that the test fills with the back office's
//   tables and rows. It cannot run T-SQL, so it answers an adapter's
//   statement by the latest registered rule that matches it (answer,
//   runAsIs), so a test overrides its fixture's rules by adding its own; a
//   statement without a rule gets no rows.
// - LiveSqlServer, opt-in: the real SQL Server named by the ODBC connection
//   string in VL_TEST_MSSQL. It runs the adapter's own T-SQL and ignores the
//   rules.
//
// The test prepares databases with createDatabase, exec and insert (SQL that
// both engines read; none of it is recorded), writes login() and the
// database names into the adapter's VELMORA.DAT, and constructs the adapter
// with connections(). Every connection made that way records the databases
// it opens and every statement it is given.
//
// Threads: one thread, the test's. The server must outlive the connections
// it made. Failures of the test's own SQL throw std::runtime_error; failures
// an adapter would see are DatabaseError, as from the real connection.

#include "adapters/base/ErpConnectionFactory.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace vl::test {

// One statement an adapter's connection was given.
struct ErpStatement {
    QString database;
    QString sql;
};

class ErpTestServer {
public:
    virtual ~ErpTestServer() = default;
    ErpTestServer() = default;
    ErpTestServer(const ErpTestServer&) = delete;
    ErpTestServer& operator=(const ErpTestServer&) = delete;

    virtual bool isLive() const = 0;

    // Creates an empty database and returns the name an adapter must use for
    // it (a live server makes the name unique and drops the database again).
    virtual QString createDatabase(const QString& name) = 0;
    // Runs SQL that both engines read, in a database made by createDatabase:
    // CREATE TABLE with INT, FLOAT, NVARCHAR(n), DATETIME and IMAGE columns,
    // CREATE INDEX, ALTER TABLE ... ADD, INSERT, UPDATE, DELETE.
    virtual void exec(const QString& database, const QString& sql) = 0;
    // The definition of a key column that the server numbers itself, for
    // CREATE TABLE: IDENTITY on a live server, INTEGER PRIMARY KEY (the row
    // id) on the double. Inserts leave the column out to have it numbered,
    // or name it to give the row a key of the test's choice.
    virtual QString identityKey(const QString& column) const = 0;
    // One row with bound values: a null QVariant is NULL, a QDateTime a
    // date-time, a QByteArray bytes.
    virtual void insert(const QString& database, const QString& table, const QVariantMap& row) = 0;

    // ---- rules of the double (a live server ignores them) ----
    // Statements containing `part` get the rows of the SQLite query `sqlite`.
    virtual void answer(const QString& database, const QString& part, const QString& sqlite) = 0;
    // Statements matching `pattern` get the rows of `sqlite`, whose :name
    // placeholders take the named captures of the match, as texts (SQLite
    // compares a text with a number column, and takes it in LIMIT, as a
    // number). Every named capture must appear as a placeholder.
    virtual void answer(const QString& database, const QRegularExpression& pattern, const QString& sqlite) = 0;
    // Statements containing `part` run as they are: for the T-SQL that
    // SQLite reads the same way.
    virtual void runAsIs(const QString& database, const QString& part) = 0;
    // Statements matching `pattern` run as `toSqlite` rewrites them (for
    // example tsqlToSqlite): for the T-SQL that a few rewrites make SQLite.
    virtual void runTranslated(const QString& database, const QRegularExpression& pattern,
                               const std::function<QString(const QString&)>& toSqlite) = 0;

    // [DATABASE] SERVER, USER and PASSWORD of this server (no database).
    virtual vl::server::ErpLogin login() const = 0;
    // Makes an adapter's connections to this server.
    virtual vl::server::ErpConnectionFactory connections() = 0;

    // ---- what the adapter's connections did ----
    const std::vector<ErpStatement>& statements() const { return m_statements; }
    // The statements given on connections to one database, in order.
    QStringList statementsOn(const QString& database) const;
    // The databases connections were opened to, failed attempts included.
    const QStringList& opened() const { return m_opened; }
    void clearLog();

protected:
    // What a refused statement of the test's own is thrown as.
    using TestSqlFailure = std::function<std::runtime_error(const QString& sql, const QSqlError& error)>;

    // The test's INSERT of row into table on db: NULLs as literals (drivers
    // differ in how they bind a value without a type), every other value
    // bound in the form bindable gives it.
    static void insertRow(QSqlDatabase db, const QString& table, const QVariantMap& row,
                          const std::function<QVariant(const QVariant&)>& bindable, const TestSqlFailure& failure);
    void recordOpen(const QString& database) { m_opened << database; }
    void recordStatement(const QString& database, const QString& sql) { m_statements.push_back({database, sql}); }

private:
    std::vector<ErpStatement> m_statements;
    QStringList m_opened;
};

enum class ErpServerKind { Double, Live };

// The kind in the names of parameterised tests.
inline void PrintTo(ErpServerKind kind, std::ostream* os)
{
    *os << (kind == ErpServerKind::Double ? "Double" : "LiveSqlServer");
}

// The double, or the live server of VL_TEST_MSSQL. For a live server that
// is not configured: nullptr, and skipReason says why (for GTEST_SKIP).
std::unique_ptr<ErpTestServer> makeErpTestServer(ErpServerKind kind, QString& skipReason);

} // namespace vl::test
