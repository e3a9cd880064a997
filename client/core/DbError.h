#pragma once

// A statement or operation on the local database failed. The message is the
// database's own text (never a secret). When the data module has already
// shown it to the user (a statement run in execute mode, a failed database
// creation), reported() is true and the outer handler need not show it again.

#include <QString>

#include <stdexcept>

namespace vl::client {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, bool reported = false)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_reported(reported)
    {
    }

    const QString& message() const { return m_message; }
    bool reported() const { return m_reported; }

private:
    QString m_message;
    bool m_reported;
};

} // namespace vl::client
