#pragma once

// The layout check of a window as the device shows it (480 x 800): what a
// person could not read, reach or tell apart. Each check adds one line per
// fault, naming the screen, the widget's object name (its class when it has
// none) and its text. A new check is one more row of layoutChecks(). Layout
// only: no pixel is compared, nothing is counted. GUI thread only.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace vl::test {

struct LayoutCheck {
    const char* what;
    // Adds a line to faults for each fault of window, shown as screen.
    std::function<void(const QString& screen, QWidget* window, QStringList& faults)> check;
};

// Every check, in the order they run:
// - the window is no larger than the main window (message boxes included);
// - every button lies inside the window or in an area that scrolls to it;
// - a visible button, label or check box shows its whole text (font metrics
//   against the room its style leaves), never elided;
// - no tool-bar action hides in an overflow, no tab behind scroll arrows;
// - no two visible sibling widgets overlap;
// - every list row holds its texts, its names and amounts whole, and no row
//   lies over another (RowFitCheck).
const std::vector<LayoutCheck>& layoutChecks();

// The faults every check finds in window.
QStringList checkLayout(const QString& screen, QWidget* window);

// The widget as a fault names it: object name (else class) and text.
QString widgetName(const QWidget* widget);

} // namespace vl::test
