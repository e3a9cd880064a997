#pragma once

// Work on the database file itself failed (a backup or restore copy, a file
// still in use). The message names the file and the platform's reason; it
// has not been shown yet. Errors of the database module stay DbError.

#include <QString>

#include <stdexcept>

namespace vl::client {

class MaintenanceError : public std::runtime_error {
public:
    explicit MaintenanceError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::client
