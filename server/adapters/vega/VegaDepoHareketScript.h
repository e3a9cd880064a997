#pragma once

// The T-SQL batch that writes one warehouse transfer into VEGA: the header
// (BELGETIPI 37) numbered 'B' and seven digits, per line a line row and two
// warehouse stock rows (out of the issuing warehouse, into the receiving
// one), the header's total worked out from the lines at the units' first
// sales price, and the transfer's own duplicate-log row, which commits or
// rolls back with it. Keys come from SCOPE_IDENTITY(); the number is the
// largest 'B' + digits number plus one, read under an update lock. Pure.

#include "vega/VegaTables.h"

#include "adapters/base/AdapterKinds.h"
#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class VegaDepoHareketScript {
public:
    // logRow: the duplicate-log INSERT of the transfer (read under SET
    // DATEFORMAT DMY, which the batch sets). Throws AdapterError for a number
    // or date that cannot be written.
    static QString build(TDepoHareketTip tip, const records::TDepoHareketBaslikRecord& header,
                         const std::vector<records::TDepoHareketSatirRecord>& lines, const VegaTables& tables,
                         const QString& logRow);
};

} // namespace vl::server
