/*
 * Checks pages that consist of one header record followed by its rows, written to bytes and read
 * back. A protocol page states its row counts in the header; a region page takes 8 bytes plus 16
 * for each customer. For both, empty input means no page, while a length that does not fit throws
 * WireError.
 */
#include "records/HeadPerCall.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

using namespace vl::records;

TEST(HeadPerCall, ProtocolCountsComeFromTheRowsSent)
{
    ProtocolPage p{zeroed<TProtokolRecord>(), {}, {}, {}};
    p.header.ID = 4;
    p.header.CARICOUNT = 9; // stale count from elsewhere: the writer must not trust it
    p.cariler.assign(2, zeroed<TProtokolCariRecord>());
    // The text sits in the second row, so reading it back also proves the order and spacing of the
    // rows.
    StrToWideArray(QStringLiteral("M-001"), p.cariler[1].FLDVALUE);
    p.stoklar.assign(1, zeroed<TProtokolStokRecord>());
    p.stoklar[0].FIYAT = 12.5;

    const QByteArray s = writeProtocolPage(p);
    EXPECT_EQ(s.size(), 1648);
    const auto back = readProtocolPage(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.CARICOUNT, 2);
    EXPECT_EQ(back->header.STOKCOUNT, 1);
    EXPECT_EQ(back->header.KAMPANYACOUNT, 0);
    EXPECT_EQ(WideArrayToStr(back->cariler[1].FLDVALUE), QStringLiteral("M-001"));
    EXPECT_EQ(back->stoklar[0].FIYAT, 12.5);
}

TEST(HeadPerCall, ProtocolReplyLengthMustMatchItsCounts)
{
    ProtocolPage p{zeroed<TProtokolRecord>(), {zeroed<TProtokolCariRecord>()}, {}, {}};
    const QByteArray good = writeProtocolPage(p);
    EXPECT_FALSE(readProtocolPage(QByteArray()).has_value());
    // A single missing byte must be refused, not read as a page with one row fewer.
    EXPECT_THROW(readProtocolPage(good.left(good.size() - 1)), WireError);
    EXPECT_THROW(readProtocolPage(good + QByteArray(88, '\0')), WireError);
    EXPECT_THROW(readProtocolPage(QByteArray(20, '\0')), WireError);
}

TEST(HeadPerCall, RegionWithAndWithoutCustomers)
{
    RegionPage r{zeroed<TBolgeRecord>(), {}};
    r.region.ID = 7;
    const auto bare = readRegionPage(writeRegionPage(r));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->region.ID, 7);
    EXPECT_TRUE(bare->customers.empty()) << "a region without customers is a valid page, not the end";

    auto row = zeroed<TBolgeCariRecord>();
    row.CARIID = 3;
    row.GUN = 1;
    row.SIRANO = 2;
    r.customers = {row, row};
    const QByteArray s = writeRegionPage(r);
    EXPECT_EQ(s.size(), 8 + 2 * 16);
    EXPECT_EQ(readRegionPage(s)->customers[1].SIRANO, 2);
    // Of the 40 bytes 32 remain: the header of 8 and 24 more, which is one and a half customers.
    EXPECT_THROW(readRegionPage(s.left(s.size() - 8)), WireError);
    EXPECT_FALSE(readRegionPage(QByteArray()).has_value());
}
