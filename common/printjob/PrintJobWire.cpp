/*
 * Converts text and the reply count to and from their wire bytes.
 */
#include "printjob/PrintJobWire.h"

#include <QList>
#include <QtEndian>

namespace vl::print {

QByteArray asciiLine(const QString& text)
{
    QByteArray out;
    // Whole code points are counted, not UTF-16 units, so a character stored as a surrogate pair
    // becomes one '?' instead of two.
    const QList<uint> codePoints = text.toUcs4();
    out.reserve(codePoints.size());
    for (uint c : codePoints)
        out.append(c < 0x80 ? char(c) : '?');
    return out;
}

QString asciiText(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(static_cast<unsigned char>(c) < 0x80 ? QLatin1Char(c) : QLatin1Char('?'));
    return out;
}

QByteArray printReply(qint64 received)
{
    QByteArray out(kPrintReplyBytes, '\0');
    // For example, 258 gives six zero bytes, then 01 and 02.
    qToBigEndian<qint64>(received, out.data());
    return out;
}

qint64 readPrintReply(QByteArrayView reply)
{
    Q_ASSERT(reply.size() == kPrintReplyBytes);
    return qFromBigEndian<qint64>(reply.data());
}

} // namespace vl::print
