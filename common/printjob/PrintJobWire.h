#pragma once

// Byte-level pieces of the print job protocol shared by both ends: lines end
// in CR LF; the command, the two warehouse lines and the size line are 7-bit
// ASCII (anything else becomes '?'); the reply is the number of block bytes
// received as an 8-byte signed big-endian integer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vl::print {

inline constexpr qsizetype kPrintReplyBytes = 8;

// A text as an ASCII line body: every character outside ASCII becomes '?'.
QByteArray asciiLine(const QString& text);
// Received bytes as ASCII text: every byte of 0x80 or more becomes '?'.
QString asciiText(QByteArrayView bytes);

QByteArray printReply(qint64 received);
// The value of an 8-byte reply; the view must hold exactly eight bytes.
qint64 readPrintReply(QByteArrayView reply);

} // namespace vl::print
