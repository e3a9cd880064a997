#pragma once

// Reading one value of a screen's arguments (a QVariantMap carried by the
// screen registry): a missing value, or one of the wrong type, gives the
// fallback, so a screen opened with too few arguments keeps its defaults.

#include <QString>
#include <QVariantMap>

namespace vl::client {

// Names of the arguments several screens take.
namespace screenArg {
inline const QString kKartNo = QStringLiteral("kartNo");
inline const QString kLongitude = QStringLiteral("longitude");
inline const QString kLatitude = QStringLiteral("latitude");
inline const QString kEditType = QStringLiteral("editType");
inline const QString kFaturaType = QStringLiteral("faturaType");
inline const QString kTitle = QStringLiteral("title");
} // namespace screenArg

int intArg(const QVariantMap& args, const QString& key, int fallback);
double doubleArg(const QVariantMap& args, const QString& key, double fallback);
QString textArg(const QVariantMap& args, const QString& key, const QString& fallback);

} // namespace vl::client
