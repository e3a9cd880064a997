// The manual send: the counts per kind, the ticked kinds alone going (after
// the new cards), a server that cannot be reached, and no engine at all.

#include "TestPorts.h"
#include "UploadTestBed.h"

#include "client/core/upload/DataSendLogic.h"
#include "client/core/upload/SendingSession.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using namespace vl::test;

class DataSendTest : public ::testing::Test {
protected:
    DataSendTest()
    {
        device.addCustomer(10, QStringLiteral("Market"));
        device.addStock(20, QStringLiteral("S20"), {21});
    }

    // Turns a box name into its index in kinds(), which is also the index into count() and the
    // number send() takes. A name not in the list gives -1, which is no valid index for
    // counts.at().
    int kind(const char* box)
    {
        for (std::size_t i = 0; i < DataSendLogic::kinds().size(); ++i) {
            if (QLatin1String(DataSendLogic::kinds()[i].box) == QLatin1String(box))
                return int(i);
        }
        return -1;
    }

    // Inserts one unsent line (ENTEGRE 0) straight into the table. Lines that share a name make up
    // one count, and since no save runs, no log row is written.
    void addCount(const QString& name)
    {
        device.home.insert(QStringLiteral("TBLSAYIM"),
                           {{QStringLiteral("SAYIMADI"), name},
                            {QStringLiteral("STOKID"), 20},
                            {QStringLiteral("BIRIMID"), 21},
                            {QStringLiteral("MIKTAR"), 2},
                            {QStringLiteral("ENTEGRE"), 0}});
    }

    // The order matters: device refers into bed, and logic is built from device.dm(), so bed has
    // to be constructed first.
    UploadTestBed bed;
    UploadDevice& device = bed.device;
    DataSendLogic logic{device.dm(), 0};
};

TEST_F(DataSendTest, CountsFollowTheKindsInTheirOrder)
{
    ASSERT_EQ(DataSendLogic::kinds().size(), 17u);
    device.tahsilat(10, 5);
    device.tahsilat(10, 6);
    // Three lines under two names, so cbSayimlar shows 2. With the two collections and the
    // invoice, only three saves reach the log.
    addCount(QStringLiteral("A"));
    addCount(QStringLiteral("A"));
    addCount(QStringLiteral("B"));
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    const QList<qint64> counts = logic.count();
    EXPECT_EQ(counts.at(kind("cbTahsilat")), 2);
    EXPECT_EQ(counts.at(kind("cbSayimlar")), 2);
    EXPECT_EQ(counts.at(kind("cbSatFat")), 1);
    // The saves logged one row each.
    EXPECT_EQ(counts.at(kind("cbLOG")), 3);
    EXPECT_EQ(counts.at(kind("cbAlFat")), 0);
    EXPECT_EQ(DataSendLogic::boxText(DataSendLogic::kinds()[std::size_t(kind("cbTahsilat"))], 2),
              QStringLiteral("Tahsilatlar (2 Adet)"));
}

TEST_F(DataSendTest, OnlyTheTickedKindsGoAfterTheNewCards)
{
    // A negative key makes this a card the server does not know yet. It goes although no box
    // stands for it in the send below.
    device.addCustomer(-1, QStringLiteral("Yeni"));
    addCount(QStringLiteral("A"));
    addCount(QStringLiteral("B"));
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    // The session has to be alive during send(): without one nothing goes out, as the last test
    // shows.
    SendingSession session(device.dm(), false, TSendThread::Timing(), bed.senderOptions());
    const QString error = bed.onClient([&] { return logic.send({kind("cbSayimlar")}); });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // One upload for each name. The invoice was not ticked, so it is neither called for here nor
    // gone from the count below.
    EXPECT_EQ(bed.office->uploads(QStringLiteral("ReadSayim")).size(), 2u);
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadFatura")), 0);
    EXPECT_EQ(bed.office->newCustomers.size(), 1u);
    EXPECT_EQ(logic.count().at(kind("cbSayimlar")), 0);
    EXPECT_EQ(logic.count().at(kind("cbSatFat")), 1);
}

TEST_F(DataSendTest, EveryKindTheDeviceKeepsIsOfferedAndWhatStaysUnsentIsNamed)
{
    // Stock issues and deliveries too, which only the background sender sent.
    device.fatura(TFaturaType::ftStokCikis, 10, {{20, 21, 1, 10}});
    // Put in directly with no ENTEGRE value, and the row still has to count as unsent.
    device.home.insert(QStringLiteral("TBLSIPARISSEVK"),
                       {{QStringLiteral("CARIID"), 10},
                        {QStringLiteral("SIPARISID"), 77},
                        {QStringLiteral("SATIRID"), 5},
                        {QStringLiteral("STOKID"), 20},
                        {QStringLiteral("BIRIMID"), 21},
                        {QStringLiteral("KDV"), 18},
                        {QStringLiteral("FIYAT"), 10},
                        {QStringLiteral("MIKTAR"), 2}});
    // The number RED-1 is what the back office is told to refuse, so this invoice alone stays
    // behind after the send.
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}}, QStringLiteral("RED-1"));
    bed.office->refuse.insert(QStringLiteral("RED-1"));
    EXPECT_EQ(logic.count().at(kind("cbStokCikis")), 1);
    EXPECT_EQ(logic.count().at(kind("cbSevkiyat")), 1);

    SendingSession session(device.dm(), false, TSendThread::Timing(), bed.senderOptions());
    const QString error = bed.onClient([&] {
        return logic.send({kind("cbSatFat"), kind("cbStokCikis"), kind("cbSevkiyat")});
    });
    EXPECT_EQ(bed.office->faturas(8).size(), 1u);
    // A count of 0 after the send means the rows were marked as sent, so the refusal of the
    // invoice, though ticked first, did not hold back the kinds after it.
    EXPECT_EQ(logic.count().at(kind("cbStokCikis")), 0);
    EXPECT_EQ(logic.count().at(kind("cbSevkiyat")), 0);
    // The refused invoice is not passed over in silence.
    EXPECT_EQ(error,
              QString::fromUtf8(DataSendLogic::kLeftUnsentText) + QStringLiteral("\r\nSatış Faturaları (1 Adet)"));
}

TEST_F(DataSendTest, AServerThatCannotBeReachedStopsTheSequenceWithOneError)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    device.tahsilat(10, 5);
    // No server of the test bed answers on this port. The documents are saved before the switch,
    // so both are waiting when the send starts.
    const quint16 closedPort = vl::test::reservedPort();
    device.useServer(closedPort);
    SendingSession session(device.dm(), false, TSendThread::Timing(), bed.senderOptions());
    const QString error = bed.onClient([&] { return logic.send({kind("cbSatFat"), kind("cbTahsilat")}); });
    // Only the start is compared; the text may go on after it. Both counts stay at 1, so a failed
    // send marks nothing as sent.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Veri Gönderirken Hata Oluştu\r\nServer Bulunamadı")))
        << error.toStdString();
    EXPECT_EQ(logic.count().at(kind("cbSatFat")), 1);
    EXPECT_EQ(logic.count().at(kind("cbTahsilat")), 1);
}

TEST_F(DataSendTest, WithoutAnEngineNothingIsSent)
{
    device.tahsilat(10, 5);
    // No SendingSession here. The empty error shows that an empty result alone does not prove that
    // anything was sent.
    const QString error = bed.onClient([&] { return logic.send({kind("cbTahsilat")}); });
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadCariIslem")), 0);
}

} // namespace
