/*
 * Converts the print dialog's answer to a value map and back under two shared keys; a missing key
 * reads as an empty name or false.
 */
#include "client/shell/PrintDialogAnswer.h"

namespace vl::client {

namespace {

const QString kDevice = QStringLiteral("device");
const QString kSecure = QStringLiteral("secure");

} // namespace

QVariantMap PrintDialogAnswer::toValues() const
{
    return {{kDevice, device}, {kSecure, secure}};
}

PrintDialogAnswer PrintDialogAnswer::fromValues(const QVariantMap& values)
{
    return {values.value(kDevice).toString(), values.value(kSecure).toBool()};
}

} // namespace vl::client
