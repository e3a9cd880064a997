// What the base answers for an adapter that fills in only the abstract
// operations: empty downloads, uploads without effect, errors naming the
// operation where the ERP must answer.

#include "adapters/base/TvlUniversalDataMod.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace vl::server;

namespace {

// Runs the adapter base with nothing but a name and a dialect filled in, so each call made on it
// reaches the base's own code. The fixture Bare builds a new adapter over an empty temporary
// folder for each test, and no state passes between tests. Calls of unlike signatures are wrapped
// in closures and listed in tables, which one loop then runs and checks. No test connects to a
// database, so an operation that needs the ERP has to fail by itself.
class BareAdapter : public TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    // The name comes back in the text of the base's errors; AbstractOperationsFailNamingThemselves
    // looks for it there.
    QString erpName() const override { return QStringLiteral("BARE"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }
};

struct Bare : ::testing::Test {
    // Must stay above the adapter: members are built in declaration order and the adapter's
    // initializer reads this path. On the way out the adapter goes first, while its folder still
    // exists.
    QTemporaryDir dir;
    BareAdapter a{dir.path()};
};

} // namespace

TEST_F(Bare, DownloadsWithoutABodyAreEmpty)
{
    // Each name is kept beside its call because a closure cannot report what it wraps;
    // SCOPED_TRACE prints the name when a check in the loop fails.
    const std::vector<std::pair<const char*, std::function<void(QByteArray&)>>> downloads{
        {"CreateBayrakKodStream", [&](QByteArray& s) { a.CreateBayrakKodStream(s); }},
        {"CreateMuadilKodStream", [&](QByteArray& s) { a.CreateMuadilKodStream(s); }},
        {"CreateRenkStream", [&](QByteArray& s) { a.CreateRenkStream(s); }},
        {"CreateDesenStream", [&](QByteArray& s) { a.CreateDesenStream(s); }},
        {"CreateDovizStream", [&](QByteArray& s) { a.CreateDovizStream(s); }},
        {"CreatePictureStream", [&](QByteArray& s) { a.CreatePictureStream(s, -1); }},
        {"CreateVISAKartStream", [&](QByteArray& s) { a.CreateVISAKartStream(s); }},
        {"CreateCariSubelerStream", [&](QByteArray& s) { a.CreateCariSubelerStream(s); }},
        {"CreateDetayEkstreStream", [&](QByteArray& s) { a.CreateDetayEkstreStream(1, s); }},
        {"CreateFaturaStream", [&](QByteArray& s) { a.CreateFaturaStream(s, QStringLiteral("A1")); }},
        {"CreateEnvanterStream", [&](QByteArray& s) { a.CreateEnvanterStream(s); }},
        {"CreateFaturaDetayStream", [&](QByteArray& s) { a.CreateFaturaDetayStream(1, 2, s); }},
        {"CreateStokHareketTanimStream", [&](QByteArray& s) { a.CreateStokHareketTanimStream(s); }},
        {"createVadesiGecenFaturaStream", [&](QByteArray& s) { a.createVadesiGecenFaturaStream(1, s); }},
        {"createTalepFatura", [&](QByteArray& s) { a.createTalepFatura(1, 2, s); }},
        {"createBarkodPrintStream", [&](QByteArray& s) { a.createBarkodPrintStream(5, s); }},
        {"createDizaynImageStream", [&](QByteArray& s) { a.createDizaynImageStream(s); }},
        {"createStokSatisFiyatlariStream", [&](QByteArray& s) { a.createStokSatisFiyatlariStream(1, 2, s); }},
        {"createBekleyenSiparis", [&](QByteArray& s) { a.createBekleyenSiparis(s); }},
        {"CreateBorcVadesiStream", [&](QByteArray& s) { a.CreateBorcVadesiStream(s); }},
    };
    for (const auto& [name, call] : downloads) {
        SCOPED_TRACE(name);
        // A new buffer for each call, so bytes appended by one download cannot fail the next.
        QByteArray s;
        call(s);
        EXPECT_TRUE(s.isEmpty());
    }
}

TEST_F(Bare, UploadsWithoutABodyHaveNoEffect)
{
    // Filled rather than empty, so the calls that get it cannot return early merely because there
    // is nothing to read.
    const QByteArray any(64, '\x01');
    EXPECT_NO_THROW(a.stokFiyatDegistir(1, 2, any));
    EXPECT_NO_THROW(a.readSevkiyat(any));
    EXPECT_NO_THROW(a.ReadKasaIslem(any));
    EXPECT_NO_THROW(a.readStokHareketFromStream(TStokHareketTip::shFire, any));
    EXPECT_NO_THROW(a.ReadTalep({}));
    EXPECT_NO_THROW(a.ReadZiyaret({}));
    EXPECT_NO_THROW(a.ReadGPSData({}));
    EXPECT_NO_THROW(a.ReadLOG({}));
    EXPECT_NO_THROW(a.ReadMendilSiparis(any)) << "no order template: nothing to do";
    QByteArray reply;
    a.ReadYeniCari(any, reply);
    // Four FF bytes are -1 as a 32-bit two's complement integer in either byte order, the same
    // answer that ReadYeniStokLocal gives below in its two numbers.
    EXPECT_EQ(reply, QByteArray(4, '\xFF'));
    // Without this the second comparison could pass on the reply left by ReadYeniCari.
    reply.clear();
    a.ReadYeniStok(any, reply);
    EXPECT_EQ(reply, QByteArray(4, '\xFF'));
    // Both start at 0, so the -1 expected below must have been written by the call.
    qint64 stok = 0;
    qint64 birim = 0;
    a.ReadYeniStokLocal(any, stok, birim);
    EXPECT_EQ(stok, -1);
    EXPECT_EQ(birim, -1);
}

// An ERP that lacks one of these operations must learn which one from the error, so the text has
// to carry both the operation and the ERP name.
TEST_F(Bare, AbstractOperationsFailNamingThemselves)
{
    const std::vector<std::pair<const char*, std::function<void()>>> abstract{
        {"ConnectToDB", [&] { a.ConnectToDB(); }},
        {"CreateStokStream",
         [&] {
             QByteArray s;
             a.CreateStokStream(s, -1);
         }},
        {"CreateBirimStream",
         [&] {
             QByteArray s;
             a.CreateBirimStream(s, -1);
         }},
        {"CreateCariStream",
         [&] {
             QByteArray s;
             a.CreateCariStream(s, -1);
         }},
        {"CreateDepoStream",
         [&] {
             QByteArray s;
             a.CreateDepoStream(s);
         }},
        {"CreatePersonelStream",
         [&] {
             QByteArray s;
             a.CreatePersonelStream(s);
         }},
        {"CreateBankalarStream",
         [&] {
             QByteArray s;
             a.CreateBankalarStream(s);
         }},
        {"CreateKasalarStream",
         [&] {
             QByteArray s;
             a.CreateKasalarStream(s);
         }},
        {"CreateEkstreStream",
         [&] {
             QByteArray s;
             a.CreateEkstreStream(1, s);
         }},
        {"StartSend",
         [&] {
             QByteArray s;
             a.StartSend(s);
         }},
        {"ReadFatura", [&] { a.ReadFatura(TFaturaTip::ftSatis, {}); }},
        {"ReadDepoHareket", [&] { a.ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, {}); }},
        {"ReadCariIslem", [&] { a.ReadCariIslem(0, {}); }},
        {"SelectCariSQL", [&] { a.SelectCariSQL(QStringLiteral("1"), false); }},
        {"SelectPersonelSQL", [&] { a.SelectPersonelSQL(); }},
        {"SelectStokSQL", [&] { a.SelectStokSQL(1); }},
        {"FindBirimKartNo",
         [&] {
             qint32 s = 0;
             double m = 0;
             a.FindBirimKartNo(QStringLiteral("869"), s, m);
         }},
        {"changeBirimFiyat", [&] { a.changeBirimFiyat(1, 2); }},
        {"FindBirimID", [&] { a.FindBirimID(QStringLiteral("1"), QStringLiteral("2")); }},
        {"ReadEFatura", [&] { a.ReadEFatura(TFaturaTip::ftSatis, {}, QStringLiteral("x")); }},
    };
    for (const auto& [name, call] : abstract) {
        SCOPED_TRACE(name);
        try {
            call();
            // ADD_FAILURE records the failure and goes on, so one run lists all the operations
            // that did not throw.
            ADD_FAILURE() << "no error";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(name)));
            EXPECT_TRUE(e.message().contains(QStringLiteral("BARE")));
        }
    }
}

TEST_F(Bare, ConstantAnswers)
{
    EXPECT_TRUE(a.GetTablePrefix(true, true).isEmpty());
    EXPECT_TRUE(a.GetTablePrefixForAracYukleme().isEmpty());
    EXPECT_TRUE(a.checkVLBelgeExist(12, 1, 2, QDateTime::currentDateTime(), 10));
    EXPECT_EQ(a.FindStokKartNo(5), -1);
    EXPECT_EQ(a.FindCariKartWithTel(QStringLiteral("555")), -1);
    EXPECT_EQ(a.siraNo(), 1);
    EXPECT_FALSE(a.HaveSube());
    EXPECT_TRUE(a.ziyaretSQL().isEmpty());
    // Start values other than 0 show that the call sets both discounts rather than leaving them
    // alone.
    double i1 = 5;
    double i2 = 5;
    a.FindCariIskonto(1, i1, i2);
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, 0);
    TCariKart k;
    // Filled beforehand, so an empty name afterwards proves that readCariData clears what the
    // caller passed in.
    k.FFirmaAdi = QStringLiteral("x");
    a.readCariData(1, k);
    EXPECT_TRUE(k.FFirmaAdi.isEmpty());
    EXPECT_THROW(a.openQ(QStringLiteral("SELECT 1")), AdapterError) << "not connected";
}

TEST_F(Bare, ModuleNumbers)
{
    // Indexed by the day-end type: type 4 gives 13, while the two ends, 0 and 11, have no module
    // and give -1.
    const int dayEnd[] = {-1, 12, 14, 72, 13, 15, 73, 43, 44, 9, 12, -1};
    for (int g = 0; g <= 11; ++g)
        EXPECT_EQ(a.GunSOnuToModul(g), dayEnd[g]) << g;
    // Indexed by the numeric value of TFaturaTip. The order differs from the day-end table: 13
    // stands at 0 here but at 4 there, so the two must not be merged.
    const int fatura[] = {13, 12, 15, 14, 73, 72, 43, 44, 12};
    // The cast ties the table to the enum's numbers; reordering the enumerators would shift every
    // expectation.
    for (int t = 0; t <= 8; ++t)
        EXPECT_EQ(TvlUniversalDataMod::faturaModul(TFaturaTip(t)), fatura[t]) << t;
    EXPECT_EQ(TvlUniversalDataMod::depoHareketModul(TDepoHareketTip::dhtDepoHareket), 18);
    EXPECT_EQ(TvlUniversalDataMod::depoHareketModul(TDepoHareketTip::dhtDepoKabul), 70);
    EXPECT_EQ(TvlUniversalDataMod::depoHareketModul(TDepoHareketTip::dhtStokHareket), 110);
}

TEST_F(Bare, TheDayEndOfTheBaseReturnsNoRows)
{
    QByteArray in;
    // Puts one record of each type from 1 to 11 into a single request, so that no type is left out
    // of the check that the base adds no row.
    for (int tip = 1; tip <= 11; ++tip) {
        auto r = vl::records::zeroed<vl::records::TGunSonuRecord>();
        r.TIP = tip;
        vl::records::appendRecord(in, r);
    }
    QByteArray out;
    a.createGunSonu(17, in, out);
    EXPECT_TRUE(out.isEmpty());
}
