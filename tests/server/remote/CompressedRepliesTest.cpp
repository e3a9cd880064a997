// Pages compressed once for as long as their bytes stay the same: a page
// read anew with the same bytes takes the compression kept, one with other
// bytes is compressed again and answered with its own, pages are told apart
// by method and key, the bound on the bytes kept forgets the page used least
// recently, and threads at once each get the compression of their own bytes.

#include "remote/CompressedReplies.h"

#include "records/Zlib.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

using vl::server::CompressedReplies;

namespace {

const QString kCustomers = QStringLiteral("CreateCariStream");
const QString kStocks = QStringLiteral("CreateStokStream");

QByteArray pageOf(char fill, int size = 4096)
{
    QByteArray page(size, fill);
    page[0] = char(size % 251);
    return page;
}

class CompressedRepliesTest : public ::testing::Test {
protected:
    CompressedReplies pages(qsizetype bytes = qsizetype(1) << 20)
    {
        return CompressedReplies(
            [this](const QByteArray& plain) {
                ++compressions;
                return vl::records::compressZlibHere(plain);
            },
            bytes);
    }

    std::atomic_int compressions{0};
};

TEST_F(CompressedRepliesTest, APageIsCompressedAgainOnlyWhenItsBytesOrItsPageDiffer)
{
    struct Read {
        const char* what;
        QString method;
        qint32 key;
        char fill;
        int compressionsAfter;
    };
    const Read reads[] = {
        {"the first read", kCustomers, 0, 'a', 1},
        {"the same bytes read anew", kCustomers, 0, 'a', 1},
        {"the page changed since", kCustomers, 0, 'b', 2},
        {"the changed bytes read anew", kCustomers, 0, 'b', 2},
        {"the same bytes at another key", kCustomers, 128, 'b', 3},
        {"the same bytes of another download", kStocks, 0, 'b', 4},
        {"the bytes of before the change", kCustomers, 0, 'a', 5},
    };
    CompressedReplies kept = pages();
    for (const Read& r : reads) {
        SCOPED_TRACE(r.what);
        const QByteArray plain = pageOf(r.fill);
        EXPECT_EQ(vl::records::inflateZlib(kept.compressed(r.method, r.key, plain)), plain);
        EXPECT_EQ(compressions.load(), r.compressionsAfter);
    }
}

TEST_F(CompressedRepliesTest, TheBoundForgetsThePageUsedLeastRecently)
{
    const QByteArray first = pageOf('a', 100000);
    const QByteArray second = pageOf('b', 100001);
    const QByteArray third = pageOf('c', 100002);
    const qsizetype one = vl::records::compressZlibHere(first).size();
    // Room for two compressed pages, not three.
    CompressedReplies kept = pages(2 * one + one / 2);
    kept.compressed(kCustomers, 0, first);
    kept.compressed(kCustomers, 1, second);
    kept.compressed(kCustomers, 0, first); // used again: the second is now the oldest
    kept.compressed(kCustomers, 2, third);
    EXPECT_LE(kept.keptBytes(), 2 * one + one / 2);
    EXPECT_EQ(compressions.load(), 3);
    kept.compressed(kCustomers, 0, first);
    EXPECT_EQ(compressions.load(), 3) << "the page used last stays";
    kept.compressed(kCustomers, 1, second);
    EXPECT_EQ(compressions.load(), 4) << "the page used least recently was forgotten";
}

TEST_F(CompressedRepliesTest, ThreadsAtOnceEachGetTheCompressionOfTheirOwnBytes)
{
    CompressedReplies kept = pages();
    std::vector<std::future<bool>> threads;
    for (int t = 0; t < 8; ++t) {
        threads.push_back(std::async(std::launch::async, [&kept, t] {
            bool right = true;
            for (int i = 0; i < 200; ++i) {
                // Half the threads read the page changed, at the same keys.
                const QByteArray plain = pageOf(char('a' + (t + i) % 2), 2048 + i % 5);
                right = right && vl::records::inflateZlib(kept.compressed(kCustomers, i % 5, plain)) == plain;
            }
            return right;
        }));
    }
    for (auto& thread : threads)
        EXPECT_TRUE(thread.get());
}

} // namespace
