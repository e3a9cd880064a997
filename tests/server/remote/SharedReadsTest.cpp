// Whole downloads asked for at once, read once: callers that ask while a
// read runs share the one read after it (never the one under way, which
// started before they asked), an error reaches every caller of its read and
// the next call reads anew, and another key is read beside them.

#include "remote/SharedReads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

using vl::server::SharedReads;

namespace {

const QString kInventory = QStringLiteral("CreateEnvanterStream|0|0|");
const QString kBarcodes = QStringLiteral("CreateMuadilKodStream|0|0|");

// A read that counts itself and, while held, waits with the count it will answer.
struct HeldRead {
    std::mutex lock;
    std::condition_variable changed;
    int started = 0;
    bool held = true;
    bool failing = false;

    QByteArray operator()()
    {
        std::unique_lock guard(lock);
        const int n = ++started;
        changed.notify_all();
        changed.wait(guard, [&] { return !held; });
        if (failing)
            throw std::runtime_error("the database is gone");
        return QByteArray::number(n);
    }

    void waitForStarts(int n)
    {
        std::unique_lock guard(lock);
        changed.wait_for(guard, std::chrono::seconds(30), [&] { return started >= n; });
    }

    void release()
    {
        std::lock_guard guard(lock);
        held = false;
        changed.notify_all();
    }
};

// Gives the callers time to ask; each is still waiting for the read held.
void expectWaiting(std::vector<std::future<QByteArray>>& callers)
{
    for (auto& caller : callers)
        EXPECT_EQ(caller.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
}

} // namespace

TEST(SharedReads, CallersAskingDuringAReadShareTheOneAfterIt)
{
    SharedReads reads;
    HeldRead read;
    auto first = std::async(std::launch::async, [&] { return reads.reply(kInventory, std::ref(read)); });
    read.waitForStarts(1);
    std::vector<std::future<QByteArray>> later;
    for (int i = 0; i < 3; ++i)
        later.push_back(std::async(std::launch::async, [&] { return reads.reply(kInventory, std::ref(read)); }));
    // The three wait for the read under way; none starts a read of its own.
    expectWaiting(later);
    read.release();
    EXPECT_EQ(first.get(), QByteArray("1"));
    for (auto& caller : later)
        EXPECT_EQ(caller.get(), QByteArray("2")) << "the read that started after they asked";
    EXPECT_EQ(read.started, 2);
    EXPECT_EQ(reads.reply(kInventory, std::ref(read)), QByteArray("3")) << "a caller alone reads anew";
}

TEST(SharedReads, AnErrorReachesEveryCallerOfItsReadAndTheNextCallReadsAnew)
{
    SharedReads reads;
    HeldRead read;
    read.failing = true;
    auto first = std::async(std::launch::async, [&] { return reads.reply(kInventory, std::ref(read)); });
    read.waitForStarts(1);
    std::vector<std::future<QByteArray>> later;
    for (int i = 0; i < 2; ++i)
        later.push_back(std::async(std::launch::async, [&] { return reads.reply(kInventory, std::ref(read)); }));
    expectWaiting(later);
    read.release();
    EXPECT_THROW(first.get(), std::runtime_error);
    for (auto& caller : later)
        EXPECT_THROW(caller.get(), std::runtime_error);
    EXPECT_EQ(read.started, 2);
    read.failing = false;
    EXPECT_EQ(reads.reply(kInventory, std::ref(read)), QByteArray("3"));
}

TEST(SharedReads, AnotherKeyIsReadBesideThem)
{
    SharedReads reads;
    HeldRead held;
    auto stocks = std::async(std::launch::async, [&] { return reads.reply(kInventory, std::ref(held)); });
    held.waitForStarts(1);
    EXPECT_EQ(reads.reply(kBarcodes, [] { return QByteArray("barcodes"); }), QByteArray("barcodes"));
    held.release();
    EXPECT_EQ(stocks.get(), QByteArray("1"));
}
