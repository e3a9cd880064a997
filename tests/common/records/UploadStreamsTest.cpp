// Strict readers of the uploads: a stream is taken whole or refused whole.

#include "records/UploadStreams.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::records;

namespace {

// One stream length and whether the reader must take it; what labels the case in the test output.
struct LengthCase {
    const char* what;
    qsizetype length;
    bool accepted;
};

// Runs one reader over streams of the given lengths. All bytes are zero, so the cases differ in
// length alone, and the callback hides which record types the reader is built from.
void expectLengths(const char* framing, const std::vector<LengthCase>& cases,
                   const std::function<void(const QByteArray&)>& read)
{
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::string(framing) + ": " + c.what);
        const QByteArray stream(c.length, '\0');
        if (c.accepted)
            EXPECT_NO_THROW(read(stream));
        else
            EXPECT_THROW(read(stream), WireError);
    }
}

TCariGirisSatirRecord item(qint32 kind, double amount)
{
    auto r = zeroed<TCariGirisSatirRecord>();
    r.ISLEM = kind;
    r.TUTAR = amount;
    return r;
}

} // namespace

TEST(UploadStreams, DocumentLengths)
{
    const qsizetype h = sizeof(TFaturaBaslikRecord), l = sizeof(TFaturaSatirRecord);
    ASSERT_EQ(h + l, 9192);
    expectLengths("ReadFatura",
                  {{"header and one line", h + l, true},
                   {"one byte short", h + l - 1, false},
                   {"header only", h, false},
                   {"one line and a half", h + l + l / 2, false},
                   {"three lines", h + 3 * l, true},
                   {"three lines and 100 bytes", h + 3 * l + 100, false},
                   {"empty", 0, false}},
                  [](const QByteArray& s) { readDocument<TFaturaBaslikRecord, TFaturaSatirRecord>(s); });

    const qsizetype dh = sizeof(TDepoHareketBaslikRecord), dl = sizeof(TDepoHareketSatirRecord);
    ASSERT_EQ(dh + dl, 8128);
    expectLengths(
        "ReadDepoHareket",
        {{"header and one line", dh + dl, true}, {"one byte short", dh + dl - 1, false}, {"header only", dh, false}},
        [](const QByteArray& s) { readDocument<TDepoHareketBaslikRecord, TDepoHareketSatirRecord>(s); });

    // Header and line are 16 bytes each here, so 48 is a header with two lines, while 40 leaves
    // half a line over.
    expectLengths("ReadTalep", {{"header and two lines", 48, true}, {"header only", 16, false}, {"ragged", 40, false}},
                  [](const QByteArray& s) { readDocument<TTalepBaslikRecord, TTalepSatirRecord>(s); });

    // Records without a header follow the same rule: three of 528 bytes make 1584, and one byte
    // less is refused, as is an empty stream.
    expectLengths("ReadSayim",
                  {{"three lines", 3 * 528, true}, {"two and a half", 3 * 528 - 1, false}, {"empty", 0, false}},
                  [](const QByteArray& s) { readRecordsExact<TSayimRecord>(s); });

    expectLengths("readYeniStok", {{"one record", 1448, true}, {"short", 1447, false}, {"long", 1449, false}},
                  [](const QByteArray& s) { readSingleRecord<TYeniStokRecord>(s); });
}

TEST(UploadStreams, DocumentRoundTripKeepsLineOrder)
{
    auto h = zeroed<TFaturaBaslikRecord>();
    h.CARIID = 77;
    h.SIPARISID = 5;
    // The two lines get different keys, so a swapped order or a line copied twice would be
    // noticed.
    std::vector<TFaturaSatirRecord> lines(2, zeroed<TFaturaSatirRecord>());
    lines[0].STOKID = 1;
    lines[1].STOKID = 2;
    lines[1].SATIRID = 9;
    const auto doc = readDocument<TFaturaBaslikRecord, TFaturaSatirRecord>(writeDocument(h, lines));
    EXPECT_EQ(doc.header.CARIID, 77);
    EXPECT_EQ(doc.header.SIPARISID, 5);
    ASSERT_EQ(doc.lines.size(), 2u);
    EXPECT_EQ(doc.lines[1].STOKID, 2);
    EXPECT_EQ(doc.lines[1].SATIRID, 9);
}

// Items may mix their kinds in any order, but their details are written in blocks behind the
// items. Within a block they keep the order of the items they belong to, so the cheque of 20 comes
// before the cheque of 30.
TEST(UploadStreams, CollectionDetailsFollowInKindOrder)
{
    CollectionStream c{zeroed<TCariGirisRecord>(), {}, {}, {}, {}};
    // The header's count is left at zero, and reading back 5 shows that the writer fills it in
    // from the items. The cash item and the one of kind 5 have no detail record.
    c.items = {item(kItemSenet, 10), item(kItemCek, 20), item(kItemNakit, 5), item(kItemCek, 30), item(5, 1)};
    c.cekler.assign(2, zeroed<TCekGirisRecord>());
    c.cekler[0].TUTARI = 20;
    c.cekler[1].TUTARI = 30;
    c.senetler.assign(1, zeroed<TSenetGirisRecord>());
    c.senetler[0].TUTARI = 10;

    const QByteArray s = writeCollection(c);
    // By the record sizes this is 4184 for the header, 5 * 1080 for items, 2 * 4176 for cheques
    // and 5704 for the note, 23640 bytes in all.
    EXPECT_EQ(s.size(), collectionLength(5, 2, 1, 0));
    const CollectionStream back = readCollection(s);
    EXPECT_EQ(back.header.HAREKETSAYISI, 5);
    ASSERT_EQ(back.cekler.size(), 2u);
    EXPECT_EQ(back.cekler[1].TUTARI, 30);
    ASSERT_EQ(back.senetler.size(), 1u);
    EXPECT_EQ(back.senetler[0].TUTARI, 10);
    EXPECT_EQ(back.items[4].ISLEM, 5) << "an unknown kind needs no detail and is passed on for the adapter to skip";
}

TEST(UploadStreams, CollectionLengthsMustMatchTheirCounts)
{
    // Builds the stream by hand, because writeCollection refuses inconsistent input. The announced
    // count is separate from the items really appended, and the details must follow in the order
    // cheques, notes, cards to match the reader.
    auto withItems = [](std::vector<qint32> kinds, qint32 announced, qsizetype cek, qsizetype senet, qsizetype kart,
                        qsizetype extra) {
        auto h = zeroed<TCariGirisRecord>();
        h.HAREKETSAYISI = announced;
        QByteArray s;
        appendRecord(s, h);
        for (qint32 k : kinds)
            appendRecord(s, item(k, 1));
        for (qsizetype i = 0; i < cek; ++i)
            appendRecord(s, zeroed<TCekGirisRecord>());
        for (qsizetype i = 0; i < senet; ++i)
            appendRecord(s, zeroed<TSenetGirisRecord>());
        for (qsizetype i = 0; i < kart; ++i)
            appendRecord(s, zeroed<TVisaGirisRecord>());
        // The extra zero bytes belong to no record and stand for trailing garbage.
        return s + QByteArray(extra, '\0');
    };
    struct Case {
        const char* what;
        QByteArray stream;
        bool accepted;
    };
    // The item kinds decide how many details must follow, so the whole length can be worked out in
    // advance. Cheque and card need 4184 + 2 * 1080 + 4176 + 3128 = 13648 bytes. Three announced
    // items need at least 4184 + 3 * 1080 = 7424 bytes, but only 5264 are there. A count of zero
    // or below is refused whatever follows.
    const Case cases[] = {
        {"cash only, 5264 bytes", withItems({kItemNakit}, 1, 0, 0, 0, 0), true},
        {"cheque and card with details", withItems({kItemCek, kItemKart}, 2, 1, 0, 1, 0), true},
        {"cheque without its details", withItems({kItemCek}, 1, 0, 0, 0, 0), false},
        {"surplus cheque", withItems({kItemNakit}, 1, 1, 0, 0, 0), false},
        {"trailing bytes", withItems({kItemNakit}, 1, 0, 0, 0, 7), false},
        {"no items announced", withItems({kItemNakit}, 0, 0, 0, 0, 0), false},
        {"more items announced than sent", withItems({kItemNakit}, 3, 0, 0, 0, 0), false},
        {"negative count", withItems({kItemNakit}, -1, 0, 0, 0, 0), false},
        {"header only", withItems({}, 0, 0, 0, 0, 0), false},
    };
    EXPECT_EQ(cases[0].stream.size(), 5264);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.accepted)
            EXPECT_NO_THROW(readCollection(c.stream));
        else
            EXPECT_THROW(readCollection(c.stream), WireError);
    }
}

TEST(UploadStreams, CollectionWriterRefusesWhatAReaderWouldRefuse)
{
    // A collection without items is refused on writing, matching the header-only case of the
    // reader.
    CollectionStream empty{zeroed<TCariGirisRecord>(), {}, {}, {}, {}};
    EXPECT_THROW(writeCollection(empty), WireError);
    // The cheque item has no entry in cekler, so the written stream could not be read back.
    CollectionStream missingCheque{zeroed<TCariGirisRecord>(), {item(kItemCek, 1)}, {}, {}, {}};
    EXPECT_THROW(writeCollection(missingCheque), WireError);
}

TEST(UploadStreams, ErrorNamesTheRecordKindAndLengths)
{
    try {
        // 5320 bytes are a header with no lines, and the message must give both the record kind
        // and that length.
        readDocument<TFaturaBaslikRecord, TFaturaSatirRecord>(QByteArray(5320, '\0'));
        FAIL();
    } catch (const WireError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TFaturaBaslikRecord")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("5320")));
    }
}
