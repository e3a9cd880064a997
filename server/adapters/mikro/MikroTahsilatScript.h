#pragma once

// The T-SQL batch that writes one collection into Mikro: one
// CARI_HESAP_HAREKETLERI row per cash item, cheque, note and card payment
// (in that order, numbered 1, 2, ... over the collection) and one
// ODEME_EMIRLERI row per cheque, note and card payment, with portfolio
// numbers MC-, MS- and MK-000-000-<year>-<8 digits> continuing per prefix;
// last the collection's duplicate-log row. Pure.

#include "mikro/MikroScriptParts.h"

#include "records/UploadStreams.h"

#include <QString>

namespace vl::server {

class MikroTahsilatScript {
public:
    // Whether the collection has an item Mikro takes (cash, cheque, note or
    // card); a collection without one writes nothing.
    static bool hasEntries(const records::CollectionStream& c);

    // year: the current year, for the portfolio numbers. Throws AdapterError
    // for a number or date that cannot be written.
    static QString build(const MikroScriptParts::Form& form, const records::CollectionStream& c, int year,
                         const QString& logInsert);
};

} // namespace vl::server
