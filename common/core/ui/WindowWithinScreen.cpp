/*
 * Limits a window's preferred size to the free area of its screen, less a fixed allowance for the
 * frame.
 */
#include "core/ui/WindowWithinScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vl {

namespace {

// What a desktop's window frame takes: the title bar and the borders.
constexpr QSize kFrameRoom(16, 40);

const QScreen* screenOfWindow(const QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    if (const QScreen* screen = parent ? parent->window()->screen() : window->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

QSize roomOnScreen(const QWidget* window)
{
    const QScreen* screen = screenOfWindow(window);
    // Without any screen the widget size maximum stands for no limit.
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // An available area of 1024 x 728 leaves 1008 x 688; expandedTo keeps a tiny screen from
    // giving a zero or negative size.
    return (screen->availableGeometry().size() - kFrameRoom).expandedTo(QSize(1, 1));
}

void resizeWithinScreen(QWidget* window, QSize preferred)
{
    window->resize(preferred.boundedTo(roomOnScreen(window)));
}

} // namespace vl
