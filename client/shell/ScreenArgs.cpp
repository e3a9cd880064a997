/*
 * Reads single typed values from a screen's arguments, with a fallback for what can't be used.
 */
#include "client/shell/ScreenArgs.h"

namespace vl::client {

int intArg(const QVariantMap& args, const QString& key, int fallback)
{
    bool ok = false;
    // Text that holds a number converts too: "12" gives 12, while "abc" or a missing key clears
    // ok.
    const int value = args.value(key).toInt(&ok);
    return ok ? value : fallback;
}

double doubleArg(const QVariantMap& args, const QString& key, double fallback)
{
    bool ok = false;
    const double value = args.value(key).toDouble(&ok);
    return ok ? value : fallback;
}

QString textArg(const QVariantMap& args, const QString& key, const QString& fallback)
{
    // No conversion here: a number under the key gives the fallback, not its digits.
    const QVariant value = args.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

} // namespace vl::client
