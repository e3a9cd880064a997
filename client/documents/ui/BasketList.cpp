/*
 * Shows the basket as list rows and lets two keys delete the selected line or change its quantity.
 * Row n of the list stands for line n of the basket, and both keys rely on that match. An accepted
 * answer changes the logic first and then runs changed; the keys do not refill the list
 * themselves, so changed is the place to do it.
 */
#include "client/documents/ui/BasketList.h"

#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/ui/ListRowDelegate.h"

#include <QAbstractButton>
#include <QListWidget>

namespace vl::client {

namespace {

// Gives -1 when no row is selected, and also when the list still has more rows than the basket, so
// callers can index the basket with any other result.
int selectedLine(QListWidget* list, const StokListLogic& logic)
{
    const int line = list->currentRow();
    return line >= 0 && line < logic.basket().size() ? line : -1;
}

} // namespace

void fillBasketList(QListWidget* list, const StokListLogic& logic)
{
    // Read before clear(), which drops the selection.
    const int current = list->currentRow();
    list->clear();
    for (int line = 0; line < logic.basket().size(); ++line) {
        auto* item = new QListWidgetItem(logic.basket().at(line).cinsi, list);
        item->setData(ListRowDelegate::kRightRole, logic.lineRightText(line));
        item->setData(ListRowDelegate::kLine2Role, logic.lineDetailText(line));
    }
    // After the last of three rows is deleted, current is 2 and the new count 2, so row 1 is
    // selected. An empty basket gives -1, no selection.
    list->setCurrentRow(std::min(current, int(list->count()) - 1));
}

namespace {

// The delete key on the selected line: asks first, then removes it and runs changed.
void askDeleteSelectedLine(QListWidget* list, StokListLogic& logic, const std::function<void()>& changed,
                           QWidget* parent)
{
    const int line = selectedLine(list, logic);
    if (line < 0)
        return;
    // The callback keeps a reference to logic and the line number as it was when asked, so logic
    // must outlive the question.
    AskFor(
        QStringLiteral("Danışma"), logic.deleteQuestion(line), nullptr,
        [&logic, line, changed](TAskForm*) {
            logic.remove(line);
            changed();
        },
        parent);
}

// The quantity key on the selected line: the number pad with caption, then
// the new quantity and changed.
void askSelectedLineQuantity(QListWidget* list, StokListLogic& logic, const QString& caption,
                             const std::function<void()>& changed, QWidget* parent)
{
    const int line = selectedLine(list, logic);
    if (line < 0)
        return;
    const SepetLine& l = logic.basket().at(line);
    ReadAmount(
        l.siparis.FMiktar, caption, l.cinsi + QStringLiteral(" için Yeni Miktar"),
        [&logic, line, changed](bool ok, double value) {
            if (!ok)
                return;
            logic.setQuantity(line, value);
            changed();
        },
        parent);
}

} // namespace

void connectBasketKeys(QAbstractButton* deleteKey, QAbstractButton* quantityKey, QListWidget* list,
                       const std::unique_ptr<StokListLogic>& logic, const std::function<void()>& changed,
                       QWidget* window)
{
    // The unique_ptr itself is captured by reference: it is looked at on each click, so a logic
    // set after the wiring is found, and the pointer must live as long as the connection.
    QObject::connect(deleteKey, &QAbstractButton::clicked, window, [=, &logic] {
        if (logic)
            askDeleteSelectedLine(list, *logic, changed, window);
    });
    QObject::connect(quantityKey, &QAbstractButton::clicked, window, [=, &logic] {
        if (logic)
            askSelectedLineQuantity(list, *logic, window->windowTitle(), changed, window);
    });
}

} // namespace vl::client
