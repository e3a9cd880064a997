#pragma once

// What shapes VEGA's download statements besides the tables: the settings
// of the server, already checked (filters as column and condition, keys as
// numbers). A plain value.

#include "vega/VegaTables.h"

#include <QString>

#include <optional>

namespace vl::server {

struct VegaDownloadSettings {
    VegaTables tables;
    // [GENEL] MAXSENDRECORD: records per page of the paged downloads.
    qint32 pageSize = 128;
    // Column and condition of [CARIFILTRE], [STOKFILTRE], [BANKAFILTRE];
    // empty without a filter.
    QString cariFilter;
    QString stokFilter;
    QString bankaFilter;
    // [DATABASE] FIYATADI: only units of this price list; empty for all.
    QString fiyatAdi;
    // [VEGA] ARCTOS: the stock card's ISK is the unit's sales discount.
    bool arctos = false;
    // [GENEL] DEPOID: every salesperson's warehouse, or none (-1) for each
    // one's own.
    std::optional<qint32> depoId;
    // [GENEL] KASAID: the cash box of salespeople without one of their own.
    qint32 kasaId = -1;
};

} // namespace vl::server
