#pragma once

// The real SQL Server of the opt-in suites (see ErpTestServer), named by an
// ODBC connection string in the environment variable VL_TEST_MSSQL, for
// example "DRIVER={FreeTDS};SERVER=host;PORT=1433;UID=sa;PWD=secret". The
// login needs the right to create databases: every createDatabase makes a
// database VLT<random>_<name>, dropped again when the object goes. The
// adapters reach it through their real connection (QtErpConnection, FreeTDS)
// with the SERVER, PORT, UID and PWD of the string.

#include "ErpTestServer.h"

#include <QSqlDatabase>

namespace vl::test {

class LiveSqlServer : public ErpTestServer {
public:
    // nullptr, with the reason, when VL_TEST_MSSQL is not set. Throws
    // std::runtime_error when the server named there cannot be reached.
    static std::unique_ptr<LiveSqlServer> fromEnvironment(QString& skipReason);

    explicit LiveSqlServer(const QString& odbcConnectionString);
    ~LiveSqlServer() override;

    bool isLive() const override { return true; }
    QString createDatabase(const QString& name) override;
    void exec(const QString& database, const QString& sql) override;
    void insert(const QString& database, const QString& table, const QVariantMap& row) override;
    QString identityKey(const QString& column) const override
    {
        return column + QStringLiteral(" INT IDENTITY(1, 1) PRIMARY KEY");
    }
    void answer(const QString&, const QString&, const QString&) override {}
    void answer(const QString&, const QRegularExpression&, const QString&) override {}
    void runAsIs(const QString&, const QString&) override {}
    void runTranslated(const QString&, const QRegularExpression&,
                       const std::function<QString(const QString&)>&) override
    {
    }
    vl::server::ErpLogin login() const override { return m_login; }
    vl::server::ErpConnectionFactory connections() override;

    // Used by the recording connections.
    void noteOpen(const QString& database) { recordOpen(database); }
    void noteStatement(const QString& database, const QString& sql) { recordStatement(database, sql); }

    // SERVER ("host,port" with a PORT), UID and PWD of a connection string;
    // values may be braced ({...} with }} for a brace).
    static vl::server::ErpLogin loginOf(const QString& odbcConnectionString);

private:
    QSqlDatabase admin() const;
    void use(const QString& database);

    QString m_connectionName;
    vl::server::ErpLogin m_login;
    QString m_tag;
    QStringList m_created;
};

} // namespace vl::test
