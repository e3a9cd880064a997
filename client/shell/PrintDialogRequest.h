#pragma once

// What a screen asks of the print dialog (ShellScreen::PrintDialog), as the
// screen registry carries it: what to print and which record. Callers build
// one and open the dialog with toArgs(); the dialog reads it back with
// fromArgs(), where a missing or unknown value keeps its default.
//
//     registry.open(ShellScreen::PrintDialog,
//                   PrintDialogRequest{TPrintType::ptFatura, kartNo, kind}.toArgs(), this, done);

#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TPrintType.h"

#include <QVariantMap>

namespace vl::client {

struct PrintDialogRequest {
    TPrintType printType = TPrintType::ptNone;
    // Key of the document or collection; -1 when none is meant.
    int kartNo = -1;
    // Kind of the document (ptFatura only).
    TFaturaType faturaType = TFaturaType::ftSatis;

    QVariantMap toArgs() const;
    static PrintDialogRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
