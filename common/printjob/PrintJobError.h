#pragma once

#include <QString>

#include <stdexcept>

namespace vl::print {

// A print job that could not be handed to the print server: no connection,
// a failed write, no reply in time. message() is the text the device shows
// under the title "Hata".
class PrintJobError : public std::runtime_error {
public:
    explicit PrintJobError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::print
