#pragma once

// A device's local database with a large stock, for the client benchmarks:
// stock cards in 40 groups (ETKENMADDE "GRUP00".."GRUP39"), each card with a
// piece unit and a box of 12, every tenth priced in USD (rate 30), every
// other card's prices with VAT; warehouse 1 has counted half the cards and
// sold a few hundred lines; protocol 1 has three stock rules. Written in one
// transaction through the data module.

namespace vl::client {
class TvlDM;
}

namespace vl::bench {

struct LocalStockSize {
    int stocks = 20000;
    // Two per stock card.
    int units = 40000;
};

void fillLocalStock(vl::client::TvlDM& dm, const LocalStockSize& size);

} // namespace vl::bench
