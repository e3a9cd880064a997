#pragma once

// The double of a SQL Server for the adapters' tests (see ErpTestServer):
// databases are SQLite databases in memory, and an adapter's statements are
// answered by the test's rules, the latest registered first. Beyond
// the common interface it can refuse statements and logins, as a server
// does, and it refuses a connection to a database it does not have.
// Date-times are stored as 'yyyy-MM-dd HH:mm:ss' texts, so the answers'
// SQLite can compare them with literals of that form.

#include "ErpTestServer.h"

#include <QSqlDatabase>

#include <map>
#include <optional>

namespace vl::test {

class SqliteErpServer : public ErpTestServer {
public:
    SqliteErpServer();
    ~SqliteErpServer() override;

    bool isLive() const override { return false; }
    QString createDatabase(const QString& name) override;
    void exec(const QString& database, const QString& sql) override;
    void insert(const QString& database, const QString& table, const QVariantMap& row) override;
    QString identityKey(const QString& column) const override
    {
        return column + QStringLiteral(" INTEGER PRIMARY KEY");
    }
    void answer(const QString& database, const QString& part, const QString& sqlite) override;
    void answer(const QString& database, const QRegularExpression& pattern, const QString& sqlite) override;
    void runAsIs(const QString& database, const QString& part) override;
    void runTranslated(const QString& database, const QRegularExpression& pattern,
                       const std::function<QString(const QString&)>& toSqlite) override;
    vl::server::ErpLogin login() const override;
    vl::server::ErpConnectionFactory connections() override;

    // Statements containing `part` fail with `message` as the database's error.
    void refuse(const QString& database, const QString& part, const QString& message);
    // Connections to the database fail to open with `message`.
    void refuseLogin(const QString& database, const QString& message);

    // Used by the double's connections.
    void openConnection(const QString& database);
    vl::server::QueryRows run(const QString& database, const QString& sql);

private:
    struct Rule {
        QRegularExpression pattern; // invalid: match by `part`
        QString part;
        QString sqlite; // empty with asIs
        bool asIs = false;
        std::optional<QString> refusal;
        std::function<QString(const QString&)> translate; // set: run the statement rewritten
    };
    struct Database {
        QString connectionName;
        std::vector<Rule> rules;
        std::optional<QString> loginRefusal;
    };

    Database& database(const QString& name);
    QSqlDatabase sqlite(const QString& name);
    vl::server::QueryRows select(const QString& database, const QString& sql, const QVariantMap& binds);

    std::map<QString, Database> m_databases;
    // Qt keeps connections in a process-wide registry: names must be unique.
    QString m_prefix;
};

} // namespace vl::test
