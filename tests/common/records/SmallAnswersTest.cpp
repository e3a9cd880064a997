/*
 * Feeds short server answers straight from their writers into their readers and checks what comes
 * back. Most refusals appear as an empty optional, while a picture reply of broken length throws
 * WireError. The paging test plays both sides of a download, passing the last key of each page
 * into the next request until a page comes back empty.
 */
#include "records/SmallAnswers.h"
#include "records/Paging.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

using namespace vl::records;

TEST(SmallAnswers, NewCardKeys)
{
    EXPECT_EQ(readNewCustomerKey(newCustomerKeyAnswer(12345)), 12345);
    EXPECT_EQ(newCustomerKeyAnswer(1).size(), 8);
    EXPECT_FALSE(readNewCustomerKey(noKeyAnswer()).has_value()) << "a 4-byte -1 is a refusal";
    EXPECT_FALSE(readNewCustomerKey(newCustomerKeyAnswer(-1)).has_value());
    // 2^32 fits the 8-byte answer, but its low 32 bits are zero, so cutting it would yield key 0.
    EXPECT_FALSE(readNewCustomerKey(newCustomerKeyAnswer(qint64(1) << 32)).has_value()) << "would wrap in a 32-bit key";

    const auto keys = readNewStockKeys(newStockKeyAnswer(70, 71));
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->stokKey, 70);
    EXPECT_EQ(keys->birimKey, 71);
    // An 8-byte customer answer must not pass as a pair of stock keys, and neither must a pair
    // whose second key is 0.
    EXPECT_FALSE(readNewStockKeys(newCustomerKeyAnswer(70)).has_value());
    EXPECT_FALSE(readNewStockKeys(newStockKeyAnswer(70, 0)).has_value());
}

TEST(SmallAnswers, PictureReplies)
{
    const auto pic = readPicture(writePicture(42, QByteArray("\x89PNG", 4)));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->kartNo, 42);
    EXPECT_EQ(pic->picture, QByteArray("\x89PNG", 4));
    const auto keyOnly = readPicture(writePicture(43, {}));
    ASSERT_TRUE(keyOnly);
    EXPECT_TRUE(keyOnly->picture.isEmpty());
    // An empty reply means no picture, whereas a 3-byte one is malformed and throws.
    EXPECT_FALSE(readPicture({}).has_value());
    EXPECT_THROW(readPicture(QByteArray(3, '\0')), WireError);
}

TEST(SmallAnswers, SendDataNeedsAWholeRecord)
{
    auto d = zeroed<TSendData>();
    d.FCari = 300;
    d.FKredKartKomisyonu = 2.5;
    QByteArray s;
    appendRecord(s, d);
    ASSERT_EQ(s.size(), 80);
    EXPECT_EQ(readSendData(s)->FKredKartKomisyonu, 2.5);
    // The last double starts at byte 72, so this cut removes exactly that field.
    EXPECT_FALSE(readSendData(s.left(72)).has_value());
}

TEST(SmallAnswers, PagingWithThreeHundredRowsTakesFourCalls)
{
    // 300 customers with keys 1..300 and pages of 128.
    std::vector<qint32> keysAsked;
    qint32 key = kFirstPageKey;
    for (;;) {
        keysAsked.push_back(key);
        std::vector<qint32> page;
        // The first request carries -1 and starts at key 1. The pages are 1 to 128, 129 to 256 and
        // 257 to 300; the fourth request, with key 300, finds nothing and ends the loop.
        for (qint32 k = std::max(key + 1, 1); k <= 300 && page.size() < 128; ++k)
            page.push_back(k);
        if (page.empty())
            break;
        for (qint32 k : page)
            key = nextPageKey(key, k);
    }
    EXPECT_EQ(keysAsked, (std::vector<qint32>{-1, 128, 256, 300}));
    EXPECT_EQ(nextPageKey(10, 3), 11) << "a key that does not increase still moves on";
}
