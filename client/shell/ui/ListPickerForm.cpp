/*
 * Shows the items of a ListPickerLogic as list rows and hands the user's choice back to it as a
 * row number. Typing in the search box runs filter(), which asks the logic row by row what to
 * hide, and "Seç" runs choose(), which records the key before the dialog closes. Both depend on
 * list rows and logic items having the same order.
 */
#include "client/shell/ui/ListPickerForm.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/shell/ui/TwoLineDelegate.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace vl::client {

ListPickerForm::ListPickerForm(const QString& title, ListPickerLogic logic, int detailSize, QWidget* parent)
    : QDialog(parent)
    , searchEdit(new QLineEdit(this))
    , list(new QListWidget(this))
    , secButton(new QPushButton(QStringLiteral("Seç"), this))
    , iptalButton(new QPushButton(QStringLiteral("İptal"), this))
    , m_logic(std::move(logic))
{
    setWindowTitle(title);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchEdit->setPlaceholderText(QStringLiteral("Ara"));
    searchEdit->setClearButtonEnabled(true);
    list->setObjectName(QStringLiteral("list"));
    list->setItemDelegate(new TwoLineDelegate(20, detailSize, list));
    enableKineticScrolling(list);
    for (const ListItem& item : m_logic.items()) {
        // Passing the list to the constructor appends the row and makes the list its owner.
        auto* row = new QListWidgetItem(item.title, list);
        row->setData(TwoLineDelegate::kKeyRole, item.key);
        row->setData(TwoLineDelegate::kDetailRole, item.detail);
    }
    secButton->setObjectName(QStringLiteral("secButton"));
    iptalButton->setObjectName(QStringLiteral("iptalButton"));
    SetButtonImage(secButton, 6, 32, 2);
    SetButtonImage(iptalButton, 3, 32, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(secButton);
    buttons->addStretch();
    buttons->addWidget(iptalButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchEdit);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(searchEdit, &QLineEdit::textChanged, this, &ListPickerForm::filter);
    connect(secButton, &QPushButton::clicked, this, &ListPickerForm::choose);
    connect(iptalButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

void ListPickerForm::filter(const QString& text)
{
    // Rows are hidden, not removed, so row numbers keep matching the logic's items.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setHidden(!m_logic.matches(row, text));
}

void ListPickerForm::choose()
{
    QListWidgetItem* current = list->currentItem();
    // A selected row can be hidden by a later search: select row 4, type a text it doesn't match,
    // and -1 is passed instead of 4.
    m_logic.choose(current && !current->isHidden() && current->isSelected() ? list->row(current) : -1);
    // The key is already set here, so a directly connected slot can read chosenKey().
    emit OnOkClick();
    accept();
}

void ListPickerForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At a width of 480 each button gets (480 - 40) / 2 = 220.
    const int width = (event->size().width() - 40) / 2;
    secButton->setFixedWidth(width);
    iptalButton->setFixedWidth(width);
}

} // namespace vl::client
