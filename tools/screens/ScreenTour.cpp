/*
 * Opens a screen, hands each state of it to the visitor and presses its buttons one at a time,
 * noting which presses close it. New windows are found by comparing the shown top-level windows
 * before and after a step, with settle() in between so that openings and deletions have taken
 * effect. Windows can vanish at any press, so they are held in QPointer across steps. The windows
 * shown when the tour is constructed are remembered and never closed by it.
 */
#include "ScreenTour.h"

#include "client/core/ui/TAskForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace vl::test {

namespace {

// A button with only an icon is reported by its object name.
QString caption(const QAbstractButton* button)
{
    return button->text().isEmpty() ? button->objectName() : button->text();
}

// Covers both ways of going: a deleted window makes the pointer null, a closed one is merely
// hidden.
bool stillShown(const QPointer<QWidget>& window)
{
    return window && window->isVisible();
}

} // namespace

// Construct the tour once host is shown and before opening anything to be walked: what is visible
// now counts as belonging to the surroundings.
ScreenTour::ScreenTour(const vl::client::ScreenRegistry& registry, QWidget* host, Visit visit)
    : m_registry(registry)
    , m_host(host)
    , m_visit(std::move(visit))
{
    for (QWidget* w : shownWindows())
        m_before.append(w);
}

void ScreenTour::settle()
{
    // Runs at least one pass and goes on for about 20 ms, so short timers get their turn as well.
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents();
        // processEvents() leaves deferred deletes alone, so without this a closed dialog would
        // stay in memory.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < 20);
}

QList<QWidget*> ScreenTour::shownWindows()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Leaves out popups and tooltips, which are top-level widgets too.
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            shown.append(w);
    }
    return shown;
}

QWidget* ScreenTour::open(const ScreenCase& screen)
{
    const QList<QWidget*> before = shownWindows();
    screen.open(m_registry, m_host);
    settle();
    QWidget* first = nullptr;
    for (QWidget* w : shownWindows()) {
        if (before.contains(w))
            continue;
        if (!first)
            first = w;
        else
            visitPages(screen.name + QStringLiteral(" (on opening)"), w);
    }
    // Buttons that act on the current row would otherwise have nothing to work on.
    if (first)
        selectFirstRows(first);
    return first;
}

ScreenTour::Result ScreenTour::run(const ScreenCase& screen)
{
    Result result;
    QPointer<QWidget> window = open(screen);
    if (!window)
        return result;
    result.opened = true;
    visitPages(screen.name, window);
    // Counted on the first opening; buttons are then found again by position, since each fresh
    // screen has new objects.
    const int count = int(commands(window).size());
    for (int i = 0; i < count; ++i) {
        // Each press on a fresh screen: an earlier press may have closed it,
        // changed its page or emptied its list.
        if (i > 0) {
            closeNewWindows();
            window = open(screen);
            if (!window)
                break;
        }
        const QList<QAbstractButton*> buttons = commands(window);
        // A fresh screen may offer fewer buttons than the first did.
        if (i >= buttons.size())
            break;
        QAbstractButton* button = buttons[i];
        if (!bringIntoView(button, window) || !button->isEnabled())
            continue;
        // The press may delete the button with its window.
        const QString name = caption(button);
        const QString label = screen.name + QStringLiteral(" › ") + name;
        // Taken after the page change, so only windows raised by the press count as new.
        const QList<QWidget*> before = shownWindows();
        button->click();
        settle();
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : shownWindows()) {
            if (!before.contains(w)) {
                opened.append(w);
                visitPages(label, w);
            }
        }
        // Windows the press opened may still be up; the next round or the final closeNewWindows()
        // removes them.
        if (!stillShown(window)) {
            result.closers.append(name);
            continue;
        }
        for (const QPointer<QWidget>& w : opened) {
            auto* question = qobject_cast<vl::client::TAskForm*>(w.data());
            auto* cancel = question ? question->findChild<QPushButton*>(QStringLiteral("Button2")) : nullptr;
            // A visible second button marks a question with a choice; a plain message is left for
            // the clean-up. Only the first question found is answered.
            if (cancel && cancel->isVisibleTo(question)) {
                question->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                settle();
                if (!stillShown(window))
                    result.closers.append(name + QStringLiteral(" › Tamam"));
                break;
            }
        }
    }
    closeNewWindows();
    return result;
}

void ScreenTour::closeNewWindows()
{
    // The limit keeps a window that refuses to close, or opens another each time, from holding the
    // tour forever.
    for (int round = 0; round < 10; ++round) {
        bool closed = false;
        // Closing one window may close and delete others.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : shownWindows())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows) {
            if (!stillShown(w) || m_before.contains(w))
                continue;
            closed = true;
            // reject() leaves a dialog by its cancel path.
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
            settle();
        }
        if (!closed)
            return;
    }
}

void ScreenTour::visitPages(const QString& label, QWidget* window)
{
    QPointer<QWidget> guard(window);
    m_visit(label, window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!guard || !tabs->isVisibleTo(window))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The current tab was shown by the first visit. With three tabs and the first current,
            // the visitor gets the window, then the second and the third.
            if (i == current || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            if (!guard)
                return;
            m_visit(label + QStringLiteral(" [") + tabs->tabText(i) + QLatin1Char(']'), window);
        }
        // Puts the page back, so the buttons are met as the screen opened.
        tabs->setCurrentIndex(current);
        settle();
    }
}

QList<QAbstractButton*> ScreenTour::commands(QWidget* window) const
{
    // Hidden and disabled buttons stay in the list, which keeps positions steady; run() decides
    // whether to press them.
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        bool inside = false;
        // Drops buttons that are parts of another control, such as the scroll arrows of a tab bar.
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QLineEdit*>(p) || qobject_cast<QTabBar*>(p))
                inside = true;
        }
        if (!inside)
            out.append(b);
    }
    return out;
}

bool ScreenTour::bringIntoView(QAbstractButton* button, QWidget* window) const
{
    for (QWidget* p = button->parentWidget(); p && p != window; p = p->parentWidget()) {
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is the stack
        // and its grandparent the tab widget. A stack without tabs cannot be turned from here.
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!stack || stack->currentWidget() == p)
            continue;
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        if (!tabs || !tabs->isTabVisible(tabs->indexOf(p)))
            return false;
        tabs->setCurrentWidget(p);
    }
    settle();
    return button->isVisibleTo(window);
}

void ScreenTour::selectFirstRows(QWidget* window) const
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        // A selection the screen made itself is kept, and an empty list is left alone.
        if (model && model->rowCount() > 0 && !view->currentIndex().isValid())
            view->setCurrentIndex(model->index(0, 0));
    }
}

} // namespace vl::test
