#pragma once

// Texts in records are zero-terminated UTF-16 arrays. The converters never
// read or write outside the array and do no code-page conversion.

#include "records/RecordTypes.h"

#include <QString>

namespace vl::records {

// Copies at most 254 code units and a NUL; the rest of the array is zero.
// A longer text is cut to 254 units (never in the middle of a surrogate
// pair) rather than sent empty: a blank field loses the whole text.
void StrToWideArray(const QString& s, TString255& a);
// As StrToWideArray for a TString64: at most 63 code units.
void StrToShortWideArray(const QString& s, TString64& a);

// The units up to the first NUL, or all 256 (65) when there is none.
QString WideArrayToStr(const TString255& a);
QString ShortWideArrayToStr(const TString64& a);

// Generic forms used by the field-table driven code.
void writeTextUnits(const QString& s, char16_t* units, int capacity);
QString readTextUnits(const char16_t* units, int capacity);

} // namespace vl::records
