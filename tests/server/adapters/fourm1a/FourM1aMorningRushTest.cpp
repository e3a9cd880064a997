// Many devices downloading from the 4M1A back office at once, on the
// server's read connections, over real HTTP: while one device uploads
// invoices, each of the others gets the customers, stock cards and units
// whole and in order, every key once, and every invoice is in the back office
// once; a read connection the database drops in the middle of a download is
// replaced, and the device's download goes on.

#include "FourM1aUploads.h"

#include "adapters/base/AdapterKinds.h"
#include "demoerp/FirebirdConnection.h"
#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <future>
#include <set>
#include <vector>

using namespace vl::test;
using vl::records::TCariRecord;
using vl::records::TStokBirimRecord;
using vl::records::TStokRecord;

namespace {

constexpr int kDevices = 4;
constexpr int kInvoices = 8;

// The keys of one paged download as a device gets them, page by page.
struct Paged {
    std::vector<qint32> keys;
    QString error; // why the download stopped short
};

QByteArray pageTarget(const char* method, qint32 key)
{
    return QByteArray(vl::wire::kRestPrefix) + method + '/' + QByteArray::number(key);
}

// Asks for the page of key; appends its keys and moves key on. false at the
// empty page; throws the error reply as a text.
template <class Rec>
bool nextPage(BlockingHttpClient& client, const char* method, qint32& key, std::vector<qint32>& keys)
{
    const HttpResult r = client.call("GET", pageTarget(method, key), kTestKey);
    if (r.status != 200)
        throw QStringLiteral("%1 at %2: %3 %4")
            .arg(QLatin1String(method))
            .arg(key)
            .arg(r.status)
            .arg(QString::fromUtf8(r.body));
    const std::vector<Rec> page = vl::records::readRecords<Rec>(vl::records::inflateZlib(r.body));
    for (const Rec& rec : page) {
        key = vl::records::nextPageKey(key, rec.KARTNO);
        keys.push_back(rec.KARTNO);
    }
    return !page.empty();
}

template <class Rec>
Paged pagedDownload(BlockingHttpClient& client, const char* method)
{
    Paged out;
    qint32 key = vl::records::kFirstPageKey;
    try {
        for (int calls = 0; calls < 1000; ++calls)
            if (!nextPage<Rec>(client, method, key, out.keys))
                return out;
        out.error = QStringLiteral("%1 never ended").arg(QLatin1String(method));
    } catch (const QString& error) {
        out.error = error;
    }
    return out;
}

struct DeviceSync {
    Paged cari, stok, birim;
};

DeviceSync deviceSync(quint16 port)
{
    BlockingHttpClient client(port, 60000);
    DeviceSync d;
    d.cari = pagedDownload<TCariRecord>(client, "CreateCariStream");
    d.stok = pagedDownload<TStokRecord>(client, "CreateStokStream");
    d.birim = pagedDownload<TStokBirimRecord>(client, "CreateBirimStream");
    return d;
}

void expectWholeAndInOrder(const Paged& got, const std::vector<qint32>& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_TRUE(got.error.isEmpty()) << got.error.toStdString();
    EXPECT_EQ(got.keys, expected);
    EXPECT_EQ(std::set<qint32>(got.keys.begin(), got.keys.end()).size(), got.keys.size()) << "a key twice";
}

FourM1aTestServer::Setup rush(std::size_t readConnections)
{
    FourM1aTestServer::Setup setup;
    setup.extraTables = true;
    setup.pageSize = 3;
    setup.readConnections = readConnections;
    return setup;
}

int rowCount(FourM1aTestServer& s, const QString& sql)
{
    return s.rows(sql).at(0).value(0).toInt();
}

} // namespace

TEST(FourM1aMorningRush, DevicesDownloadingAtOnceWhileOneUploadsEachGetEveryPageAndEveryInvoiceLandsOnce)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(rush(3));
    const quint16 port = server.httpPort();
    // What one device alone gets, before anything changes.
    const DeviceSync lone = server.onClient([port] { return deviceSync(port); });
    ASSERT_GT(lone.cari.keys.size(), 10u);
    ASSERT_GT(lone.birim.keys.size(), 10u);

    const auto [devices, uploads] = server.onClient([port, &b] {
        std::vector<std::future<DeviceSync>> syncs;
        for (int i = 0; i < kDevices; ++i)
            syncs.push_back(std::async(std::launch::async, [port] { return deviceSync(port); }));
        std::vector<int> statuses;
        BlockingHttpClient uploader(port, 60000);
        for (int i = 0; i < kInvoices; ++i) {
            const QByteArray stream =
                faturaStream(faturaBaslik(moment(8, 0, i, 1), b.cariler[std::size_t(i) % b.cariler.size()], 50,
                                          QStringLiteral("SABAH%1").arg(i)),
                             {faturaSatir(b.units[0], 1, 50, 18, 1)});
            const QByteArray target = QByteArray(vl::wire::kRestPrefix) + "%22ReadFatura%22/"
                + QByteArray::number(static_cast<int>(vl::server::TFaturaTip::ftSatis));
            statuses.push_back(uploader.call("POST", target, kTestKey, stream).status);
        }
        std::vector<DeviceSync> done;
        for (auto& s : syncs)
            done.push_back(s.get());
        return std::make_pair(done, statuses);
    });

    for (std::size_t d = 0; d < devices.size(); ++d) {
        SCOPED_TRACE("device " + std::to_string(d));
        expectWholeAndInOrder(devices[d].cari, lone.cari.keys, "customers");
        expectWholeAndInOrder(devices[d].stok, lone.stok.keys, "stock cards");
        expectWholeAndInOrder(devices[d].birim, lone.birim.keys, "units");
    }
    for (int i = 0; i < kInvoices; ++i) {
        SCOPED_TRACE("invoice " + std::to_string(i));
        EXPECT_EQ(uploads[std::size_t(i)], 200);
        EXPECT_EQ(rowCount(server, QStringLiteral("SELECT COUNT(*) FROM ALISSATIS WHERE BELGENO = 'SABAH%1'").arg(i)),
                  1);
        EXPECT_EQ(
            rowCount(server, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE BELGENO = 'SABAH%1'").arg(i)),
            1);
    }
}

TEST(FourM1aMorningRush, AReadConnectionDroppedMidDownloadIsReplacedAndTheDownloadGoesOn)
{
    FourM1aTestServer server(rush(1));
    const quint16 port = server.httpPort();
    const DeviceSync lone = server.onClient([port] { return deviceSync(port); });

    qint64 adapterConnection = 0;
    server.adapter().run([&](vl::server::TvlUniversalDataMod& a) {
        adapterConnection = a.GetDBValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"), 0).toLongLong();
    });
    ASSERT_NE(adapterConnection, 0);

    struct Continued {
        std::vector<qint32> keys;
        QStringList errors;
    };
    const Continued cari = server.onClient([&] {
        BlockingHttpClient client(port, 60000);
        Continued out;
        std::vector<qint32>& keys = out.keys;
        qint32 key = vl::records::kFirstPageKey;
        // Two pages in, with the read connection's cursor open on the rest.
        for (int page = 0; page < 2; ++page)
            EXPECT_NO_THROW(nextPage<TCariRecord>(client, "CreateCariStream", key, keys));
        {
            // The database drops every connection but the adapter's and this one.
            vl::tools::FirebirdConnection killer(server.databasePath());
            const QString others = QStringLiteral("FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                                                  "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$ATTACHMENT_ID <> %1")
                                       .arg(adapterConnection);
            QSqlQuery q(killer.db());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) ") + others) && q.next());
            EXPECT_GE(q.value(0).toInt(), 1) << "no read connection to drop";
            EXPECT_TRUE(q.exec(QStringLiteral("DELETE ") + others)) << q.lastError().text().toStdString();
        }
        // The device goes on from where it was: at most one request meets the
        // dropped connection, and the one after it succeeds.
        for (int calls = 0; calls < 1000 && out.errors.size() < 2; ++calls) {
            try {
                if (!nextPage<TCariRecord>(client, "CreateCariStream", key, keys))
                    break;
            } catch (const QString& error) {
                out.errors << error;
            }
        }
        return out;
    });
    EXPECT_LE(cari.errors.size(), 1) << cari.errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(cari.keys, lone.cari.keys);

    // And the next device's whole sync reads on the new connection.
    const DeviceSync after = server.onClient([port] { return deviceSync(port); });
    expectWholeAndInOrder(after.cari, lone.cari.keys, "customers");
    expectWholeAndInOrder(after.stok, lone.stok.keys, "stock cards");
    expectWholeAndInOrder(after.birim, lone.birim.keys, "units");
}
