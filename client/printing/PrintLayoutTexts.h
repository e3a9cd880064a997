#pragma once

// The texts of print layouts: the item text parser, the folding of Turkish
// letters for printers without them, the width of a field and the number
// mask of a count of decimals. Pure functions, any thread.

#include "client/printing/TPrinterLineData.h"

#include <QString>

namespace vl::client {

class MessageSink;

// Reads "B(X,Y,W,P)N". Without "(" every field stays empty or 0. N is the
// text after the first ")", B the text before the first "("; the text
// between "(" and the next ")" is split at commas and blanks and its first
// four parts give X, Y, W and P. A part that is not an integer shows the
// item text, "Yazımında Hata:" and the conversion error through messages
// (when given) and leaves that number 0; the other parts are still read.
TPrinterLineData ParseDesignItem(const QString& text, MessageSink* messages);

// Ç, Ö, Ü, Ğ, İ, Ş and their small letters (ı as i) to their ASCII letters;
// every other character is kept.
QString ToAsciiTurkish(const QString& text);

// The text as the item places it: folded when fold; with a width W above 0,
// cut to W characters or filled with blanks to W (on the left when
// rightAlign).
QString FormatField(const TPrinterLineData& item, const QString& text, bool rightAlign, bool fold);

// "#,#0" for n < 1, else "#,#0." with n - 1 '#' and one '0': the picture
// that always shows n decimals ("#,#0.#0" for two).
QString DecimalMask(int n);

} // namespace vl::client
