#include "records/ParallelDeflate.h"

#include "records/WireError.h"

#include <QThread>
#include <QThreadPool>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace vl::records {

namespace {

// deflate's window: what a block may refer back to.
constexpr qsizetype kWindow = 32 * 1024;
// CMF (deflate, 32 KiB window) and FLG (maximum compression, no dictionary):
// the header compress2 writes at level 9.
constexpr char kHeader[] = {char(0x78), char(0xDA)};

struct Block {
    QByteArray out;
    uLong adler = 0;
    int rc = Z_OK;
};

// One block as raw deflate data, primed with the window before it; all but
// the last end with a sync flush, so the next block's data starts on a byte.
void deflateBlock(const char* data, qsizetype size, qsizetype primed, bool last, Block& block)
{
    block.adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), uInt(size));
    z_stream zs{};
    block.rc = deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (block.rc != Z_OK)
        return;
    if (primed > 0)
        block.rc = deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(data - primed), uInt(primed));
    // Room for the flush marker besides the bound of the data itself.
    block.out.resize(qsizetype(deflateBound(&zs, uLong(size))) + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    zs.next_out = reinterpret_cast<Bytef*>(block.out.data());
    zs.avail_out = uInt(block.out.size());
    if (block.rc == Z_OK) {
        const int rc = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool complete = last ? rc == Z_STREAM_END : rc == Z_OK && zs.avail_in == 0 && zs.avail_out > 0;
        block.rc = complete ? Z_OK : (rc == Z_OK || rc == Z_STREAM_END ? Z_BUF_ERROR : rc);
    }
    block.out.resize(block.out.size() - qsizetype(zs.avail_out));
    deflateEnd(&zs);
}

// The blocks of one input, taken by the caller and the helpers in turn.
struct Job {
    const char* data = nullptr;
    qsizetype size = 0;
    qsizetype blockSize = 0;
    std::vector<Block> blocks;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    std::size_t done = 0;

    // Deflates blocks until none is left to take.
    void work()
    {
        for (std::size_t i = next.fetch_add(1); i < blocks.size(); i = next.fetch_add(1)) {
            const qsizetype start = qsizetype(i) * blockSize;
            deflateBlock(data + start, std::min(blockSize, size - start), std::min(start, kWindow),
                         i + 1 == blocks.size(), blocks[i]);
            const std::lock_guard lock(mutex);
            if (++done == blocks.size())
                allDone.notify_all();
        }
    }

    void waitForAll()
    {
        std::unique_lock lock(mutex);
        allDone.wait(lock, [this] { return done == blocks.size(); });
    }
};

QThreadPool& helperPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return p;
    }();
    return *pool;
}

void appendBigEndian(QByteArray& out, uLong value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

} // namespace

int ParallelDeflate::helperThreads()
{
    return std::max(0, QThread::idealThreadCount() - 1);
}

QByteArray ParallelDeflate::compressHere(const QByteArray& plain)
{
    uLongf bound = compressBound(uLong(plain.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    const int rc =
        compress2(reinterpret_cast<Bytef*>(out.data()), &bound, reinterpret_cast<const Bytef*>(plain.constData()),
                  uLong(plain.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK)
        throw WireError(QStringLiteral("zlib compression failed (%1)").arg(rc));
    out.resize(qsizetype(bound));
    return out;
}

QByteArray ParallelDeflate::compress(const QByteArray& plain, qsizetype blockSize)
{
    const qsizetype count = (plain.size() + blockSize - 1) / std::max<qsizetype>(blockSize, 1);
    if (count <= 1 || helperThreads() == 0)
        return compressHere(plain);

    // Shared with the helpers, which may start after the caller has taken
    // every block and returned: they then find nothing to do.
    const auto job = std::make_shared<Job>();
    job->data = plain.constData();
    job->size = plain.size();
    job->blockSize = blockSize;
    job->blocks.resize(std::size_t(count));
    const int helpers = std::min(int(count) - 1, helperThreads());
    for (int i = 0; i < helpers; ++i) {
        if (!helperPool().tryStart([job] { job->work(); }))
            break;
    }
    job->work();
    job->waitForAll();

    QByteArray out(kHeader, sizeof kHeader);
    qsizetype total = out.size() + 4;
    for (const Block& b : job->blocks)
        total += b.out.size();
    out.reserve(total);
    uLong adler = adler32(0, nullptr, 0);
    for (std::size_t i = 0; i < job->blocks.size(); ++i) {
        const Block& b = job->blocks[i];
        if (b.rc != Z_OK)
            throw WireError(QStringLiteral("zlib compression failed (%1)").arg(b.rc));
        out.append(b.out);
        const qsizetype start = qsizetype(i) * blockSize;
        adler = adler32_combine(adler, b.adler, z_off_t(std::min(blockSize, plain.size() - start)));
    }
    appendBigEndian(out, adler);
    return out;
}

} // namespace vl::records
