#pragma once

// The base of the system's exceptions at module borders: it carries the
// message the user or the log sees, read with message(). what() holds the
// same text in UTF-8 for handlers that know only std::exception. Each layer
// derives its own type in one line (AdapterError, DbError, WireError, ...).

#include <QString>

#include <exception>
#include <stdexcept>

namespace vl {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The message of any exception: message() of an Error, else what() read as UTF-8.
QString messageOf(const std::exception& e);

} // namespace vl
