#pragma once

// What opens a screen about one customer, as the screen registry carries
// it: the customer card (ShellScreen::CariBilgi) takes the key, a new
// collection (ShellScreen::Tahsilat) the key and the visit's position.
// fromArgs keeps the default of a missing value.

#include <QVariantMap>

namespace vl::client {

struct CariScreenRequest {
    // KARTNO of the customer.
    int kartNo = 0;
    double longitude = 0;
    double latitude = 0;

    QVariantMap toArgs() const;
    static CariScreenRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
