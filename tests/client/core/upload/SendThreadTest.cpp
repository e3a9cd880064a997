// The background sender against the real server: it stands aside while a
// screen is open and sends when it closes, it stops cleanly with a call in
// progress (the row is sent and marked first), and after a failure it backs
// off until it is stopped; after a pass that sent everything the status line
// says so and stays so. The main thread serves while the tests wait.

#include "TestPorts.h"
#include "UploadTestBed.h"

#include "client/core/sending/SendStatus.h"
#include "client/core/upload/SendingSession.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace vl::client;
using namespace vl::test;

class SendThreadTest : public ::testing::Test {
protected:
    SendThreadTest()
    {
        device.addCustomer(10, QStringLiteral("Market"));
        device.addStock(20, QStringLiteral("S20"), {21});
    }

    std::unique_ptr<SendingSession> startSession()
    {
        TSendThread::Timing timing;
        timing.stepPauseMs = 1;
        timing.backoffFirstMs = 60000;
        timing.backoffMaxMs = 60000;
        return std::make_unique<SendingSession>(device.dm(), true, timing, bed.senderOptions());
    }

    // Waits, serving, until the thread is in that state.
    void waitFor(TSendThread& thread, TSendThread::State state)
    {
        bed.onClient([&] { thread.waitForState(state); });
    }

    UploadTestBed bed;
    UploadDevice& device = bed.device;
};

TEST_F(SendThreadTest, PausedWhileAScreenIsOpenItSendsNothingAndGoesOnWhenTheScreenCloses)
{
    auto session = startSession();
    TSendThread& thread = *session->thread();
    EXPECT_EQ(activeSender().get(), &session->sender());

    // The main menu opens a screen.
    session->setWait(true);
    waitFor(thread, TSendThread::State::Paused);
    const int passes = thread.passesCompleted();
    // The salesperson writes an invoice on that screen.
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    EXPECT_EQ(thread.state(), TSendThread::State::Paused);
    EXPECT_EQ(thread.passesCompleted(), passes);
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadFatura")), 0);

    // The screen closes.
    session->setWait(false);
    bed.onClient([&] { bed.office->waitForAccepted(1); });
    bed.onClient([&] {
        while (device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK")) != 1)
            QThread::msleep(1);
    });
    session.reset();
    EXPECT_EQ(activeSender(), nullptr);
}

TEST_F(SendThreadTest, AfterAPassThatSentEverythingTheStatusLineSaysSoAndStaysSo)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    QStringList texts;
    std::mutex lock;
    setSendStatusReceiver([&](const QString& t) {
        std::lock_guard guard(lock);
        texts.append(t);
    });
    auto session = startSession();
    bed.onClient([&] {
        while (session->thread()->passesCompleted() < 3)
            QThread::msleep(1);
    });
    session.reset();
    setSendStatusReceiver({});
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK")), 1);

    const QString done = QString::fromUtf8(TSendThread::kDoneText);
    const QString all = texts.join(QLatin1Char('|'));
    // The first pass starts sending and says what it sends; every pass
    // ends with the same truth, and none after the first claims to be sending.
    ASSERT_GE(texts.size(), 3) << all.toStdString();
    EXPECT_EQ(texts.first(), QStringLiteral("Gönderiyor...")) << all.toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("Gönderiyor...")), 1) << all.toStdString();
    EXPECT_GE(texts.filter(QRegularExpression(QStringLiteral("^1 .* Gönderiliyor$"))).size(), 1) << all.toStdString();
    EXPECT_GE(texts.indexOf(QRegularExpression(QStringLiteral("^") + done + QStringLiteral(" \\d\\d:\\d\\d$"))), 0)
        << all.toStdString();
    EXPECT_TRUE(texts.last().startsWith(done)) << all.toStdString();
}

TEST_F(SendThreadTest, StoppingWaitsForTheCallInProgressAndItsMark)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 2, 10}});
    bed.office->closeGate(QStringLiteral("ReadFatura"));
    auto session = startSession();
    const TVLSender& sender = session->sender();
    bed.onClient([&] { bed.office->waitUntilAtGate(); });

    // The main menu closes while the first invoice is on its way.
    auto closing = std::async(std::launch::async, [&] { session.reset(); });
    bed.onClient([&] {
        while (!sender.stopRequested())
            QThread::msleep(1);
    });
    bed.office->openGate();
    bed.onClient([&] { closing.get(); });

    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000001'")), 1);
    // The row after it did not start.
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000002'")), 0);
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadFatura")), 1);
}

TEST_F(SendThreadTest, AfterAFailureItBacksOffAndStillStopsAtOnce)
{
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    const quint16 closedPort = vl::test::reservedPort();
    device.useServer(closedPort);
    QStringList texts;
    std::mutex lock;
    setSendStatusReceiver([&](const QString& t) {
        std::lock_guard guard(lock);
        texts.append(t);
    });
    auto session = startSession();
    waitFor(*session->thread(), TSendThread::State::BackingOff);
    EXPECT_EQ(session->thread()->passesCompleted(), 1);
    // A minute of back-off does not hold the closing main menu.
    session.reset();
    setSendStatusReceiver({});
    EXPECT_EQ(device.count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK")), 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Gönderiyor..."))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(device.errorText().contains(QStringLiteral("Server Bulunamadı"))) << device.errorText().toStdString();
}

} // namespace
