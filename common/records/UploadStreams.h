#pragma once

// Framings of the uploads that carry more than one record kind: trade
// documents, warehouse movements and stock requests (one header, then lines)
// and collections
// (header, items, then the cheque, note and card details the items announce).
// The readers are strict: a stream whose length is not exactly what its
// framing allows is refused whole, so a document is imported completely or
// not at all and the device keeps it unsent.

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <QByteArray>

#include <vector>

namespace vl::records {

template <class Head, class Line>
struct DocumentStream {
    Head header;
    std::vector<Line> lines;
};

using FaturaStream = DocumentStream<TFaturaBaslikRecord, TFaturaSatirRecord>;
using DepoHareketStream = DocumentStream<TDepoHareketBaslikRecord, TDepoHareketSatirRecord>;
using TalepStream = DocumentStream<TTalepBaslikRecord, TTalepSatirRecord>;

template <class Head, class Line>
QByteArray writeDocument(const Head& header, const std::vector<Line>& lines)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(sizeof(Head) + lines.size() * sizeof(Line)));
    appendRecord(out, header);
    for (const Line& l : lines)
        appendRecord(out, l);
    return out;
}

// One header and at least one line, nothing else.
template <class Head, class Line>
DocumentStream<Head, Line> readDocument(const QByteArray& stream)
{
    const qsizetype head = sizeof(Head);
    const qsizetype line = sizeof(Line);
    if (stream.size() < head + line || (stream.size() - head) % line != 0)
        throw WireError(
            QStringLiteral("%1 stream of %2 bytes: a %3-byte header and whole %4-byte %5 lines (at least one) expected")
                .arg(recordName<Head>())
                .arg(stream.size())
                .arg(head)
                .arg(line)
                .arg(recordName<Line>()));
    DocumentStream<Head, Line> doc{recordAt<Head>(stream, 0), {}};
    const qsizetype count = (stream.size() - head) / line;
    doc.lines.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        doc.lines.push_back(recordAt<Line>(stream, head + i * line));
    return doc;
}

// Kinds of a collection item (TCariGirisSatirRecord.ISLEM).
enum CollectionItemKind : qint32 {
    kItemNakit = 0, // cash
    kItemCek = 1,   // cheque: one TCekGirisRecord follows
    kItemSenet = 2, // promissory note: one TSenetGirisRecord follows
    kItemKart = 3,  // card: one TVisaGirisRecord follows
    kItemDiger = 7, // other: stored as a plain line with its description
};

struct CollectionStream {
    TCariGirisRecord header;
    std::vector<TCariGirisSatirRecord> items;
    std::vector<TCekGirisRecord> cekler;
    std::vector<TSenetGirisRecord> senetler;
    std::vector<TVisaGirisRecord> kartlar;
};

// Length a collection with these parts must have on the wire.
qsizetype collectionLength(qsizetype items, qsizetype cekler, qsizetype senetler, qsizetype kartlar);

// Writes header.HAREKETSAYISI from the items. Throws WireError when the
// detail records do not match the kinds of the items, or there is no item.
QByteArray writeCollection(const CollectionStream& c);

// Throws WireError unless the stream is exactly header + HAREKETSAYISI items
// (at least one) + one detail record per cheque, note and card item.
CollectionStream readCollection(const QByteArray& stream);

} // namespace vl::records
