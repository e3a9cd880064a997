/*
 * Holds a fixed table with one row per trade-document kind and finds the row for a given kind,
 * which then steers the table names, optional columns and follow-ups of the invoice script.
 */
#include "velmora/VelmoraFaturaKind.h"

#include "store/AdapterError.h"

#include <array>

namespace vl::server {

namespace {

using F = VelmoraFaturaKind::FollowUp;

constexpr const char* kAlinan = "BEKLEYENALINANSIPARIS";
constexpr const char* kVerilen = "BEKLEYENVERILENSIPARIS";

// The size is fixed at 9: an extra row fails to compile, but a removed one leaves a trailing entry
// with a null stem.
const std::array<VelmoraFaturaKind, 9> kKinds{{
    {TFaturaTip::ftAlis, "ALFAT", 13, false, false, kVerilen, F::Purchase, false},
    {TFaturaTip::ftSatis, "SATFAT", 12, false, true, kAlinan, F::Sale, true},
    {TFaturaTip::ftAlisIade, "ALFATIADE", 15, false, false, nullptr, F::None, false},
    {TFaturaTip::ftSatisIade, "SATFATIADE", 14, false, false, nullptr, F::None, false},
    {TFaturaTip::ftAlisIrsaliye, "ALIRS", 73, true, false, kVerilen, F::Purchase, false},
    {TFaturaTip::ftSatisIrsaliye, "SATIRS", 72, true, true, kAlinan, F::Sale, true},
    {TFaturaTip::ftAlinanSiparis, "ALSIP", 43, false, false, nullptr, F::None, false},
    {TFaturaTip::ftVerilenSiparis, "VERSIP", 44, false, false, nullptr, F::None, false},
    {TFaturaTip::ftStokCikis, "SATFAT", 12, false, true, kAlinan, F::Sale, true},
}};

} // namespace

const VelmoraFaturaKind& VelmoraFaturaKind::of(TFaturaTip tip)
{
    // Returns a reference into the static table, so callers may keep it.
    for (const VelmoraFaturaKind& k : kKinds)
        if (k.tip == tip)
            return k;
    throw AdapterError(QStringLiteral("trade-document kind %1 is not 0 to 8").arg(static_cast<qint32>(tip)));
}

} // namespace vl::server
