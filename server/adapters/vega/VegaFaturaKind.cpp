/*
 * Keeps the constant table of document kinds and the lookups on it: of() picks a row by the kind's
 * number, and the other methods read that row's tip and stem.
 */
#include "vega/VegaFaturaKind.h"

#include "store/AdapterError.h"

#include <array>

namespace vl::server {

namespace {

using Side = VegaFaturaKind::Side;

// of() indexes by number and does not compare tip, so the rows must stay in the numeric order of
// TFaturaTip.
constexpr std::array<VegaFaturaKind, 9> kKinds{{
    {TFaturaTip::ftAlis, "ALFAT", 3, 0, 1, 20, 20, Side::Alacak},
    {TFaturaTip::ftSatis, "SATFAT", 2, 0, 0, 21, 25, Side::Borc},
    {TFaturaTip::ftAlisIade, "SATFAT", 5, 1, 0, 23, 23, Side::Borc},
    {TFaturaTip::ftSatisIade, "ALFAT", 4, 1, 1, 22, 87, Side::Alacak},
    {TFaturaTip::ftAlisIrsaliye, "ALIRS", 158, 0, 1, 26, 26, Side::Alacak},
    {TFaturaTip::ftSatisIrsaliye, "SATIRS", 157, 0, 0, 27, 27, Side::Borc},
    {TFaturaTip::ftAlinanSiparis, "ALSIP", 6, 0, 0, 60, 60, Side::None},
    {TFaturaTip::ftVerilenSiparis, "VERSIP", 7, 0, 1, 61, 61, Side::None},
    {TFaturaTip::ftStokCikis, "STKCIK", 9996, 0, 0, 33, 33, Side::Borc},
}};

} // namespace

bool VegaFaturaKind::costsPurchasePrice() const
{
    switch (tip) {
    case TFaturaTip::ftAlis:
    case TFaturaTip::ftAlisIade:
    case TFaturaTip::ftSatisIade:
    case TFaturaTip::ftAlisIrsaliye: return false;
    // A kind not named above, a newly added one included, takes the card's purchase price, which
    // addLine() then reads from TBLSTOKLAR.
    default: return true;
    }
}

QString VegaFaturaKind::headerTable() const
{
    return QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem));
}

QString VegaFaturaKind::lineTable() const
{
    return QStringLiteral("TBL%1HAREKET").arg(QLatin1String(stem));
}

const VegaFaturaKind& VegaFaturaKind::of(TFaturaTip tip)
{
    const auto index = static_cast<qint32>(tip);
    // The bound follows the table's size, but the 8 in the message is fixed text.
    if (index < 0 || index >= static_cast<qint32>(kKinds.size()))
        throw AdapterError(QStringLiteral("ReadFatura: document kind %1 is not 0 to 8").arg(index));
    return kKinds[static_cast<std::size_t>(index)];
}

} // namespace vl::server
