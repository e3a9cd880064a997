/*
 * Checks that a host keeps its adapter on one worker thread and hands it jobs in queue order,
 * through run(), which waits and rethrows the adapter's error, and post(), which reports to a
 * callback on the thread of a context object. The recording adapter notes what happens to it in a
 * shared probe, which outlives the host and can be read afterwards. To hold a job inside the
 * adapter, a test closes the probe's gate, starts the job, waits until it stands there and later
 * opens the gate. Callbacks of post() arrive only while the context's thread processes Qt events.
 */
#include "remote/AdapterHost.h"

#include "RecordingAdapter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <future>
#include <thread>
#include <vector>

using vl::server::AdapterError;
using vl::server::AdapterHost;
using vl::server::TvlUniversalDataMod;
using vl::test::AdapterProbe;
using vl::test::RecordingAdapter;

namespace {

// The returned function keeps its own share of the probe, so the probe stays alive for as long as
// the host may use it.
AdapterHost::Factory recording(std::shared_ptr<AdapterProbe> probe)
{
    return [probe] { return std::make_unique<RecordingAdapter>(QStringLiteral("/tmp"), probe); };
}

// Keeps the events of this thread moving while it waits; blocking here instead would hold back the
// very callback that makes cond true.
template <class Cond>
void processEventsUntil(Cond cond)
{
    while (!cond())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(AdapterHost, AdapterLivesAndWorksOnItsOwnThreadOnly)
{
    auto probe = std::make_shared<AdapterProbe>();
    std::thread::id jobThread;
    {
        AdapterHost host(recording(probe));
        // This run() has returned before the callers start, so they can read jobThread without a
        // lock.
        host.run([&](TvlUniversalDataMod&) { jobThread = std::this_thread::get_id(); });
        std::vector<std::thread> callers;
        for (int i = 0; i < 4; ++i)
            callers.emplace_back([&host, &jobThread] {
                host.run([&](TvlUniversalDataMod&) { EXPECT_EQ(std::this_thread::get_id(), jobThread); });
            });
        for (auto& c : callers)
            c.join();
    }
    EXPECT_NE(jobThread, std::this_thread::get_id());
    // The host has ended with the block above, so the probe already knows the thread on which the
    // adapter was destroyed.
    EXPECT_EQ(probe->createdOn, jobThread);
    EXPECT_EQ(probe->destroyedOn, jobThread);
}

TEST(AdapterHost, JobsRunOneAtATimeInQueueOrderAndErrorsComeBack)
{
    auto probe = std::make_shared<AdapterProbe>();
    AdapterHost host(recording(probe));
    // The closed gate holds the first job inside the adapter, so the next two are sure to queue up
    // behind it.
    probe->closeGate();
    auto blocked = std::async(std::launch::async, [&] {
        host.run([](TvlUniversalDataMod& a) {
            QByteArray s;
            a.CreateKasalarStream(s);
        });
    });
    probe->waitUntilAtGate();
    std::vector<int> order;
    std::mutex orderLock;
    QObject context;
    host.post(
        [&](TvlUniversalDataMod&) {
            std::lock_guard g(orderLock);
            order.push_back(1);
        },
        &context, [](std::exception_ptr) {});
    host.post(
        [&](TvlUniversalDataMod&) {
            std::lock_guard g(orderLock);
            order.push_back(2);
        },
        &context, [](std::exception_ptr) {});
    probe->openGate();
    blocked.get();
    // Comes last in the queue, so when it returns, 1 and 2 have run as well. It also shows that
    // run() and post() share one queue.
    host.run([&](TvlUniversalDataMod&) {
        std::lock_guard g(orderLock);
        order.push_back(3);
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->maxInside, 1);

    try {
        host.run([](TvlUniversalDataMod& a) {
            QByteArray s;
            a.CreateEkstreStream(-1, s);
        });
        FAIL() << "the adapter's error must reach the caller";
    } catch (const AdapterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("the ERP refused the statement"));
    }
    host.run([](TvlUniversalDataMod&) {}); // still serving after an error
}

TEST(AdapterHost, WhileNoJobComesTheAdapterTidiesUpBetweenJobs)
{
    auto probe = std::make_shared<AdapterProbe>();
    // One millisecond without a job is enough for a tidy-up, which keeps the test short.
    AdapterHost host(recording(probe), std::chrono::milliseconds(1));
    const auto idleTwice = [&] {
        std::unique_lock guard(probe->lock);
        // Counts from the current number, so tidy-ups before the job can't satisfy the second
        // wait. Two more are asked for, to show that they repeat.
        const int seen = probe->idleCalls;
        probe->changed.wait(guard, [&] { return probe->idleCalls >= seen + 2; });
    };
    idleTwice();
    host.run([](TvlUniversalDataMod& a) {
        QByteArray s;
        a.CreateDepoStream(s);
    });
    idleTwice();
    EXPECT_EQ(probe->takeCalls(), QStringList{QStringLiteral("CreateDepoStream()")});
}

TEST(AdapterHost, FactoryErrorsReachTheCreator)
{
    // The factory runs on the host's thread, yet its error has to come out of the constructor. A
    // factory that returns null is reported in the same way.
    EXPECT_THROW(
        AdapterHost([]() -> std::unique_ptr<TvlUniversalDataMod> { throw AdapterError(QStringLiteral("no")); }),
        AdapterError);
    EXPECT_THROW(AdapterHost([]() -> std::unique_ptr<TvlUniversalDataMod> { return nullptr; }), AdapterError);
}

TEST(AdapterHost, StopFinishesTheRunningJobAndFailsTheQueuedOnes)
{
    auto probe = std::make_shared<AdapterProbe>();
    AdapterHost host(recording(probe));
    probe->closeGate();
    auto running = std::async(std::launch::async, [&] {
        host.run([](TvlUniversalDataMod& a) {
            QByteArray s;
            a.CreateKasalarStream(s);
        });
    });
    probe->waitUntilAtGate();
    std::promise<void> queuedStarted;
    auto queued = std::async(std::launch::async, [&] {
        // Signals just before run() is called, so the job may or may not be in the queue when the
        // stop begins; that is why both outcomes are accepted below.
        queuedStarted.set_value();
        host.run([](TvlUniversalDataMod&) {});
    });
    queuedStarted.get_future().wait();
    // Stopped from another thread, because the running job can't end before the gate opens below,
    // and a stop() waiting for it here would never return.
    auto stopping = std::async(std::launch::async, [&] { host.stop(); });
    probe->openGate();
    stopping.get();
    EXPECT_NO_THROW(running.get());
    // The queued job either ran before the stop or was refused; it never hangs.
    try {
        queued.get();
    } catch (const AdapterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("the server is stopping"));
    }
    EXPECT_THROW(host.run([](TvlUniversalDataMod&) {}), AdapterError);
    // A default thread id would mean that the adapter still exists. The host itself is still alive
    // here, so it was stop() that destroyed the adapter.
    EXPECT_NE(probe->destroyedOn, std::thread::id());
}

TEST(AdapterHost, PostCallsBackOnTheContextsThreadAndNotAfterItIsGone)
{
    auto probe = std::make_shared<AdapterProbe>();
    AdapterHost host(recording(probe));
    QObject window;

    // A plain bool is enough, because the callback runs on this same thread while it processes
    // events.
    bool done = false;
    std::thread::id calledOn;
    host.post([](TvlUniversalDataMod& a) { a.StartRead(); }, &window,
              [&](std::exception_ptr error) {
                  EXPECT_FALSE(error);
                  calledOn = std::this_thread::get_id();
                  done = true;
              });
    processEventsUntil([&] { return done; });
    EXPECT_EQ(calledOn, std::this_thread::get_id());

    done = false;
    host.post(
        [](TvlUniversalDataMod& a) {
            QByteArray s;
            a.CreateEkstreStream(-1, s);
        },
        &window,
        [&](std::exception_ptr error) {
            EXPECT_TRUE(error);
            EXPECT_THROW(std::rethrow_exception(error), AdapterError);
            done = true;
        });
    processEventsUntil([&] { return done; });

    bool calledAfterDeath = false;
    auto gone = std::make_unique<QObject>();
    probe->closeGate();
    host.post(
        [](TvlUniversalDataMod& a) {
            QByteArray s;
            a.CreateKasalarStream(s);
        },
        gone.get(), [&](std::exception_ptr) { calledAfterDeath = true; });
    probe->waitUntilAtGate();
    // The context goes while its job is held at the gate, so the callback falls due only after its
    // receiver is gone.
    gone.reset();
    probe->openGate();
    // Returns only after the job before it has finished, so a callback sent by mistake would
    // already be waiting and would run in the event processing that follows.
    host.run([](TvlUniversalDataMod&) {});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(calledAfterDeath);
}
