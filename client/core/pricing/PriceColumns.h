#pragma once

// Which price columns of a unit (TBLBIRIMLEREX) a document reads: the side
// (sale or purchase lists) by the document's kind and the group 1..4, with
// the currency-rate column of TBLDOVIZLER that goes with the side. Column
// names come only from the fixed table here, never from a number pasted
// into SQL.
//
//     const PriceColumns c = priceColumns(priceSideOf(kind), group);
//     // c.fiyati "SATISFIYATI2", c.fiyatiPb "SATISFIYATIPB2", c.kur "SATISKUR"

#include "client/core/kinds/TFaturaType.h"

#include <QString>

namespace vl::client {

enum class PriceSide { Satis, Alis };

// The lists a document of this kind is priced from: the purchase lists for
// purchase invoices and waybills, purchase returns and orders given; the
// sale lists for every other kind (a sales return too).
PriceSide priceSideOf(TFaturaType kind);

struct PriceColumns {
    // {P}FIYATI{n}: the price.
    QString fiyati;
    // {P}FIYATIPB{n}: the EXTERNALID of the price's currency.
    QString fiyatiPb;
    // {P}KUR of TBLDOVIZLER: that currency's rate.
    QString kur;
};

// Throws PriceGroupError for a group outside 1..4.
PriceColumns priceColumns(PriceSide side, int group);

} // namespace vl::client
