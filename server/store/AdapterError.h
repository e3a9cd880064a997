#pragma once

#include <QString>

#include <stdexcept>

namespace vl::server {

// An adapter operation failed: the ERP rejected a statement, a connection was
// lost, an operation is not supported by this ERP. The message is what the
// log and the device see; it never holds a password or a card number.
class AdapterError : public std::runtime_error {
public:
    explicit AdapterError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::server
