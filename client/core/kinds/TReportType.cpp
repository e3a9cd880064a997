/*
 * Maps a report kind to the document kind it lists, through a single switch.
 */
#include "client/core/kinds/TReportType.h"

namespace vl::client {

TFaturaType ReportTypeToFaturaType(TReportType R)
{
    // A cast would not do, as the numbers differ by no fixed offset: rtSatis is 0 and ftSatis 1,
    // but rtStokCikis is 13 and ftStokCikis 10.
    switch (R) {
    case TReportType::rtSatis: return TFaturaType::ftSatis;
    case TReportType::rtAlis: return TFaturaType::ftAlis;
    case TReportType::rtSatisIrsaliye: return TFaturaType::ftSatisIrsaliye;
    case TReportType::rtAlisIrsaliye: return TFaturaType::ftAlisIrsaliye;
    case TReportType::rtSatisIade: return TFaturaType::ftSatisIade;
    case TReportType::rtAlisIAde: return TFaturaType::ftAlisIade;
    case TReportType::rtAlinanSiparis: return TFaturaType::ftAlinanSiparis;
    case TReportType::rtVerilenSiparis: return TFaturaType::ftVerilenSiparis;
    case TReportType::rtDepoHareket: return TFaturaType::ftDepoHareket;
    case TReportType::rtStokCikis: return TFaturaType::ftStokCikis;
    case TReportType::rtTahsilat:
    case TReportType::rtSayim:
    // Ends in ftNone as well, although the document kinds have an ftAracDeposu.
    case TReportType::rtAracDeposu:
    case TReportType::rtTalep:
    case TReportType::rtFaaliyet: break;
    }
    return TFaturaType::ftNone;
}

} // namespace vl::client
