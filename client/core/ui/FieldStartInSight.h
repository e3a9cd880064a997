#pragma once

// A single-line field too narrow for its text shows the start of it (a
// document number's prefix, a name's first letters) whenever it is not being
// edited: after its text is set and when it loses the focus. While it has
// the focus it scrolls as the person types. Fields inside spin
// boxes and date edits keep their own cursor. Installed once on the
// application, it looks after every QLineEdit as it is first polished.
// GUI thread only.

#include <QObject>

namespace vl::client {

class FieldStartInSight : public QObject {
    Q_OBJECT

public:
    // Installs the filter on the application, once per application.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace vl::client
