#pragma once

// Reads and writes one field of a record through its FieldDesc, for the code
// that treats every record kind alike: the server's fillers from query rows,
// the client's table writers and upload fillers, logging.

#include "records/RecordTypes.h"

#include <QVariant>

namespace vl::records {

// Int32 -> int, Double and Single -> double, Byte -> uint, DateTime -> the
// day number as a double, texts -> QString, reserved bytes -> invalid.
QVariant fieldValue(const void* record, const FieldDesc& field);

// Sets a field from a database value. A null or invalid value gives 0, 0.0,
// day 0 or an empty text. Numbers may arrive as text; dates as QDateTime,
// QDate, ISO text or a day number. Throws WireError for a value that cannot
// be converted (text that is not a number, an Int32 out of range, NaN).
void setFieldValue(void* record, const FieldDesc& field, const QVariant& value);

// A database value as a day number (0 for null), by the rules above.
double dayNumberFromVariant(const QVariant& value);

} // namespace vl::records
