// The server goes away in the middle of a send (stopped, or killed without
// warning) while the background sender works through a queue of documents,
// and comes back: the sender carries on where it stopped, and every
// document reaches the back office exactly once, with every row on the
// device marked sent.

#include "EndToEndTest.h"

#include "client/core/upload/GunSonuLogic.h"
#include "client/core/upload/SendingSession.h"

#include <QThread>

#include <chrono>
#include <csignal>

using namespace vl::test;
using vl::client::GunSonuLogic;
using vl::client::SendingSession;
using vl::client::TFaturaType;
using vl::client::TSendThread;

namespace {

template <class Cond>
bool waitUntil(Cond cond, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(1);
    }
    return true;
}

class ServerStop : public EndToEndTest, public ::testing::WithParamInterface<int> {};

// Documents the back office has run when the server goes.
constexpr int kRunBeforeStop = 4;

} // namespace

TEST_P(ServerStop, NothingIsLostOrDoubled)
{
    const QList<int> cari = customers(4);
    QList<FieldDevice::Line> units = mainUnits(3);
    ASSERT_EQ(units.size(), 3);
    for (int i = 0; i < cari.size(); ++i) {
        QList<FieldDevice::Line> lines = {units[i % 3], units[(i + 1) % 3]};
        lines[0].miktar = 1 + i;
        lines[1].miktar = 2;
        fatura(TFaturaType::ftSatis, cari[i], lines);
        FieldDevice::Line back = units[(i + 2) % 3];
        back.miktar = 1;
        fatura(TFaturaType::ftSatisIade, cari[i], {back});
        tahsilat(cari[i], 10 + i, 25.25, QStringLiteral("CK-%1").arg(2000 + i));
    }
    ASSERT_GT(int(written.size()), kRunBeforeStop);

    {
        TSendThread::Timing timing;
        timing.stepPauseMs = 0;
        timing.backoffFirstMs = 100;
        timing.backoffMaxMs = 400;
        SendingSession session(device.dm(), true, timing, device.senderOptions());
        ASSERT_TRUE(waitUntil([&] { return erp.scriptCount("RUN") >= kRunBeforeStop; }, 30000));
        const int exitCode = erp.signal(GetParam());
        if (GetParam() == SIGTERM) {
            EXPECT_EQ(exitCode, 0) << "a stop request ends the program cleanly";
        }
        ASSERT_TRUE(waitUntil([&] { return session.thread()->state() == TSendThread::State::BackingOff; }, 30000));
        EXPECT_GT(device.unsentCount(), 0) << "the server went half-way through";

        ASSERT_NO_THROW(erp.start());
        EXPECT_TRUE(waitUntil([&] { return device.unsentCount() == 0; }, 30000));
    }
    EXPECT_EQ(device.gunSonu(), QStringList{QString::fromUtf8(GunSonuLogic::kUpToDateText)});
    EXPECT_EQ(device.unsentCount(), 0);

    ASSERT_EQ(erp.stop(), 0);
    expectEachOnce();
    expectEffects();
    EXPECT_EQ(erpCounts().value(QStringLiteral("TBLLOG")),
              device.value(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")).toLongLong());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, ServerStop, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGKILL ? std::string("Killed") : std::string("Terminated");
                         });
