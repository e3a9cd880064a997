// The price checker on the picker fixture's stock: lookups by every search
// setting, what a product shows, the label job to a real loopback print
// server, the label log, and the Bluetooth label templates through the
// recording adapter.

#include "LoopbackPrintServer.h"
#include "PickerFixture.h"
#include "RecordingBluetooth.h"
#include "TestPorts.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/FiyatGorLogic.h"

#include "records/PrintBlocks.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vl::client;

namespace {

// The tests drive one FiyatGorLogic object at a time against a fixture database and read back the
// shown texts, the label record, the bytes sent and the logged rows. A lookup or ShowProductInfo
// must come first, because it fills both shown() and etiket(). From there a label goes out either
// as a block for sendLabelJob or as template text through PrintBluetoothLabel. Settings, user
// rights and templates are written before logic() is called. The database and the adapter are
// shared within a test, so rows and sent bytes add up unless they are cleared.
const BluetoothDevice kPrinter{QStringLiteral("Etiket"), QStringLiteral("tcp:printer")};

class FiyatGorLogicTest : public ::testing::Test {
protected:
    FiyatGorLogicTest()
    {
        // pairedDevice looks printers up by name, and the automatic mode test needs "Etiket" to be
        // among them.
        bluetooth.devices = {kPrinter};
        // Units with an 8- and a 12-character barcode.
        fixture.home().insert(QStringLiteral("TBLBIRIMLEREX"),
                              {{"KARTNO", 102},
                               {"STOKID", 10},
                               {"BIRIMADI", "PAKET"},
                               {"CARPAN", 6},
                               {"BARKOD", "96385074"},
                               {"SATISFIYATI1", 55}});
        // Twelve characters match neither the EAN8 nor the EAN13 length, so this unit reaches the
        // DIGER template. Sale prices 3 and 4 and the purchase price are left out here and print
        // as 0.00.
        fixture.home().insert(QStringLiteral("TBLBIRIMLEREX"),
                              {{"KARTNO", 103},
                               {"STOKID", 10},
                               {"BIRIMADI", "DESTE"},
                               {"CARPAN", 10},
                               {"BARKOD", "869000000012"},
                               {"SATISFIYATI1", 90}});
    }

    // Gives a fresh object on each call, so nothing shown by an earlier one carries over, while
    // the database and adapter stay the same.
    FiyatGorLogic logic() { return FiyatGorLogic(fixture.dm(), bluetooth); }

    // Adds a row and does not replace an earlier one: a test that sets templates twice must empty
    // TBLBARKODPRINT in between. The QVariant parameters allow a null column.
    void setTemplates(const QVariant& ean8, const QVariant& ean13, const QVariant& diger)
    {
        fixture.home().insert(QStringLiteral("TBLBARKODPRINT"), {{"EAN8", ean8}, {"EAN13", ean13}, {"DIGER", diger}});
    }

    // Counts the whole table, so the figure is a running total over all rounds of one test.
    qint64 labelsLogged() { return fixture.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLETIKETYAZDIR")); }

    // As members, the database and adapter outlive the logic objects that are local to the test
    // bodies.
    vl::test::PickerHome fixture;
    vl::test::RecordingBluetooth bluetooth;
};

TEST_F(FiyatGorLogicTest, LooksUpByTheSearchSettingAndAlternativeBarcodesFirst)
{
    struct Case {
        const char* stokSorgu;
        const char* text;
        int stokID;
        int birimID;
        const char* stokKodu;
    };
    // Setting 0 does not find the stock code SU-001, while setting 1 finds CAY-100 from the part
    // "CAY". Barcodes are found under settings 1 and 2 too, and "4006381" is enough to reach
    // 4006381333931. YENI-1 is a card without a unit: it is found, yet both keys stay -1.
    const Case cases[] = {
        {"0", "8690000000101", 10, 100, "SU-001"},
        {"0", "869000000011", 10, 101, "SU-001"},
        {"0", "SU-001", -1, -1, "Stok Bulunamadı"},
        {"1", "CAY", 20, 200, "CAY-100"},
        {"1", "8690000000200", 20, 200, "CAY-100"},
        {"2", "Kahve", 30, 300, "KAHVE-7"},
        {"2", "4006381333931", 20, 200, "CAY-100"},
        {"0", "4006381", 20, 200, "CAY-100"},
        {"1", "YENI", -1, -1, "YENI-1"},
        {"0", "XYZ", -1, -1, "Stok Bulunamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stokSorgu) + " " + c.text);
        fixture.setSetting(QStringLiteral("STOKSORGU"), QString::fromLatin1(c.stokSorgu));
        FiyatGorLogic l = logic();
        // Before the first lookup the code field holds a waiting text, not an empty one.
        EXPECT_EQ(l.shown().stokKodu, QStringLiteral("Barkod Bekliyor"));
        const bool found = l.FindStok(QString::fromLatin1(c.text));
        // The expected result is derived from the code text and not from the keys, since YENI-1
        // counts as found with stokID -1.
        EXPECT_EQ(found, QString::fromUtf8(c.stokKodu) != QStringLiteral("Stok Bulunamadı"));
        EXPECT_EQ(l.stokID(), c.stokID);
        EXPECT_EQ(l.birimID(), c.birimID);
        EXPECT_EQ(l.shown().stokKodu, QString::fromUtf8(c.stokKodu));
        EXPECT_EQ(l.depoEnabled(), found);
        // The two flags differ for YENI-1: depoEnabled follows the find, fiyatlarEnabled needs a
        // unit.
        EXPECT_EQ(l.fiyatlarEnabled(), c.birimID > 0);
    }
}

TEST_F(FiyatGorLogicTest, ShowsTheProductNetOrWithVatAndItsStockInTheUnit)
{
    struct Case {
        const char* name;
        int stokID;
        int birimID;
        bool ekranFiyat;
        int group;
        bool depoStok;
        const char* fiyati;
        const char* depo;
        const char* fiyatlar;
        const char* fiyatlar2;
    };
    // With 18 % VAT a net 10.00 shows as 11.80 and 8.50 as 10.03; a card stored at 118.00 with VAT
    // shows 100.00 net. Stock is divided by the unit's factor: 80 pieces in cases of 12 give 6.67.
    const Case cases[] = {
        {"net", 10, 100, false, 1, false, "10.00", "80.00 ADET", "1) 10.00  2) 9.00  3) 8.50", "4) 8.00  AF) 7.00"},
        {"group 2", 10, 100, false, 2, false, "9.00", "80.00 ADET", "1) 10.00  2) 9.00  3) 8.50", "4) 8.00  AF) 7.00"},
        {"with VAT", 10, 100, true, 1, false, "11.80", "80.00 ADET", "1) 11.80  2) 10.62  3) 10.03",
         "4) 9.44  AF) 8.26"},
        {"case of 12", 10, 101, false, 1, false, "110.00", "6.67 KOLI", "1) 110.00  2) 100.00  3) 0.00",
         "4) 0.00  AF) 80.00"},
        {"stored with VAT", 20, 200, false, 1, false, "100.00", "45.00 PAKET", "1) 100.00  2) 50.00  3) 0.00",
         "4) 0.00  AF) 60.00"},
        {"stored and shown with VAT", 20, 200, true, 1, false, "118.00", "45.00 PAKET", "1) 118.00  2) 59.00  3) 0.00",
         "4) 0.00  AF) 70.80"},
        // Warehouse 1 counted 10 and sold 3; its count is not added twice.
        {"warehouse", 10, 100, false, 1, true, "10.00", "7.00 ADET", "1) 10.00  2) 9.00  3) 8.50", "4) 8.00  AF) 7.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.setSetting(QStringLiteral("EKRANFIYAT"), c.ekranFiyat ? QStringLiteral("1") : QStringLiteral("0"));
        // FDepo is 1 in every round, so the rows without depoStok also show that the warehouse
        // number alone does not change the stock figure.
        fixture.setUser([&](TActiveUser& u) {
            u.FFiyatGrubu = c.group;
            u.FDepoStok = c.depoStok;
            u.FDepo = 1;
        });
        FiyatGorLogic l = logic();
        l.ShowProductInfo(c.stokID, c.birimID);
        ASSERT_TRUE(l.productShown());
        EXPECT_EQ(l.shown().fiyati, QString::fromLatin1(c.fiyati));
        EXPECT_EQ(l.shown().depo, QString::fromLatin1(c.depo));
        EXPECT_EQ(l.shown().fiyatlar, QString::fromLatin1(c.fiyatlar));
        EXPECT_EQ(l.shown().fiyatlar2, QString::fromLatin1(c.fiyatlar2));
        EXPECT_FALSE(l.shown().depoNegative);
        // The label carries the price as displayed, so it follows the price group and the VAT
        // setting as well.
        EXPECT_FLOAT_EQ(l.etiket().Fiyati, QString::fromLatin1(c.fiyati).toFloat());
    }
}

TEST_F(FiyatGorLogicTest, TheLabelRecordCarriesTheProductAndANegativeStockIsRed)
{
    // 2 in and 7 out leave -5, which must show its sign and set depoNegative.
    fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = 2, CIKAN = 7 WHERE KARTNO = 50"), false);
    FiyatGorLogic l = logic();
    l.ShowProductInfo(50, 500);
    EXPECT_EQ(l.shown().depo, QStringLiteral("-5.00 KG"));
    EXPECT_TRUE(l.shown().depoNegative);
    EXPECT_EQ(l.shown().cinsi, QStringLiteral("Zeytin"));
    EXPECT_EQ(l.shown().carpan, QStringLiteral("1.00"));
    EXPECT_TRUE(l.shown().resim.isEmpty());

    l.ShowProductInfo(10, 101);
    // Unit 101 is the case of 12, so the record must hold the unit's own barcode and prices: 100
    // and 80, where the single piece has 9 and 7.
    const vl::records::TFiyatGor& e = l.etiket();
    EXPECT_EQ(vl::records::WideArrayToStr(e.StokKodu), QStringLiteral("SU-001"));
    EXPECT_EQ(vl::records::WideArrayToStr(e.Cinsi), QStringLiteral("Su 0.5 L"));
    EXPECT_EQ(vl::records::WideArrayToStr(e.Barkod), QStringLiteral("8690000000118"));
    EXPECT_EQ(vl::records::WideArrayToStr(e.BirimAdi), QStringLiteral("KOLI"));
    EXPECT_FLOAT_EQ(e.KDV, 18);
    EXPECT_FLOAT_EQ(e.Fiyati2, 100);
    EXPECT_FLOAT_EQ(e.AlisF, 80);
    EXPECT_FLOAT_EQ(e.Carpan, 12);
    EXPECT_FALSE(l.shown().resim.isEmpty());

    // A name longer than its field is cut, not sent blank.
    fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET CINSI = :C WHERE KARTNO = 10"), false, nullptr,
                       {{QStringLiteral("C"), QString(300, QLatin1Char('x'))}});
    l.ShowProductInfo(10, 100);
    // Of the 300 characters 254 are left in the field.
    EXPECT_EQ(vl::records::WideArrayToStr(l.etiket().Cinsi), QString(254, QLatin1Char('x')));

    // A unit of another card shows nothing.
    l.ShowProductInfo(20, 100);
    EXPECT_FALSE(l.productShown());
    EXPECT_EQ(l.shown().stokKodu, QStringLiteral("Stok Bulunamadı"));
    // The label record is emptied along with the screen, so the product shown before cannot end up
    // on a later label.
    EXPECT_EQ(vl::records::WideArrayToStr(l.etiket().StokKodu), QString());
}

TEST_F(FiyatGorLogicTest, TheLabelJobReachesThePrintServerWithItsCopies)
{
    vl::test::LoopbackPrintServer server;
    FiyatGorLogic l = logic();
    l.ShowProductInfo(10, 100);
    struct Case {
        const char* kopya;
        int copies;
    };
    // Spaces around the number are ignored; an empty or unreadable count falls back to one copy.
    const Case cases[] = {{"", 1}, {"3", 3}, {" 2 ", 2}, {"iki", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kopya);
        const QByteArray block = l.labelBlock(QString::fromLatin1(c.kopya));
        // An empty string means the job was sent; a failure comes back as the message text.
        EXPECT_EQ(FiyatGorLogic::sendLabelJob(QStringLiteral("127.0.0.1"), server.port(), block), QString());

        // The block should be the current label record with nothing changed but the copy count.
        // Comparing raw bytes also covers the unused ends of the text fields.
        vl::records::TFiyatGor expected = l.etiket();
        expected.kopyaSayisi = c.copies;
        const auto jobs = server.jobs();
        // The server keeps the jobs of all rounds, so the newest is the last one, and the list
        // must not be empty before back() is called.
        ASSERT_FALSE(jobs.empty());
        EXPECT_EQ(QString(jobs.back().command->name), QStringLiteral("PRINTETIKET"));
        // The size is asserted first because the comparison below reads sizeof expected bytes from
        // the block.
        ASSERT_EQ(jobs.back().block.size(), 2084);
        EXPECT_EQ(std::memcmp(jobs.back().block.constData(), &expected, sizeof expected), 0);
        EXPECT_EQ(vl::records::readEtiketBlock(jobs.back().block).at(0).kopyaSayisi, c.copies);
    }
}

TEST_F(FiyatGorLogicTest, AnUnreachablePrintServerGivesTheConnectionMessage)
{
    const quint16 closedPort = vl::test::reservedPort();
    FiyatGorLogic l = logic();
    l.ShowProductInfo(10, 100);
    const QString message = FiyatGorLogic::sendLabelJob(QStringLiteral("127.0.0.1"), closedPort, l.labelBlock("1"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Print Server'a bağlantı Hatası\r"))) << message.toStdString();

    // Sending writes no log row itself. The count of 1 comes from this separate call, made even
    // though the job failed.
    l.logLabel(l.labelBarkod());
    EXPECT_EQ(fixture.home().count(QStringLiteral(
                  "SELECT COUNT(*) FROM TBLETIKETYAZDIR WHERE BARKOD = '8690000000101' AND TARIH IS NOT NULL")),
              1);
}

TEST_F(FiyatGorLogicTest, BluetoothTemplatesGoByTheBarcodesLength)
{
    // The tags are written in mixed case, one appears twice, and the lines end in three different
    // ways, to show that all of these are handled.
    setTemplates(QStringLiteral("E8 <BARKOD>"),
                 QStringLiteral("<stokkodu> <Cinsi>\r\n<satisfiyat1> TL / <SATISFIYAT2>\n<KDV>%\r<BARKOD> <BARKOD>"),
                 QStringLiteral("D <SATISFIYAT3> <SATISFIYAT4> <ALISFIYATI>"));
    struct Case {
        int birimID;
        const char* printed;
    };
    // Barcodes of 13, 8 and 12 characters pick EAN13, EAN8 and DIGER in turn. Each kind of line
    // end is sent as CR LF, and one more closes the text.
    const Case cases[] = {
        {100, "SU-001 Su 0.5 L\r\n10.00 TL / 9.00\r\n18%\r\n8690000000101 8690000000101\r\n"},
        {102, "E8 96385074\r\n"},
        {103, "D 0.00 0.00 0.00\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birimID);
        // The adapter is shared by the rounds and bytes() runs over everything sent, so old data
        // would spoil the comparison.
        bluetooth.sent.clear();
        bluetooth.events.clear();
        FiyatGorLogic l = logic();
        l.ShowProductInfo(10, c.birimID);
        l.PrintBluetoothLabel(kPrinter, true);
        EXPECT_EQ(bluetooth.bytes(), QByteArray(c.printed));
        // The second argument of PrintBluetoothLabel chooses the connection: true connects as "spp
        // secure".
        EXPECT_TRUE(bluetooth.events.contains(QStringLiteral("connect spp secure")));
    }
    EXPECT_EQ(labelsLogged(), 3);
    EXPECT_TRUE(fixture.home().sink().messages().isEmpty());
}

TEST_F(FiyatGorLogicTest, AnEmptyTemplatePrintsNothingButIsLogged)
{
    // A null column and a text of nothing but white space both count as empty.
    for (const QVariant& empty : {QVariant(), QVariant(QStringLiteral("  \r\n "))}) {
        SCOPED_TRACE(empty.toString().toStdString());
        fixture.dm().ExecQ(QStringLiteral("DELETE FROM TBLBARKODPRINT"), false);
        setTemplates(QStringLiteral("E8"), empty, QStringLiteral("D"));
        FiyatGorLogic l = logic();
        l.ShowProductInfo(10, 100);
        l.PrintBluetoothLabel(kPrinter, false);
        EXPECT_TRUE(bluetooth.sent.isEmpty());
        // With nothing to print, the printer is not even connected to.
        EXPECT_FALSE(bluetooth.events.contains(QStringLiteral("connect spp plain")));
    }
    EXPECT_EQ(labelsLogged(), 2);

    // Without a product nothing is printed or logged.
    FiyatGorLogic none = logic();
    // The failed lookup leaves no product, so the log total stays at the 2 rows from the loop.
    none.FindStok(QStringLiteral("XYZ"));
    none.PrintBluetoothLabel(kPrinter, false);
    EXPECT_EQ(labelsLogged(), 2);
}

TEST_F(FiyatGorLogicTest, TheAutomaticModePrintsEveryProductFound)
{
    setTemplates(QString(), QStringLiteral("<STOKKODU>"), QString());
    FiyatGorLogic l = logic();
    l.setAutoPrinter(l.pairedDevice(QStringLiteral("Etiket")), false);
    ASSERT_TRUE(l.autoPrinting());
    // In automatic mode FindStok prints by itself. The miss in the middle adds neither bytes nor a
    // log row.
    l.FindStok(QStringLiteral("8690000000101"));
    l.FindStok(QStringLiteral("XYZ"));
    l.FindStok(QStringLiteral("8690000000200"));
    EXPECT_EQ(bluetooth.bytes(), QByteArray("SU-001\r\nCAY-100\r\n"));
    EXPECT_EQ(labelsLogged(), 2);

    // A name that is not among the paired devices switches the automatic mode off, and the next
    // find then leaves the log unchanged.
    l.setAutoPrinter(l.pairedDevice(QStringLiteral("Başka")), false);
    EXPECT_FALSE(l.autoPrinting());
    l.FindStok(QStringLiteral("8690000000101"));
    EXPECT_EQ(labelsLogged(), 2);
}

} // namespace
