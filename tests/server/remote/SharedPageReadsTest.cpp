// Pages read and compressed before the device asks for them: every reply is
// the page of the key asked for, each page is read once, nothing is read past
// the download's end or more than the depth ahead, nor more than the server's
// bound for all devices together, devices at once share the pages read but
// none read before they asked (not even another download's page at the key
// a later device asks for), a page read anew is compressed again only
// when its bytes changed, a failure ahead is met again by the device's own
// request, a page left too long is read again, and reads still queued when
// the object goes find nothing to touch.

#include "remote/SharedPageReads.h"
#include "remote/AdapterHost.h"

#include "RecordingAdapter.h"

#include "core/Clock.h"
#include "records/Paging.h"
#include "records/RecordLayouts.h"
#include "records/Zlib.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using vl::server::AdapterError;
using vl::server::AdapterHost;
using vl::server::SharedPageReads;
using vl::server::TvlUniversalDataMod;
using namespace vl::records;

namespace {

const QString kMethod = QStringLiteral("CreateCariStream");
constexpr int kPageSize = 7;
constexpr std::size_t kDepth = 3;

// A back office of customers with gaps between their keys, read a page at a
// time above a key as an adapter reads it, counting each key's reads.
struct BackOffice {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<qint32> keys;
    std::map<qint32, int> reads;
    std::map<std::thread::id, std::vector<qint32>> readsByThread;
    std::set<qint32> failing;     // every read of these keys fails
    std::set<qint32> failingOnce; // the next read of these keys fails
    std::optional<qint32> gated;  // a read of this key waits until the gate opens
    bool atGate = false;

    BackOffice()
    {
        for (qint32 k = 3; k <= 150; k += 3)
            keys.push_back(k);
    }

    QByteArray expected(qint32 key) const
    {
        QByteArray page;
        for (qint32 k : keys) {
            if (k > key && page.size() < qsizetype(kPageSize * sizeof(TCariRecord))) {
                TCariRecord rec{};
                rec.KARTNO = k;
                page.append(reinterpret_cast<const char*>(&rec), sizeof rec);
            }
        }
        return page;
    }

    QByteArray read(qint32 key)
    {
        std::unique_lock guard(lock);
        atGate = gated == key;
        changed.notify_all();
        changed.wait(guard, [&] { return gated != key; });
        atGate = false;
        ++reads[key];
        readsByThread[std::this_thread::get_id()].push_back(key);
        changed.notify_all();
        if (failing.contains(key) || failingOnce.erase(key))
            throw AdapterError(QStringLiteral("the database is gone"));
        return expected(key);
    }

    int readsOf(qint32 key)
    {
        std::lock_guard guard(lock);
        return reads[key];
    }

    int totalReads()
    {
        std::lock_guard guard(lock);
        int n = 0;
        for (const auto& [key, count] : reads)
            n += count;
        return n;
    }

    void waitForReads(int n)
    {
        std::unique_lock guard(lock);
        changed.wait_for(guard, std::chrono::seconds(30), [&] {
            int total = 0;
            for (const auto& [key, count] : reads)
                total += count;
            return total >= n;
        });
    }

    void waitAtGate()
    {
        std::unique_lock guard(lock);
        changed.wait_for(guard, std::chrono::seconds(30), [this] { return atGate; });
    }

    void openGate()
    {
        std::lock_guard guard(lock);
        gated.reset();
        changed.notify_all();
    }
};

class SharedPageReadsTest : public ::testing::Test {
protected:
    static SharedPageReads::Limits limits(std::chrono::milliseconds idle = SharedPageReads::Limits().idle)
    {
        SharedPageReads::Limits l;
        l.depth = kDepth;
        l.idle = idle;
        return l;
    }

    std::unique_ptr<SharedPageReads> sharedPages(SharedPageReads::Limits l = limits(), AdapterHost* on = nullptr)
    {
        std::map<QString, SharedPageReads::Method> methods;
        methods.emplace(
            kMethod,
            SharedPageReads::Method{[this](TvlUniversalDataMod&, qint32 key) { return backOffice.read(key); },
                                    keyAfterPage<TCariRecord>});
        return std::make_unique<SharedPageReads>(
            on ? *on : host, std::move(methods),
            [this](const QByteArray& plain) {
                ++compressions;
                return compressZlibHere(plain);
            },
            l);
    }

    // Every job queued so far, and every job those queued, has run.
    void settle()
    {
        host.run([](TvlUniversalDataMod&) {});
        host.run([](TvlUniversalDataMod&) {});
    }

    // Asks for pages from key as a device does until the empty page or
    // `pages` pages; checks each against the back office. The key to ask next.
    qint32 download(SharedPageReads& pages, qint32 key, int count = 1000)
    {
        for (int i = 0; i < count; ++i) {
            const QByteArray page = inflateZlib(pages.page(kMethod, key));
            EXPECT_EQ(page, backOffice.expected(key)) << "key " << key;
            const std::optional<qint32> next = keyAfterPage<TCariRecord>(page, key);
            if (!next)
                break;
            key = *next;
        }
        return key;
    }

    static std::unique_ptr<TvlUniversalDataMod> recordingAdapter()
    {
        return std::make_unique<vl::test::RecordingAdapter>(QStringLiteral("/tmp"),
                                                            std::make_shared<vl::test::AdapterProbe>());
    }

    BackOffice backOffice;
    std::atomic_int compressions{0};
    AdapterHost host{recordingAdapter};
};

TEST_F(SharedPageReadsTest, EveryPageIsTheOneAskedForAndIsReadOnceAndNothingPastTheEnd)
{
    auto pages = sharedPages();
    download(*pages, kFirstPageKey);
    settle();
    // 50 customers in pages of 7: 8 pages, then the empty one.
    EXPECT_EQ(backOffice.totalReads(), 9);
    for (const auto& [key, count] : backOffice.reads)
        EXPECT_EQ(count, 1) << "key " << key;
}

TEST_F(SharedPageReadsTest, ADeviceThatStopsLeavesNoMoreThanTheDepthReadAhead)
{
    auto pages = sharedPages();
    download(*pages, kFirstPageKey, 2);
    backOffice.waitForReads(2 + int(kDepth));
    settle();
    EXPECT_EQ(backOffice.totalReads(), 2 + int(kDepth));
}

TEST_F(SharedPageReadsTest, DevicesAtOnceHoldNoMoreThanTheServersBoundAhead)
{
    SharedPageReads::Limits l = limits();
    l.pages = 4;
    auto pages = sharedPages(l);
    // Three devices at three places each take a page and stop: without the
    // bound each would leave the depth read ahead.
    for (const qint32 start : {kFirstPageKey, 60, 105})
        download(*pages, start, 1);
    backOffice.waitForReads(3 + 4);
    settle();
    EXPECT_EQ(backOffice.totalReads(), 3 + 4);
    {
        SCOPED_TRACE("a page taken makes room for the others");
        download(*pages, 21, 1);
        backOffice.waitForReads(3 + 4 + 1);
        settle();
        EXPECT_EQ(backOffice.totalReads(), 3 + 4 + 1);
    }
}

TEST_F(SharedPageReadsTest, DevicesAtOnceShareThePagesReadAfterAllOfThemStarted)
{
    AdapterHost readers{recordingAdapter};
    readers.startReaders(2, recordingAdapter);
    auto pages = sharedPages(limits(), &readers);
    // Four devices take their first pages one after the other, then go on at once.
    std::vector<qint32> next;
    for (int i = 0; i < 4; ++i)
        next.push_back(download(*pages, kFirstPageKey, 1));
    std::vector<std::future<qint32>> devices;
    for (const qint32 key : next)
        devices.push_back(std::async(std::launch::async, [&, key] { return download(*pages, key); }));
    for (auto& device : devices)
        EXPECT_EQ(device.get(), 150);
    pages.reset();
    readers.stop();
    EXPECT_EQ(backOffice.readsOf(kFirstPageKey), 4) << "each device's first page is its own";
    // No more than the depth was read ahead of the first device before the
    // last had started; the pages after those were read for all four at once
    // (again only for a device that went on from another's page read later).
    int later = 0;
    int laterReads = 0;
    for (const auto& [key, count] : backOffice.reads) {
        if (key > 21 * int(kDepth)) {
            ++later;
            laterReads += count;
        }
    }
    EXPECT_EQ(later, 5);
    EXPECT_LT(laterReads, 2 * later);
}

TEST_F(SharedPageReadsTest, ADeviceStartingAgainGetsNoPageReadBeforeItAsked)
{
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 0));
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(start));
    auto pages = sharedPages();
    download(*pages, kFirstPageKey);
    settle();
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(start.addSecs(1)));
    backOffice.keys.push_back(22);
    std::sort(backOffice.keys.begin(), backOffice.keys.end());
    download(*pages, kFirstPageKey);
    settle();
    vl::Clock::setInstance(nullptr);
    EXPECT_EQ(backOffice.readsOf(kFirstPageKey), 2);
    EXPECT_EQ(backOffice.readsOf(21), 2) << "the page read ahead for the first download is not the second's";
}

TEST_F(SharedPageReadsTest, ADeviceStartedAfterAnothersPagesWereReadGetsNoneOfThemAtTheSameKeys)
{
    auto pages = sharedPages();
    // The first device takes its first page and waits, its next pages read ahead.
    const qint32 firstsNext = download(*pages, kFirstPageKey, 1);
    backOffice.waitForReads(1 + int(kDepth));
    settle();
    // A customer added, then the second device downloads everything: at the
    // key where the first device waits it must see the new customer.
    backOffice.keys.push_back(22);
    std::sort(backOffice.keys.begin(), backOffice.keys.end());
    ASSERT_EQ(download(*pages, kFirstPageKey, 1), firstsNext);
    EXPECT_EQ(download(*pages, firstsNext), 150);
    EXPECT_EQ(backOffice.readsOf(firstsNext), 2);
    {
        SCOPED_TRACE("the first device goes on as of no earlier than it started");
        EXPECT_EQ(download(*pages, firstsNext), 150);
    }
}

TEST_F(SharedPageReadsTest, APageReadAnewIsCompressedAgainOnlyWhenItsBytesChanged)
{
    auto pages = sharedPages();
    download(*pages, kFirstPageKey);
    settle();
    ASSERT_EQ(compressions.load(), 9);
    // A customer added at the end changes the last page (after 147) and ends
    // the download at another key (151); the other seven pages are the same.
    backOffice.keys.push_back(151);
    EXPECT_EQ(download(*pages, kFirstPageKey), 151);
    settle();
    EXPECT_EQ(backOffice.totalReads(), 18) << "every page of the second download is read anew";
    EXPECT_EQ(compressions.load(), 9 + 2);
}

TEST_F(SharedPageReadsTest, RestartsAndDevicesAtOnceEachGetTheirOwnPages)
{
    auto pages = sharedPages();
    {
        SCOPED_TRACE("a device that starts again from an older key");
        download(*pages, kFirstPageKey, 3);
        download(*pages, kFirstPageKey);
    }
    {
        SCOPED_TRACE("four devices at once");
        std::vector<std::future<qint32>> devices;
        for (int i = 0; i < 4; ++i)
            devices.push_back(std::async(std::launch::async, [&] { return download(*pages, kFirstPageKey); }));
        for (auto& device : devices)
            EXPECT_EQ(device.get(), 150);
    }
}

TEST_F(SharedPageReadsTest, AFailureAheadIsMetAgainByTheDevicesOwnRequest)
{
    auto pages = sharedPages();
    {
        SCOPED_TRACE("a passing failure: the device gets its page");
        backOffice.failingOnce = {21};
        download(*pages, kFirstPageKey);
        EXPECT_EQ(backOffice.readsOf(21), 2);
    }
    {
        SCOPED_TRACE("a lasting failure: the device gets the error");
        pages = sharedPages(); // none of the pages read before
        backOffice.failing = {42};
        const qint32 key = download(*pages, kFirstPageKey, 2);
        ASSERT_EQ(key, 42);
        try {
            pages->page(kMethod, key);
            ADD_FAILURE() << "no error";
        } catch (const AdapterError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("the database is gone"));
        }
    }
}

TEST_F(SharedPageReadsTest, APageNotAskedForWithinTheIdleTimeIsReadAgain)
{
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 0));
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(start));
    auto pages = sharedPages(limits(std::chrono::minutes(2)));
    const qint32 next = download(*pages, kFirstPageKey, 1);
    backOffice.waitForReads(1 + int(kDepth));
    settle();
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(start.addSecs(121)));
    backOffice.keys.push_back(22);
    std::sort(backOffice.keys.begin(), backOffice.keys.end());
    download(*pages, next, 1);
    EXPECT_EQ(backOffice.readsOf(next), 2);
    vl::Clock::setInstance(nullptr);
}

TEST_F(SharedPageReadsTest, AReadUnderWayWhenTheObjectGoesEndsWithoutReadingOn)
{
    auto pages = sharedPages();
    backOffice.gated = 21; // the key after the first page
    download(*pages, kFirstPageKey, 1);
    backOffice.waitAtGate();
    pages.reset();
    backOffice.openGate();
    settle();
    EXPECT_EQ(backOffice.totalReads(), 2);
}

} // namespace
