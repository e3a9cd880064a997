/*
 * Keeps the number being entered as text, which press() and type() replace only with what
 * TypedNumber accepts and value() reads back.
 */
#include "client/core/dialogs/ReadMiktarLogic.h"

namespace vl::client {

bool ReadMiktarLogic::press(const QString& key)
{
    if (key.size() != 1)
        return false;
    // "0" then "5" is tried as "5", "10" then "5" as "105".
    const QString start = m_text == QLatin1String("0") ? QString() : m_text;
    const std::optional<QString> text = TypedNumber::entryText(start + key, kKind);
    if (!text)
        return false;
    m_text = *text;
    return true;
}

bool ReadMiktarLogic::type(const QString& typed)
{
    const std::optional<QString> text = TypedNumber::entryText(typed, kKind);
    if (!text)
        return false;
    m_text = *text;
    return true;
}

double ReadMiktarLogic::value() const
{
    return TypedNumber::read(m_text, kKind).value_or(0);
}

} // namespace vl::client
