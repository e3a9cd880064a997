/*
 * Writes and reads a collection as one byte run: header, items, then cheque, note and card details
 * in that order. No counts of the details are sent; both directions derive them from the kinds of
 * the items through countKinds, and collectionLength turns the counts into the exact size. A new
 * kind with a detail record therefore has to be added to the counting, the length, the writer and
 * the reader together.
 */
#include "records/UploadStreams.h"

namespace vl::records {

namespace {

struct KindCounts {
    qsizetype cek = 0;
    qsizetype senet = 0;
    qsizetype kart = 0;
};

// Kinds without a detail record, cash and other as well as unknown values, are skipped here and so
// add nothing to the expected length.
KindCounts countKinds(const std::vector<TCariGirisSatirRecord>& items)
{
    KindCounts k;
    for (const auto& it : items) {
        if (it.ISLEM == kItemCek)
            ++k.cek;
        else if (it.ISLEM == kItemSenet)
            ++k.senet;
        else if (it.ISLEM == kItemKart)
            ++k.kart;
    }
    return k;
}

} // namespace

qsizetype collectionLength(qsizetype items, qsizetype cekler, qsizetype senetler, qsizetype kartlar)
{
    return qsizetype(sizeof(TCariGirisRecord)) + items * qsizetype(sizeof(TCariGirisSatirRecord))
        + cekler * qsizetype(sizeof(TCekGirisRecord)) + senetler * qsizetype(sizeof(TSenetGirisRecord))
        + kartlar * qsizetype(sizeof(TVisaGirisRecord));
}

QByteArray writeCollection(const CollectionStream& c)
{
    if (c.items.empty())
        throw WireError(QStringLiteral("a collection without items cannot be sent"));
    const KindCounts k = countKinds(c.items);
    // The reader finds the detail records by these counts, so a mismatch would make it take one
    // kind's bytes for another's.
    if (k.cek != qsizetype(c.cekler.size()) || k.senet != qsizetype(c.senetler.size())
        || k.kart != qsizetype(c.kartlar.size()))
        throw WireError(
            QStringLiteral("collection details do not match its items: %1/%2 cheques, %3/%4 notes, %5/%6 cards")
                .arg(c.cekler.size())
                .arg(k.cek)
                .arg(c.senetler.size())
                .arg(k.senet)
                .arg(c.kartlar.size())
                .arg(k.kart));
    // The count is set in a copy, so whatever the caller left in HAREKETSAYISI does not matter and
    // c stays untouched.
    TCariGirisRecord header = c.header;
    header.HAREKETSAYISI = static_cast<qint32>(c.items.size());
    QByteArray out;
    out.reserve(collectionLength(c.items.size(), k.cek, k.senet, k.kart));
    appendRecord(out, header);
    for (const auto& r : c.items)
        appendRecord(out, r);
    for (const auto& r : c.cekler)
        appendRecord(out, r);
    for (const auto& r : c.senetler)
        appendRecord(out, r);
    for (const auto& r : c.kartlar)
        appendRecord(out, r);
    return out;
}

CollectionStream readCollection(const QByteArray& stream)
{
    const qsizetype headSize = sizeof(TCariGirisRecord);
    const qsizetype itemSize = sizeof(TCariGirisSatirRecord);
    if (stream.size() < headSize + itemSize)
        throw WireError(
            QStringLiteral("TCariGirisRecord stream of %1 bytes: a header and at least one item (%2 bytes) expected")
                .arg(stream.size())
                .arg(headSize + itemSize));
    CollectionStream c{recordAt<TCariGirisRecord>(stream, 0), {}, {}, {}, {}};
    const qint32 announced = c.header.HAREKETSAYISI;
    // Checked before the loop, since the count comes from the stream and decides how far the loop
    // reads. The product is computed in qsizetype so that a large count does not overflow 32 bits.
    if (announced < 1 || headSize + qsizetype(announced) * itemSize > stream.size())
        throw WireError(QStringLiteral("TCariGirisRecord announces %1 items; a stream of %2 bytes cannot hold them")
                            .arg(announced)
                            .arg(stream.size()));
    qsizetype pos = headSize;
    for (qint32 i = 0; i < announced; ++i, pos += itemSize)
        c.items.push_back(recordAt<TCariGirisSatirRecord>(stream, pos));
    const KindCounts k = countKinds(c.items);
    // Three items of kinds cash, cheque and card make the header, 3 items, 1 cheque and 1 card
    // record; a byte more or less is refused.
    const qsizetype expected = collectionLength(announced, k.cek, k.senet, k.kart);
    if (stream.size() != expected)
        throw WireError(
            QStringLiteral(
                "collection stream of %1 bytes; %2 items with %3 cheques, %4 notes and %5 cards make %6 bytes")
                .arg(stream.size())
                .arg(announced)
                .arg(k.cek)
                .arg(k.senet)
                .arg(k.kart)
                .arg(expected));
    // pos now stands just behind the items and runs on through the three loops, whose order must
    // match writeCollection.
    for (qsizetype i = 0; i < k.cek; ++i, pos += qsizetype(sizeof(TCekGirisRecord)))
        c.cekler.push_back(recordAt<TCekGirisRecord>(stream, pos));
    for (qsizetype i = 0; i < k.senet; ++i, pos += qsizetype(sizeof(TSenetGirisRecord)))
        c.senetler.push_back(recordAt<TSenetGirisRecord>(stream, pos));
    for (qsizetype i = 0; i < k.kart; ++i, pos += qsizetype(sizeof(TVisaGirisRecord)))
        c.kartlar.push_back(recordAt<TVisaGirisRecord>(stream, pos));
    return c;
}

} // namespace vl::records
