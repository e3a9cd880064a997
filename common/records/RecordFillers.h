#pragma once

// Fill a download record from the current row of a query: each field from
// the column of its name (the adapters' queries rename their ERP columns to
// these names). The record is cleared first. A NULL column gives zero; a
// column missing from the row is an error that ends the download.

#include "records/FieldAccess.h"
#include "records/RecordLayouts.h"
#include "records/WireError.h"

#include <QSqlRecord>

#include <vector>

namespace vl::records {

// Throws WireError naming the first column of the layout the row lacks, or a
// value that cannot be converted.
void fillFromSqlRecord(const QSqlRecord& row, void* record, std::span<const FieldDesc> fields,
                       std::string_view recordName);

// The column of each field of the layout (-1 for the reserved ones) in rows
// shaped as `row`, found once for all the rows of one result. Throws
// WireError naming the first column of the layout the row lacks.
std::vector<int> fieldColumns(const QSqlRecord& row, std::span<const FieldDesc> fields, std::string_view recordName);
// As fillFromSqlRecord with the columns found by fieldColumns for a row of
// the same result; the record is not cleared. Throws WireError for a value
// that cannot be converted.
void fillFromColumns(const QSqlRecord& row, void* record, std::span<const FieldDesc> fields,
                     const std::vector<int>& columns, std::string_view recordName);

template <class Rec>
void fillRecord(const QSqlRecord& row, Rec& rec)
{
    rec = zeroed<Rec>();
    fillFromSqlRecord(row, &rec, RecordTraits<Rec>::fields, RecordTraits<Rec>::name);
}

void FillCariRecord(const QSqlRecord& row, TCariRecord& rec);
void FillStokRecord(const QSqlRecord& row, TStokRecord& rec);
void FillStokBirimRecord(const QSqlRecord& row, TStokBirimRecord& rec);
void FillDepoRecord(const QSqlRecord& row, TDepoRecord& rec);
void FillPersonelRecord(const QSqlRecord& row, TPersonelRecord& rec);
void FillBankaRecord(const QSqlRecord& row, TBankaRecord& rec);
void FillKodAdRecord(const QSqlRecord& row, TKodAdRecord& rec);
void FillCariSubeRecord(const QSqlRecord& row, TCariSubeRecord& rec);

} // namespace vl::records
