#pragma once

// A text that should hold a number or a date and does not (a typed amount, a
// settings value, a discount list), or a number that cannot be written (NaN,
// an infinity). The message names the offending text.

#include <QString>

#include <stdexcept>

namespace vl::client {

class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::client
