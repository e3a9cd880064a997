#pragma once

// The wheel (or a touchpad's scroll) over a drop-down list, a spin box or a
// date edit scrolls the page that holds it (the nearest scroll area of its
// window), never the box's value: a page scrolled past the box would
// otherwise change a setting unseen. A value changes only when it is chosen.
// Installed once on the application, it looks after every such box.
// GUI thread only.

#include <QObject>

namespace vl::client {

class WheelScrollsPage : public QObject {
    Q_OBJECT

public:
    // Installs the filter on the application, once per application.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace vl::client
