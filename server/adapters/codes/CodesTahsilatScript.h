#pragma once

// The T-SQL that writes one collection into Codes as a payment document
// (OdemeBaslik, BelgeTipi 101, numbered "B-" and the next Id): one
// OdemeHareket row per cash item in item order, then per cheque a Cekler
// row (its bank found by name, or added to the master database), per note
// a Senetler row and per card a Visalar row (its card agreement found by
// card name and bank, 1 when none matches), each with its payment row; last
// the collection's duplicate-log row. Keys come from SCOPE_IDENTITY() right
// after each insert. Items of other kinds are not written. Card numbers are
// written masked. Pure; throws AdapterError for a number or date that
// cannot be written.

#include "codes/CodesTarget.h"

#include "records/UploadStreams.h"

#include <QString>

namespace vl::server {

class CodesTahsilatScript {
public:
    static QString build(const CodesTarget& target, const records::CollectionStream& collection,
                         const QString& logInsert);
};

} // namespace vl::server
