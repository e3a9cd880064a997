#pragma once

// A document saved as the entry form saves it: its lines with the totals the
// entry screen worked out for them, for customer 10 on 2 May 2024.

#include "client/core/db/LocalDocuments.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/DocumentTotals.h"

#include <QDate>

namespace vl::test {

inline int savedAsEntered(vl::client::TvlDM& dm, vl::client::TFaturaType kind,
                          const QList<vl::client::TFaturaSatirObject>& lines, const vl::client::Totals& totals)
{
    vl::client::LocalDocuments::Fatura f;
    f.kind = kind;
    f.cariID = 10;
    f.tarih = QDate(2024, 5, 2);
    f.lines = lines;
    f.satirIskontosu = totals.FSatirIskontosu;
    f.faturaTutari = totals.FFaturaTutari;
    f.kdvTutari = totals.FKDVTutari;
    f.otvTutari = totals.FOTVTutari;
    return vl::client::LocalDocuments(dm).FaturaSakla(f);
}

} // namespace vl::test
