/*
 * Checks how a stored collection, a customer's payment in one or more forms, becomes a binary
 * block and a printed receipt. The tests save a collection through LocalDocuments, load it by its
 * number with CreateData, and then read the block or print it with layout 5 into a string list.
 * Payment lines come first on the receipt, and the summary items move down with their number.
 * Large amounts are checked apart, because the block's Single fields cannot hold them to the
 * kuruş.
 */
#include "PrintWorld.h"

#include "client/core/db/LocalDocuments.h"
#include "client/printing/TDocumentToStringList.h"
#include "client/printing/TTahsilatPrinter.h"
#include "core/Sleeper.h"
#include "records/PrintRecords.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

class TTahsilatPrinterTest : public ::testing::Test {
protected:
    TTahsilatPrinterTest() { Sleeper::setInstance(std::make_shared<RecordingSleeper>()); }
    ~TTahsilatPrinterTest() override { Sleeper::setInstance(nullptr); }

    // Saves 100 in cash and 50 by card as two separate lines for customer 10 and returns the
    // number to load the collection by. The total of 150 is not set here but comes from the lines.
    int saveCollection()
    {
        LocalDocuments::Tahsilat t;
        t.cariID = 10;
        t.tarih = QDate(2024, 5, 2);
        t.ozelKod1 = QStringLiteral("TK1");
        TTahsilatSatir cash;
        cash.AddNakit(100);
        TTahsilatSatir card;
        TVISAData visa;
        visa.Banka = QStringLiteral("Banka");
        visa.Tutari = 50;
        card.Visa = visa;
        t.lines = {cash, card};
        return LocalDocuments(world.home.dm()).TahsilatSakla(t);
    }

    // The page of collection kartNo with layout 5, once.
    QStringList print(int kartNo)
    {
        TTahsilatPrinter printer(world.home.dm());
        printer.CreateData(kartNo);
        TDocumentToStringList writer;
        printer.FDizayn = 5;
        printer.FDocumentWriter = &writer;
        printer.Print();
        // The printer writes the page twice into the same list, so the first half is one copy.
        return writer.FStringList.mid(0, writer.FStringList.size() / 2);
    }

    test::PrintWorld world;
};

// The customer takes 2228 bytes as in an invoice block, the header 432, and each payment 152. The
// second payment therefore starts at 2228 + 432 + 152.
TEST_F(TTahsilatPrinterTest, TheBlockHoldsCustomerHeaderAndPaymentLines)
{
    const int k = saveCollection();
    TTahsilatPrinter printer(world.home.dm());
    printer.CreateData(k);
    const QByteArray block = printer.dataStream();
    ASSERT_EQ(block.size(), 2228 + 432 + 2 * 152);
    const auto header = records::recordAt<records::TSTahsilat>(block, 2228);
    EXPECT_EQ(records::ShortWideArrayToStr(header.Kod1), QStringLiteral("TK1"));
    EXPECT_EQ(records::ShortWideArrayToStr(header.Plasiyer), QStringLiteral("Ali Veli"));
    EXPECT_FLOAT_EQ(header.Tutari, 150);
    EXPECT_FLOAT_EQ(header.Nakit, 100);
    EXPECT_FLOAT_EQ(header.VISA, 50);
    const auto second = records::recordAt<records::TSTahsilatDetay>(block, 2228 + 432 + 152);
    EXPECT_EQ(records::ShortWideArrayToStr(second.ISLEM), QStringLiteral("VİSA"));
    EXPECT_FLOAT_EQ(second.TUTAR, 50);
}

TEST_F(TTahsilatPrinterTest, TheBreakdownPrintsEachPaidPartOnItsOwnLine)
{
    // Summary items count their lines from the line after the last payment.
    world.layout(5,
                 {{4, "(1,0,20)"},
                  {12, "(1,1,2)"},
                  {43, "(4,1,8)"},
                  {26, "(13,1,8,2)"},
                  {50, "(1,0,14,2)"},
                  {45, "TOPLAM(1,2,12,2)"}});
    const QStringList page = print(saveCollection());
    ASSERT_EQ(page.size(), 7);
    EXPECT_EQ(page[1].left(20), QStringLiteral("Cinar Gida          "));
    EXPECT_EQ(page[2].left(20), QStringLiteral("1  NAKIT      100.00"));
    EXPECT_EQ(page[3].left(20), QStringLiteral("2  VISA        50.00"));
    EXPECT_EQ(page[4].left(20), QStringLiteral("NAKİT         100.00"));
    EXPECT_EQ(page[5].left(20), QStringLiteral("VISA           50.00"));
    EXPECT_EQ(page[6].left(18), QStringLiteral("TOPLAM      150.00"));
}

// From 131,072 on a Single misses the kuruş (150,000.07 is 150,000.0625 as
// one): the receipt prints the collection's stored amounts and the
// customer's stored balance, not the block's Singles.
TEST_F(TTahsilatPrinterTest, ALargeCollectionPrintsItsStoredFigures)
{
    world.layout(5,
                 {{26, "(1,1,12,2)"},
                  {50, "(1,0,16,2)"},
                  {45, "TOPLAM(1,2,14,2)"},
                  {36, "ESKI(1,3,14,2)"},
                  {37, "SON(1,4,14,2)"}});
    // A balance of 300,000.14 less the payment of 150,000.07 leaves 150,000.07. The receipt has to
    // show both, the old balance in item 36 and the new one in item 37.
    world.setCustomerBalance(300000.14);
    LocalDocuments::Tahsilat t;
    t.cariID = 10;
    t.tarih = QDate(2024, 5, 2);
    TTahsilatSatir cash;
    cash.AddNakit(150000.07);
    t.lines = {cash};
    const int k = LocalDocuments(world.home.dm()).TahsilatSakla(t);
    ASSERT_DOUBLE_EQ(world.home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 10")), 150000.07);
    QStringList printed;
    for (const QString& line : print(k))
        printed.append(line.trimmed());
    // Blank lines and outer spaces are dropped, so this compares the figures and their order but
    // not the lines they stand on.
    printed.removeAll(QString());
    EXPECT_EQ(printed.join(QLatin1Char('|')),
              QStringLiteral("150,000.07|NAKİT       150,000.07|TOPLAM    150,000.07|ESKI    300,000.14|"
                             "SON    150,000.07"));
}

TEST_F(TTahsilatPrinterTest, WithoutLineItemsNoPaymentLineIsPrinted)
{
    world.layout(5, {{4, "(1,0,20)"}, {45, "TOPLAM(1,1,12,2)"}});
    const QStringList page = print(saveCollection());
    ASSERT_EQ(page.size(), 5);
    EXPECT_FALSE(page.join(QString()).contains(QStringLiteral("NAKIT")));
    EXPECT_EQ(page[4].left(18), QStringLiteral("TOPLAM      150.00"));
}

// An unknown number leaves only the customer's 2228 bytes, without header or payments. Printing
// still works on that block and shows a total of 0.00.
TEST_F(TTahsilatPrinterTest, AMissingCollectionPrintsTheEmptyCustomerPart)
{
    world.layout(5, {{4, "(1,0,20)"}, {45, "TOPLAM(1,1,12,2)"}});
    TTahsilatPrinter printer(world.home.dm());
    printer.CreateData(99);
    EXPECT_EQ(printer.dataStream().size(), 2228);
    const QStringList page = print(99);
    ASSERT_EQ(page.size(), 3);
    EXPECT_EQ(page[2].left(18), QStringLiteral("TOPLAM        0.00"));
}

} // namespace
} // namespace vl::client
