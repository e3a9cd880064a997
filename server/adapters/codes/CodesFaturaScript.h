#pragma once

// The T-SQL that writes one trade document into Codes: the user, branch and
// cash box of the salesperson, the special codes (created on first use), the
// FaturaBaslik head, its key by SCOPE_IDENTITY() and one FaturaHareket row
// per line in one INSERT, then the document's duplicate-log row, so the log
// holds the document exactly when Codes does. Pure: the branch code of an
// empty OZELKOD1 and the log row are looked up or made by the adapter and
// handed in. Every text is an N'...' literal and every number comes from a
// numeric field. Throws AdapterError for a number or date that cannot be
// written.

#include "codes/CodesTarget.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class CodesFaturaScript {
public:
    // ozelKod1: the header's OZELKOD1, or the salesperson's branch code
    // when the header has none.
    static QString build(const CodesTarget& target, qint32 belgeTipi, const records::TFaturaBaslikRecord& header,
                         const std::vector<records::TFaturaSatirRecord>& lines, const QString& ozelKod1,
                         const QString& logInsert);
};

} // namespace vl::server
