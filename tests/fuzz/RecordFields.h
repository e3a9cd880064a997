#pragma once

// Reads every field of a record the way the programs use them once a stream
// is accepted: through the field table, texts as strings and dates as
// calendar times. Whatever the bytes, this must neither crash nor invoke
// undefined behaviour.

#include "records/DayNumber.h"
#include "records/FieldAccess.h"
#include "records/RecordTypes.h"

namespace vl::fuzz {

template <class Rec>
void readEveryField(const Rec& rec)
{
    for (const records::FieldDesc& field : records::RecordTraits<Rec>::fields) {
        const QVariant value = records::fieldValue(&rec, field);
        if (field.type == records::FieldType::DateTime)
            records::fromDayNumber(value.toDouble());
    }
}

template <class Range>
void readEveryRecord(const Range& recs)
{
    for (const auto& rec : recs)
        readEveryField(rec);
}

} // namespace vl::fuzz
