#pragma once

// Drives a window that runs its own modal loop (the task dialog): the
// action runs on the modal window once it is shown, from inside its loop.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace vl::test {

// Runs action on the next modal window shown; polls from the event loop so
// it works whenever the window appears.
inline void onNextModal(std::function<void(QDialog&)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

} // namespace vl::test
