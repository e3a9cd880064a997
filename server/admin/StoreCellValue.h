#pragma once

// What a store grid keeps for the text or choice put into one of its cells,
// by the column's kind: numbers and codes are read through the one rule for
// numbers typed by people (TypedNumber), so a whole-number column refuses
// "12,5" instead of reading 125; an emptied number, code or day is NULL,
// never 0, so it stays empty in the grid and in what the devices download.
// QtCore only, no state.

#include "admin/StoreColumn.h"

#include <QVariant>

namespace vl::server {

// The value to store for typed in column; an invalid QVariant (NULL) for an
// emptied number or code. On a value the column cannot hold, refusal gets
// the Turkish message naming the column and the result is to be ignored.
QVariant storeCellValue(const StoreColumn& column, const QVariant& typed, QString& refusal);

// Whether a cell holds a value: not NULL and not blank text.
bool storeCellHasValue(const QVariant& value);

} // namespace vl::server
