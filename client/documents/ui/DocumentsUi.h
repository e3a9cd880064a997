#pragma once

// Small pieces the document windows share. GUI thread only.

#include <QString>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace vl::client {

// widget with an object name, for the windows' one-line control makers.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A push button that never becomes the dialog's default (Enter belongs to
// the window's own handling), with an object name and an icon of the
// program's list at size, left of the text.
QPushButton* makeButton(const QString& text, const char* objectName, int icon, int size, QWidget* parent);

// The two bottom keys side by side, each half the width.
QHBoxLayout* bottomKeys(QAbstractButton* left, QAbstractButton* right);

// The keys of a document entry window: Escape closes it (reject) while it
// only shows a stored document and is swallowed otherwise; Enter belongs to
// the entry fields, never to a default button. True when event was one of
// them, accepted.
bool entryWindowKey(QDialog* window, QKeyEvent* event, bool viewOnly);

} // namespace vl::client
