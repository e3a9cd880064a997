/*
 * Turns a TFaturaTip value into a fixed number through one switch, in which ftStokCikis gives 0.
 */
#include "codes/CodesBelgeTipi.h"

namespace vl::server {

qint32 CodesBelgeTipi::of(TFaturaTip tip)
{
    switch (tip) {
    case TFaturaTip::ftAlis: return 22;
    case TFaturaTip::ftSatis: return 23;
    case TFaturaTip::ftAlisIade: return 28;
    case TFaturaTip::ftSatisIade: return 29;
    case TFaturaTip::ftAlisIrsaliye: return 32;
    case TFaturaTip::ftSatisIrsaliye: return 33;
    case TFaturaTip::ftAlinanSiparis: return 26;
    case TFaturaTip::ftVerilenSiparis: return 27;
    case TFaturaTip::ftStokCikis: return 0;
    }
    // Reached only by a value outside the cases above.
    return 0;
}

} // namespace vl::server
