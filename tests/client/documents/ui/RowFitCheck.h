#pragma once

// The rows of the lists in a window against what their delegates draw: every
// text lies inside its row (a row is as high as what it paints), no row lies
// over the next one nor draws into it, every name reads whole (never cut
// with "…"), every text that may not be elided (an amount, a count, a
// caption) fits its rectangle whole, no two texts of a row overlap, and two
// rows whose names differ never show the same name. A
// layout check by font metrics, not by pixels. One line per fault, naming the list, the row and
// the text; empty when all fit.
// GUI thread; the window is shown and laid out.

#include <QStringList>

class QWidget;

namespace vl::test {

QStringList rowFitProblems(const QWidget* window);

} // namespace vl::test
