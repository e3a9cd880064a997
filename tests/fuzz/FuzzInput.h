#pragma once

// Splits one fuzz input into the choices an entry point needs: a selector
// byte, chunk sizes for readers fed piece by piece, and the rest as a stream.
// Reading past the end gives zeros and empty streams, so every input is
// usable whatever its length.

#include <QByteArray>

#include <algorithm>

namespace vl::fuzz {

class FuzzInput {
public:
    explicit FuzzInput(const QByteArray& data)
        : m_data(data)
    {
    }

    // The next byte, 0 at the end.
    unsigned char byte() { return m_pos < m_data.size() ? static_cast<unsigned char>(m_data.at(m_pos++)) : 0; }

    // A choice among count (count > 0) alternatives, from one byte.
    qsizetype choose(qsizetype count) { return byte() % count; }

    // At most n bytes, fewer at the end.
    QByteArray take(qsizetype n)
    {
        const QByteArray part = m_data.mid(m_pos, std::max<qsizetype>(n, 0));
        m_pos += part.size();
        return part;
    }

    QByteArray rest()
    {
        const QByteArray part = m_data.mid(m_pos);
        m_pos = m_data.size();
        return part;
    }

    bool atEnd() const { return m_pos >= m_data.size(); }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};

} // namespace vl::fuzz
