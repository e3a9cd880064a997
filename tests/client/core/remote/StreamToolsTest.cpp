// A compressed download inflated whole, and a damaged or cut one refused.

#include "client/core/remote/StreamTools.h"
#include "records/WireError.h"
#include "records/Zlib.h"

#include <gtest/gtest.h>

using vl::client::DecompressStream;

// The 300000 equal bytes shrink to a tiny stream, so the output is far larger than the input.
TEST(StreamTools, DecompressesWholeStreamsAndRefusesDamagedOnes)
{
    const QByteArray plain(300000, 'x');
    EXPECT_EQ(DecompressStream(vl::records::compressZlib(plain)), plain);
    EXPECT_TRUE(DecompressStream(vl::records::compressZlib(QByteArray())).isEmpty());
    QByteArray damaged = vl::records::compressZlib(plain);
    // Flipping bits in the middle keeps the length and the zlib header intact, so the damage shows
    // only while inflating.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
    EXPECT_THROW(DecompressStream(damaged), vl::records::WireError);
    EXPECT_THROW(DecompressStream(QByteArray("not zlib")), vl::records::WireError);
}
