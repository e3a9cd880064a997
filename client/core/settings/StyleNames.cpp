/*
 * Translates style numbers into scheme names through one shared table. The login text is parsed
 * strictly and may throw, while a list index out of range simply means no scheme.
 */
#include "client/core/settings/StyleNames.h"

#include "client/core/texts/ConvertError.h"

#include <array>

namespace vl::client {

namespace {

// The position is the stored number minus one, so reordering the entries would change what
// existing settings mean.
constexpr std::array<const char*, 6> kSchemes = {"CORALCRYSTAL", "DIAMOND", "JET", "STERLING", "VAPOR", "METROBLUE"};

} // namespace

QString loginStyleName(const QString& styleText)
{
    const QString text = styleText.isEmpty() ? QStringLiteral("2") : styleText;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok)
        throw ConvertError(QStringLiteral("Ayar STYLE: \"%1\" geçerli bir tam sayı değil").arg(text));
    // The cast keeps the comparison signed; against an unsigned size a negative n would count as
    // too large instead of meaning none.
    if (n > int(kSchemes.size()))
        throw ConvertError(QStringLiteral("Ayar STYLE: %1 bilinen bir renk şeması değil").arg(n));
    // For "3" this reads kSchemes[2], which is JET.
    return n <= 0 ? QString() : QString::fromLatin1(kSchemes[std::size_t(n - 1)]);
}

QString settingsStyleName(int index)
{
    // The list stops before METROBLUE.
    if (index < 1 || index > 5)
        return {};
    return QString::fromLatin1(kSchemes[std::size_t(index - 1)]);
}

QString styleResourceName(const QString& name)
{
    return name.isEmpty() ? QString() : QStringLiteral("W") + name;
}

} // namespace vl::client
