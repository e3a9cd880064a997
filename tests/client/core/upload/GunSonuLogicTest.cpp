// The day-end check against the real server: what the back office lacks is
// marked unsent and goes again; an unreachable server changes nothing; the
// answer is read in whole records.

#include "TestPorts.h"
#include "UploadTestBed.h"

#include "client/core/remote/RemoteError.h"
#include "client/core/upload/GunSonuLogic.h"

#include "records/RecordStream.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using namespace vl::records;
using namespace vl::test;

class GunSonuTest : public ::testing::Test {
protected:
    GunSonuTest()
    {
        device.addCustomer(10, QStringLiteral("Market"));
        device.addStock(20, QStringLiteral("S20"), {21});
    }

    // Runs one check and returns the label texts in the order they were reported. An exception
    // from the check comes out of onClient to the caller, which the test of the unreachable server
    // relies on.
    QStringList check()
    {
        QStringList labels;
        bed.onClient([&] { GunSonuLogic(device.dm(), 20000).check([&](const QString& t) { labels.append(t); }); });
        return labels;
    }

    // bed comes first because device is a reference into it.
    UploadTestBed bed;
    UploadDevice& device = bed.device;
};

TEST_F(GunSonuTest, WhatTheServerLacksIsMarkedUnsentAndGoesAgain)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 2, 10}});
    device.tahsilat(10, 30);
    // The back office takes the second invoice but its script fails there.
    bed.office->lose.insert(QStringLiteral("AB0000002"));
    auto sender = bed.makeSender();
    bed.onClient([&] {
        sender->SendFatura(TFaturaType::ftSatis);
        sender->SendCariGiris();
    });
    // All three documents count as sent on the device, the lost one too: the sender had no sign of
    // the failure. Only the day-end check can find it.
    ASSERT_EQ(device.count(QStringLiteral("SELECT COUNT(*) FROM FAALIYET WHERE ENTEGRE = 1")), 3);

    // The lost invoice is the one difference, so the first label announces 1 and the second
    // confirms 1. Its ENTEGRE goes back to 0 and the sent documents fall from 3 to 2.
    EXPECT_EQ(check(), (QStringList{QStringLiteral("1 İşlem Güncellenmeli"), QStringLiteral("1 İşlem Güncellendi")}));
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000002'")), 0);
    EXPECT_EQ(device.count(QStringLiteral("SELECT COUNT(*) FROM FAALIYET WHERE ENTEGRE = 1")), 2);
    // The server was asked once, for FPersonel 7.
    EXPECT_EQ(bed.office->gunSonuPersonel, std::vector<qint32>{7});

    bed.office->lose.clear();
    // The check only marks; this send is what brings the invoice to the back office again.
    bed.onClient([&] { sender->SendFatura(TFaturaType::ftSatis); });
    // The back office has every document now, but the saves' log rows wait.
    EXPECT_EQ(check(), QStringList{GunSonuLogic::waitingText(3)});
    // The three saves left three log rows, and the day is up to date only once these have gone
    // too.
    bed.onClient([&] { sender->sendLOGData(); });
    EXPECT_EQ(check(), QStringList{QString::fromUtf8(GunSonuLogic::kUpToDateText)});
}

TEST_F(GunSonuTest, AnUnsentTransferKeepsTheDayFromBeingUpToDate)
{
    // Nothing was sent, so the server lacks nothing; the one row with ENTEGRE 0 is enough to give
    // the waiting text.
    device.home.insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                       {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("CARIID"), -1}, {QStringLiteral("ENTEGRE"), 0}});
    EXPECT_EQ(check(), QStringList{GunSonuLogic::waitingText(1)});
}

TEST_F(GunSonuTest, AnEmptyDeviceIsUpToDate)
{
    EXPECT_EQ(check(), QStringList{QStringLiteral("Tüm İşlemler Güncel")});
}

TEST_F(GunSonuTest, AServerThatCannotBeReachedChangesNothing)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    // Marked as sent by hand, so that a wrongful reset to 0 would show after the failed check.
    device.dm().ExecQ(QStringLiteral("UPDATE TBLSATFATBASLIK SET ENTEGRE = 1"), false);
    const quint16 closedPort = vl::test::reservedPort();
    device.useServer(closedPort);
    EXPECT_THROW(check(), RemoteError);
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK")), 1);
    EXPECT_EQ(bed.office->callCount(QStringLiteral("gunSonu")), 0);
}

TEST_F(GunSonuTest, TheAnswerIsReadInWholeRecordsOfTheKnownKinds)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    device.tahsilat(10, 30);
    device.dm().ExecQ(QStringLiteral("UPDATE TBLSATFATBASLIK SET ENTEGRE = 1"), false);
    device.dm().ExecQ(QStringLiteral("UPDATE TBLCARIGIRIS SET ENTEGRE = 1"), false);
    // Zeroed first, so every field but TIP and KARTNO has a known value.
    auto record = [](qint32 tip, qint32 kartNo) {
        auto r = zeroed<TGunSonuRecord>();
        r.TIP = tip;
        r.KARTNO = kartNo;
        return r;
    };
    QByteArray answer;
    appendRecord(answer, record(1, 1));
    // Eight more bytes are not a whole record, so the tail is left out and the result stays 1.
    answer.append(8, '\0');
    QStringList labels;
    GunSonuLogic logic(device.dm());
    EXPECT_EQ(logic.applyAnswer(answer, [&](const QString& t) { labels.append(t); }), 1);
    EXPECT_EQ(labels.last(), QStringLiteral("1 İşlem Güncellendi"));
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK")), 0);

    // The result counts records read, not rows changed: the last one names key 99, which no
    // invoice here has, and still the answer is 3. labels keeps growing over both calls, hence
    // last().
    answer.clear();
    appendRecord(answer, record(9, 1));
    appendRecord(answer, record(11, 1));
    appendRecord(answer, record(1, 99));
    EXPECT_EQ(logic.applyAnswer(answer, [&](const QString& t) { labels.append(t); }), 3);
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLCARIGIRIS")), 0);
    EXPECT_EQ(labels.last(), QStringLiteral("3 İşlem Güncellendi"));
}

} // namespace
