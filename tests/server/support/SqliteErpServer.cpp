/*
 * Plays an SQL Server ERP for adapters, with in-memory SQLite databases behind it. A test creates
 * databases, fills them with exec() and insert(), and adds rules that say how statements are
 * answered; the adapter gets its connections from connections(). Each query goes through run(),
 * which records it, picks the newest matching rule and lets select() fetch rows from SQLite, or
 * throws the rule's refusal. The connections and the factory refer back to this object, so it must
 * outlive them.
 */
#include "SqliteErpServer.h"

#include "adapters/base/DatabaseError.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <stdexcept>

namespace vl::test {

namespace {

using vl::server::DatabaseError;
using vl::server::ErpDialect;
using vl::server::QueryRows;

// For mistakes in the test's own SQL; refusals meant for the adapter are thrown as DatabaseError
// instead.
std::runtime_error testSqlError(const QString& what, const QString& sql, const QSqlError& e)
{
    return std::runtime_error(QStringLiteral("%1 failed: %2\n%3").arg(what, e.text(), sql).toStdString());
}

// Date-times as SQLite's own text form, which its date functions read and
// which sorts and compares in time order against literals of that form.
QVariant sqliteValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        // Milliseconds appear only when there are some: 14:05:09 gives "2024-03-03 14:05:09". A
        // trailing ".000" would make the text unequal to a literal without it.
        return t.toString(t.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // A bare date becomes midnight in the same form, so it compares with date-times as text.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    return v;
}

// What an adapter holds: a connection to one database of the double.
class SqliteErpConnection : public vl::server::ErpConnection {
public:
    // Only the name is kept; whether such a database exists is first checked in open().
    SqliteErpConnection(SqliteErpServer& server, QString database)
        : m_server(server)
        , m_database(std::move(database))
    {
    }

    // Makes the adapter write SQL Server statements, which the rules then match or translate for
    // SQLite.
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    void open() override
    {
        // Opening twice is harmless and is recorded once.
        if (m_open)
            return;
        m_server.openConnection(m_database);
        // Reached only when openConnection() did not throw, so a refused login leaves the
        // connection closed.
        m_open = true;
    }
    void close() override
    {
        // Only this connection's state ends; the SQLite database and its rows stay for the next
        // open().
        m_open = false;
        m_inTransaction = false;
    }
    bool isOpen() const override { return m_open; }
    QueryRows query(const QString& sql) override
    {
        if (!m_open)
            throw vl::server::AdapterError(QStringLiteral("the ERP database is not connected"));
        return m_server.run(m_database, sql);
    }
    // Transactions are just a flag. SQLite is not told of them, so rollback() does not undo rows a
    // statement has changed.
    void beginTransaction() override { m_inTransaction = true; }
    void commit() override { m_inTransaction = false; }
    void rollback() override { m_inTransaction = false; }
    bool inTransaction() const override { return m_inTransaction; }

private:
    SqliteErpServer& m_server;
    QString m_database;
    bool m_open = false;
    bool m_inTransaction = false;
};

} // namespace

// Qt's connection names are shared by the whole process; the UUID keeps two doubles from taking
// each other's.
SqliteErpServer::SqliteErpServer()
    : m_prefix(QStringLiteral("erp-double-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-'))
{
}

SqliteErpServer::~SqliteErpServer()
{
    // The inner block destroys the handle c before removeDatabase(), which otherwise warns that
    // the connection is still in use. Closing an in-memory database discards its contents.
    for (const auto& [name, db] : m_databases) {
        {
            QSqlDatabase c = QSqlDatabase::database(db.connectionName, false);
            c.close();
        }
        QSqlDatabase::removeDatabase(db.connectionName);
    }
}

QString SqliteErpServer::createDatabase(const QString& name)
{
    if (m_databases.count(name))
        throw std::runtime_error("the double has a database " + name.toStdString() + " already");
    // Databases are not removed before the destructor, so the current count is an unused number:
    // the first name ends in "-0", the second in "-1".
    const QString connectionName = m_prefix + QString::number(m_databases.size());
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // Each SQLite connection to ":memory:" has a private database, so all access to this one
        // must go through this connection name.
        c.setDatabaseName(QStringLiteral(":memory:"));
        if (!c.open())
            throw testSqlError(QStringLiteral("opening an SQLite database in memory"), name, c.lastError());
    }
    // Entered only after a successful open, so a database found in the map has been opened.
    m_databases[name].connectionName = connectionName;
    return name;
}

// Throws for an unknown name, so a typing error in a test does not quietly create an empty entry.
SqliteErpServer::Database& SqliteErpServer::database(const QString& name)
{
    const auto it = m_databases.find(name);
    if (it == m_databases.end())
        throw std::runtime_error("the double has no database " + name.toStdString());
    return it->second;
}

QSqlDatabase SqliteErpServer::sqlite(const QString& name)
{
    return QSqlDatabase::database(database(name).connectionName, false);
}

// Goes straight to SQLite: no rule is consulted and nothing is recorded as a statement of the
// adapter.
void SqliteErpServer::exec(const QString& db, const QString& sql)
{
    QSqlQuery q(sqlite(db));
    if (!q.exec(sql))
        throw testSqlError(QStringLiteral("the test's SQL"), sql, q.lastError());
}

void SqliteErpServer::insert(const QString& db, const QString& table, const QVariantMap& row)
{
    insertRow(sqlite(db), table, row, sqliteValue, [](const QString& sql, const QSqlError& e) {
        return testSqlError(QStringLiteral("the test's insert"), sql, e);
    });
}

void SqliteErpServer::answer(const QString& db, const QString& part, const QString& sqlite)
{
    // The empty pattern is what tells run() to look for part as plain, case-sensitive text.
    database(db).rules.push_back(Rule{QRegularExpression(), part, sqlite, false, std::nullopt, {}});
}

void SqliteErpServer::answer(const QString& db, const QRegularExpression& pattern, const QString& sqlite)
{
    // An invalid pattern would make run() fall back to the text test, where the empty part is
    // contained in every statement, so the rule would answer everything.
    if (!pattern.isValid())
        throw std::runtime_error("an invalid pattern: " + pattern.errorString().toStdString());
    database(db).rules.push_back(Rule{pattern, QString(), sqlite, false, std::nullopt, {}});
}

void SqliteErpServer::runAsIs(const QString& db, const QString& part)
{
    database(db).rules.push_back(Rule{QRegularExpression(), part, QString(), true, std::nullopt, {}});
}

// The function receives the whole statement and returns the SQL to run. Named groups of the
// pattern are not bound here, so it must put any values into the text itself.
void SqliteErpServer::runTranslated(const QString& db, const QRegularExpression& pattern,
                                    const std::function<QString(const QString&)>& toSqlite)
{
    if (!pattern.isValid())
        throw std::runtime_error("an invalid pattern: " + pattern.errorString().toStdString());
    database(db).rules.push_back(Rule{pattern, QString(), QString(), false, std::nullopt, toSqlite});
}

void SqliteErpServer::refuse(const QString& db, const QString& part, const QString& message)
{
    database(db).rules.push_back(Rule{QRegularExpression(), part, QString(), false, message, {}});
}

// Checked when a connection opens; one that is already open goes on working.
void SqliteErpServer::refuseLogin(const QString& db, const QString& message)
{
    database(db).loginRefusal = message;
}

vl::server::ErpLogin SqliteErpServer::login() const
{
    return {QStringLiteral("erp-double"), QString(), QStringLiteral("vltest"), QStringLiteral("double-password")};
}

// The dialect and all login fields except the database name are ignored. The lambda captures this,
// which ties its lifetime to the double.
vl::server::ErpConnectionFactory SqliteErpServer::connections()
{
    return [this](ErpDialect, const vl::server::ErpLogin& login) -> std::unique_ptr<vl::server::ErpConnection> {
        return std::make_unique<SqliteErpConnection>(*this, login.database);
    };
}

void SqliteErpServer::openConnection(const QString& db)
{
    // Recorded before the checks, so refused attempts are seen by the test as well.
    recordOpen(db);
    // Looked up here rather than through database(), because a missing database must reach the
    // adapter as a DatabaseError, like a failed login, and not as a mistake of the test.
    const auto it = m_databases.find(db);
    if (it == m_databases.end())
        throw DatabaseError(QStringLiteral("cannot connect to the ERP database %1: Cannot open database \"%1\""
                                           " requested by the login. The login failed.")
                                .arg(db));
    if (it->second.loginRefusal)
        throw DatabaseError(
            QStringLiteral("cannot connect to the ERP database %1: %2").arg(db, *it->second.loginRefusal));
}

QueryRows SqliteErpServer::run(const QString& db, const QString& sql)
{
    // Comes first, so statements that are refused or match no rule are recorded too.
    recordStatement(db, sql);
    // The latest rule first, so a test can override the rules of its fixture.
    const std::vector<Rule>& rules = database(db).rules;
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
        const Rule& rule = *it;
        QVariantMap binds;
        if (rule.pattern.isValid() && !rule.pattern.pattern().isEmpty()) {
            const QRegularExpressionMatch m = rule.pattern.match(sql);
            if (!m.hasMatch())
                continue;
            // Unnamed groups come back as empty names and are skipped. With (?<id>\d+) matching
            // 42, the answer's SQL can use :id, bound as the text "42".
            for (const QString& name : rule.pattern.namedCaptureGroups())
                if (!name.isEmpty())
                    binds.insert(QLatin1Char(':') + name, m.captured(name));
        } else if (!sql.contains(rule.part)) {
            continue;
        }
        // A refusal wins over an answer; a translation comes next, and only then the statement
        // itself or the fixed SQL.
        if (rule.refusal)
            throw DatabaseError(*rule.refusal);
        if (rule.translate)
            return select(db, rule.translate(sql), {});
        return select(db, rule.asIs ? sql : rule.sqlite, binds);
    }
    // A statement without a rule is no error: it yields no rows, and only its record shows that it
    // came.
    return {};
}

QueryRows SqliteErpServer::select(const QString& db, const QString& sql, const QVariantMap& binds)
{
    QSqlQuery q(sqlite(db));
    // Rows are read once, front to back, and copied out below, so SQLite need not keep them for
    // going back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw testSqlError(QStringLiteral("the double's answer"), sql, q.lastError());
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        throw testSqlError(QStringLiteral("the double's answer"), sql, q.lastError());
    QueryRows rows;
    // A statement that returns no rows, such as an UPDATE, runs and gives an empty result.
    while (q.next())
        rows.push_back(q.record());
    return rows;
}

} // namespace vl::test
