#pragma once

// The small T-SQL batches of VEGA's cards and cash desk: a customer made on
// a device (answering the key its insert gave), a customer card of another
// operation (added only when VEGA has no customer of its code), and a
// cash-desk expense. Pure; every text is an N'...' literal.

#include "vega/VegaTables.h"

#include "adapters/base/TCariKart.h"
#include "records/RecordLayouts.h"

#include <QString>

namespace vl::server {

class VegaCardScripts {
public:
    // The insert into TBLCARI and a select of the key SCOPE_IDENTITY() gives.
    static QString yeniCari(const VegaTables& tables, const records::TYeniCariRecord& c);
    // The existence test by FIRMAKODU and the insert, in one batch.
    static QString addNewCari(const VegaTables& tables, const TCariKart& c);
    // The expense into the period's TBLKASA, with the cash box's names.
    static QString kasaIslem(const VegaTables& tables, const records::TKasaIslemRecord& r);
};

} // namespace vl::server
