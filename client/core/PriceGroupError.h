#pragma once

// A price group outside 1..4 (a customer's FIYATGRUBU or a setting): it
// names no price column, so nothing is looked up with it. The message is the
// one the user sees.

#include <QString>

#include <stdexcept>

namespace vl::client {

class PriceGroupError : public std::runtime_error {
public:
    explicit PriceGroupError(int group)
        : std::runtime_error("price group outside 1..4")
        , m_message(QStringLiteral("Geçersiz Fiyat Grubu: %1\r\nFiyat Grubu 1 ile 4 Arasında Olmalı").arg(group))
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vl::client
