/*
 * Packs a head record and its detail rows back to back and unpacks them again, with no separators
 * between them. A region reply has one kind of row, so its length alone gives the row count; a
 * protocol reply has three, told apart only by the counts in its header. Both readers check the
 * full length before they copy any row, and keep an empty reply (no value) distinct from a
 * malformed one (WireError).
 */
#include "records/HeadPerCall.h"

#include "records/RecordStream.h"

namespace vl::records {

QByteArray writeRegionPage(const RegionPage& page)
{
    QByteArray out;
    appendRecord(out, page.region);
    for (const auto& c : page.customers)
        appendRecord(out, c);
    return out;
}

std::optional<RegionPage> readRegionPage(const QByteArray& reply)
{
    if (reply.isEmpty())
        return std::nullopt;
    const qsizetype head = sizeof(TBolgeRecord);
    const qsizetype row = sizeof(TBolgeCariRecord);
    // The size test comes first so that the remainder is never taken of a negative length. A reply
    // of just the head passes and gives a region without customers.
    if (reply.size() < head || (reply.size() - head) % row != 0)
        throw WireError(
            QStringLiteral(
                "region reply of %1 bytes: an %2-byte TBolgeRecord and whole %3-byte TBolgeCariRecord rows expected")
                .arg(reply.size())
                .arg(head)
                .arg(row));
    RegionPage page{recordAt<TBolgeRecord>(reply, 0), {}};
    for (qsizetype pos = head; pos < reply.size(); pos += row)
        page.customers.push_back(recordAt<TBolgeCariRecord>(reply, pos));
    return page;
}

QByteArray writeProtocolPage(const ProtocolPage& page)
{
    // Works on a copy because the page is const; counts the caller left in the header are
    // overwritten.
    TProtokolRecord header = page.header;
    header.CARICOUNT = static_cast<qint32>(page.cariler.size());
    header.STOKCOUNT = static_cast<qint32>(page.stoklar.size());
    header.KAMPANYACOUNT = static_cast<qint32>(page.kampanyalar.size());
    QByteArray out;
    appendRecord(out, header);
    for (const auto& r : page.cariler)
        appendRecord(out, r);
    for (const auto& r : page.stoklar)
        appendRecord(out, r);
    for (const auto& r : page.kampanyalar)
        appendRecord(out, r);
    return out;
}

std::optional<ProtocolPage> readProtocolPage(const QByteArray& reply)
{
    if (reply.isEmpty())
        return std::nullopt;
    const qsizetype head = sizeof(TProtokolRecord);
    if (reply.size() < head)
        throw WireError(QStringLiteral("protocol reply of %1 bytes is shorter than a %2-byte TProtokolRecord")
                            .arg(reply.size())
                            .arg(head));
    // The header has to be read before the length can be judged, since the expected length depends
    // on its counts.
    ProtocolPage page{recordAt<TProtokolRecord>(reply, 0), {}, {}, {}};
    const auto& h = page.header;
    // Without this, a negative count could cancel a positive one in the sum below and let a wrong
    // length pass.
    if (h.CARICOUNT < 0 || h.STOKCOUNT < 0 || h.KAMPANYACOUNT < 0)
        throw WireError(QStringLiteral("protocol %1 announces negative counts").arg(h.ID));
    // Each count is widened before it is multiplied, so the product is not computed in 32 bits.
    // Counts of 2, 0 and 1 expect the header, two TProtokolCariRecord rows and one
    // TProtokolKampanyaRecord.
    const qsizetype expected = head + qsizetype(h.CARICOUNT) * qsizetype(sizeof(TProtokolCariRecord))
        + qsizetype(h.STOKCOUNT) * qsizetype(sizeof(TProtokolStokRecord))
        + qsizetype(h.KAMPANYACOUNT) * qsizetype(sizeof(TProtokolKampanyaRecord));
    if (reply.size() != expected)
        throw WireError(QStringLiteral("protocol %1 reply of %2 bytes; its counts (%3, %4, %5) make %6 bytes")
                            .arg(h.ID)
                            .arg(reply.size())
                            .arg(h.CARICOUNT)
                            .arg(h.STOKCOUNT)
                            .arg(h.KAMPANYACOUNT)
                            .arg(expected));
    // pos runs on through all three loops, so their order must stay that of writeProtocolPage().
    // Each loop starts where the one before ended, and a count of 0 leaves pos in place.
    qsizetype pos = head;
    for (qint32 i = 0; i < h.CARICOUNT; ++i, pos += qsizetype(sizeof(TProtokolCariRecord)))
        page.cariler.push_back(recordAt<TProtokolCariRecord>(reply, pos));
    for (qint32 i = 0; i < h.STOKCOUNT; ++i, pos += qsizetype(sizeof(TProtokolStokRecord)))
        page.stoklar.push_back(recordAt<TProtokolStokRecord>(reply, pos));
    for (qint32 i = 0; i < h.KAMPANYACOUNT; ++i, pos += qsizetype(sizeof(TProtokolKampanyaRecord)))
        page.kampanyalar.push_back(recordAt<TProtokolKampanyaRecord>(reply, pos));
    return page;
}

} // namespace vl::records
