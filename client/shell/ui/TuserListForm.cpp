/*
 * Shows the users as two-line rows and keeps the list in step with the database by reading it
 * again after changes instead of patching single rows. Each row carries its user's key, which
 * selection, editing and deletion work from. Editing happens in TuserPropForm and deletion after a
 * question; both end in refill(), which also updates the buttons.
 */
#include "client/shell/ui/TuserListForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/messages/NoRowSelected.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ListRefill.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/shell/ui/TuserPropForm.h"
#include "client/shell/ui/TwoLineDelegate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TuserListForm::TuserListForm(QWidget* parent)
    : QDialog(parent)
    , list(new QListWidget(this))
    , ekleButton(new QPushButton(QStringLiteral("Ekle"), this))
    , duzeltButton(new QPushButton(QStringLiteral("Düzelt"), this))
    , silButton(new QPushButton(QStringLiteral("Sil"), this))
    , m_logic(vlDM())
{
    const QString title = QStringLiteral("Kullanıcılar Listesi");
    setWindowTitle(title);
    QLabel* header = makeHeaderBand(title, this);
    list->setObjectName(QStringLiteral("list"));
    list->setItemDelegate(new TwoLineDelegate(20, 12, list));
    enableKineticScrolling(list);

    ekleButton->setObjectName(QStringLiteral("ekleButton"));
    duzeltButton->setObjectName(QStringLiteral("duzeltButton"));
    silButton->setObjectName(QStringLiteral("silButton"));
    SetButtonImage(ekleButton, 9, 32, 2);
    SetButtonImage(duzeltButton, 0, 32, 2);
    SetButtonImage(silButton, 3, 32, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ekleButton);
    buttons->addWidget(duzeltButton);
    buttons->addWidget(silButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(withBackButton(header, this));
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(ekleButton, &QPushButton::clicked, this, [this] { openUser(-1); });
    connect(duzeltButton, &QPushButton::clicked, this, [this] {
        // selectedId() returns 0 when nothing is selected, so only positive keys open the editor;
        // the -1 used for adding stands for a new user.
        if (const int id = selectedId(); id > 0)
            openUser(id);
        else
            vlMessageBox(noRowSelectedTitle(), noRowSelectedText(), this);
    });
    connect(silButton, &QPushButton::clicked, this, &TuserListForm::deleteSelected);
    resize(480, 800);
}

void TuserListForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refill();
}

void TuserListForm::refill()
{
    // Loaded again after every change; the user chosen stays chosen.
    refillKeepingSelection(list, TwoLineDelegate::kKeyRole, [this] { addUserRows(); });
    const bool any = list->count() > 0;
    duzeltButton->setEnabled(any);
    silButton->setEnabled(any);
}

void TuserListForm::addUserRows()
{
    // Cleared before loading, so a failed read leaves an empty list instead of rows that may be
    // out of date, and refill() then disables edit and delete.
    list->clear();
    QList<ListItem> users;
    try {
        users = m_logic.load();
    } catch (const DbError&) {
        // Shown by the data module; the list stays empty.
    }
    for (const ListItem& user : users) {
        auto* row = new QListWidgetItem(user.title, list);
        row->setData(TwoLineDelegate::kKeyRole, user.key);
        row->setData(TwoLineDelegate::kDetailRole, user.detail);
    }
}

int TuserListForm::selectedId() const
{
    const QListWidgetItem* current = list->currentItem();
    // A list widget can have a current item that is not selected, for example one that only has
    // the keyboard focus. Such a row does not count as the user's choice.
    return current && current->isSelected() ? current->data(TwoLineDelegate::kKeyRole).toInt() : 0;
}

void TuserListForm::openUser(int id)
{
    auto* form = new TuserPropForm(id, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted form triggers a new read; after a cancel the list stays as it was.
    connect(form, &QDialog::accepted, this, &TuserListForm::refill);
    form->open();
}

void TuserListForm::deleteSelected()
{
    const QListWidgetItem* current = list->currentItem();
    if (!current || !current->isSelected()) {
        vlMessageBox(noRowSelectedTitle(), noRowSelectedText(), this);
        return;
    }
    // Takes the key and title out of the row before asking. The answer comes later, when a refill
    // may have deleted the item, so the handler below captures the id by value.
    const ListItem item{current->data(TwoLineDelegate::kKeyRole).toInt(), current->text(), {}};
    AskFor(
        QStringLiteral("Danışma"), UserListLogic::deleteQuestion(item), {},
        [this, id = item.key](TAskForm*) {
            try {
                m_logic.deleteUser(id);
            } catch (const DbError&) {
                // Shown by the data module.
            }
            // Runs after a failed deletion as well, so the list shows what the database holds at
            // that point.
            refill();
        },
        this);
}

void TuserListForm::keyPressEvent(QKeyEvent* event)
{
    // Escape reaches QDialog, and so closes the form, only when the keyboard helper has not used
    // it.
    if (escapeHidesKeyboard(event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace vl::client
