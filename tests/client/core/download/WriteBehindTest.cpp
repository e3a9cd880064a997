// The writes of a download's steps behind its fetching: in the order queued,
// on a thread of their own, the first failure ending the writing and named
// by its step, and nothing queued left unwritten when the object goes.

#include "client/core/download/WriteBehind.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using vl::client::WriteBehind;

namespace {

// Records which steps ran and on which thread. The functions from step() keep a pointer to this
// object, so it must outlive the WriteBehind that runs them; the tests declare it first for that
// reason.
struct Written {
    std::mutex lock;
    std::vector<int> steps;
    std::vector<std::thread::id> threads;

    std::function<void()> step(int n)
    {
        return [this, n] {
            std::lock_guard guard(lock);
            steps.push_back(n);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST(WriteBehind, WritesRunInTheirOrderOnAThreadOfTheirOwnAndDrainWaitsForThemAll)
{
    Written written;
    WriteBehind writes;
    for (int n = 1; n <= 50; ++n)
        writes.queue(QString::number(n), written.step(n));
    // The results are read without the lock below, which is only sound once drain() has waited for
    // the writes.
    writes.drain();
    ASSERT_EQ(written.steps.size(), 50u);
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(written.steps[std::size_t(n - 1)], n);
    EXPECT_NE(written.threads.front(), std::this_thread::get_id());
    EXPECT_TRUE(writes.failedStep().isEmpty());
}

TEST(WriteBehind, TheFirstFailureDropsTheWritesAfterItAndIsThrownOnceWithItsStep)
{
    Written written;
    WriteBehind writes;
    writes.queue(QStringLiteral("Stok Kartları Okunuyor"), written.step(1));
    writes.queue(QStringLiteral("Cari Kartlar Okunuyor"), [] { throw std::runtime_error("the disk is full"); });
    writes.queue(QStringLiteral("Depolar Okunuyor"), written.step(3));
    // The inner try checks the message and throws again, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                writes.drain();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "the disk is full");
                throw;
            }
        },
        std::runtime_error);
    // The step's name is still there after drain() has thrown.
    EXPECT_EQ(writes.failedStep(), QStringLiteral("Cari Kartlar Okunuyor"));
    // Queuing after a failure is allowed, but the write is dropped and the second drain() does not
    // repeat the exception. Only step 1 ever ran.
    writes.queue(QStringLiteral("Bankalar Okunuyor"), written.step(4));
    EXPECT_NO_THROW(writes.drain());
    EXPECT_EQ(written.steps, std::vector<int>{1});
}

TEST(WriteBehind, NothingQueuedIsLeftUnwrittenWhenTheObjectGoes)
{
    Written written;
    {
        WriteBehind writes;
        for (int n = 1; n <= 20; ++n)
            writes.queue(QString::number(n), written.step(n));
    }
    EXPECT_EQ(written.steps.size(), 20u);
}

} // namespace
