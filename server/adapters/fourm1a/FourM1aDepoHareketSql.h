#pragma once

// The statements of one warehouse-transfer line in 4M1A: two stock
// movements (STOKHAREKET), the receiving warehouse's entry and the sending
// warehouse's exit, both carrying the transfer's number. The unit's name and
// purchase price and the warehouses' names are read by the statements
// themselves. Device texts enter only quoted; pure and thread-safe; throws
// AdapterError for a value that cannot be written.

#include "records/RecordLayouts.h"

#include <QString>

namespace vl::server {

class FourM1aDepoHareketSql {
public:
    // Into the header's GIRDEPOID, described by the sending warehouse.
    static QString giris(const records::TDepoHareketBaslikRecord& header, const records::TDepoHareketSatirRecord& line,
                         qint64 transferNo);
    // Out of the header's DEPOID, described by the receiving warehouse.
    static QString cikis(const records::TDepoHareketBaslikRecord& header, const records::TDepoHareketSatirRecord& line,
                         qint64 transferNo);
};

} // namespace vl::server
