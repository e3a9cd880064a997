#include "client/documents/ui/BasketList.h"

#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/ui/ListRowDelegate.h"

#include <QListWidget>

namespace vl::client {

namespace {

int selectedLine(QListWidget* list, const StokListLogic& logic)
{
    const int line = list->currentRow();
    return line >= 0 && line < logic.basket().size() ? line : -1;
}

} // namespace

void fillBasketList(QListWidget* list, const StokListLogic& logic)
{
    const int current = list->currentRow();
    list->clear();
    for (int line = 0; line < logic.basket().size(); ++line) {
        auto* item = new QListWidgetItem(logic.basket().at(line).cinsi, list);
        item->setData(ListRowDelegate::kRightRole, logic.lineRightText(line));
        item->setData(ListRowDelegate::kLine2Role, logic.lineDetailText(line));
    }
    list->setCurrentRow(std::min(current, int(list->count()) - 1));
}

void askDeleteSelectedLine(QListWidget* list, StokListLogic& logic, const std::function<void()>& changed,
                           QWidget* parent)
{
    const int line = selectedLine(list, logic);
    if (line < 0)
        return;
    AskFor(
        QStringLiteral("Danışma"), logic.deleteQuestion(line), nullptr,
        [&logic, line, changed](TAskForm*) {
            logic.remove(line);
            changed();
        },
        parent);
}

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

} // namespace vl::client
