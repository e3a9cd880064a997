#pragma once

// The keyboard key of the document windows' title rows: hides the on-screen
// keyboard when it is showing, otherwise shows it for the control that has
// the focus. Does nothing on a desktop without one. GUI thread only.

#include <QToolButton>

namespace vl::client {

class KeyboardButton : public QToolButton {
    Q_OBJECT

public:
    explicit KeyboardButton(QWidget* parent = nullptr);
};

} // namespace vl::client
