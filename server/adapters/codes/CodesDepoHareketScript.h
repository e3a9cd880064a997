#pragma once

// The T-SQL that writes one warehouse movement into Codes as a transfer
// document (BelgeTipi 41) from the sending branch (DEPOID) to the receiving
// one (GIRDEPOID): the FaturaBaslik head under the configured Codes user,
// its key by SCOPE_IDENTITY(), one FaturaHareket row per line priced and
// taxed from the unit, then the movement's duplicate-log row. Pure; throws
// AdapterError for a number or date that cannot be written.

#include "codes/CodesTarget.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class CodesDepoHareketScript {
public:
    // codesUser: [CODES] USER, the Codes user the movement is written under.
    static QString build(const CodesTarget& target, qint32 codesUser, const records::TDepoHareketBaslikRecord& header,
                         const std::vector<records::TDepoHareketSatirRecord>& lines, const QString& logInsert);
};

} // namespace vl::server
