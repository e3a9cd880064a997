/*
 * Examines a laid-out window for things a person could not read, reach or tell apart, and returns
 * one text line per fault. checkLayout() runs the rows of layoutChecks() in order over the same
 * window and the same list, so a fault found by one check does not stop the next. The checks walk
 * the window's child widgets, leave out hidden ones and put their lines together with fault() and
 * widgetName(). None of them changes the window, but its layout has to be settled beforehand,
 * because they compare actual sizes and positions.
 */
#include "LayoutCheck.h"

#include "LayoutRules.h"
#include "RowFitCheck.h"
#include "client/core/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace vl::test {

namespace {

// The single character Qt puts in when it elides a text. A caption that holds it was shortened
// before it reached the widget, so it counts as cut even when it fits. Three typed full stops are
// not matched.
const QChar kEllipsis(0x2026);

// isVisibleTo() asks whether the widget would show along with the window, so a window that is not
// on screen can be checked too. Widgets for which insideCompound() holds are left out, so that
// inner parts are not judged on their own.
bool shown(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window) && !insideCompound(widget, window);
}

// The three-argument arg() fills all places in one pass, so a "%1" in a caption inside detail
// stays as it is.
QString fault(const QString& screen, const char* what, const QString& detail)
{
    return QStringLiteral("%1: %2: %3").arg(screen, QString::fromLatin1(what), detail);
}

void fitsMainWindow(const QString& screen, QWidget* window, QStringList& faults)
{
    const QSize limit = vl::client::kMainWindowSize;
    // Either side being too large is a fault; a window of exactly the main window's size passes.
    if (window->width() > limit.width() || window->height() > limit.height())
        faults.append(fault(screen, "larger than the main window",
                            QStringLiteral("%1 is %2x%3, the main window %4x%5")
                                .arg(widgetName(window))
                                .arg(window->width())
                                .arg(window->height())
                                .arg(limit.width())
                                .arg(limit.height())));
}

// Where button is, if it cannot be brought into view: inside the window, or
// in a scroll area that lies inside the window and scrolls down as far as
// the button.
bool reachable(QWidget* button, QWidget* window)
{
    const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
    if (window->rect().contains(inWindow))
        return true;
    // Walks up from the button to the nearest scroll area that has a content widget, and that one
    // decides: the loop returns there and does not ask an outer area.
    for (QWidget* p = button->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget())
            continue;
        const QWidget* viewport = area->viewport();
        const QRect view(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
        // Measured in the content widget and not in the window, so the answer does not depend on
        // how far the area is scrolled at the moment.
        const QRect inContent(button->mapTo(area->widget(), QPoint(0, 0)), button->size());
        // Sideways scrolling is no way to reach a button on a phone.
        const bool across = inContent.right() < view.width();
        // The maximum of the scroll bar is how far the content can move up. With a view 600 high
        // and a maximum of 200, a button whose bottom is at 799 can be reached and one at 800
        // cannot. QRect::bottom() is the last pixel inside, hence the strict comparison.
        const bool down = inContent.bottom() < view.height() + area->verticalScrollBar()->maximum();
        // The view itself must lie inside the window, or scrolling would bring the button to a
        // place that is off the window as well.
        return window->rect().contains(view) && across && down;
    }
    return false;
}

void buttonsWithinReach(const QString& screen, QWidget* window, QStringList& faults)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shown(button, window) || reachable(button, window))
            continue;
        const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
        faults.append(fault(screen, "button out of reach",
                            QStringLiteral("%1 at (%2, %3) %4x%5 in a window of %6x%7")
                                .arg(widgetName(button))
                                .arg(at.x())
                                .arg(at.y())
                                .arg(at.width())
                                .arg(at.height())
                                .arg(window->width())
                                .arg(window->height())));
    }
}

void textsWhole(const QString& screen, QWidget* window, QStringList& faults)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Limited to the four kinds that draw their caption as plain button text; other button
        // classes are passed over.
        if (!shown(button, window)
            || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)
                 || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)))
            continue;
        // Width the caption takes against the width left for it, both in pixels. Equal is enough.
        const auto [need, room] = captionRoom(button);
        if (button->text().contains(kEllipsis) || need > room)
            faults.append(fault(screen, "text cut",
                                QStringLiteral("%1 needs %2 px, has %3").arg(widgetName(button)).arg(need).arg(room)));
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!shown(label, window) || label->text().isEmpty())
            continue;
        const QSize least = label->minimumSizeHint();
        // The height of a wrapped label depends on its width, so it is asked for the width the
        // label really has: a narrower label needs more lines. Without wrapping the minimum size
        // hint gives the height.
        const int height = label->wordWrap() ? label->heightForWidth(label->width()) : least.height();
        if (label->text().contains(kEllipsis) || label->width() < least.width() || label->height() < height)
            faults.append(fault(screen, "text cut",
                                QStringLiteral("%1 needs %2x%3 px, has %4x%5")
                                    .arg(widgetName(label))
                                    .arg(least.width())
                                    .arg(height)
                                    .arg(label->width())
                                    .arg(label->height())));
    }
}

void nothingInOverflow(const QString& screen, QWidget* window, QStringList& faults)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!shown(bar, window))
            continue;
        // An action in the overflow is still part of the bar but sits behind the extension button,
        // where a user may not look for it.
        for (QAction* action : actionsInOverflow(bar, window))
            faults.append(
                fault(screen, "tool-bar action in overflow",
                      QStringLiteral("%1 of %2").arg(widgetName(bar->widgetForAction(action)), widgetName(bar))));
    }
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        // Uses isVisibleTo() alone and not shown(), so tab bars that are part of a compound widget
        // are checked too.
        if (!tabs->isVisibleTo(window))
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            const QRect tab = tabs->tabRect(i);
            const int need = tabCaptionWidth(tabs, i);
            // When the tabs do not fit, the bar scrolls and a tab's rectangle reaches past the
            // bar's own. The second half catches tabs that lie inside but were squeezed below the
            // width of their caption.
            if (!tabs->rect().contains(tab) || tab.width() < need)
                faults.append(fault(screen, "tab hidden or cut",
                                    QStringLiteral("tab \"%1\" of %2 at %3 px wide, needs %4, in %5")
                                        .arg(tabs->tabText(i), widgetName(tabs))
                                        .arg(tab.width())
                                        .arg(need)
                                        .arg(tabs->width())));
        }
    }
}

// Qt lays out the insides of these itself.
bool ownLayout(const QWidget* widget)
{
    // qobject_cast also matches derived classes, so lists and text editors fall under
    // QAbstractScrollArea. Only the direct children of such a widget are skipped; the content
    // widget of a scroll area is a parent of its own in noOverlap() and is still examined.
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QTabWidget*>(widget) || qobject_cast<const QTabBar*>(widget)
        || qobject_cast<const QToolBar*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

void noOverlap(const QString& screen, QWidget* window, QStringList& faults)
{
    QList<QWidget*> parents = window->findChildren<QWidget*>();
    // findChildren() does not return the window itself, whose direct children need the same
    // comparison.
    parents.prepend(window);
    for (QWidget* parent : std::as_const(parents)) {
        if ((parent != window && !shown(parent, window)) || ownLayout(parent))
            continue;
        QList<QWidget*> kids;
        for (QObject* child : parent->children()) {
            auto* kid = qobject_cast<QWidget*>(child);
            // Child dialogs and popups are windows with a position on the screen, so their
            // geometry cannot be compared with that of siblings. Empty rectangles cover nothing.
            if (kid && !kid->isWindow() && kid->isVisibleTo(window) && !kid->geometry().isEmpty())
                kids.append(kid);
        }
        for (int i = 0; i < kids.size(); ++i) {
            // Starts behind i, so each pair is compared once and reported once. Geometries are in
            // the parent's coordinates, which is why only children of the same parent are
            // compared. Touching edges are no overlap: a widget 100 wide at x 0 and the next at x
            // 100 pass, while x 99 is a fault.
            for (int j = i + 1; j < kids.size(); ++j) {
                if (kids[i]->geometry().intersects(kids[j]->geometry()))
                    faults.append(
                        fault(screen, "widgets overlap",
                              QStringLiteral("%1 overlaps %2").arg(widgetName(kids[i]), widgetName(kids[j]))));
            }
        }
    }
}

void listRowsHoldTheirTexts(const QString& screen, QWidget* window, QStringList& faults)
{
    for (const QString& problem : rowFitProblems(window))
        faults.append(fault(screen, "list row cut", problem));
}
// A key with neither caption nor picture tells nobody what it does.
void buttonsSayWhatTheyDo(const QString& screen, QWidget* window, QStringList& faults)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shown(button, window) || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            continue;
        const auto* tool = qobject_cast<QToolButton*>(button);
        // A tool button with an arrow type gets its arrow from the style and has neither text nor
        // icon set, yet it does show something.
        if (tool && tool->arrowType() != Qt::NoArrow)
            continue;
        if (button->text().isEmpty() && button->icon().isNull())
            faults.append(fault(screen, "button shows neither caption nor picture", widgetName(button)));
    }
}

} // namespace

const std::vector<LayoutCheck>& layoutChecks()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The order of the rows is the order in which the fault lines come out.
    static const std::vector<LayoutCheck> checks = {
        {"fits the main window", fitsMainWindow},
        {"buttons within reach", buttonsWithinReach},
        {"texts whole", textsWhole},
        {"buttons say what they do", buttonsSayWhatTheyDo},
        {"nothing in an overflow", nothingInOverflow},
        {"no overlap", noOverlap},
        {"list rows hold their texts", listRowsHoldTheirTexts},
    };
    return checks;
}

QStringList checkLayout(const QString& screen, QWidget* window)
{
    QStringList faults;
    for (const LayoutCheck& c : layoutChecks())
        c.check(screen, window, faults);
    return faults;
}

// Widgets that are neither button nor label are named with their window title, which is mostly
// empty for child widgets; then only the object name or the class is given.
QString widgetName(const QWidget* widget)
{
    QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else
        text = widget->windowTitle();
    // Cut to 60 characters and with line breaks turned into blanks, so that a long message text
    // still gives one readable fault line.
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return name;
}

} // namespace vl::test
