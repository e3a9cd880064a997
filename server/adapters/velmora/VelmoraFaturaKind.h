#pragma once

// How each trade-document kind is written into the Velmora back office: its
// tables (TBL<stem>BASLIK, TBL<stem>HAREKET), its module number, the columns
// only some kinds have and the follow-ups of its lines. A stock issue is
// written as a sales invoice.

#include "adapters/base/AdapterKinds.h"

#include <QString>

namespace vl::server {

struct VelmoraFaturaKind {
    enum class FollowUp {
        None,
        Purchase, // the stock's cost and the unit's purchase price
        Sale,     // the stock's last-sale date and the customer's reservation
    };

    TFaturaTip tip;
    const char* stem;
    qint32 modul;
    bool faturalasti;             // waybills: FATURALASTI 0
    bool subeId;                  // sales invoices, waybills, stock issues: SUBEID
    const char* pendingOrderView; // the open order lines SIPARISID comes from; nullptr when none
    FollowUp followUp;
    bool premium; // PRIM from the salesperson's rate under PRIMTIPI 0 or 2

    QString headerTable() const { return QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem)); }
    QString lineTable() const { return QStringLiteral("TBL%1HAREKET").arg(QLatin1String(stem)); }

    // Throws AdapterError for a kind the back office does not know.
    static const VelmoraFaturaKind& of(TFaturaTip tip);
};

} // namespace vl::server
