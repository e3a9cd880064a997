#pragma once

// The T-SQL batch that writes one warehouse movement (every kind as a
// transfer) into Mikro's STOK_HAREKETLERI, one row per line, under the
// series 'VL' + the next sequence of the whole table (cut to 6
// characters). The depots are the Mikro depot numbers of the device's
// depot keys. Pure.

#include "mikro/MikroScriptParts.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class MikroDepoHareketScript {
public:
    // Throws AdapterError for a number that cannot be written.
    static QString build(const MikroScriptParts::Form& form, const records::TDepoHareketBaslikRecord& header,
                         const std::vector<records::TDepoHareketSatirRecord>& lines);
};

} // namespace vl::server
