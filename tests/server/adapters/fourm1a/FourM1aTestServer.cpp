/*
 * Prepares 4M1A databases for tests and carries their HTTP calls to an in-process server. A
 * generated database, and a second one with the extra tables, are made lazily and serve as
 * templates that are only copied or read. Constructing a server copies a template, lets the test
 * change the copy, and then starts the hosting, whose adapter factory writes VELMORA.DAT before an
 * adapter connects. Uploads and downloads go through a client thread, while direct queries open a
 * separate connection to the same file.
 */
#include "FourM1aTestServer.h"

#include "adapters/base/ExtraTableChecker.h"
#include "adapters/fourm1a/Tvl4m1ADM.h"
#include "demoerp/DemoBackOffice.h"
#include "demoerp/FirebirdConnection.h"
#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <mutex>
#include <stdexcept>

namespace vl::test {

namespace {

// The folder owns the database file: path is usable only as long as dir lives, so the three are
// kept together.
struct Generated {
    QTemporaryDir dir;
    QString path;
    tools::DemoErpSummary summary;
};

// Made on first use, removed when the test program ends.
const Generated& backOffice()
{
    static Generated g;
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next caller tries again.
    std::call_once(once, [] {
        if (!g.dir.isValid())
            throw std::runtime_error("no temporary folder for the back office");
        g.path = g.dir.filePath(QStringLiteral("BACKOFFICE.FDB"));
        tools::DemoErpOptions options;
        // At the default page size of 7, a download of all 30 customers takes four full pages and
        // a fifth with 2.
        options.customers = 30;
        options.stockCards = 24;
        options.salespeople = 3;
        options.seed = 11;
        g.summary = tools::DemoBackOffice::create(g.path, options);
    });
    return g;
}

// The back office after a "-U" start: made on first use from a copy.
const QString& withExtraTables()
{
    static QTemporaryDir dir;
    static QString path;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder for the back office");
        path = dir.filePath(QStringLiteral("BACKOFFICE-U.FDB"));
        if (!QFile::copy(backOffice().path, path))
            throw std::runtime_error("cannot copy the generated back office");
        // The connection is local to the lambda, so it is gone before path is returned and the
        // file gets copied.
        tools::FirebirdConnection connection(path);
        server::ExtraTableChecker checker(connection.db(), server::ErpDialect::Firebird, {});
        checker.CheckTables();
    });
    return path;
}

// Each call opens its own connection. A failing statement marks the test as failed and gives an
// empty result, which looks the same to the caller as no rows. The query is declared after the
// connection so that it is destroyed first.
std::vector<QSqlRecord> rowsOf(const QString& path, const QString& sql)
{
    tools::FirebirdConnection connection(path);
    QSqlQuery q(connection.db());
    q.setForwardOnly(true);
    std::vector<QSqlRecord> out;
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return out;
    }
    while (q.next())
        out.push_back(q.record());
    return out;
}

} // namespace

const tools::DemoErpSummary& FourM1aTestServer::generated()
{
    return backOffice().summary;
}

std::vector<QSqlRecord> FourM1aTestServer::generatedRows(const QString& sql)
{
    return rowsOf(backOffice().path, sql);
}

void FourM1aTestServer::copyGenerated(const QString& path)
{
    // QFile::copy does not overwrite, so an existing file at path also ends in this exception.
    if (!QFile::copy(backOffice().path, path))
        throw std::runtime_error("cannot copy the generated back office");
}

void FourM1aTestServer::copyGeneratedWithExtraTables(const QString& path)
{
    if (!QFile::copy(withExtraTables(), path))
        throw std::runtime_error("cannot copy the generated back office");
}

FourM1aTestServer::FourM1aTestServer()
    : FourM1aTestServer(Setup{})
{
}

FourM1aTestServer::FourM1aTestServer(Setup setup)
    : m_pageSize(setup.pageSize)
{
    m_databasePath = m_dataDir.filePath(QStringLiteral("4M1A.FDB"));
    if (setup.extraTables)
        copyGeneratedWithExtraTables(m_databasePath);
    else
        copyGenerated(m_databasePath);
    // The block closes over its connection so that prepare's work is finished before the server
    // opens the file.
    if (setup.prepare) {
        tools::FirebirdConnection connection(m_databasePath);
        setup.prepare(connection.db());
    }
    const QByteArray settings = "[GENEL]\r\nERP=4M1A\r\nMAXSENDRECORD=" + QByteArray::number(setup.pageSize)
        + "\r\n[DATABASE]\r\nDATABASE=" + m_databasePath.toUtf8() + "\r\nUSER=SYSDBA\r\n" + setup.settings;
    InProcessServer::Options options;
    options.readConnections = setup.readConnections;
    // The read connections' adapters, made later on their own threads, read
    // the file the first adapter wrote.
    auto written = std::make_shared<std::once_flag>();
    // The factory may run on several threads after this constructor has returned, so it holds its
    // captures by value. The flag is shared through a pointer because a once_flag cannot be
    // copied; call_once makes later threads wait until the file is complete.
    options.adapterFactory = [settings, written](const QString& dir) -> std::unique_ptr<server::TvlUniversalDataMod> {
        std::call_once(*written, [&] {
            QFile f(dir + QStringLiteral("/VELMORA.DAT"));
            // A short write counts as a failure too, so no adapter starts on half a settings file.
            if (!f.open(QIODevice::WriteOnly) || f.write(settings) != settings.size())
                throw std::runtime_error("cannot write VELMORA.DAT");
        });
        auto adapter = server::TvlUniversalDataMod::create<server::Tvl4m1ADM>(dir);
        adapter->ConnectToDB();
        return adapter;
    };
    m_server = std::make_unique<InProcessServer>(options);
}

// Members are destroyed in reverse order: m_server goes first, and only then does m_dataDir remove
// the folder with the database.
FourM1aTestServer::~FourM1aTestServer() = default;

HttpResult FourM1aTestServer::get(const QByteArray& path)
{
    const quint16 port = m_server->httpPort();
    // The client blocks until the reply arrives, and this thread has to serve that reply, so the
    // call must run on another thread.
    return m_server->onClient(
        [port, path] { return BlockingHttpClient(port).call("GET", QByteArray(wire::kRestPrefix) + path, kTestKey); });
}

HttpResult FourM1aTestServer::post(const QByteArray& method, const QByteArray& args, const QByteArray& body)
{
    const quint16 port = m_server->httpPort();
    // The method name is sent in encoded quotes, as in %22ReadSayim%22/AMBAR. args is appended as
    // it stands, so the caller must percent-encode it.
    QByteArray target = QByteArray(wire::kRestPrefix) + "%22" + method + "%22";
    if (!args.isEmpty())
        target += '/' + args;
    return m_server->onClient(
        [port, target, body] { return BlockingHttpClient(port).call("POST", target, kTestKey, body); });
}

QByteArray FourM1aTestServer::download(const QByteArray& path)
{
    const HttpResult result = get(path);
    EXPECT_EQ(result.status, 200) << path.constData() << ": " << result.body.constData();
    if (result.status != 200)
        return {};
    // Only the part before the first slash names the method. For a name not in the catalogue the
    // body is returned as received.
    const wire::MethodInfo* method = wire::findMethod(QString::fromLatin1(path.split('/').front()));
    // An empty reply of a ZlibWhenNotEmpty method is no zlib stream and must not be inflated.
    const bool zlib = method
        && (method->reply == wire::ReplyKind::Zlib
            || (method->reply == wire::ReplyKind::ZlibWhenNotEmpty && !result.body.isEmpty()));
    return zlib ? records::inflateZlib(result.body) : result.body;
}

std::vector<QSqlRecord> FourM1aTestServer::rows(const QString& sql)
{
    return rowsOf(m_databasePath, sql);
}

void FourM1aTestServer::exec(const QString& sql)
{
    tools::FirebirdConnection connection(m_databasePath);
    QSqlQuery q(connection.db());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

} // namespace vl::test
