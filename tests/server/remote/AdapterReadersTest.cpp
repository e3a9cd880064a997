// The downloads' read connections: reads run at once, each on a connection
// of its own, while the adapter queue is held up by an upload; a read that
// names its connection runs there; a connection whose read met a database
// error, or that could not be made, is made again for the next read, while
// other errors keep it; without read connections reads join the adapter
// queue; stopping ends the reads and leaves none hanging.

#include "remote/AdapterHost.h"

#include "RecordingAdapter.h"

#include "adapters/base/DatabaseError.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using vl::server::AdapterError;
using vl::server::AdapterHost;
using vl::server::DatabaseError;
using vl::server::TvlUniversalDataMod;
using vl::test::AdapterProbe;
using vl::test::RecordingAdapter;

namespace {

// The adapters the read connections made.
struct Made {
    // The factory and the test body can touch count and refuse from different threads, so every
    // access to them takes this lock first.
    std::mutex lock;
    // Counts the adapters that could be made: a refused one throws before the increment and leaves
    // the number as it was.
    int count = 0;
    bool refuse = false; // the next ones cannot connect
};

std::unique_ptr<TvlUniversalDataMod> recordingAdapter()
{
    return std::make_unique<RecordingAdapter>(QStringLiteral("/tmp"), std::make_shared<AdapterProbe>());
}

// The factory holds its own share of made, so the counter outlives the caller's pointer; tests
// that don't need the count pass a temporary.
vl::server::AdapterReaders::Factory counting(const std::shared_ptr<Made>& made)
{
    return [made] {
        {
            // The inner block frees the lock before the adapter is built, so one connection being
            // made does not hold up another.
            std::lock_guard guard(made->lock);
            if (made->refuse)
                throw DatabaseError(QStringLiteral("cannot connect to the ERP database"));
            ++made->count;
        }
        return recordingAdapter();
    };
}

int madeCount(Made& made)
{
    std::lock_guard guard(made.lock);
    return made.count;
}

// Relies on read() returning only after its job has run, because the job writes the local variable
// through a reference. An error in the read leaves here as an exception, so no default id is
// returned for it.
std::thread::id readOn(AdapterHost& host, std::size_t reader = vl::server::AdapterReaders::kAnyReader)
{
    std::thread::id on;
    host.read([&](TvlUniversalDataMod&) { on = std::this_thread::get_id(); }, reader);
    return on;
}

// A meeting point for n jobs: each waits until all n are there, or gives up.
class Meeting {
public:
    explicit Meeting(int n)
        : m_missing(n)
    {
    }

    // Whether all came.
    bool arriveAndWait()
    {
        std::unique_lock guard(m_lock);
        --m_missing;
        m_changed.notify_all();
        // The time limit turns reads that run in sequence into a failed check instead of a hang.
        // With n = 3 and one read at a time, the first waits with 2 missing and gives up, the
        // second gives up with 1 missing, and just the third sees 0 and returns true.
        return m_changed.wait_for(guard, std::chrono::seconds(20), [this] { return m_missing <= 0; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_missing;
};

} // namespace

TEST(AdapterReaders, ReadsRunAtOnceOnConnectionsOfTheirOwnWhileAnUploadHoldsTheQueue)
{
    auto made = std::make_shared<Made>();
    AdapterHost host(recordingAdapter);
    host.startReaders(3, counting(made));
    ASSERT_EQ(host.readerCount(), 3u);

    std::promise<void> uploadIn;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    host.runLater(
        [&](TvlUniversalDataMod&) {
            uploadIn.set_value();
            released.wait();
        },
        [](std::exception_ptr) {});
    // Without this wait the reads could start before the upload holds the queue, and the test
    // would prove nothing.
    uploadIn.get_future().wait();

    Meeting meeting(3);
    std::vector<std::future<std::pair<std::thread::id, bool>>> reads;
    // read() blocks its caller, so each read needs a client thread of its own; from a single
    // thread the meeting could not fill.
    for (int i = 0; i < 3; ++i)
        reads.push_back(std::async(std::launch::async, [&] {
            std::pair<std::thread::id, bool> seen;
            host.read([&](TvlUniversalDataMod&) { seen = {std::this_thread::get_id(), meeting.arriveAndWait()}; });
            return seen;
        }));
    std::set<std::thread::id> threads;
    for (auto& read : reads) {
        const auto [thread, allMet] = read.get();
        EXPECT_TRUE(allMet) << "the reads ran one after the other";
        threads.insert(thread);
    }
    EXPECT_EQ(threads.size(), 3u);

    // The reads are already done here, with the upload still holding the queue. The release must
    // come before run(), whose job waits behind that upload.
    release.set_value();
    std::thread::id adapterThread;
    host.run([&](TvlUniversalDataMod&) { adapterThread = std::this_thread::get_id(); });
    EXPECT_FALSE(threads.contains(adapterThread));
    // The host's own adapter comes from the plain factory, so the count covers the read
    // connections alone.
    EXPECT_EQ(madeCount(*made), 3);
}

TEST(AdapterReaders, AReadNamingItsConnectionRunsThereAndAnyOtherOnAFreeOne)
{
    AdapterHost host(recordingAdapter);
    host.startReaders(3, counting(std::make_shared<Made>()));
    std::set<std::thread::id> byReader;
    for (std::size_t reader = 0; reader < 3; ++reader) {
        const std::thread::id first = readOn(host, reader);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(readOn(host, reader), first) << "reader " << reader;
        byReader.insert(first);
    }
    // Three different ids show that no two named connections share a thread.
    EXPECT_EQ(byReader.size(), 3u);
    EXPECT_TRUE(byReader.contains(readOn(host)));
}

TEST(AdapterReaders, AConnectionThatFailedIsMadeAgainForTheNextReadAndOtherErrorsKeepIt)
{
    auto made = std::make_shared<Made>();
    AdapterHost host(recordingAdapter);
    host.startReaders(1, counting(made));
    // Reading first makes sure that a connection exists when the count is checked.
    readOn(host);
    EXPECT_EQ(madeCount(*made), 1);

    // The generic parameter throws each error as its own type; a parameter of a common base type
    // would slice it, and the host could not tell the two kinds apart.
    const auto fails = [&](auto error) { host.read([&](TvlUniversalDataMod&) { throw error; }); };
    EXPECT_THROW(fails(AdapterError(QStringLiteral("not supported by this ERP"))), AdapterError);
    readOn(host);
    EXPECT_EQ(madeCount(*made), 1) << "an error of the adapter's own keeps the connection";

    EXPECT_THROW(fails(DatabaseError(QStringLiteral("connection shutdown"))), DatabaseError);
    readOn(host);
    EXPECT_EQ(madeCount(*made), 2) << "a database error gets a new connection";

    {
        SCOPED_TRACE("the ERP refuses new connections for a while");
        EXPECT_THROW(fails(DatabaseError(QStringLiteral("connection shutdown"))), DatabaseError);
        {
            std::lock_guard guard(made->lock);
            // Set after the error and before the next read, which works because the connection is
            // made again when a read needs it, not at once when the old one fails.
            made->refuse = true;
        }
        try {
            readOn(host);
            ADD_FAILURE() << "read without a connection";
        } catch (const DatabaseError& e) {
            // The factory's own error has to reach the caller of the read, message included.
            EXPECT_EQ(e.message(), QStringLiteral("cannot connect to the ERP database"));
        }
        {
            std::lock_guard guard(made->lock);
            made->refuse = false;
        }
        EXPECT_NO_THROW(readOn(host));
        // The count goes from 2 to 3: the refused attempt added nothing, and the later read tried
        // again by itself.
        EXPECT_EQ(madeCount(*made), 3);
    }
}

TEST(AdapterReaders, WithoutReadConnectionsReadsJoinTheAdapterQueue)
{
    AdapterHost host(recordingAdapter);
    host.startReaders(0, counting(std::make_shared<Made>()));
    EXPECT_EQ(host.readerCount(), 0u);
    std::thread::id adapterThread;
    host.run([&](TvlUniversalDataMod&) { adapterThread = std::this_thread::get_id(); });
    EXPECT_EQ(readOn(host), adapterThread);
    // Naming a connection that does not exist is no error here; the read falls back to the
    // adapter's thread.
    EXPECT_EQ(readOn(host, 2), adapterThread);
}

TEST(AdapterReaders, StopLetsTheRunningReadFinishAndEndsTheQueuedOnes)
{
    AdapterHost host(recordingAdapter);
    host.startReaders(1, counting(std::make_shared<Made>()));
    std::promise<void> readIn;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto running = std::async(std::launch::async, [&] {
        host.read([&](TvlUniversalDataMod&) {
            readIn.set_value();
            released.wait();
        });
    });
    // The one read connection is now busy, so the read added next has to queue behind this one.
    readIn.get_future().wait();
    std::promise<std::exception_ptr> queued;
    host.readLater([](TvlUniversalDataMod&) {}, 0, [&](std::exception_ptr error) { queued.set_value(error); });
    // Stopping gets a thread of its own because the running read cannot end before release is set
    // below; called directly, stop() could wait for it without end.
    auto stopping = std::async(std::launch::async, [&] { host.stop(); });
    release.set_value();
    stopping.get();
    EXPECT_NO_THROW(running.get());
    // The queued read either ran before the stop or was refused; it never hangs.
    if (const std::exception_ptr error = queued.get_future().get()) {
        EXPECT_THROW(std::rethrow_exception(error), AdapterError);
    }
    // A read that comes after the stop is refused with an error and does not wait for a thread
    // that has ended.
    EXPECT_THROW(readOn(host), AdapterError);
}
