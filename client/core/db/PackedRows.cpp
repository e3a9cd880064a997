/*
 * Packs each value as one kind byte followed by its payload, if it has one, and reads the same
 * layout back through Reader. The add methods append to m_bytes, and a row exists only as the
 * RowEnd byte that closes it, which m_rows counts. Bytes packed earlier are walked once in the
 * constructor by the same Reader, which recounts the rows and throws on a malformed value. A row
 * of 7 and "Çağrı" takes 9 + 15 + 1 = 25 bytes.
 */
#include "client/core/db/PackedRows.h"

#include <cstring>
#include <stdexcept>

namespace vl::client {

namespace {

// Units SQLite's UTF-8 reading would not give back as they are.
bool needsUtf8(QStringView text)
{
    // One such unit sends the whole text to UTF-8, even when it belongs to a valid surrogate pair.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            return true;
    }
    return false;
}

template <class T>
void appendRaw(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
T readRaw(const char*& at)
{
    T value;
    // Payloads follow a single kind byte, so they may be unaligned; memcpy reads them at any
    // address.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

} // namespace

PackedRows::PackedRows(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    Reader reader(*this);
    // Starts true so that an empty array is accepted as zero rows.
    bool wholeRow = true;
    while (!reader.atEnd()) {
        wholeRow = reader.kind() == Kind::RowEnd;
        switch (reader.kind()) {
        case Kind::Integer: reader.integer(); break;
        case Kind::Real: reader.real(); break;
        case Kind::Utf16Text:
        case Kind::Utf8Text: reader.text(); break;
        // RowEnd has no payload, so like Null it is passed by skipping its kind byte.
        case Kind::RowEnd: ++m_rows; [[fallthrough]];
        case Kind::Null: reader.next(); break;
        }
    }
    if (!wholeRow)
        throw std::invalid_argument("packed rows end inside a row");
}

void PackedRows::addKind(Kind kind)
{
    m_bytes.append(char(kind));
}

void PackedRows::addNull()
{
    addKind(Kind::Null);
}

void PackedRows::addInteger(qint64 value)
{
    addKind(Kind::Integer);
    appendRaw(m_bytes, value);
}

void PackedRows::addReal(double value)
{
    addKind(Kind::Real);
    appendRaw(m_bytes, value);
}

void PackedRows::addText(QStringView text)
{
    if (needsUtf8(text)) {
        const QByteArray utf8 = text.toUtf8();
        addKind(Kind::Utf8Text);
        appendRaw(m_bytes, qint32(utf8.size()));
        m_bytes.append(utf8);
        return;
    }
    addKind(Kind::Utf16Text);
    // The length counts bytes, not UTF-16 units: 5 units are stored as 10.
    appendRaw(m_bytes, qint32(text.size() * 2));
    m_bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

void PackedRows::endRow()
{
    addKind(Kind::RowEnd);
    ++m_rows;
}

// Holds plain pointers into the rows' bytes, so the rows must outlive the reader and not grow
// meanwhile.
PackedRows::Reader::Reader(const PackedRows& rows)
    : m_at(rows.m_bytes.constData())
    , m_end(rows.m_bytes.constData() + rows.m_bytes.size())
{
}

PackedRows::Kind PackedRows::Reader::kind() const
{
    // Reads without a bounds check, so atEnd() must be false. Kind is unsigned, so a byte of 0xFF
    // becomes 255 and is rejected below.
    const auto kind = Kind(*m_at);
    if (kind > Kind::RowEnd)
        throw std::invalid_argument("packed rows hold an unknown kind of value");
    return kind;
}

void PackedRows::Reader::next()
{
    ++m_at;
}

qint64 PackedRows::Reader::integer()
{
    if (m_end - m_at < qsizetype(1 + sizeof(qint64)))
        throw std::invalid_argument("packed rows end inside a number");
    ++m_at;
    return readRaw<qint64>(m_at);
}

double PackedRows::Reader::real()
{
    if (m_end - m_at < qsizetype(1 + sizeof(double)))
        throw std::invalid_argument("packed rows end inside a number");
    ++m_at;
    return readRaw<double>(m_at);
}

QByteArrayView PackedRows::Reader::text()
{
    if (m_end - m_at < qsizetype(1 + sizeof(qint32)))
        throw std::invalid_argument("packed rows end inside a text");
    ++m_at;
    const auto size = readRaw<qint32>(m_at);
    if (size < 0 || m_end - m_at < size)
        throw std::invalid_argument("packed rows end inside a text");
    // A view into the packed bytes, not a copy.
    const QByteArrayView out(m_at, size);
    m_at += size;
    return out;
}

} // namespace vl::client
