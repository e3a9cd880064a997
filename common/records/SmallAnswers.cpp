/*
 * Packs and unpacks replies that hold raw fields at fixed offsets. The writers append integers in
 * the machine's own byte order and the readers copy them back from the same offsets, so both ends
 * must agree on widths and order. An answer without a usable key comes back as nullopt, while a
 * picture reply cut inside its key throws.
 */
#include "records/SmallAnswers.h"

#include "records/RecordStream.h"

#include <cstring>
#include <limits>

namespace vl::records {

namespace {

void appendInt64(QByteArray& out, qint64 v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

qint64 int64At(const QByteArray& in, qsizetype pos)
{
    // Copied with memcpy because pos need not be aligned for a qint64. The caller must have
    // checked that 8 bytes follow pos.
    qint64 v;
    std::memcpy(&v, in.constData() + pos, sizeof v);
    return v;
}

std::optional<qint32> usableKey(qint64 v)
{
    // The range is tested in 64 bits, before the cast: 4294967297 would otherwise narrow to 1 and
    // pass for a valid key.
    if (v < 1 || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(v);
}

} // namespace

QByteArray writePicture(qint32 kartNo, const QByteArray& picture)
{
    QByteArray out(reinterpret_cast<const char*>(&kartNo), sizeof kartNo);
    out.append(picture);
    return out;
}

std::optional<PictureReply> readPicture(const QByteArray& inflated)
{
    if (inflated.isEmpty())
        return std::nullopt;
    if (inflated.size() < qsizetype(sizeof(qint32)))
        throw WireError(
            QStringLiteral("picture reply of %1 bytes is shorter than its 4-byte key").arg(inflated.size()));
    PictureReply r;
    std::memcpy(&r.kartNo, inflated.constData(), sizeof r.kartNo);
    r.picture = inflated.mid(sizeof(qint32));
    return r;
}

QByteArray newCustomerKeyAnswer(qint64 cariKey)
{
    QByteArray out;
    appendInt64(out, cariKey);
    return out;
}

QByteArray newStockKeyAnswer(qint64 stokKey, qint64 birimKey)
{
    QByteArray out;
    appendInt64(out, stokKey);
    appendInt64(out, birimKey);
    return out;
}

QByteArray noKeyAnswer()
{
    // Four bytes are fewer than the 8 or 16 the key readers ask for, so they recognise the refusal
    // by its length.
    const qint32 refusal = -1;
    return QByteArray(reinterpret_cast<const char*>(&refusal), sizeof refusal);
}

std::optional<qint32> readNewCustomerKey(const QByteArray& answer)
{
    if (answer.size() < 8)
        return std::nullopt;
    return usableKey(int64At(answer, 0));
}

std::optional<NewStockKeys> readNewStockKeys(const QByteArray& answer)
{
    if (answer.size() < 16)
        return std::nullopt;
    const auto stok = usableKey(int64At(answer, 0));
    const auto birim = usableKey(int64At(answer, 8));
    // Both keys or neither: a pair such as 15 and 0 is refused whole.
    if (!stok || !birim)
        return std::nullopt;
    return NewStockKeys{*stok, *birim};
}

std::optional<TSendData> readSendData(const QByteArray& reply)
{
    if (reply.size() < qsizetype(sizeof(TSendData)))
        return std::nullopt;
    return recordAt<TSendData>(reply, 0);
}

} // namespace vl::records
