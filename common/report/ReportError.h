#pragma once

#include <QString>

#include <stdexcept>

namespace vl {

// A report template that cannot be read or drawn: malformed XML, an unknown
// band or element, a field the data does not have, no GUI application for
// the fonts. The message names the template's line or the field.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl
