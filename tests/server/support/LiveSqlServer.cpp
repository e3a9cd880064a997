/*
 * Runs the adapters' tests against a real SQL Server. One administrative connection, registered
 * with Qt under a unique name, creates the databases, switches between them and runs the test's
 * own SQL, while the adapters get separate connections that note what they open and run on the
 * shared server object. The administrative connection takes the connection string whole; it is
 * parsed here only to give the adapters their login. A database has to come from createDatabase()
 * before exec() or insert() accepts it.
 */
#include "LiveSqlServer.h"

#include "adapters/base/QtErpConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <map>
#include <stdexcept>

namespace vl::test {

namespace {

using vl::server::ErpDialect;
using vl::server::QueryRows;

// Prefers the server's own message and falls back to Qt's text when that is empty. The texts go
// through a single arg() call, so a %1 inside the message or the statement is not taken for a
// placeholder.
std::runtime_error liveError(const QString& what, const QString& sql, const QSqlError& e)
{
    return std::runtime_error(QStringLiteral("%1 failed on the live server: %2\n%3")
                                  .arg(what, e.databaseText().isEmpty() ? e.text() : e.databaseText(), sql)
                                  .toStdString());
}

// The attributes of an ODBC connection string, keys in upper case.
std::map<QString, QString> attributes(const QString& s)
{
    // At the top of the loop i stands at the start of a key. PWD={a;b}}c};PORT=1433 gives PWD the
    // value a;b}c and PORT the value 1433; a rest without an equals sign ends the walk.
    std::map<QString, QString> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = s.mid(i, eq - i).trimmed().toUpper();
        i = eq + 1;
        QString value;
        // Inside braces a semicolon belongs to the value and spaces are kept; only an unbraced
        // value is trimmed.
        if (i < s.size() && s.at(i) == QLatin1Char('{')) {
            ++i;
            while (i < s.size()) {
                if (s.at(i) == QLatin1Char('}')) {
                    if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s.at(i++);
            }
            // Skips what stands between the closing brace and the next semicolon.
            const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
            i = semi < 0 ? s.size() : semi + 1;
        } else {
            const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
            value = s.mid(i, (semi < 0 ? s.size() : semi) - i).trimmed();
            i = semi < 0 ? s.size() : semi + 1;
        }
        if (!key.isEmpty())
            out[key] = value;
    }
    return out;
}

// The order of keys is the order of preference, and a key that is present wins even with an empty
// value. The keys must be given in upper case, as attributes() stores them.
QString firstOf(const std::map<QString, QString>& a, std::initializer_list<const char*> keys)
{
    for (const char* k : keys) {
        const auto it = a.find(QLatin1String(k));
        if (it != a.end())
            return it->second;
    }
    return {};
}

// The adapter's real connection, recording what it opens and runs.
class RecordingLiveConnection : public vl::server::ErpConnection {
public:
    // Keeps a reference to the server object, which therefore has to outlive the connection.
    RecordingLiveConnection(LiveSqlServer& server, const vl::server::ErpLogin& login)
        : m_server(server)
        , m_database(login.database)
        , m_real(ErpDialect::SqlServer, login)
    {
    }

    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
    void open() override
    {
        // Noted before the attempt, so an open that fails is on record too.
        m_server.noteOpen(m_database);
        m_real.open();
    }
    void close() override { m_real.close(); }
    bool isOpen() const override { return m_real.isOpen(); }
    QueryRows query(const QString& sql) override
    {
        // Likewise noted first, so a statement the server refuses can still be found in the
        // record.
        m_server.noteStatement(m_database, sql);
        return m_real.query(sql);
    }
    void beginTransaction() override { m_real.beginTransaction(); }
    void commit() override { m_real.commit(); }
    void rollback() override { m_real.rollback(); }
    bool inTransaction() const override { return m_real.inTransaction(); }

private:
    LiveSqlServer& m_server;
    QString m_database;
    vl::server::QtErpConnection m_real;
};

} // namespace

std::unique_ptr<LiveSqlServer> LiveSqlServer::fromEnvironment(QString& skipReason)
{
    const QString connection = qEnvironmentVariable("VL_TEST_MSSQL");
    if (connection.isEmpty()) {
        skipReason = QStringLiteral("VL_TEST_MSSQL is not set: no SQL Server to run against (set it to an ODBC"
                                    " connection string, e.g. DRIVER={FreeTDS};SERVER=host;PORT=1433;UID=u;PWD=p)");
        return nullptr;
    }
    return std::make_unique<LiveSqlServer>(connection);
}

vl::server::ErpLogin LiveSqlServer::loginOf(const QString& odbcConnectionString)
{
    const auto a = attributes(odbcConnectionString);
    QString server = firstOf(a, {"SERVER", "SERVERNAME", "ADDRESS", "HOST"});
    const QString port = firstOf(a, {"PORT"});
    // SERVER=host with PORT=1433 becomes host,1433; without a PORT the server's name is left as
    // given.
    if (!port.isEmpty())
        server += QLatin1Char(',') + port;
    return {server, QString(), firstOf(a, {"UID", "USER", "USER ID", "USERNAME"}), firstOf(a, {"PWD", "PASSWORD"})};
}

LiveSqlServer::LiveSqlServer(const QString& odbcConnectionString)
    : m_connectionName(QStringLiteral("erp-live-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_login(loginOf(odbcConnectionString))
    , m_tag(QStringLiteral("VLT") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    db.setDatabaseName(odbcConnectionString);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        // The error is copied first, then the handle is emptied, because Qt wants no handle left
        // on a connection that removeDatabase() takes away.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        // The statement is left empty: the connection string in its place would carry the password
        // into the test's output.
        throw liveError(QStringLiteral("connecting with VL_TEST_MSSQL"), QString(), e);
    }
    QSqlQuery(db).exec(QStringLiteral("SET NOCOUNT ON"));
}

LiveSqlServer::~LiveSqlServer()
{
    {
        // The inner block ends the handle and the query before removeDatabase() below.
        QSqlDatabase db = admin();
        QSqlQuery q(db);
        // The session may still be in one of the databases made here, and a database in use cannot
        // be dropped.
        q.exec(QStringLiteral("USE master"));
        for (const QString& name : m_created) {
            // Throws out connections an adapter has left open, which would otherwise block the
            // drop. Results are not checked, so a database that cannot be dropped does not keep
            // the others from being tried.
            q.exec(QStringLiteral("ALTER DATABASE [%1] SET SINGLE_USER WITH ROLLBACK IMMEDIATE").arg(name));
            q.exec(QStringLiteral("DROP DATABASE [%1]").arg(name));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase LiveSqlServer::admin() const
{
    // The false keeps Qt from opening a closed connection here. Qt ties a connection to the thread
    // that made it, so the test has to call this object's SQL methods from that thread.
    return QSqlDatabase::database(m_connectionName, false);
}

QString LiveSqlServer::createDatabase(const QString& name)
{
    // With the tag VLT3F09A1C2, the name ERP becomes VLT3F09A1C2_ERP; callers must go on with the
    // returned name, not their own.
    const QString actual = m_tag + QLatin1Char('_') + name;
    QSqlQuery q(admin());
    const QString sql = QStringLiteral("CREATE DATABASE [%1]").arg(actual);
    if (!q.exec(sql))
        throw liveError(QStringLiteral("creating a database"), sql, q.lastError());
    // Listed only after success, so the destructor drops just what this object created.
    m_created << actual;
    return actual;
}

void LiveSqlServer::use(const QString& database)
{
    // Keeps a test's SQL from starting in a database that was on the server before.
    if (!m_created.contains(database))
        throw std::runtime_error("the live server made no database " + database.toStdString());
    QSqlQuery q(admin());
    const QString sql = QStringLiteral("USE [%1]").arg(database);
    if (!q.exec(sql))
        throw liveError(QStringLiteral("switching databases"), sql, q.lastError());
}

void LiveSqlServer::exec(const QString& database, const QString& sql)
{
    // The current database is a state of the session that earlier calls change, so it is set anew
    // each time.
    use(database);
    QSqlQuery q(admin());
    if (!q.exec(sql))
        throw liveError(QStringLiteral("the test's SQL"), sql, q.lastError());
}

void LiveSqlServer::insert(const QString& database, const QString& table, const QVariantMap& row)
{
    use(database);
    // A row that names the table's identity column keeps the key the test gave it.
    QSqlQuery identity(admin());
    // OBJECT_ID looks the table up in the current database, hence use() before it. For an unknown
    // table it gives null and no row comes back, which leaves the error to the insert itself.
    identity.prepare(QStringLiteral("SELECT name FROM sys.identity_columns WHERE object_id = OBJECT_ID(?)"));
    identity.addBindValue(table);
    if (!identity.exec())
        throw liveError(QStringLiteral("the test's insert"), table, identity.lastError());
    bool explicitKey = false;
    // Compared without case, so a row that names id matches an identity column ID.
    while (identity.next())
        explicitKey = explicitKey || row.keys().contains(identity.value(0).toString(), Qt::CaseInsensitive);
    const auto keyInsert = [&](const char* onOff) {
        if (explicitKey)
            exec(database, QStringLiteral("SET IDENTITY_INSERT %1 %2").arg(table, QLatin1String(onOff)));
    };
    // SQL Server allows this setting for one table per session at a time. It therefore has to go
    // off again on both ways out, or the next insert with a key of its own into another table
    // would fail.
    keyInsert("ON");
    try {
        insertRow(
            admin(), table, row, [](const QVariant& v) { return v; },
            [](const QString& sql, const QSqlError& e) {
                return liveError(QStringLiteral("the test's insert"), sql, e);
            });
    } catch (...) {
        keyInsert("OFF");
        throw;
    }
    keyInsert("OFF");
}

vl::server::ErpConnectionFactory LiveSqlServer::connections()
{
    // The factory captures this object, so neither it nor its connections may be used after the
    // server is gone. The dialect asked for is ignored.
    return [this](ErpDialect, const vl::server::ErpLogin& login) -> std::unique_ptr<vl::server::ErpConnection> {
        return std::make_unique<RecordingLiveConnection>(*this, login);
    };
}

} // namespace vl::test
