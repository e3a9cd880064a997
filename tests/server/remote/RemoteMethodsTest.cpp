// Every remote method over real HTTP on loopback, against the recording
// adapter: the adapter operation each one reaches, with which arguments,
// and the shape of its reply (plain, zlib, empty).

#include "BlockingHttpClient.h"
#include "InProcessServer.h"

#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <set>

using namespace vl::test;

namespace {

// Plain and Exact are compared in the same way, byte for byte, while Zlib is inflated first. Exact
// marks the empty bodies and the compressed form of no content, which must arrive as precisely
// those bytes.
enum class Shape { Plain, Zlib, Exact };

// One row is one request with what it must cause. The test with an adapter uses the expectations;
// the one without sends the same requests and looks only at the verb to know what to expect.
struct Call {
    // Also tells uploads (POST) from downloads (GET) when the server has no adapter.
    QByteArray verb;
    // Already percent-encoded. Uploads put the method name in double quotes, sent as %22. The
    // ReadSayim row sends %2F for a slash inside its argument, which must not split the path: the
    // adapter has to see "Sayım/1 a" as one value.
    QByteArray path; // after the REST prefix, as sent
    // The recorded call shows the size of the body, not its content: "abc" sent to ReadCariIslem/2
    // is expected as ReadCariIslem(2,3).
    QByteArray body;
    // Read only by the coverage test, which compares it with the catalogue.
    const char* method;      // catalogue name
    // The operation can have another name than the method: CreateKartAnlasmalariStream has to
    // reach CreateVISAKartStream, and gunSonu has to reach createGunSonu.
    const char* adapterCall; // what the adapter recorded; nullptr: not reached
    Shape shape;
    // For most Plain and Zlib rows this is the name of the adapter operation, so a reply taken
    // from the wrong operation shows up as a mismatch.
    QByteArray reply; // plain or inflated content, or the exact bytes
};

// What a compressed download answers when the adapter has no content for it, as in the
// CreateStokStream/99 row; CreatePictureStream/99 answers an empty body instead. The length is
// given because the bytes contain zeros: without it the array would end before the first one,
// after three bytes.
const QByteArray kZlibOfNothing("\x78\xda\x03\x00\x00\x00\x00\x01", 8);

// A method may have several rows, such as CreateStokStream with -1 and with 99. Arguments like -1,
// -8 and 2147483647 check that signed numbers get from the path to the adapter unchanged.
std::vector<Call> everyMethod()
{
    // The largest body in the table; its row expects the adapter to get all 9192 bytes in a single
    // call.
    const QByteArray fatura(9192, 'f');
    return {
        {"GET", "CreateCariStream/-1", {}, "CreateCariStream", "CreateCariStream(-1)", Shape::Zlib, "CreateCariStream"},
        {"GET", "CreateEkstreStream/5", {}, "CreateEkstreStream", "CreateEkstreStream(5)", Shape::Plain, "EEEEE"},
        {"GET",
         "CreateDetayEkstreStream/7",
         {},
         "CreateDetayEkstreStream",
         "CreateDetayEkstreStream(7)",
         Shape::Plain,
         "CreateDetayEkstreStream"},
        {"GET", "CreateStokStream/-1", {}, "CreateStokStream", "CreateStokStream(-1)", Shape::Zlib, "CreateStokStream"},
        {"GET", "CreateStokStream/99", {}, "CreateStokStream", "CreateStokStream(99)", Shape::Exact, kZlibOfNothing},
        {"GET",
         "CreateBirimStream/2147483647",
         {},
         "CreateBirimStream",
         "CreateBirimStream(2147483647)",
         Shape::Zlib,
         "CreateBirimStream"},
        {"GET",
         "CreateMuadilKodStream",
         {},
         "CreateMuadilKodStream",
         "CreateMuadilKodStream()",
         Shape::Zlib,
         "CreateMuadilKodStream"},
        {"GET",
         "CreatePictureStream/-1",
         {},
         "CreatePictureStream",
         "CreatePictureStream(-1)",
         Shape::Zlib,
         "CreatePictureStream"},
        {"GET", "CreatePictureStream/99", {}, "CreatePictureStream", "CreatePictureStream(99)", Shape::Exact, {}},
        {"GET", "CreateDepoStream/", {}, "CreateDepoStream", "CreateDepoStream()", Shape::Plain, "CreateDepoStream"},
        {"GET",
         "CreatePersonelStream",
         {},
         "CreatePersonelStream",
         "CreatePersonelStream()",
         Shape::Plain,
         "CreatePersonelStream"},
        {"GET",
         "CreateBayrakKodStream",
         {},
         "CreateBayrakKodStream",
         "CreateBayrakKodStream()",
         Shape::Plain,
         "CreateBayrakKodStream"},
        {"GET",
         "CreateBankalarStream",
         {},
         "CreateBankalarStream",
         "CreateBankalarStream()",
         Shape::Plain,
         "CreateBankalarStream"},
        {"GET",
         "CreateKasalarStream",
         {},
         "CreateKasalarStream",
         "CreateKasalarStream()",
         Shape::Plain,
         "CreateKasalarStream"},
        {"GET",
         "CreateKartAnlasmalariStream",
         {},
         "CreateKartAnlasmalariStream",
         "CreateVISAKartStream()",
         Shape::Plain,
         "CreateVISAKartStream"},
        {"GET", "CreateDizaynStream", {}, "CreateDizaynStream", nullptr, Shape::Exact, {}},
        {"GET", "CreateDovizStream", {}, "CreateDovizStream", "CreateDovizStream()", Shape::Plain, "CreateDovizStream"},
        {"GET",
         "CreateCariSubelerStream",
         {},
         "CreateCariSubelerStream",
         "CreateCariSubelerStream()",
         Shape::Plain,
         "CreateCariSubelerStream"},
        {"GET", "CreateBolgeCarilerStream/-1", {}, "CreateBolgeCarilerStream", nullptr, Shape::Exact, {}},
        {"GET", "CreateProtokolStream/3", {}, "CreateProtokolStream", nullptr, Shape::Exact, {}},
        {"GET",
         "CreateEnvanterStream",
         {},
         "CreateEnvanterStream",
         "CreateEnvanterStream()",
         Shape::Zlib,
         "CreateEnvanterStream"},
        {"GET",
         "CreateBorcVadesiStream",
         {},
         "CreateBorcVadesiStream",
         "CreateBorcVadesiStream()",
         Shape::Zlib,
         "CreateBorcVadesiStream"},
        {"POST", "%22ReadCariIslem%22/2", "abc", "ReadCariIslem", "ReadCariIslem(2,3)", Shape::Exact, {}},
        {"POST", "%22ReadDepoHareket%22/2", "abcd", "ReadDepoHareket", "ReadDepoHareket(2,4)", Shape::Exact, {}},
        {"POST", "%22ReadFatura%22/8", fatura, "ReadFatura", "ReadFatura(8,9192)", Shape::Exact, {}},
        {"POST", "%22ReadFatura%22/0", "x", "ReadFatura", "ReadFatura(0,1)", Shape::Exact, {}},
        {"POST", "%22ReadSayim%22/Say%C4%B1m%2F1%20a", "xyz", "ReadSayim", "ReadSayim(Sayım/1 a,3)", Shape::Exact, {}},
        {"POST", "%22ReadTalep%22", "x", "ReadTalep", "ReadTalep(1)", Shape::Exact, {}},
        {"POST", "%22ReadZiyaret%22", "zz", "ReadZiyaret", "ReadZiyaret(2)", Shape::Exact, {}},
        {"POST", "%22ReadMendilSiparis%22", "m", "ReadMendilSiparis", "ReadMendilSiparis(1)", Shape::Exact, {}},
        {"POST", "%22ReadGPSData%22", "gg", "ReadGPSData", "ReadGPSData(2)", Shape::Exact, {}},
        {"POST", "%22ReadLOG%22", "lll", "ReadLOG", "ReadLOG(3)", Shape::Exact, {}},
        {"POST", "%22readYeniStok%22", "s", "readYeniStok", "ReadYeniStok(1)", Shape::Plain, "ReadYeniStok"},
        {"POST", "%22readYeniCari%22", "cc", "readYeniCari", "ReadYeniCari(2)", Shape::Plain, "ReadYeniCari"},
        {"POST",
         "%22stokFiyatDegistir%22/7/-8",
         QByteArray(64, 'p'),
         "stokFiyatDegistir",
         "stokFiyatDegistir(7,-8,64)",
         Shape::Exact,
         {}},
        {"POST", "%22gunSonu%22/5", QByteArray(32, 'g'), "gunSonu", "createGunSonu(5,32)", Shape::Plain,
         "createGunSonu"},
        {"GET",
         "CreateFaturaDetayStream/3/44",
         {},
         "CreateFaturaDetayStream",
         "CreateFaturaDetayStream(3,44)",
         Shape::Plain,
         "CreateFaturaDetayStream"},
        {"GET",
         "createVadesiGecenFaturaStream/9",
         {},
         "createVadesiGecenFaturaStream",
         "createVadesiGecenFaturaStream(9)",
         Shape::Plain,
         "createVadesiGecenFaturaStream"},
        {"GET",
         "createUrunKisitlamaStream",
         {},
         "createUrunKisitlamaStream",
         "CreateUrunKisitlamaStream()",
         Shape::Plain,
         "CreateUrunKisitlamaStream"},
        {"GET", "StartSend", {}, "StartSend", "StartSend()", Shape::Plain, "StartSend"},
        {"GET", "StartRead", {}, "StartRead", "StartRead()", Shape::Exact, {}},
        {"GET",
         "createTalepFatura/1/2",
         {},
         "createTalepFatura",
         "createTalepFatura(1,2)",
         Shape::Plain,
         "createTalepFatura"},
        {"GET",
         "createBarkodPrint/2",
         {},
         "createBarkodPrint",
         "createBarkodPrintStream(2)",
         Shape::Plain,
         "createBarkodPrintStream"},
        {"GET",
         "createDizaynLogo",
         {},
         "createDizaynLogo",
         "createDizaynImageStream()",
         Shape::Plain,
         "createDizaynImageStream"},
        {"GET",
         "createStokSatisFiyatlariStream/1/-2",
         {},
         "createStokSatisFiyatlariStream",
         "createStokSatisFiyatlariStream(1,-2)",
         Shape::Zlib,
         "createStokSatisFiyatlariStream"},
        {"GET",
         "createBekleyenSiparis",
         {},
         "createBekleyenSiparis",
         "createBekleyenSiparis()",
         Shape::Zlib,
         "createBekleyenSiparis"},
        {"POST", "%22readSevkiyat%22", "o", "readSevkiyat", "readSevkiyat(1)", Shape::Exact, {}},
    };
}

} // namespace

// Keeps the table complete: a method added to the catalogue without a row in everyMethod() fails
// here, by name.
TEST(RemoteMethods, TheTableCoversTheWholeCatalogue)
{
    // Holds strings and not the char pointers of the rows, since a set of pointers would compare
    // addresses and miss equal names stored elsewhere.
    std::set<std::string> covered;
    for (const Call& c : everyMethod())
        covered.insert(c.method);
    for (const vl::wire::MethodInfo& m : vl::wire::methodCatalogue())
        EXPECT_TRUE(covered.count(m.name)) << m.name << " has no row";
}

TEST(RemoteMethods, EachMethodReachesItsAdapterOperationAndShapesItsReply)
{
    InProcessServer server;
    // Built once and used for both sending and checking, so that answer i belongs to row i.
    const std::vector<Call> table = everyMethod();
    // One kept-alive connection for the whole table, as a device uses it.
    const auto answers = server.onClient([&] {
        BlockingHttpClient client(server.httpPort());
        std::vector<std::pair<HttpResult, QStringList>> got;
        for (const Call& c : table) {
            HttpResult r = client.call(c.verb, kPrefix + c.path, kTestKey, c.body);
            // Taken after each reply and before the next request, so the calls belong to this row.
            // If they were left to gather, the next row would see them too and fail its comparison
            // with a single call.
            got.emplace_back(std::move(r), server.probe().takeCalls());
        }
        return got;
    });
    for (size_t i = 0; i < table.size(); ++i) {
        const Call& c = table[i];
        const HttpResult& r = answers[i].first;
        const QStringList& calls = answers[i].second;
        SCOPED_TRACE(c.path.toStdString());
        // Ends the test at the first row that fails, since the checks below would only compare an
        // error reply with the expected content. The body and the client's error are printed to
        // show the cause.
        ASSERT_EQ(r.status, 200) << r.body.toStdString() << r.error.toStdString();
        EXPECT_EQ(r.header("Content-Type"), QByteArray("application/octet-stream"));
        // Comparing the whole list checks the operation, its arguments and that it was called just
        // once. Rows without an operation require that the adapter was not touched.
        if (c.adapterCall)
            EXPECT_EQ(calls, QStringList{QString::fromUtf8(c.adapterCall)});
        else
            EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(' ')).toStdString();
        switch (c.shape) {
        case Shape::Plain: EXPECT_EQ(r.body, c.reply); break;
        // Compares the inflated content, so the test does not depend on the exact bytes the
        // compressor produces.
        case Shape::Zlib: EXPECT_EQ(vl::records::inflateZlib(r.body), c.reply); break;
        case Shape::Exact: EXPECT_EQ(r.body, c.reply); break;
        }
    }
}

// Sends the same table to a server that has no adapter; the rows' adapterCall, shape and reply
// play no part here.
TEST(RemoteMethods, WithoutAdapterDownloadsAreEmptyAndUploadsRefused)
{
    InProcessServer server(InProcessServer::Options{.withAdapter = false});
    const std::vector<Call> table = everyMethod();
    const auto answers = server.onClient([&] {
        BlockingHttpClient client(server.httpPort());
        std::vector<HttpResult> got;
        for (const Call& c : table)
            got.push_back(client.call(c.verb, kPrefix + c.path, kTestKey, c.body));
        return got;
    });
    for (size_t i = 0; i < table.size(); ++i) {
        const Call& c = table[i];
        const HttpResult& r = answers[i];
        SCOPED_TRACE(c.path.toStdString());
        // An upload has nowhere to put its data, so it must answer with an error and its reason as
        // JSON, not with the 200 it gets when an adapter is there.
        if (c.verb == "POST") {
            EXPECT_EQ(r.status, 503);
            EXPECT_EQ(r.body, QByteArray(R"({"error":"no ERP adapter"})"));
            EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
        } else {
            // Goes for every GET row, StartSend and StartRead included. CreateStokStream/99 shows
            // the difference: with an adapter it answers the eight bytes of kZlibOfNothing,
            // without one it answers no bytes at all.
            EXPECT_EQ(r.status, 200);
            EXPECT_TRUE(r.body.isEmpty()) << "even a compressed download answers an empty body";
        }
    }
}
