#pragma once

// One parsed item text of a print layout, B(X,Y,W,P)N: the text before the
// values (a label, or a raw printer command in the label dialects), the text
// after them, and the four numbers: column or horizontal dots, line or
// vertical dots, field width (0: as long as the value), decimals.

#include <QString>

namespace vl::client {

struct TPrinterLineData {
    QString B;
    QString N;
    int X = 0;
    int Y = 0;
    int W = 0;
    int P = 0;
};

} // namespace vl::client
