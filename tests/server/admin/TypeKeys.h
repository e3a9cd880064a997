#pragma once

// Keys pressed on a field as a person types them, for the grids' editors.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vl::test {

inline void pressKey(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Each character as a key pressed on the keyboard, then Return.
inline void typeAndEnter(QWidget* field, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
    pressKey(field, Qt::Key_Return);
}

} // namespace vl::test
