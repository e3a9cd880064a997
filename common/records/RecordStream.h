#pragma once

// RecordStream: records of one kind back to back, no header, no count.
// Records are copied with memcpy: sizes such as 516 or 652 leave the k-th
// record of a buffer unaligned, so they are never read in place.

#include "records/RecordTypes.h"
#include "records/WireError.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <vector>

namespace vl::records {

template <class Rec>
QString recordName()
{
    return QString::fromLatin1(RecordTraits<Rec>::name.data(), RecordTraits<Rec>::name.size());
}

template <class Rec>
void appendRecord(QByteArray& stream, const Rec& rec)
{
    static_assert(sizeof(Rec) == RecordTraits<Rec>::size);
    stream.append(reinterpret_cast<const char*>(&rec), static_cast<qsizetype>(sizeof(Rec)));
}

// The record at a byte offset; throws WireError when it does not lie wholly
// inside the stream.
template <class Rec>
Rec recordAt(const QByteArray& stream, qsizetype offset)
{
    if (offset < 0 || stream.size() - offset < static_cast<qsizetype>(sizeof(Rec)))
        throw WireError(QStringLiteral("%1 at byte %2 lies outside a stream of %3 bytes")
                            .arg(recordName<Rec>())
                            .arg(offset)
                            .arg(stream.size()));
    Rec rec;
    std::memcpy(static_cast<void*>(&rec), stream.constData() + offset, sizeof(Rec));
    return rec;
}

// Download reader: every whole record from position 0; a tail shorter than
// one record is ignored.
template <class Rec>
std::vector<Rec> readRecords(const QByteArray& stream)
{
    std::vector<Rec> out;
    const qsizetype n = stream.size() / static_cast<qsizetype>(sizeof(Rec));
    out.reserve(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        out.push_back(recordAt<Rec>(stream, i * static_cast<qsizetype>(sizeof(Rec))));
    return out;
}

// Upload reader: the stream must hold whole records only, at least minCount
// of them. A ragged tail means the sender used another layout, so nothing of
// it is trusted.
template <class Rec>
std::vector<Rec> readRecordsExact(const QByteArray& stream, qsizetype minCount = 1)
{
    const qsizetype size = static_cast<qsizetype>(sizeof(Rec));
    if (stream.size() % size != 0 || stream.size() / size < minCount)
        throw WireError(QStringLiteral("%1 stream of %2 bytes is not a whole number of %3-byte records (at least %4)")
                            .arg(recordName<Rec>())
                            .arg(stream.size())
                            .arg(size)
                            .arg(minCount));
    return readRecords<Rec>(stream);
}

// Exactly one record, as the single-record uploads carry.
template <class Rec>
Rec readSingleRecord(const QByteArray& stream)
{
    if (stream.size() != static_cast<qsizetype>(sizeof(Rec)))
        throw WireError(QStringLiteral("%1 stream of %2 bytes; exactly %3 expected")
                            .arg(recordName<Rec>())
                            .arg(stream.size())
                            .arg(sizeof(Rec)));
    return recordAt<Rec>(stream, 0);
}

} // namespace vl::records
