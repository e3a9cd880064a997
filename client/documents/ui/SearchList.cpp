/*
 * Creates the search controls of a list window and turns the user's actions into calls of one
 * callback. search() passes the typed text on once its length is accepted, while the show-all
 * button passes nullopt whatever the text is. No results are kept here: the window fills the list,
 * and pickedRow() reads the choice from it.
 */
#include "client/documents/ui/SearchList.h"

#include "client/core/texts/SearchText.h"
#include "client/core/ui/AskDialogs.h"
#include "client/documents/ui/DocumentsUi.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vl::client {

SearchList::SearchList(QWidget* window, const Setup& setup, Run run)
    : QObject(window)
    , m_window(window)
    , m_field(setup.field)
    , m_run(std::move(run))
    , m_text(new QLineEdit(window))
    , m_searchButton(makeButton(QString(), "searchButton", 7, 48, window))
    , m_searchAllButton(makeButton(QString(), "searchAllButton", 0, 48, window))
    , m_filter(new QLineEdit(window))
    , m_list(new QListWidget(window))
{
    m_text->setObjectName(QLatin1String(setup.textName));
    m_text->setPlaceholderText(setup.placeholder);
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_filter->setPlaceholderText(QStringLiteral("Ara"));
    m_list->setObjectName(QLatin1String(setup.listName));
    setUpRowList(m_list, setup.look, m_filter);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchList::search);
    connect(m_searchAllButton, &QPushButton::clicked, this, [this] { m_run(std::nullopt); });
}

QHBoxLayout* SearchList::searchRow() const
{
    auto* row = new QHBoxLayout;
    row->addWidget(m_text, 1);
    row->addWidget(m_searchButton);
    row->addWidget(m_searchAllButton);
    return row;
}

void SearchList::search()
{
    const QString text = m_text->text();
    if (!SearchText::longEnough(text)) {
        vlMessageBox(QString::fromUtf8(SearchText::kShortTitle), SearchText::shortMessage(m_field), m_window);
        // The callback is not run, so the rows of the previous search stay.
        return;
    }
    m_run(text);
}

// The caller should stop on true: handed on to QDialog, the same key could also press the default
// button.
bool SearchList::searchOnEnter(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    event->accept();
    search();
    return true;
}

void SearchList::clear()
{
    m_filter->clear();
    m_list->clear();
}

std::optional<int> SearchList::pickedRow() const
{
    // The current item can be unselected, and a filtered row is hidden but stays in the list,
    // hence the three tests. The number returned counts hidden rows too: with rows 0 and 1 hidden,
    // the first visible row gives 2.
    QListWidgetItem* current = m_list->currentItem();
    if (!current || !current->isSelected() || current->isHidden())
        return std::nullopt;
    return m_list->row(current);
}

} // namespace vl::client
