#pragma once

// Shared helpers of the document window tests: the QApplication with the
// touch style, running posted events and deferred deletes, waiting for a
// condition with a generous deadline, finding shown windows, and grabbing a
// window to an image (also written to $VL_TEST_SHOTS when that is set).

#include <QApplication>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

namespace vl::test {

QApplication& documentsApp();
void settle();
// Processes events until done() holds or 30 s passed; the final done().
bool processUntil(const std::function<bool()>& done);
void closeAllDialogs();
// Grabs window after checking it fits a 480x800 phone screen; writes
// <name>.png into $VL_TEST_SHOTS when that is set.
QImage grabWindow(QWidget* window, const QString& name);

template <typename T>
QList<T*> visibleWindows()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found.append(t);
    }
    return found;
}

// The window of T shown last; nullptr when none is shown.
template <typename T>
T* lastVisibleWindow()
{
    const QList<T*> found = visibleWindows<T>();
    return found.isEmpty() ? nullptr : found.last();
}

} // namespace vl::test
