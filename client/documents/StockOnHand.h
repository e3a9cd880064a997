#pragma once

// Stock on hand of a stock card counted in one of its units, the one figure
// every document screen compares a quantity with and shows: with the
// warehouse-stock setting (TActiveUser FDepoStok) the salesperson's
// warehouse FDepo in the movement view STOKHAREKET (which already holds the
// counted stock of TBLDEPOENVANTER), otherwise the card's GIREN - CIKAN of
// TBLSTOKLAR; both in base units, so divided by the unit's CARPAN (a missing
// unit or a CARPAN of 0 or less counts as 1). A missing card has 0.
//
//     const double onHand = StockOnHand(dm, line.stokID, line.BirimID);

namespace vl::client {

class TvlDM;

// Throws DbError.
double StockOnHand(TvlDM& dm, int stokID, int birimID);

} // namespace vl::client
