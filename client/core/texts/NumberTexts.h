#pragma once

// Numbers as texts on the device, independent of the process's locale (which
// the program never changes): '.' is the decimal point and ',' the thousands
// separator, on screen and in SQL alike.
//
// Format pictures: '0' is a digit always shown, '#' a digit shown when
// significant, a ',' anywhere in the integer part switches on grouping by
// thousands, the first '.' is the decimal point; the value is rounded to as
// many decimals as there are digit places after the point, and trailing '#'
// decimals that are zero are dropped. Text before the first or after the last
// digit place (plain or in quotes) is copied, so ",0.00B" gives 1,234.50B.
// Rounding is half away from zero on the shortest decimal form of the double,
// so 1.005 gives 1.01 with two places, as the user reads the number.

#include "core/TypedNumber.h"

#include <QString>

namespace vl::client {

// Throws ConvertError for NaN or an infinity, std::invalid_argument for a
// picture without digit places or with text between them.
QString formatPicture(const QString& picture, double value);

// The picture's text without grouping: numbers written into SQL texts.
QString FormatFloatDot(const QString& mask, double x);
// "0.00".
QString FormatTwoDecimalsDot(double x);
// ",0.00" for 0; ",0.00B" for a debit (x > 0); ",0.00A" of -x for a credit.
QString FormatBalance(double x);

// Numbers in texts a person typed or the program wrote, by the one rule of
// typed numbers (core/TypedNumber.h): '.' is the decimal point; with both ','
// and '.', ',' groups thousands ("1,234.5"); ',' alone is the decimal point
// ("12,5" is 12.5, never 125). Texts the program writes (FormatFloatDot) hold
// no ',' and read back as written. An empty text is 0; throws ConvertError
// for anything that is not a finite number ("12,5,3", "1.234,5", "abc").
double StrToFloatDot(const QString& text);
// Trimmed; empty or not a number gives 0. Never throws.
double SafeStrToFloat(const QString& text);
// The number a person typed into the field named field; an empty text is 0.
// Throws ConvertError with the Turkish refusal naming the field for a text
// that is no number of kind.
double ReadTypedNumber(const QString& field, const QString& text, TypedNumber::Kind kind = {});

// Rounds x to n decimals, exactly half staying down (1.125 -> 1.12); a
// negative x is cut towards zero at n decimals (-1.129 -> -1.12). Callers
// rely on these results as they stand.
double RoundToDecimals(int n, double x);

} // namespace vl::client
