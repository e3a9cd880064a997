#pragma once

#include <QString>

#include <stdexcept>

namespace vl::records {

// A stream or value that does not follow the record format: a malformed
// upload, a corrupt zlib stream, a number that cannot go into SQL text, a
// query without a column a record needs. The message names the record kind
// and the lengths involved, so it can go back to the device as it stands.
class WireError : public std::runtime_error {
public:
    explicit WireError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::records
