#pragma once

// The batch that asks LOGO's own tables whether a device document is there
// (the ERP look-up of the duplicate and day-end checks). A document is
// recognised by salesperson, customer, the creation day and the time of day
// to the second that the import wrote into the creation stamp
// (CAPIBLOCK_CREADEDDATE, the device's record time), and its kind: a
// collection by the customer transactions of cash, cheque, note and card;
// the trade documents by the stock fiche's TRCODE (a sales invoice is
// TRCODE 8, or 7 when it was a cash sale without a customer; the stock
// issue has codes 0); orders (6 and 7) by their ORFICHE row; a transfer
// (18) by its stock fiche, which names no customer or salesperson. The
// batch selects one row with the count N. Pure and thread-safe.

#include "logo/LogoTables.h"

#include <QDateTime>
#include <QString>

namespace vl::server {

class LogoBelgeLookup {
public:
    // Empty for a module that has no look-up.
    static QString build(const LogoTables& tables, qint32 modul, qint32 personel, qint32 cari, const QDateTime& tarih);
};

} // namespace vl::server
