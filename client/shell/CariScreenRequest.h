#pragma once

// What opens a screen about one customer, as the screen registry carries
// it: the customer card (ShellScreen::CariBilgi) and the statement
// (ShellScreen::HesapEkstresi) take the key; a new collection
// (ShellScreen::Tahsilat) the key and the visit's position; a stored
// collection its mode (edit or view) and its own key in belgeNo.
// fromArgs keeps the default of a missing value.

#include "client/core/kinds/TEditType.h"

#include <QVariantMap>

namespace vl::client {

struct CariScreenRequest {
    // KARTNO of the customer.
    int kartNo = 0;
    double longitude = 0;
    double latitude = 0;
    TEditType editType = TEditType::edtAdd;
    // KARTNO of the stored collection to edit or view.
    int belgeNo = 0;

    QVariantMap toArgs() const;
    static CariScreenRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
