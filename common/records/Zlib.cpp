/*
 * Compresses through ParallelDeflate and inflates with zlib directly, in chunks, so that the
 * output limit is enforced while the data grows.
 */
#include "records/Zlib.h"

#include "records/ParallelDeflate.h"
#include "records/WireError.h"

#include <zlib.h>

namespace vl::records {

QByteArray compressZlib(const QByteArray& plain)
{
    return ParallelDeflate::compress(plain);
}

QByteArray compressZlibHere(const QByteArray& plain)
{
    return ParallelDeflate::compressHere(plain);
}

QByteArray inflateZlib(const QByteArray& compressed, qsizetype maxSize)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw WireError(QStringLiteral("zlib could not be initialised"));
    // zlib declares its input pointer non-const; inflate does not write through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    zs.avail_in = static_cast<uInt>(compressed.size());

    QByteArray out;
    char chunk[64 * 1024];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR means no progress was possible: the input ran out before the stream's end,
        // as it also does for empty input. A stream asking for a preset dictionary is refused here
        // too.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const QString why = zs.msg ? QString::fromLatin1(zs.msg) : QStringLiteral("code %1").arg(rc);
            inflateEnd(&zs);
            throw WireError(rc == Z_BUF_ERROR
                                ? QStringLiteral("compressed stream is truncated (%1 bytes)").arg(compressed.size())
                                : QStringLiteral("compressed stream is corrupt: %1").arg(why));
        }
        const qsizetype produced = static_cast<qsizetype>(sizeof chunk - zs.avail_out);
        // Tested before the append, so out does not grow past maxSize; a result of exactly maxSize
        // bytes is accepted.
        if (out.size() + produced > maxSize) {
            inflateEnd(&zs);
            throw WireError(QStringLiteral("inflated stream exceeds the limit of %1 bytes").arg(maxSize));
        }
        out.append(chunk, produced);
    }
    // zlib stops at the end of its stream, so input left over here belongs to something else.
    const bool trailing = zs.avail_in != 0;
    inflateEnd(&zs);
    if (trailing)
        throw WireError(QStringLiteral("trailing bytes after the compressed stream"));
    return out;
}

} // namespace vl::records
