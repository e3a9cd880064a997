#pragma once

// Checks what a reader made of a stream it accepted, record by record in
// the order of the stream: each record must hold the stream's bytes in every
// field (padding between fields carries no data and may differ), must be
// readable field by field, and no record may lie past the end.

#include "FuzzFailure.h"
#include "RecordFields.h"

#include "records/RecordStream.h"

#include <QByteArray>

#include <cstring>
#include <string>

namespace vl::fuzz {

class StreamWalk {
public:
    explicit StreamWalk(const QByteArray& stream)
        : m_stream(stream)
    {
    }

    template <class Rec>
    void next(const Rec& rec)
    {
        const std::string name = records::recordName<Rec>().toStdString();
        expect(m_stream.size() - m_pos >= qsizetype(sizeof(Rec)), name + " was read past the end of the stream");
        for (const records::FieldDesc& f : records::RecordTraits<Rec>::fields)
            expect(std::memcmp(reinterpret_cast<const char*>(&rec) + f.offset, m_stream.constData() + m_pos + f.offset,
                               f.size)
                       == 0,
                   name + "." + std::string(f.name) + " differs from the stream");
        readEveryField(rec);
        m_pos += qsizetype(sizeof(Rec));
    }

    template <class Range>
    void all(const Range& recs)
    {
        for (const auto& rec : recs)
            next(rec);
    }

    // Bytes of the stream not yet walked.
    qsizetype left() const { return m_stream.size() - m_pos; }

    void end() const { expect(left() == 0, "bytes of an accepted stream were left unread"); }

private:
    const QByteArray& m_stream;
    qsizetype m_pos = 0;
};

} // namespace vl::fuzz
