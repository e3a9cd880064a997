/*
 * Checks how stored invoices, orders, depot transfers and the vehicle's stock become a binary
 * print block and printed pages. Each test fills a database through a PrintWorld, has CreateData
 * load one document, and then reads the block back, sends it to a loopback server, or sets a
 * layout number and a writer and calls Print. The tests in the first half look mostly at the
 * block's fields, those in the second half at whole pages as text, ZPL or TSPL. Expected amounts
 * follow from the stock cards: stock n costs 10 * n and a saved line holds 2 units.
 */
#include "LoopbackPrintServer.h"
#include "PrintWorld.h"

#include "client/core/db/LocalDocuments.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"
#include "client/printing/TDocumentToStringList.h"
#include "client/printing/TDocumentWriter.h"
#include "client/printing/TFaturaPrinter.h"
#include "core/Sleeper.h"
#include "records/DayNumber.h"
#include "records/PrintBlocks.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vl::client {
namespace {

using records::FaturaPrintStream;
using records::ShortWideArrayToStr;

// Holds one world per test, so documents, balances and shown messages start fresh in each.
class TFaturaPrinterTest : public ::testing::Test {
protected:
    // The sleeper is one instance shared by the whole process, so the destructor must take it out
    // again or the next test would run with this one's.
    TFaturaPrinterTest() { Sleeper::setInstance(std::make_shared<RecordingSleeper>()); }
    ~TFaturaPrinterTest() override { Sleeper::setInstance(nullptr); }

    // Builds the block of a stored document and parses it into records, for tests that care about
    // field values rather than byte offsets.
    FaturaPrintStream block(TFaturaType kind, int kartNo)
    {
        TFaturaPrinter printer(world.home.dm());
        printer.CreateData(kind, kartNo);
        return FaturaPrintStream::read(printer.dataStream());
    }

    test::PrintWorld world;
};

// The offsets are written out as numbers on purpose, so that a change in a record's size fails
// here. The customer takes bytes 0 to 2227, the header 2228 to 2947, five VAT bases of 12 bytes
// run from 2948 to 3007, and lines of 568 bytes follow. Two lines give 3008 + 2 * 568 = 4144
// bytes.
TEST_F(TFaturaPrinterTest, ATwoLineInvoiceFillsTheBlockAtItsOffsets)
{
    world.addStock({8, 18});
    const int k = world.saveFatura(TFaturaType::ftSatis, 2);
    TFaturaPrinter printer(world.home.dm());
    printer.CreateData(TFaturaType::ftSatis, k);
    const QByteArray bytes = printer.dataStream();
    ASSERT_EQ(bytes.size(), 4144);
    const auto cari = records::recordAt<records::TSCariKart>(bytes, 0);
    const auto fatura = records::recordAt<records::TSFatura>(bytes, 2228);
    const auto kdv1 = records::recordAt<records::TSKDVMatrahlari>(bytes, 2948);
    // Third VAT slot, at 2948 + 2 * 12. The invoice has two rates, so this slot must stay zero.
    const auto kdv3 = records::recordAt<records::TSKDVMatrahlari>(bytes, 2972);
    const auto line2 = records::recordAt<records::TSFaturaDetay>(bytes, 3008 + 568);
    EXPECT_EQ(ShortWideArrayToStr(cari.FirmaAdi), QStringLiteral("Çınar Gıda"));
    EXPECT_EQ(records::WideArrayToStr(cari.Adres), QStringLiteral("Moda Cad. 1"));
    // Saving the invoice has already raised the customer's balance from zero by the total with
    // VAT: 21.60 + 47.20 = 68.80.
    EXPECT_FLOAT_EQ(cari.Bakiye, 20 * 1.08f + 40 * 1.18f);
    EXPECT_EQ(fatura.Tip, 1);
    EXPECT_EQ(fatura.KalemSayisi, 2);
    EXPECT_EQ(fatura.OkumaSayisi, 2);
    EXPECT_FLOAT_EQ(fatura.MiktarToplami, 4);
    EXPECT_EQ(ShortWideArrayToStr(fatura.Plasiyer), QStringLiteral("Ali Veli"));
    EXPECT_EQ(ShortWideArrayToStr(fatura.Depo), QStringLiteral("Araç Deposu"));
    EXPECT_EQ(ShortWideArrayToStr(fatura.Kod1), QStringLiteral("OK1"));
    EXPECT_EQ(ShortWideArrayToStr(fatura.BelgeNo), QStringLiteral("SF0000001"));
    EXPECT_EQ(records::fromDayNumber(fatura.Tarih).date(), QDate(2024, 5, 2));
    EXPECT_FLOAT_EQ(fatura.KDVT, 1.6f + 7.2f);
    // The header's amount is net of VAT, 20 + 40; the 8.80 of VAT stands apart in KDVT.
    EXPECT_FLOAT_EQ(fatura.Tutari, 60);
    EXPECT_FLOAT_EQ(kdv1.KDV, 8);
    EXPECT_FLOAT_EQ(kdv1.Matrah, 20);
    EXPECT_FLOAT_EQ(kdv1.KDVTutari, 1.6f);
    EXPECT_FLOAT_EQ(kdv3.Matrah, 0);
    EXPECT_EQ(ShortWideArrayToStr(line2.Cinsi), QStringLiteral("Ürün 2"));
    EXPECT_EQ(ShortWideArrayToStr(line2.StokKodu), QStringLiteral("S002"));
    EXPECT_EQ(ShortWideArrayToStr(line2.Barkod), QStringLiteral("8692"));
    EXPECT_EQ(ShortWideArrayToStr(line2.BirimAdi), QStringLiteral("ADET"));
    EXPECT_FLOAT_EQ(line2.FIYATI, 20);
    EXPECT_FLOAT_EQ(line2.MIKTARI, 2);
    EXPECT_FLOAT_EQ(line2.KDV, 18);
    EXPECT_FLOAT_EQ(line2.KDVTUTARI, 7.2f);
}

// The five slots are filled from the lowest rate up, whatever the order of the lines. With three
// rates the last two slots stay 0; with six the highest, 20, finds no slot and is left out.
TEST_F(TFaturaPrinterTest, VatBasesGoByAscendingRateAtMostFive)
{
    struct Case {
        QList<int> rates;
        QList<float> expected;
    };
    const Case cases[] = {
        {{18, 1, 8}, {1, 8, 18, 0, 0}},
        {{20, 18, 10, 8, 1, 5}, {1, 5, 8, 10, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rates.size());
        // Each case needs its own database, because the stock cards differ in their VAT rates.
        test::PrintWorld local;
        local.addStock(c.rates);
        const int k = local.saveFatura(TFaturaType::ftSatis, int(c.rates.size()));
        TFaturaPrinter printer(local.home.dm());
        printer.CreateData(TFaturaType::ftSatis, k);
        const QByteArray bytes = printer.dataStream();
        QList<float> rates;
        for (int i = 0; i < 5; ++i)
            rates.append(records::recordAt<records::TSKDVMatrahlari>(bytes, 2948 + 12 * i).KDV);
        EXPECT_EQ(rates, c.expected);
    }
}

// Five lines of 2 units at 10 make 100 net and 118 with 18 % VAT, so a balance of 500 becomes 618.
// An order prints the same pair of balances as a sale.
TEST_F(TFaturaPrinterTest, OldAndNewBalanceOfOrdersAndInvoices)
{
    world.addStock({18});
    // Items 36 and 37 are the old and the new balance, both on row 0: columns 1 to 8 and 10 to 17,
    // without decimals. Columns count from 1 and rows from 0.
    world.layout(4, {{0, "(3)"}, {1, "(20)"}, {2, "(10)"}, {36, "(1,0,8,0)"}, {37, "(10,0,8,0)"}});
    world.setCustomerBalance(500);
    struct Case {
        TFaturaType kind;
        const char* line;
    };
    const Case cases[] = {
        {TFaturaType::ftAlinanSiparis, "     500      618 "},
        {TFaturaType::ftSatis, "     500      618 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Set again for each case, since saving a document can move the stored balance and the
        // next case would then not start from 500.
        world.setCustomerBalance(500);
        const int k = world.saveFatura(c.kind, 5);
        TFaturaPrinter printer(world.home.dm());
        printer.CreateData(c.kind, k);
        TDocumentToStringList writer;
        printer.FDizayn = 4;
        printer.FDocumentWriter = &writer;
        printer.Print();
        ASSERT_FALSE(writer.FStringList.isEmpty());
        EXPECT_EQ(writer.FStringList.first(), QString::fromLatin1(c.line).leftJustified(20).left(20));
    }
}

// The discount of -0.5 must reach the header as 0, not as a negative figure. Naming a branch
// replaces the customer's own address, Moda Cad. 1, with the branch's.
TEST_F(TFaturaPrinterTest, ANegativeLineDiscountPrintsZeroAndTheBranchAddressIsUsed)
{
    world.addStock({8});
    const int k = world.saveFatura(TFaturaType::ftSatis, 1, -0.5, QStringLiteral("Şube"));
    const FaturaPrintStream b = block(TFaturaType::ftSatis, k);
    EXPECT_FLOAT_EQ(b.fatura.SatirIskontosu, 0);
    EXPECT_EQ(records::WideArrayToStr(b.cari.Adres), QStringLiteral("Şube Sok. 5"));
}

// A sales return goes out under the command name PRINTFATURA, as one job whose bytes equal
// dataStream. The empty message list shows that a successful print tells the user nothing.
TEST_F(TFaturaPrinterTest, PrintLocalSendsTheBlockAsPrintFaturaForEveryKind)
{
    world.addStock({18});
    const int k = world.saveFatura(TFaturaType::ftSatisIade, 2);
    test::LoopbackPrintServer server;
    TFaturaPrinter printer(world.home.dm());
    printer.CreateData(TFaturaType::ftSatisIade, k);
    EXPECT_TRUE(printer.printLocal(QStringLiteral("127.0.0.1"), server.port()));
    const auto jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(QString(jobs[0].command->name), QStringLiteral("PRINTFATURA"));
    EXPECT_EQ(jobs[0].block, printer.dataStream());
    EXPECT_TRUE(world.home.sink().messages().isEmpty());
}

TEST_F(TFaturaPrinterTest, PrintLocalShowsAFailedConnection)
{
    quint16 port = 0;
    {
        // The server lives only in this scope, to obtain a port number on which nothing listens
        // any more once it is destroyed.
        test::LoopbackPrintServer gone;
        port = gone.port();
    }
    TFaturaPrinter printer(world.home.dm());
    // No document 1 was saved, which does not matter here: the connection is still tried, and it
    // is the connection that must fail.
    printer.CreateData(TFaturaType::ftSatis, 1);
    EXPECT_FALSE(printer.printLocal(QStringLiteral("127.0.0.1"), port));
    ASSERT_EQ(world.home.sink().messages().size(), 1);
    EXPECT_TRUE(
        world.home.sink().messages().first().startsWith(QStringLiteral("Hata|Print Server'a bağlantı Hatası\r")));
}

// An unknown document number is no error: the block can still be read, with empty customer and
// header fields and no lines.
TEST_F(TFaturaPrinterTest, AMissingDocumentGivesAnEmptyBlock)
{
    const FaturaPrintStream b = block(TFaturaType::ftSatis, 99);
    EXPECT_TRUE(ShortWideArrayToStr(b.cari.FirmaAdi).isEmpty());
    EXPECT_EQ(b.fatura.Tip, 0);
    EXPECT_TRUE(b.satirlar.empty());
}

// Neither a transfer nor the depot list has prices of its own, so they come from the stock card.
// If the card's 10 is net, 2 units carry 20 * 0.18 = 3.60 VAT. If it holds the VAT, the net price
// is 10 / 1.18 = 8.4746 and the VAT 3.0508.
TEST_F(TFaturaPrinterTest, TransferAndVehicleDepotArePricedFromThePriceGroup)
{
    struct Case {
        int kdvDahil;
        float fiyati;
        float kdvTutari;
    };
    // Price group 2 of stock 1 is 10 (VAT 18 %); with KDVDAHIL 1 it holds the VAT.
    const Case cases[] = {{0, 10, 3.6f}, {1, 8.4746f, 3.0508f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kdvDahil);
        test::PrintWorld local;
        local.addStock({18}, c.kdvDahil);
        // The goods move from depot 2 to depot 5. The customer fields then carry the depots: the
        // receiving one as name, the giving one as title.
        local.home.insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                          {{"KARTNO", 1}, {"DEPOID", 2}, {"GIRDEPOID", 5}, {"PERSONELID", 7}, {"TARIH", "2024-05-02"}});
        local.home.insert(QStringLiteral("TBLDEPOHAREKETHAREKET"),
                          {{"FATURAID", 1}, {"STOKID", 1}, {"BIRIMID", 101}, {"MIKTARI", 2}});
        local.home.insert(QStringLiteral("TBLDEPOENVANTER"), {{"DEPOID", 2}, {"STOKID", 1}, {"ENVANTER", 7}});

        TFaturaPrinter transfer(local.home.dm());
        transfer.CreateData(TFaturaType::ftDepoHareket, 1);
        const FaturaPrintStream t = FaturaPrintStream::read(transfer.dataStream());
        EXPECT_EQ(ShortWideArrayToStr(t.cari.FirmaKodu), QStringLiteral("DEPO HAREKE"));
        EXPECT_EQ(ShortWideArrayToStr(t.cari.FirmaAdi), QStringLiteral("D5"));
        EXPECT_EQ(ShortWideArrayToStr(t.cari.FirmaUnvani), QStringLiteral("D2"));
        ASSERT_EQ(t.satirlar.size(), 1u);
        // The expected prices are rounded to four decimals, so they are compared within a
        // tolerance and not as equal floats.
        EXPECT_NEAR(t.satirlar[0].FIYATI, c.fiyati, 0.0001);
        EXPECT_NEAR(t.satirlar[0].KDVTUTARI, c.kdvTutari, 0.0001);
        // Net and VAT together give back 2 * 10 = 20 when the card's price holds the VAT, and
        // 23.60 when the VAT comes on top.
        EXPECT_NEAR(t.fatura.Tutari + t.fatura.KDVT, c.kdvDahil ? 20 : 23.6, 0.0001);
        ASSERT_EQ(t.kdvMatrahlari.size(), 5u);
        EXPECT_NEAR(t.kdvMatrahlari[0].Matrah, 2 * c.fiyati, 0.001);

        TFaturaPrinter depot(local.home.dm());
        // The depot list belongs to no stored document, hence the number 0.
        depot.CreateData(TFaturaType::ftAracDeposu, 0);
        const FaturaPrintStream d = FaturaPrintStream::read(depot.dataStream());
        EXPECT_EQ(ShortWideArrayToStr(d.cari.FirmaKodu), QStringLiteral("MUHTELIF"));
        EXPECT_EQ(ShortWideArrayToStr(d.fatura.Plasiyer), QStringLiteral("AliVeli"));
        ASSERT_EQ(d.satirlar.size(), 1u);
        // Of the 7 units counted in depot 2, the transfer above has taken 2 away.
        EXPECT_FLOAT_EQ(d.satirlar[0].MIKTARI, 5);
        EXPECT_NEAR(d.satirlar[0].FIYATI, c.fiyati, 0.0001);
        EXPECT_NEAR(d.kdvMatrahlari[0].KDVTutari, 5 * c.fiyati * 0.18, 0.001);
    }
}

} // namespace
} // namespace vl::client

namespace vl::client {
namespace {

// Runs whole documents through Print and compares complete pages. Stocks 1, 2 and 3 carry 1, 8 and
// 18 % VAT and cost 10, 20 and 30, which the expected totals rely on.
class FaturaPagesTest : public ::testing::Test {
protected:
    FaturaPagesTest()
    {
        Sleeper::setInstance(std::make_shared<RecordingSleeper>());
        world.addStock({1, 8, 18});
    }
    ~FaturaPagesTest() override { Sleeper::setInstance(nullptr); }

    // Every page the printer writes, once (copies 1 writes each twice).
    QList<QStringList> pages(int lines, int prnType)
    {
        const int k = world.saveFatura(TFaturaType::ftSatis, lines);
        TFaturaPrinter printer(world.home.dm());
        printer.CreateData(TFaturaType::ftSatis, k);
        PageWriter writer;
        // The parameter is used as the layout number, so the caller must have defined the layout
        // with that same number beforehand.
        printer.FDizayn = prnType;
        printer.FDocumentWriter = &writer;
        printer.Print();
        return writer.pages;
    }

    // Collects pages and drops repeats: a page is kept only if its number differs from that of the
    // call before. Calls for pages 0, 0, 1, 1 leave two entries. It relies on the copies of a page
    // coming directly one after the other, and last starts at -1 so that page 0 is kept too.
    struct PageWriter : TDocumentWriter {
        QList<QStringList> pages;
        int last = -1;
        bool Write(const QStringList& Doc, int P) override
        {
            if (P != last)
                pages.append(Doc);
            last = P;
            return true;
        }
    };

    test::PrintWorld world;
};

// Lines cost 20, 40 and 60 in turn. The first ten make 3 * 120 + 20 = 380, the next nine add 360,
// so page three opens with 740.00. All 25 lines come to 980 net and 113.80 VAT, which gives
// 1,093.80.
TEST_F(FaturaPagesTest, TextPagesCarryTheTotalOver)
{
    // Item 0 sets the lines of a page, item 1 its width and item 2 how many detail rows it has.
    // The others are placed as column, row, width and decimals, and text before the bracket is
    // printed as a label. The ten detail rows start at row 2; on later pages the carried total
    // uses up the first of them.
    world.layout(0,
                 {{0, "(16)"},
                  {1, "(30)"},
                  {2, "(10)"},
                  {4, "(1,0,12)"},
                  {9, "(18,0)"},
                  {12, "(1,2,2,0)"},
                  {14, "(4,2,12)"},
                  {26, "(19,2,10,2)"},
                  {34, "TOPLAM:(1,14,12,2)"}});
    const QList<QStringList> printed = pages(25, 0);
    ASSERT_EQ(printed.size(), 3);
    const QString blank(30, QLatin1Char(' '));
    const QStringList third = {
        "Cinar Gida       02.05.2024   ",
        blank,
        "   NAKLİ YEKUN        740.00  ",
        "20 Urun 2              40.00  ",
        "21 Urun 3              60.00  ",
        "22 Urun 1              20.00  ",
        "23 Urun 2              40.00  ",
        "24 Urun 3              60.00  ",
        "25 Urun 1              20.00  ",
        blank,
        blank,
        blank,
        blank,
        blank,
        "TOPLAM:    1,093.80           ",
        blank,
    };
    EXPECT_EQ(printed[2], third);
    // Pages of 10, 9 and 6 lines; the later ones open with the carried total.
    const QList<int> detailLines = {10, 9, 6};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(printed[p].size(), 16);
        const auto isDetail = [](const QString& line) { return line.contains(QStringLiteral(" Urun ")); };
        EXPECT_EQ(std::count_if(printed[p].begin(), printed[p].end(), isDetail), detailLines[p]);
    }
    EXPECT_EQ(printed[1][2], QStringLiteral("   NAKLİ YEKUN        380.00  "));
}

// A sale whose VAT runs to half a cent: its stored total is rounded, and the
// printed totals are the ones the document holds (as the screen showed them),
// not the rounded total less the lines' unrounded VAT.
TEST_F(FaturaPagesTest, PrintedTotalsAreTheDocumentsOwn)
{
    struct Line {
        int stock; // VAT 1, 8 and 18 % for stock 1, 2 and 3
        double miktar;
        double fiyat;
    };
    struct Case {
        const char* name;
        QList<Line> lines;
        QStringList totals; // ARA TOPLAM, KDV, TOPLAM lines of the page, before the blanks to its width
    };
    const Case cases[] = {
        // 874.155 stored as 874.15; the lines' 8.655 taken from it left 865.495.
        {"VAT of half a cent", {{1, 1, 865.50}}, {"ARA TOPLAM:    865.50", "KDV:      8.65", "TOPLAM:    874.15"}},
        {"two rates, half a cent",
         {{1, 1, 265.50}, {2, 1, 75}},
         {"ARA TOPLAM:    340.50", "KDV:      8.65", "TOPLAM:    349.15"}},
        {"whole cents", {{3, 2, 10}}, {"ARA TOPLAM:     20.00", "KDV:      3.60", "TOPLAM:     23.60"}},
    };
    // The three totals stand on rows 11 to 13, the slice compared below. No line item is placed,
    // so the page shows nothing but totals.
    world.layout(0,
                 {{0, "(16)"},
                  {1, "(30)"},
                  {2, "(10)"},
                  {32, "ARA TOPLAM:(1,11,10,2)"},
                  {33, "KDV:(1,12,10,2)"},
                  {34, "TOPLAM:(1,13,10,2)"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Totalled as the document screen totals: each line's VAT to six
        // decimals, the document's VAT and total rounded to cents.
        LocalDocuments::Fatura f;
        f.kind = TFaturaType::ftSatis;
        f.cariID = 10;
        f.tarih = QDate(2024, 5, 2);
        double net = 0;
        double kdv = 0;
        for (const Line& in : c.lines) {
            const double rate = in.stock == 1 ? 1 : in.stock == 2 ? 8 : 18;
            TFaturaSatirObject l;
            l.stokID = in.stock;
            l.BirimID = 100 + in.stock;
            l.Miktari = in.miktar;
            l.Carpan = 1;
            l.Fiyati = in.fiyat;
            l.KDV = rate;
            l.KDVT = std::nearbyint(in.miktar * in.fiyat * rate / 100 * 1e6) / 1e6;
            net += in.miktar * in.fiyat;
            kdv += l.KDVT;
            f.lines.append(l);
        }
        // For the first case 8.655 is stored as 8.65 and 874.155 as 874.15. The total is rounded
        // from the unrounded sum, and the printed net of 865.50 fits both stored figures.
        f.kdvTutari = RoundToDecimals(2, kdv);
        f.faturaTutari = RoundToDecimals(2, net + kdv);
        const int k = LocalDocuments(world.home.dm()).FaturaSakla(f);
        TFaturaPrinter printer(world.home.dm());
        printer.CreateData(TFaturaType::ftSatis, k);
        PageWriter writer;
        printer.FDizayn = 0;
        printer.FDocumentWriter = &writer;
        printer.Print();
        ASSERT_EQ(writer.pages.size(), 1);
        QStringList totals;
        for (const QString& line : c.totals)
            totals.append(line.leftJustified(30));
        // On a mismatch the whole page is shown, its lines joined by bars.
        EXPECT_EQ(writer.pages[0].mid(11, 3), totals) << writer.pages[0].join(QLatin1Char('|')).toStdString();
    }
}

// From 131,072 on a Single misses the kuruş (150,000.07 is 150,000.0625 as
// one): the text page prints the document's stored amounts, figures and
// balance, not the block's Singles.
TEST_F(FaturaPagesTest, ALargeDocumentPrintsItsStoredFigures)
{
    // One amount of each kind is printed: line amount, net, VAT, total and new balance. Each has
    // to come from the stored values to keep its .07.
    world.layout(0,
                 {{0, "(16)"},
                  {1, "(30)"},
                  {2, "(10)"},
                  {26, "(1,2,12,2)"},
                  {32, "ARA TOPLAM:(1,11,12,2)"},
                  {33, "KDV:(1,12,12,2)"},
                  {34, "TOPLAM:(1,13,12,2)"},
                  {37, "SON BAKIYE:(1,14,12,2)"}});
    LocalDocuments::Fatura f;
    f.kind = TFaturaType::ftSatis;
    f.cariID = 10;
    f.tarih = QDate(2024, 5, 2);
    TFaturaSatirObject l;
    l.stokID = 1;
    l.BirimID = 101;
    l.Miktari = 1;
    l.Carpan = 1;
    l.Fiyati = 150000.07;
    l.KDV = 1;
    l.KDVT = 1500.0007;
    f.lines.append(l);
    f.kdvTutari = 1500;
    f.faturaTutari = 151500.07;
    const int k = LocalDocuments(world.home.dm()).FaturaSakla(f);
    // Checked before printing, so that a wrong balance on the page can only be the printer's doing
    // and not that of the save.
    ASSERT_DOUBLE_EQ(world.home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 10")), 151500.07);
    TFaturaPrinter printer(world.home.dm());
    printer.CreateData(TFaturaType::ftSatis, k);
    PageWriter writer;
    printer.FDizayn = 0;
    printer.FDocumentWriter = &writer;
    printer.Print();
    ASSERT_EQ(writer.pages.size(), 1);
    EXPECT_EQ(writer.pages[0][2], QStringLiteral("  150,000.07").leftJustified(30));
    QStringList totals;
    for (const char* line :
         {"ARA TOPLAM:  150,000.07", "KDV:    1,500.00", "TOPLAM:  151,500.07", "SON BAKIYE:  151,500.07"})
        totals.append(QString::fromLatin1(line).leftJustified(30));
    EXPECT_EQ(writer.pages[0].mid(11, 4), totals) << writer.pages[0].join(QLatin1Char('|')).toStdString();
}

// Item 997 is the line height: details at y 100 print at 101 and 131, each coordinate one dot
// below the layout's. The total is also laid out at y 100 but moves below the last line, to 101 +
// 2 * 30 = 161. Field widths are ten dots per character, so the 7 characters of the label and 10
// of the amount give 170. ^CI28 selects UTF-8, and the Turkish letters stay as they are.
TEST_F(FaturaPagesTest, ZplDocumentRelocatesItsSummary)
{
    world.layout(1,
                 {{998, "(1)"},
                  {997, "(30)"},
                  {4, "(10,10,20)"},
                  {14, "(10,100)"},
                  {26, "(300,100,8,2)"},
                  {34, "TOPLAM:(300,100,10,2)"}});
    const QList<QStringList> printed = pages(2, 1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0],
              (QStringList{"^XA", "^LL211", "^CI28", "^FO10,11,^FDÇınar Gıda          ^FS", "^FO10,101,^FDÜrün 1^FS",
                           "^FO300,101^FB80,1,0,R,0^FD   20.00^FS", "^FO10,131,^FDÜrün 2^FS",
                           "^FO300,131^FB80,1,0,R,0^FD   40.00^FS", "^FO300,161^FB170,1,0,R,0^FDTOPLAM:     63.40^FS",
                           " ", " ", " ", " ", "^XZ"}));
}

// The same geometry as in ZPL, with details at 101 and 131, the total at 161 and a length of 211
// dots. Here Turkish letters become plain ones, and the text before the bracket of item 4, a font
// with rotation and scaling, goes into the TEXT command after the coordinates.
TEST_F(FaturaPagesTest, TsplDocumentRelocatesItsSummary)
{
    world.layout(2,
                 {{999, "(1)"},
                  {997, "(30)"},
                  {4, "\"3\",0,1,1,\"(10,10,20)"},
                  {14, "(10,100)"},
                  {26, "(300,100,8,2)"},
                  {34, "(300,100,10,2)"}});
    const QList<QStringList> printed = pages(2, 2);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(
        printed[0],
        (QStringList{"SIZE 800 dot, 211 dot", "GAP 0,0", "DIRECTION 0", "CLS", "TEXT 10,11,\"3\",0,1,1,\"Cinar Gid\"",
                     "TEXT 10,101,\"Urun 1\"", "TEXT 300,101,   20.00\"", "TEXT 10,131,\"Urun 2\"",
                     "TEXT 300,131,   40.00\"", "TEXT 300,161,     63.40\"", " ", " ", " ", " ", "PRINT 1"}));
}

} // namespace
} // namespace vl::client
