#pragma once

// Reading one value of a screen's arguments (a QVariantMap carried by the
// screen registry): a missing value, or one of the wrong type, gives the
// fallback, so a screen opened with too few arguments keeps its defaults.

#include <QString>
#include <QVariantMap>

namespace vl::client {

int intArg(const QVariantMap& args, const QString& key, int fallback);
double doubleArg(const QVariantMap& args, const QString& key, double fallback);
QString textArg(const QVariantMap& args, const QString& key, const QString& fallback);

} // namespace vl::client
