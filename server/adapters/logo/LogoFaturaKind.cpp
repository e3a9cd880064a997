/*
 * Maps a document kind to its fixed set of codes; only the TRCODE of a sales invoice also depends
 * on the customer.
 */
#include "logo/LogoFaturaKind.h"

#include "store/AdapterError.h"

namespace vl::server {

LogoFaturaKind LogoFaturaKind::of(TFaturaTip tip, qint32 cariId)
{
    // The values follow the declaration order of the struct's fields, so a new or moved field
    // shifts every row here.
    switch (tip) {
    case TFaturaTip::ftAlis: return {3, 1, 1, 31, 1, 1, 40, 1, 0, true, false};
    case TFaturaTip::ftSatis: return {2, cariId < 1 ? 7 : 8, 3, 38, 2, 3, 41, 0, 0, true, true};
    case TFaturaTip::ftAlisIade: return {5, 6, 4, 36, 1, 2, 0, 0, 1, true, false};
    case TFaturaTip::ftSatisIade: return {4, 3, 1, 33, 2, 1, 0, 1, 1, true, false};
    case TFaturaTip::ftAlisIrsaliye: return {158, 1, 1, 38, 1, 2, 0, 1, 0, false, false};
    case TFaturaTip::ftSatisIrsaliye: return {157, 8, 3, 8, 2, 1, 0, 0, 0, false, true};
    case TFaturaTip::ftStokCikis: return {9996, 0, 0, 0, 0, 0, 0, 0, 0, false, false};
    case TFaturaTip::ftAlinanSiparis:
    case TFaturaTip::ftVerilenSiparis: break;
    }
    // Reached by the two order kinds and by a value that no case names.
    throw AdapterError(
        QStringLiteral("trade document kind %1 is no invoice or waybill of LOGO").arg(static_cast<qint32>(tip)));
}

} // namespace vl::server
