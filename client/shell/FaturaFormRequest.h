#pragma once

// What opens the document entry form (ShellScreen::FaturaForm), as the
// screen registry carries it: a new document of a kind for a customer at
// the visit's position, or a stored document (its kind and KARTNO) to edit
// or view. The form answers QDialog::Accepted when it stored the document,
// Rejected otherwise. fromArgs keeps the default of a missing or unknown
// value; a kind that is not a trade document is unknown.
//
//     registry.open(ShellScreen::FaturaForm,
//                   FaturaFormRequest{TFaturaType::ftSatis, cariKartNo}.toArgs(), this, done);

#include "client/core/kinds/TEditType.h"
#include "client/core/kinds/TFaturaType.h"

#include <QVariantMap>

namespace vl::client {

struct FaturaFormRequest {
    TFaturaType faturaType = TFaturaType::ftSatis;
    // The customer of a new document; a stored document brings its own.
    int cariKartNo = 0;
    TEditType editType = TEditType::edtAdd;
    // KARTNO of the stored document (edit and view).
    int kartNo = 0;
    double longitude = 0;
    double latitude = 0;

    QVariantMap toArgs() const;
    static FaturaFormRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
