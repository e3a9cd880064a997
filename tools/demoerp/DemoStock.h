#pragma once

// Stock cards (STOKLAR) of the demo back office with their units
// (STOKBIRIMLERI: main unit first, factor 1, then up to two packs), four sale
// prices and a purchase price per unit, barcodes (STOKBARKOD: one per unit,
// a second for some) and stock on hand as movements (STOKHAREKET) in the
// warehouses, so that STOKBAKIYE and the per-warehouse sums agree.
//
// Fixed patterns by position put every case the downloads must handle into
// even a small back office: passive cards between active ones, NULL
// AKTIFSTOK, units without a barcode and with two, cards without movements
// and cards with a negative quantity in a warehouse.

#include "demoerp/DemoContext.h"

namespace vl::tools {

class DemoStock {
public:
    // Inside the caller's transaction; needs DemoReferenceData first.
    // Throws std::runtime_error.
    static void fill(DemoContext& context);
};

} // namespace vl::tools
