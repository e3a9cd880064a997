#pragma once

// Small pieces the document windows share. GUI thread only.

#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace vl::client {

// A push button that never becomes the dialog's default (Enter belongs to
// the window's own handling), with an object name and an icon of the
// program's list at size, left of the text.
QPushButton* makeButton(const QString& text, const char* objectName, int icon, int size, QWidget* parent);

// The two bottom keys side by side, each half the width.
QHBoxLayout* bottomKeys(QAbstractButton* left, QAbstractButton* right);

// Escape hides the on-screen keyboard and is swallowed; true when event was Escape.
bool swallowEscape(QKeyEvent* event);

} // namespace vl::client
