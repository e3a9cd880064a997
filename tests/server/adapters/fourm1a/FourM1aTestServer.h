#pragma once

// A generated 4M1A back office served by the 4M1A adapter in the server's
// own remote-method hosting, over real HTTP on loopback.
//
// The back office (a few dozen customers and stock cards, three
// salespeople) is generated once per test program, and once more with the
// server's extra tables added as "-U" adds them (for the imports); each
// server works on a copy of its own, which a test may change first
// (prepare) and read back directly (rows). Construct and use it on the
// test's main thread.

#include "BlockingHttpClient.h"
#include "InProcessServer.h"

#include "demoerp/DemoErpSummary.h"
#include "records/Paging.h"
#include "records/RecordStream.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace vl::test {

class FourM1aTestServer {
public:
    struct Setup {
        // Lines added to VELMORA.DAT after [GENEL] ERP and [DATABASE]; whole
        // sections, e.g. "[CARIFILTRE]\r\nOP=4\r\n...".
        QByteArray settings;
        // MAXSENDRECORD; small, so the paged downloads take several pages.
        int pageSize = 7;
        // Changes the copy before the server opens it.
        std::function<void(QSqlDatabase&)> prepare;
        // Serve the back office with the server's extra tables (duplicate
        // log, visits, GPS points, activity log, ...).
        bool extraTables = false;
        // The downloads' read connections; none: the downloads read on the
        // one adapter.
        std::size_t readConnections = 0;
    };

    explicit FourM1aTestServer(Setup setup);
    FourM1aTestServer();
    ~FourM1aTestServer();

    // What the shared back office was generated with, and rows read from it
    // (to choose values before a server starts).
    static const tools::DemoErpSummary& generated();
    static std::vector<QSqlRecord> generatedRows(const QString& sql);
    // A copy of the generated back office at path.
    static void copyGenerated(const QString& path);
    // The same with the server's extra tables.
    static void copyGeneratedWithExtraTables(const QString& path);

    QString programDir() const { return m_server->programDir(); }
    QString databasePath() const { return m_databasePath; }
    int pageSize() const { return m_pageSize; }
    quint16 httpPort() const { return m_server->httpPort(); }
    server::AdapterHost& adapter() { return *m_server->adapter(); }
    // Runs f on a thread of its own while this thread serves; f's result.
    template <class F>
    auto onClient(F f)
    {
        return m_server->onClient(std::move(f));
    }

    // One call over HTTP: "Method" or "Method/arg".
    HttpResult get(const QByteArray& path);
    // One upload over HTTP: POST .../%22method%22[/args] with the stream as body.
    HttpResult post(const QByteArray& method, const QByteArray& args, const QByteArray& body);
    // The reply of a download, inflated when the method compresses; fails
    // the test when the call does not answer 200.
    QByteArray download(const QByteArray& path);

    template <class Rec>
    std::vector<Rec> downloadRecords(const QByteArray& path)
    {
        return records::readRecords<Rec>(download(path));
    }

    // Every page of a paged download from the first key until a reply
    // shorter than one record, as a device reads them. pages: the number of
    // calls it took.
    template <class Rec>
    std::vector<Rec> allPages(const char* method, int* pages = nullptr)
    {
        std::vector<Rec> all;
        qint32 key = records::kFirstPageKey;
        int calls = 0;
        for (;;) {
            ++calls;
            const std::vector<Rec> page = downloadRecords<Rec>(QByteArray(method) + '/' + QByteArray::number(key));
            if (page.empty() || calls > 10000)
                break;
            for (const Rec& r : page) {
                key = records::nextPageKey(key, r.KARTNO);
                all.push_back(r);
            }
        }
        if (pages)
            *pages = calls;
        return all;
    }

    // Rows of a query on the served database, read directly.
    std::vector<QSqlRecord> rows(const QString& sql);
    // One statement on the served database, committed; fails the test on error.
    void exec(const QString& sql);

private:
    QTemporaryDir m_dataDir;
    QString m_databasePath;
    int m_pageSize;
    std::unique_ptr<InProcessServer> m_server;
};

} // namespace vl::test
