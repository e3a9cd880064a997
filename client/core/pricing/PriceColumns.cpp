/*
 * Maps a document kind to a price side, and a side with a group to column names from two constant
 * tables. The price and currency columns differ by group, while the rate column is one per side.
 */
#include "client/core/pricing/PriceColumns.h"

#include "client/core/kinds/FaturaKind.h"
#include "client/core/pricing/PriceGroupError.h"

#include <array>

namespace vl::client {

namespace {

struct SideColumns {
    std::array<const char*, 4> fiyati;
    std::array<const char*, 4> fiyatiPb;
    const char* kur;
};

constexpr SideColumns kSatis = {
    {"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4"},
    {"SATISFIYATIPB1", "SATISFIYATIPB2", "SATISFIYATIPB3", "SATISFIYATIPB4"},
    "SATISKUR",
};

constexpr SideColumns kAlis = {
    {"ALISFIYATI1", "ALISFIYATI2", "ALISFIYATI3", "ALISFIYATI4"},
    {"ALISFIYATIPB1", "ALISFIYATIPB2", "ALISFIYATIPB3", "ALISFIYATIPB4"},
    "ALISKUR",
};

} // namespace

PriceSide priceSideOf(TFaturaType kind)
{
    const FaturaKind* k = findFaturaKind(kind);
    // A kind that findFaturaKind does not find is priced from the sale lists.
    return k ? k->priceSide : PriceSide::Satis;
}

PriceColumns priceColumns(PriceSide side, int group)
{
    // Must come before the subtraction: group 0 would turn into a huge unsigned index.
    if (group < 1 || group > 4)
        throw PriceGroupError(group);
    const SideColumns& s = side == PriceSide::Alis ? kAlis : kSatis;
    // Groups count from 1, the arrays from 0: group 2 reads index 1, SATISFIYATI2.
    const auto i = std::size_t(group - 1);
    return {QString::fromLatin1(s.fiyati[i]), QString::fromLatin1(s.fiyatiPb[i]), QString::fromLatin1(s.kur)};
}

} // namespace vl::client
