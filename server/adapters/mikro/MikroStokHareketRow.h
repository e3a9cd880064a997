#pragma once

// The STOK_HAREKETLERI row of a document line in both schema forms: the
// trade-document line (MikroFaturaScript) and the warehouse-movement line
// (MikroDepoHareketScript), which differs in a few values. Every value is a
// script variable or a constant. Pure and thread-safe.

#include "mikro/MikroRow.h"

namespace vl::server {

class MikroStokHareketRow {
public:
    static MikroRow trade();
    static MikroRow movement();
};

} // namespace vl::server
