#pragma once

// A failure of the Bluetooth layer (connect, send); what() and message()
// carry the text the user is shown after "Hata: ".

#include <QString>

#include <stdexcept>

namespace vl::client {

class BluetoothError : public std::runtime_error {
public:
    explicit BluetoothError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::client
