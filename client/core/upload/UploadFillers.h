#pragma once

// The upload record fillers: each copies the current row of a local query
// into a zero-filled wire record, field by field through the record's field
// table (every field takes the column of the same name; a field without a
// column stays zero). Texts longer than their field are cut, never sent
// blank. Throws vl::records::WireError for a value that does not fit its
// field (a text where a number belongs, an integer out of range).

#include "client/core/db/Query.h"

#include "records/FieldAccess.h"
#include "records/RecordLayouts.h"

namespace vl::client {

// The generic filler behind the named ones.
template <class Rec>
void fillFromRow(const Query& Q, Rec& R)
{
    for (const records::FieldDesc& f : records::RecordTraits<Rec>::fields) {
        if (f.type == records::FieldType::Reserved)
            continue;
        const QString column = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        if (Q.hasField(column))
            records::setFieldValue(&R, f, Q.value(column));
    }
}

// Kinds whose every field simply takes its column.
inline constexpr auto FillDepoHareketBaslikRecord = &fillFromRow<records::TDepoHareketBaslikRecord>;
inline constexpr auto FillDepoHareketSatirRecord = &fillFromRow<records::TDepoHareketSatirRecord>;
// HAREKETSAYISI from the row's column of that name (the item count).
inline constexpr auto FillCariGirisRecord = &fillFromRow<records::TCariGirisRecord>;
inline constexpr auto FillCariGirisSatirRecord = &fillFromRow<records::TCariGirisSatirRecord>;
inline constexpr auto FillCekGirisRecord = &fillFromRow<records::TCekGirisRecord>;
inline constexpr auto FillSenetGirisRecord = &fillFromRow<records::TSenetGirisRecord>;
// The salesperson's name (PLASIYERADI) is left to the sending operation.
inline constexpr auto FillMendilSiparisRecord = &fillFromRow<records::TMendilSiparisRecord>;

// SUBEID, ISTIYOR and SIPARISID are left to the sending operation.
void FillFaturaBaslikRecord(const Query& Q, records::TFaturaBaslikRecord& R);
// A line joined with its unit's name (BIRIMADI); SATIRID left to the dispatch.
void FillFaturaSatirRecord(const Query& Q, records::TFaturaSatirRecord& R);
// The card number leaves the device masked, whatever the row holds.
void FillVisaGirisRecord(const Query& Q, records::TVisaGirisRecord& R);
// TOPLAMMIKTAR takes the row's MIKTAR.
void FillLogRecord(const Query& Q, records::TLogRecord& R);
// GRUPADI and ALTGRUPADI from the columns so named in the query (the card's
// ETKENMADDE and GRUPADI); KDVDAHIL is 1 only when the column holds 1.
void FillYeniStokRecord(const Query& Q, records::TYeniStokRecord& R);

} // namespace vl::client
