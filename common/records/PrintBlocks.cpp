/*
 * Turns a document print job into one run of bytes and back. toBytes appends the parts in a fixed
 * order and read walks the same order with a running offset, so the two must change together:
 * nothing in the block marks where a part begins. A round trip gives back five VAT entries even
 * when fewer were put in.
 */
#include "records/PrintBlocks.h"

namespace vl::records {

QByteArray FaturaPrintStream::toBytes() const
{
    if (kdvMatrahlari.size() > std::size_t(kKdvEntries))
        throw WireError(QStringLiteral("a document block carries at most %1 VAT bases, not %2")
                            .arg(kKdvEntries)
                            .arg(kdvMatrahlari.size()));
    QByteArray block;
    block.reserve(kFixedBytes + qsizetype(satirlar.size() * sizeof(TSFaturaDetay)));
    appendRecord(block, cari);
    appendRecord(block, fatura);
    for (const TSKDVMatrahlari& k : kdvMatrahlari)
        appendRecord(block, k);
    // With two bases this adds three zero entries, 36 bytes; without them read would take the
    // start of the first line for VAT.
    for (std::size_t i = kdvMatrahlari.size(); i < std::size_t(kKdvEntries); ++i)
        appendRecord(block, zeroed<TSKDVMatrahlari>());
    for (const TSFaturaDetay& line : satirlar)
        appendRecord(block, line);
    return block;
}

FaturaPrintStream FaturaPrintStream::read(const QByteArray& block)
{
    FaturaPrintStream s;
    qsizetype at = 0;
    s.cari = recordAt<TSCariKart>(block, at);
    at += qsizetype(sizeof(TSCariKart));
    s.fatura = recordAt<TSFatura>(block, at);
    at += qsizetype(sizeof(TSFatura));
    constexpr qsizetype kdvSize = sizeof(TSKDVMatrahlari);
    for (int i = 0; i < kKdvEntries && block.size() - at >= kdvSize; ++i, at += kdvSize)
        s.kdvMatrahlari.push_back(recordAt<TSKDVMatrahlari>(block, at));
    constexpr qsizetype lineSize = sizeof(TSFaturaDetay);
    for (; block.size() - at >= lineSize; at += lineSize)
        s.satirlar.push_back(recordAt<TSFaturaDetay>(block, at));
    return s;
}

} // namespace vl::records
