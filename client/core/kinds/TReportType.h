#pragma once

// The kind of a report list, and the document kind each one lists.

#include "client/core/kinds/TFaturaType.h"

namespace vl::client {

enum class TReportType : int {
    rtSatis = 0,
    rtAlis = 1,
    rtSatisIrsaliye = 2,
    rtAlisIrsaliye = 3,
    rtSatisIade = 4,
    rtAlisIAde = 5,
    rtAlinanSiparis = 6,
    rtVerilenSiparis = 7,
    rtTahsilat = 8,
    rtSayim = 9,
    rtDepoHareket = 10,
    rtAracDeposu = 11,
    rtTalep = 12,
    rtStokCikis = 13,
    rtFaaliyet = 14,
};

// ftNone for the reports that list no trade or stock document (collections,
// counts, vehicle depot, requests, activity).
TFaturaType ReportTypeToFaturaType(TReportType R);

} // namespace vl::client
