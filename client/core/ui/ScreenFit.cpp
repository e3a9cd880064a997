#include "client/core/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace vl::client {

namespace {

class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
                keepToScreen(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QSize deviceWindowLimit(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? kMainWindowSize.boundedTo(screen->availableGeometry().size()) : kMainWindowSize;
}

void keepToScreen(QWidget* window)
{
    const QSize limit = deviceWindowLimit(window);
    window->setMaximumSize(limit);
    window->resize(window->size().boundedTo(limit));
}

void installScreenFit(QApplication& app)
{
    app.installEventFilter(new ScreenFitFilter(&app));
}

} // namespace vl::client
