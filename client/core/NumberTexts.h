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

// Reads '.' as the decimal point and ',' only as grouping in groups of three
// before it ("1,234.5"); an empty text is 0. Throws ConvertError for anything
// that is not a finite number, and for a ',' that is not such grouping
// ("12,5" is refused, never read as 125).
double StrToFloatDot(const QString& text);
// Trimmed; empty or not a number gives 0. Never throws.
double SafeStrToFloat(const QString& text);

// Rounds x to n decimals, exactly half staying down (1.125 -> 1.12); a
// negative x is cut towards zero at n decimals (-1.129 -> -1.12). Callers
// rely on these results as they stand.
double RoundToDecimals(int n, double x);

} // namespace vl::client
