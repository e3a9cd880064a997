#pragma once

// What opens the stock count, warehouse transfer and stock request forms
// (ShellScreen::StockCount, WarehouseTransfer, StockRequest) for a stored
// record. Opened without arguments, each of them starts a new record. With
// these arguments the form opens the stored record in editType's mode (edit
// or view): a transfer or request by its key kartNo (TBLDEPOHAREKETBASLIK
// KARTNO, TBLTALEPBASLIK ID), a count by its name sayimAdi (a count has no
// key: it is the rows of TBLSAYIM with that SAYIMADI). The form answers
// QDialog::Accepted when it stored the record, Rejected otherwise. fromArgs
// keeps the default of a missing or unknown value.
//
//     registry.open(ShellScreen::WarehouseTransfer,
//                   StockFormRequest{TEditType::edtView, kartNo}.toArgs(), this, done);
//     registry.open(ShellScreen::StockCount,
//                   StockFormRequest{TEditType::edtEdit, 0, name}.toArgs(), this, done);

#include "client/core/kinds/TEditType.h"

#include <QString>
#include <QVariantMap>

namespace vl::client {

struct StockFormRequest {
    TEditType editType = TEditType::edtAdd;
    int kartNo = 0;
    QString sayimAdi;

    QVariantMap toArgs() const;
    static StockFormRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
