// Two devices whose downloads overlap, on the server's two read connections
// over real HTTP, with a change committed in the back office between their
// starts: the device that started after the change sees it on every page of
// the customers, stock cards and units and in a whole download, although
// the device that started before it is halfway through the same downloads,
// its cursors open and its next pages read ahead at the very keys the later
// device asks for.

#include "FourM1aTestServer.h"

#include "records/RecordLayouts.h"
#include "records/TextFields.h"
#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vl::test;
using namespace vl::records;

namespace {

QByteArray target(const char* method, const QByteArray& args = {})
{
    return QByteArray(vl::wire::kRestPrefix) + method + (args.isEmpty() ? QByteArray() : '/' + args);
}

template <class Rec>
std::vector<Rec> recordsOf(BlockingHttpClient& client, const QByteArray& path)
{
    const HttpResult r = client.call("GET", path, kTestKey);
    EXPECT_EQ(r.status, 200) << r.body.toStdString();
    return readRecords<Rec>(inflateZlib(r.body));
}

// A paged download from key on, page by page as a device asks; every page
// passes check. The number of pages with records.
template <class Rec>
int pagesFrom(BlockingHttpClient& client, const char* method, qint32 key, const std::function<void(const Rec&)>& check)
{
    int pages = 0;
    for (int calls = 0; calls < 1000; ++calls) {
        const std::vector<Rec> page = recordsOf<Rec>(client, target(method, QByteArray::number(key)));
        if (page.empty())
            return pages;
        ++pages;
        for (const Rec& rec : page) {
            check(rec);
            key = nextPageKey(key, rec.KARTNO);
        }
    }
    ADD_FAILURE() << method << " never ended";
    return pages;
}

FourM1aTestServer::Setup twoReadConnections()
{
    FourM1aTestServer::Setup setup;
    setup.pageSize = 3;
    setup.readConnections = 2;
    return setup;
}

// The earlier device takes its first page of method and waits; change is
// committed; the later device downloads everything and each of its records
// must pass changed; then the earlier device goes on to the end.
template <class Rec>
void laterDeviceSeesTheChange(FourM1aTestServer& server, const char* method, const QString& change,
                              const std::function<bool(const Rec&)>& changed)
{
    SCOPED_TRACE(method);
    const quint16 port = server.httpPort();
    BlockingHttpClient earlier(port, 60000);
    const std::vector<Rec> first =
        server.onClient([&] { return recordsOf<Rec>(earlier, target(method, QByteArray::number(kFirstPageKey))); });
    ASSERT_FALSE(first.empty());
    for (const Rec& rec : first)
        ASSERT_FALSE(changed(rec)) << "changed before the change";
    qint32 earlierKey = kFirstPageKey;
    for (const Rec& rec : first)
        earlierKey = nextPageKey(earlierKey, rec.KARTNO);

    server.exec(change);

    const int laterPages = server.onClient([&] {
        BlockingHttpClient later(port, 60000);
        return pagesFrom<Rec>(later, method, kFirstPageKey,
                              [&](const Rec& rec) { EXPECT_TRUE(changed(rec)) << "record " << rec.KARTNO; });
    });
    EXPECT_GE(laterPages, 4) << "too few pages to overlap";
    const int earlierPages =
        server.onClient([&] { return pagesFrom<Rec>(earlier, method, earlierKey, [](const Rec&) {}); });
    EXPECT_EQ(earlierPages + 1, laterPages) << "the earlier device went on to the end";
}

} // namespace

TEST(FourM1aFreshDownloads, ADeviceStartedAfterAChangeSeesItOnEveryPageWhileAnEarlierOneIsHalfwayThrough)
{
    FourM1aTestServer server(twoReadConnections());
    laterDeviceSeesTheChange<TCariRecord>(
        server, "CreateCariStream", QStringLiteral("UPDATE FIRMALAR SET FIRMAADI = 'Yeni ' || IDFIRMALAR"),
        [](const TCariRecord& c) { return WideArrayToStr(c.FIRMAADI) == QStringLiteral("Yeni %1").arg(c.KARTNO); });
    laterDeviceSeesTheChange<TStokRecord>(
        server, "CreateStokStream", QStringLiteral("UPDATE STOKLAR SET URUNADI = 'Yeni ' || IDSTOK"),
        [](const TStokRecord& s) { return WideArrayToStr(s.CINSI) == QStringLiteral("Yeni %1").arg(s.KARTNO); });
    laterDeviceSeesTheChange<TStokBirimRecord>(
        server, "CreateBirimStream", QStringLiteral("UPDATE STOKBIRIMLERI SET SATISFIYATI = 1000 + IDSTOKBIRIMLERI"),
        [](const TStokBirimRecord& u) { return u.SATISFIYATI1 == 1000.0 + u.KARTNO; });
}

TEST(FourM1aFreshDownloads, AWholeDownloadAfterAChangeShowsItWhileAnEarlierDeviceIsHalfwayThrough)
{
    FourM1aTestServer server(twoReadConnections());
    const quint16 port = server.httpPort();
    const auto barcodes = [&](BlockingHttpClient& client) {
        QStringList out;
        for (const TMuadilKodRecord& m : recordsOf<TMuadilKodRecord>(client, target("CreateMuadilKodStream")))
            out << ShortWideArrayToStr(m.BARKOD);
        return out;
    };
    BlockingHttpClient earlier(port, 60000);
    const QStringList before = server.onClient([&] {
        EXPECT_FALSE(recordsOf<TCariRecord>(earlier, target("CreateCariStream", "-1")).empty());
        return barcodes(earlier);
    });
    ASSERT_FALSE(before.isEmpty());
    QStringList expected;
    for (const QString& barcode : before) {
        ASSERT_FALSE(barcode.startsWith(QLatin1Char('Y')));
        expected << QLatin1Char('Y') + barcode;
    }
    expected.sort();

    server.exec(QStringLiteral("UPDATE STOKBARKOD SET BARKOD = 'Y' || BARKOD"));

    const QStringList after = server.onClient([&] {
        BlockingHttpClient later(port, 60000);
        EXPECT_FALSE(recordsOf<TCariRecord>(later, target("CreateCariStream", "-1")).empty());
        return barcodes(later);
    });
    QStringList got = after;
    got.sort();
    EXPECT_EQ(got, expected);
}
