/*
 * Holds the table of the trade kinds and the lookups into it. The lookups hand out pointers or
 * references to the same constant rows, which last as long as the program.
 */
#include "client/core/kinds/FaturaKind.h"

#include <stdexcept>

namespace vl::client {

namespace {

using T = TFaturaType;
using S = StockColumn;
constexpr PriceSide Sat = PriceSide::Satis;
constexpr PriceSide Al = PriceSide::Alis;

// Change the rows and kFaturaKindCount together: with a row too few this still compiles and leaves
// a zeroed entry, whose kind reads as ftNone.
constexpr FaturaKind kKinds[kFaturaKindCount] = {
    // kind, caption, prices, stock, balance, projected, log, outgoing, commission, unit discount
    {T::ftSatis, "Satış Faturası", Sat, S::Cikan, 1, 1, 1, true, true, true},
    {T::ftAlis, "Alım Faturası", Al, S::Giren, -1, -1, 3, false, false, false},
    {T::ftSatisIrsaliye, "Satış İrsaliyesi", Sat, S::Cikan, 1, 1, 4, true, false, true},
    {T::ftAlisIrsaliye, "Alım İrsaliyesi", Al, S::Giren, -1, -1, 5, false, false, false},
    {T::ftSatisIade, "Satış İade Faturası", Sat, S::Giren, -1, -1, 6, false, false, false},
    {T::ftAlisIade, "Alım İade Faturası", Al, S::Cikan, 1, 1, 7, false, false, false},
    {T::ftAlinanSiparis, "Alınan Sipariş", Sat, S::None, 0, 1, 8, false, false, true},
    {T::ftVerilenSiparis, "Verilen Sipariş", Al, S::None, 0, -1, 9, false, false, false},
    {T::ftStokCikis, "Stok Çıkış Fişi", Sat, S::Cikan, 1, 1, 2, true, true, true},
};

} // namespace

const FaturaKind* faturaKinds()
{
    return kKinds;
}

const FaturaKind* findFaturaKind(TFaturaType kind)
{
    // Searched by kind, not indexed by ordinal, as the two do not line up: ftStokCikis has ordinal
    // 10 but sits at index 8.
    for (const FaturaKind& k : kKinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

const FaturaKind& faturaKind(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    if (!k)
        throw std::invalid_argument("not a trade document kind");
    return *k;
}

} // namespace vl::client
