#pragma once

// Stock on hand as the server sent it, with the documents still on the
// device taken into account: the view STOKHAREKET counts a stored quantity
// as an opening movement and adds the device's documents, so each stored
// (warehouse, stock card) pair whose view total differs from the quantity
// sent is rewritten as ENVANTER + (ENVANTER - view total), to 3 decimals.
// The view then shows what the server sent. Pairs without a positive
// warehouse and stock key are left alone.
//
// Runs its statements on the data module under the caller's transaction (or
// in its own when there is none); throws DbError.

namespace vl::client {

class TvlDM;

void adjustEnvanterForDeviceDocuments(TvlDM& dm);

} // namespace vl::client
