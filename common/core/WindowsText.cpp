/*
 * Decodes the bytes of a text file by trying a byte-order mark, then strict UTF-8, then
 * Windows-1254, and cuts the resulting text into lines. The last step takes any input, since
 * cp1254 gives every byte a character.
 */
#include "core/WindowsText.h"

#include <QStringDecoder>

namespace vl {

namespace {

// Windows-1254 above 0x7F where it differs from Latin-1: 0x80..0x9F and the
// six Turkish letters. 0 marks a byte the code page leaves undefined.
constexpr char16_t kCp1254High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

char16_t cp1254(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        // 0x81 is index 1, which holds 0, so it becomes the replacement character U+FFFD.
        const char16_t u = kCp1254High[b - 0x80];
        return u ? u : char16_t(0xFFFD);
    }
    switch (b) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return b;
    }
}

} // namespace

QString decodeWindowsText(const QByteArray& bytes)
{
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom); // drops the byte-order mark
        return decoder.decode(bytes);
    }
    // Stateless makes a sequence cut off at the end of the data an error; otherwise it would be
    // held back for a next call and the fallback missed.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(QChar::ByteOrderMark)))
            text.remove(0, 1);
        return text;
    }
    // The failed UTF-8 attempt is thrown away whole, so the two encodings never mix in one text.
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += QChar(cp1254(static_cast<unsigned char>(c)));
    return text;
}

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    QString current;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty line between
            // them.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    // An empty text gives no lines, while "a\n\n" gives "a" and "", because each break ends a
    // line.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

} // namespace vl
