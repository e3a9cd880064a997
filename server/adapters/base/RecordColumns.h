#pragma once

// The column list of a download SELECT that fills a record with the shared
// fillers (records::fillRecord): "expression AS FIELD" for every field of
// the record in layout order, so a row always carries every column the
// filler asks for. A field without an expression is NULL, which the fillers
// make 0 or empty. Pure and thread-safe.
//
//   recordColumnsOf<records::TDepoRecord>({{"KARTNO", "D.VLID"}, {"KOD", "D.dep_no"}})

#include "records/FieldAccess.h"
#include "records/RecordTypes.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vl::server {

using RecordColumnValues = std::vector<std::pair<std::string_view, QString>>;

// Fields in `outside` are left to an enclosing SELECT. A name that is no
// field of the record is a mistake of the caller: AdapterError.
QString recordColumns(std::span<const records::FieldDesc> fields, const RecordColumnValues& columns,
                      std::initializer_list<std::string_view> outside = {});

template <class Rec>
QString recordColumnsOf(const RecordColumnValues& columns, std::initializer_list<std::string_view> outside = {})
{
    return recordColumns(records::RecordTraits<Rec>::fields, columns, outside);
}

} // namespace vl::server
