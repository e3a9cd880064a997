/*
 * Compresses byte arrays and inflates them again, pinning the header bytes and the exact stream
 * for empty input. Damaged, shortened or extended streams must throw WireError, and so must output
 * larger than the caller's limit.
 */
#include "records/Zlib.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

using namespace vl::records;

TEST(Zlib, EmptyRunIsTheEightByteStream)
{
    const QByteArray z = compressZlib({});
    // Two header bytes, an empty final block in two bytes, then the Adler-32 checksum, which is 1
    // for no data.
    EXPECT_EQ(z, QByteArray::fromHex("78da030000000001"));
    EXPECT_TRUE(inflateZlib(z).isEmpty());
}

TEST(Zlib, RoundTripAtLevelNineWithoutLengthPrefix)
{
    QByteArray plain;
    for (int i = 0; i < 200000; ++i)
        plain.append(char(i % 251));
    const QByteArray z = compressZlib(plain);
    ASSERT_GE(z.size(), 2);
    EXPECT_EQ(quint8(z[0]), 0x78);
    EXPECT_EQ(quint8(z[1]), 0xDA);
    EXPECT_EQ(inflateZlib(z), plain);
}

TEST(Zlib, DamagedStreamsAreErrors)
{
    const QByteArray z = compressZlib(QByteArray(5000, 'a'));
    QByteArray corrupt = z;
    corrupt[4] = char(corrupt[4] ^ 0x5A);
    QByteArray badChecksum = z;
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);
    // The second case loses three of the four checksum bytes, and the fourth has one byte too
    // many.
    const QByteArray cases[] = {corrupt, z.left(z.size() - 3), badChecksum, z + "x", QByteArray("not zlib")};
    for (const QByteArray& c : cases)
        EXPECT_THROW(inflateZlib(c), WireError);
}

TEST(Zlib, InflationStopsAtTheLimit)
{
    const QByteArray z = compressZlib(QByteArray(1 << 20, 'a'));
    EXPECT_THROW(inflateZlib(z, 1000), WireError);
    // A limit equal to the inflated size is still accepted.
    EXPECT_EQ(inflateZlib(z, 1 << 20).size(), 1 << 20);
}
