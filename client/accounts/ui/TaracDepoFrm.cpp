/*
 * Shows the vehicle depot's stock as a list with a total under it, and passes the same logic
 * object's query on for printing. SearchList drives fill with an optional text; AracDepoLogic does
 * the search and prepares the row and total texts, which the form copies into its widgets.
 * Printing does not read the list: it takes SQL from the logic and opens the list print screen
 * through the registry.
 */
#include "client/accounts/ui/TaracDepoFrm.h"

#include "client/accounts/AracDepoLogic.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/SearchList.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vl::client {

// Only a reference to the registry is kept, and print uses it later. The callback hands the
// optional text on untouched, so the logic can tell a missing text from an empty one.
TaracDepoFrm::TaracDepoFrm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(std::make_unique<AracDepoLogic>(vlDM()))
    , m_search(new SearchList(
          this,
          {.textName = "cinsi",
           .placeholder = QStringLiteral("Cinsi (En az 3 Karekter)"),
           .field = QString::fromUtf8(AracDepoLogic::kSearchField),
           .listName = "stokLB",
           .look =
               {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16, .line3Size = 14}},
          [this](const std::optional<QString>& text) { fill(text); }))
    , m_toplamLabel(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Araç Deposu"));
    m_toplamLabel->setObjectName(QStringLiteral("toplamLabel"));
    QFont bold = m_toplamLabel->font();
    bold.setBold(true);
    m_toplamLabel->setFont(bold);
    auto* yazdir = new QToolButton(this);
    yazdir->setObjectName(QStringLiteral("cbBtn"));
    yazdir->setText(QStringLiteral("Yazdır"));
    SetButtonImage(yazdir, 8, 28, 1);

    auto* title = new QHBoxLayout;
    title->addWidget(withBackButton(makeHeaderBand(QStringLiteral("Araç Deposu"), this), this), 1);
    title->addWidget(yazdir);
    title->addWidget(new KeyboardButton(this));
    QHBoxLayout* search = m_search->searchRow();
    // Index 0 puts the caption to the left of what SearchList has already placed in its row.
    search->insertWidget(0, new QLabel(QStringLiteral("Cinsi"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(search);
    layout->addWidget(m_search->filter());
    layout->addWidget(m_search->list(), 1);
    layout->addWidget(m_toplamLabel);

    connect(yazdir, &QToolButton::clicked, this, &TaracDepoFrm::print);
    resize(480, 800);
}

// Defaulted here because the header only declares AracDepoLogic, and unique_ptr needs the complete
// type to delete it.
TaracDepoFrm::~TaracDepoFrm() = default;

// Enter has to reach the search first, since QDialog would otherwise use it to press a default
// button.
void TaracDepoFrm::keyPressEvent(QKeyEvent* event)
{
    if (m_search->searchOnEnter(event))
        return;
    QDialog::keyPressEvent(event);
}

// Old rows are cleared before the search. Each kind of error is caught here so that none escapes
// into Qt's event loop, and the code then goes on to show what the logic holds.
void TaracDepoFrm::fill(const std::optional<QString>& text)
{
    m_search->clear();
    try {
        m_logic->ListDepotStock(text);
    } catch (const DbError&) {
        // The data module has shown the error.
    } catch (const PriceGroupError& e) {
        // Unlike a DbError, a price group error has not been shown yet, so its own text is put in
        // a message here.
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    } catch (const std::out_of_range& e) {
        vlMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()), this);
    }
    QListWidget* list = m_search->list();
    list->setUpdatesEnabled(false);
    for (const AracDepoRow& row : m_logic->rows()) {
        // The list given as parent appends the item and owns it. The name is the item's text; the
        // other texts travel in roles of ListRowDelegate.
        auto* item = new QListWidgetItem(row.cinsi, list);
        item->setData(ListRowDelegate::kKeyRole, row.kartNo);
        item->setData(ListRowDelegate::kRightRole, row.fiyatText);
        item->setData(ListRowDelegate::kLine2Role, row.stokKodu);
        item->setData(ListRowDelegate::kLine3Role, row.detailText);
    }
    list->setUpdatesEnabled(true);
    // Set after the search on every path, so the total comes from the same state of the logic as
    // the rows above it.
    m_toplamLabel->setText(m_logic->toplamText());
}

// The request is packed into arguments with toArgs, as the registry opens screens by their
// ShellScreen value. This form is passed as the parent.
void TaracDepoFrm::print()
{
    ListPrintRequest request;
    request.dizayn = ListPrintRequest::kListLayout;
    request.title = QString::fromUtf8(AracDepoLogic::kPrintTitle);
    request.sql = m_logic->PrintSQL();
    m_registry.open(ShellScreen::ListPrint, request.toArgs(), this);
}

} // namespace vl::client
