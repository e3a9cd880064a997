/*
 * Filters the whole application's events, takes wheel events aimed at combo boxes and spin boxes,
 * and sends a copy to the viewport of the scroll area around the box. With no such area the event
 * is dropped.
 */
#include "client/core/ui/WheelScrollsPage.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>

namespace vl::client {

namespace {

// The scroll area the box stands in, within its window; nullptr when none.
QAbstractScrollArea* pageOf(QWidget* box)
{
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<QAbstractScrollArea*>(w))
            return page;
        // Tested after the cast, so a scroll area that is itself the window still counts.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void WheelScrollsPage::install()
{
    // Turns null when the application deletes the filter, so a later application gets a new one.
    static QPointer<WheelScrollsPage> installed;
    if (installed)
        return;
    installed = new WheelScrollsPage(qApp);
    qApp->installEventFilter(installed);
}

bool WheelScrollsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel
        || !(qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)))
        return QObject::eventFilter(watched, event);
    if (QAbstractScrollArea* page = pageOf(static_cast<QWidget*>(watched))) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The position is remapped because the original is relative to the box. The copy meets
        // this filter again, but a viewport is neither box type and passes.
        QWheelEvent onPage(page->viewport()->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                           wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                           wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(page->viewport(), &onPage);
    }
    // The box never takes it.
    return true;
}

} // namespace vl::client
