#pragma once

// Rows of typed values packed one after another into a single byte array:
// small enough to keep a page of downloaded rows as one blob, and bound to
// a statement by TvlDM::ExecBatch without going through QVariant. Texts keep
// their UTF-16 units, the form the client's database stores, so they reach
// it unconverted; a text with a surrogate or a non-character (U+FFFE,
// U+FFFF) is kept as UTF-8 instead, so it is stored exactly as a QString
// value bound through UTF-8 is (lone surrogates and non-characters
// replaced).
//
//   PackedRows rows;
//   rows.addInteger(7); rows.addText(u"Çağrı"); rows.endRow();
//   dm.ExecBatch(insertSql, rows);
//
// A value object; not shared between threads while being filled.

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

#include <cstdint>

namespace vl::client {

class PackedRows {
public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Utf16Text, Utf8Text, RowEnd };

    PackedRows() = default;
    // Rows packed before, as bytes() gave them. Throws std::invalid_argument
    // when the bytes do not end with a whole row.
    explicit PackedRows(QByteArray bytes);

    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(QStringView text);
    void endRow();

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }

    // Reads the values in order: kind() says what the next one is, then
    // exactly one of the readers takes it (next() for Null and RowEnd).
    class Reader {
    public:
        explicit Reader(const PackedRows& rows);
        bool atEnd() const { return m_at >= m_end; }
        Kind kind() const;
        void next();
        qint64 integer();
        double real();
        // The text's bytes: UTF-16 units in the machine's order, or UTF-8.
        QByteArrayView text();

    private:
        const char* m_at;
        const char* m_end;
    };

private:
    void addKind(Kind kind);

    QByteArray m_bytes;
    qsizetype m_rows = 0;
};

} // namespace vl::client
