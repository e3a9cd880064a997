/*
 * Turns a port setting's text into a number and words the refusal; refusal asks parse itself, so
 * the two cannot disagree about a text.
 */
#include "ServerPort.h"

namespace vl::server {

std::optional<quint16> ServerPort::parse(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // Checked on the int, since the cast to 16 bits would wrap 65536 to 0, the value for HTTP off.
    if (!ok || port < 0 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

QString ServerPort::refusal(const QString& field, const QString& text)
{
    if (parse(text))
        return {};
    return QStringLiteral("%1 \"%2\" geçerli bir port değil: 1 ile 65535 arasında bir tam sayı olmalı "
                          "(0 yazılırsa HTTP kapalı kalır).")
        .arg(field, text);
}

} // namespace vl::server
