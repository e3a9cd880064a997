// The camera reader's pipeline on a folder of frames and a decoder held at a
// latch: every fourth frame is decoded, never two at once, a late result is
// dropped once the reader closed (close waits for the running decode), and
// the collected list allows duplicates.

#include "client/documents/camera/ReadBarkodLogic.h"
#include "client/documents/camera/DeviceFrameSource.h"
#include "client/documents/camera/ImageFileFrameSource.h"
#include "fixtures/GuiApplication.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace vl::client;
using namespace std::chrono_literals;

namespace {

// Blocks every decode until released, counting what it was asked.
class LatchDecoder : public BarcodeDecoder {
public:
    // Counts and announces the start before it blocks, so a test can tell that a decode is running
    // while it is still held. The count of finished decodes rises after the release, just before
    // the fixed text is returned.
    std::optional<QString> decode(const QImage&) const override
    {
        std::unique_lock lock(m_mutex);
        ++m_started;
        m_changed.notify_all();
        // Waiting gives the mutex back, which lets started() and release() run meanwhile; the
        // predicate covers spurious wakeups.
        m_changed.wait(lock, [this] { return m_released; });
        ++m_finished;
        return QStringLiteral("2712345012508");
    }

    // The latch stays open for good: decodes that begin after this pass straight through.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    // Waits (generously) until n decodes have started.
    bool waitStarted(int n) const
    {
        std::unique_lock lock(m_mutex);
        // On a timeout this returns the predicate's last value, so a decode that never started
        // shows up as false and not as a hang.
        return m_changed.wait_for(lock, 30s, [&] { return m_started >= n; });
    }

    int started() const
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

    int finished() const
    {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }

private:
    // The mutex, the condition and both counters are mutable because decode() is const but has to
    // lock and count.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable int m_started = 0;
    mutable int m_finished = 0;
    bool m_released = false;
};

// Runs the event loop until the condition holds or 30 seconds are over. The condition is called
// repeatedly, so it must have no side effects.
bool processUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30s);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more, since the last round of events may have fulfilled it just as the time ran
    // out.
    return done();
}

// Joins a real folder source and the latch decoder to the reader, and lets the test give out
// frames by hand.
class ReadBarkodPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::test::ensureGuiApplication();
        // Three pictures serve tests that ask for up to sixteen frames; the source starts over
        // after the last one.
        for (int i = 0; i < 3; ++i) {
            QImage frame(64, 48, QImage::Format_RGB32);
            frame.fill(QColor(10 * i, 20, 30));
            ASSERT_TRUE(frame.save(dir.filePath(QStringLiteral("frame%1.png").arg(i))));
        }
        // The timer never fires during a test: frames come from nextFrame().
        auto files = std::make_unique<ImageFileFrameSource>(dir.path(), 1h);
        // The pointer has to be taken before the move below, which leaves files empty.
        source = files.get();
        logic = std::make_unique<ReadBarkodLogic>(std::move(files), decoder);
        logic->start(0ms);
        // The event loop runs here until the reader is active, so the tests' first frame meets a
        // started pipeline.
        ASSERT_TRUE(processUntil([this] { return logic->active(); }));
    }

    void TearDown() override
    {
        // Opens the latch before the reader goes. A test that failed early may have left a decode
        // held, and a reader waiting for it would hang.
        decoder->release();
        logic.reset();
    }

    // Steps the source n times in the calling thread, without waiting for decodes.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            source->nextFrame();
    }

    QTemporaryDir dir;
    std::shared_ptr<LatchDecoder> decoder = std::make_shared<LatchDecoder>();
    // Borrowed from logic, which owns the source; not to be used after logic is reset.
    ImageFileFrameSource* source = nullptr;
    // Declared last and so destroyed first, before the decoder and the folder it works with.
    std::unique_ptr<ReadBarkodLogic> logic;
};

} // namespace

TEST_F(ReadBarkodPipeline, DecodesEveryFourthFrameAndNeverTwoAtOnce)
{
    int shown = 0;
    int read = 0;
    QObject::connect(logic.get(), &ReadBarkodLogic::frameShown, [&] { ++shown; });
    QObject::connect(logic.get(), &ReadBarkodLogic::barkodRead, [&] { ++read; });

    // Frames 1 to 3 are shown and counted but reach no decoder.
    frames(3);
    EXPECT_EQ(logic->frameCount(), 3);
    EXPECT_EQ(decoder->started(), 0);

    frames(1);
    ASSERT_TRUE(decoder->waitStarted(1));
    EXPECT_TRUE(logic->scanInProgress());

    // Frames 8 and 12 arrive while the first decode runs: shown only.
    frames(8);
    EXPECT_EQ(shown, 12);
    // 3 + 1 + 8 frames make twelve shown, yet the count of decodes stays at the one from frame 4.
    EXPECT_EQ(decoder->started(), 1);

    decoder->release();
    // The result reaches the test through the event loop, so waiting for the decoder alone would
    // not be enough.
    ASSERT_TRUE(processUntil([&] { return read == 1; }));
    EXPECT_EQ(logic->lastBarkod(), QStringLiteral("2712345012508"));
    EXPECT_FALSE(logic->scanInProgress());

    frames(3);
    // Frames 13 to 15 start nothing, and the skipped frames 8 and 12 were not queued for later;
    // frame 16 is the next to be decoded.
    EXPECT_EQ(decoder->started(), 1);
    frames(1);
    ASSERT_TRUE(decoder->waitStarted(2));
    EXPECT_EQ(logic->frameCount(), 16);
}

// close() blocks the test's own thread, so a second thread has to open the latch. It waits until
// active() turns false: releasing earlier could let the result count as read in time.
TEST_F(ReadBarkodPipeline, CloseWaitsForTheRunningDecodeAndDropsItsResult)
{
    int read = 0;
    QObject::connect(logic.get(), &ReadBarkodLogic::barkodRead, [&] { ++read; });
    frames(4);
    ASSERT_TRUE(decoder->waitStarted(1));

    // The decode ends only once close() has begun; close() returns after it.
    std::thread releaser([this] {
        while (logic->active())
            std::this_thread::yield();
        decoder->release();
    });
    logic->close();
    releaser.join();
    // The decode has already finished when close() is back, so nothing still uses the decoder.
    EXPECT_EQ(decoder->finished(), 1);
    EXPECT_FALSE(logic->scanInProgress());

    // Gives a late result that is still queued its chance to arrive; without this the zero below
    // would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(logic->lastBarkod().isEmpty());
    frames(4);
    // The source still plays, but a closed reader no longer counts: the total stays at 4.
    EXPECT_EQ(logic->frameCount(), 4);
    EXPECT_EQ(decoder->started(), 1);
}

TEST_F(ReadBarkodPipeline, CollectsDuplicatesAndRemovesByPosition)
{
    // Nothing has been read yet, so there is no code to collect.
    EXPECT_FALSE(logic->collect());
    EXPECT_TRUE(logic->codes().isEmpty());

    decoder->release();
    frames(4);
    ASSERT_TRUE(processUntil([this] { return !logic->lastBarkod().isEmpty(); }));
    int changed = 0;
    // Connected after the read, the counter sees two collects and one successful remove, three in
    // all; the refused positions signal nothing.
    QObject::connect(logic.get(), &ReadBarkodLogic::codesChanged, [&] { ++changed; });
    EXPECT_TRUE(logic->collect());
    EXPECT_TRUE(logic->collect());
    EXPECT_EQ(logic->codes(), QStringList({QStringLiteral("2712345012508"), QStringLiteral("2712345012508")}));
    EXPECT_EQ(logic->countText(), QStringLiteral("(2)"));

    // With two codes the valid positions are 0 and 1, so 2 is just past the end.
    EXPECT_FALSE(logic->remove(2));
    EXPECT_FALSE(logic->remove(-1));
    EXPECT_TRUE(logic->remove(0));
    EXPECT_EQ(logic->countText(), QStringLiteral("(1)"));
    EXPECT_EQ(changed, 3);
}

TEST(DeviceFrameSource, PlaysTheFolderNamedByTheEnvironment)
{
    vl::test::ensureGuiApplication();
    QTemporaryDir empty;
    QTemporaryDir withFrames;
    QImage frame(8, 8, QImage::Format_RGB32);
    frame.fill(Qt::white);
    ASSERT_TRUE(frame.save(withFrames.filePath(QStringLiteral("a.png"))));

    // The variable belongs to the whole process, hence the removal at the end, which keeps it from
    // reaching other tests.
    qputenv("VELMORA_CAMERA_FRAMES", withFrames.path().toUtf8());
    const auto playing = createDeviceFrameSource();
    // The cast shows which kind of source was made, not just that there is one.
    EXPECT_NE(dynamic_cast<ImageFileFrameSource*>(playing.get()), nullptr);

    qputenv("VELMORA_CAMERA_FRAMES", empty.path().toUtf8());
    // A folder without pictures yields no source at all, so a caller has to expect a null pointer.
    EXPECT_EQ(createDeviceFrameSource(), nullptr);
    qunsetenv("VELMORA_CAMERA_FRAMES");
}

TEST(ImageFileFrameSource, PlaysInNameOrderAndStartsAgainAfterTheLast)
{
    vl::test::ensureGuiApplication();
    QTemporaryDir dir;
    // The width identifies a picture later on, and 0 marks the file that is no picture. The names
    // are created out of order, so creation order cannot pass for name order.
    const QList<std::pair<QString, int>> files = {{"b.png", 20}, {"a.png", 10}, {"c.bmp", 30}, {"notes.txt", 0}};
    for (const auto& [name, width] : files) {
        if (width == 0) {
            QFile text(dir.filePath(name));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            continue;
        }
        QImage image(width, 4, QImage::Format_RGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(dir.filePath(name)));
    }
    ImageFileFrameSource source(dir.path(), 1h);
    QList<int> widths;
    QObject::connect(&source, &FrameSource::frameArrived, [&](const QImage& f) { widths.append(f.width()); });
    for (int i = 0; i < 4; ++i)
        source.nextFrame();
    // a, b and c give 10, 20 and 30, the text file is skipped, and the fourth call is back at a.
    EXPECT_EQ(widths, QList<int>({10, 20, 30, 10}));
}
