/*
 * Finds a document kind's row in a fixed table and hands out a copy of it.
 */
#include "mikro/MikroFaturaKind.h"

#include <array>

namespace vl::server {

namespace {

using T = TFaturaTip;

// The stock issue must stay the last row: of() copies it as the pattern for a kind that is not
// listed.
constexpr std::array<MikroFaturaKind, 7> kKinds{{
    {T::ftAlis, 13, true, 1, 6, 0, 3, 0},
    {T::ftSatis, 12, true, 0, 6, 63, 4, 1},
    {T::ftAlisIade, 15, true, 1, 6, 0, 3, 1},
    {T::ftSatisIade, 14, true, 1, 6, 0, 4, 0},
    {T::ftAlisIrsaliye, 73, false, 0, 0, 0, 13, 0},
    {T::ftSatisIrsaliye, 72, false, 0, 0, 0, 1, 1},
    {T::ftStokCikis, 12, true, 0, 0, 0, 0, 0},
}};

} // namespace

MikroFaturaKind MikroFaturaKind::of(TFaturaTip tip)
{
    for (const MikroFaturaKind& k : kKinds)
        if (k.tip == tip)
            return k;
    MikroFaturaKind other = kKinds.back();
    other.tip = tip;
    other.modul = 0;
    return other;
}

} // namespace vl::server
