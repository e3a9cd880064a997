#include "client/core/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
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
    QSize size = window->size().boundedTo(limit);
    // Qt opens a window at no more than two thirds of the screen, a desktop's
    // habit that squeezes a dialog's rows into each other on the device: a
    // window is as high as its content needs at its width, within the limit.
    if (const QLayout* layout = window->layout()) {
        const int needed =
            layout->hasHeightForWidth() ? layout->totalHeightForWidth(size.width()) : layout->totalSizeHint().height();
        size.setHeight(qBound(size.height(), needed, limit.height()));
    }
    window->resize(size);
}

void installScreenFit(QApplication& app)
{
    app.installEventFilter(new ScreenFitFilter(&app));
}

} // namespace vl::client
