#pragma once

// The T-SQL batch that writes one order (received or given, both alike)
// into Mikro's SIPARISLER, one row per line, and last the order's
// duplicate-log row. Pure; the salesperson's code is read by the adapter
// and handed in.

#include "mikro/MikroScriptParts.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class MikroSiparisScript {
public:
    // Throws AdapterError for a number or date that cannot be written.
    static QString build(const MikroScriptParts::Form& form, const records::TFaturaBaslikRecord& header,
                         const std::vector<records::TFaturaSatirRecord>& lines, const QString& plasiyerKodu,
                         const QString& logInsert);
};

} // namespace vl::server
