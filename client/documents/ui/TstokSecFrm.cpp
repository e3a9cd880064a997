/*
 * Runs a modal product search: the callback given to SearchList leads to fill(), which lets
 * StokSecLogic do the query and then turns each result row into a list item. The logic keeps the
 * results and the chosen keys, while the form only shows them. choose() passes the picked row
 * number back to the logic and sends the resulting two keys out before the dialog closes.
 */
#include "client/documents/ui/TstokSecFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BusyCursor.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/StokSecLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/SearchList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TstokSecFrm::TstokSecFrm(const StockPricing& pricing, QWidget* parent)
    : QDialog(parent)
    , m_logic(std::make_unique<StokSecLogic>(vlDM(), pricing))
    , m_search(new SearchList(
          this,
          {.textName = "stokAdi",
           .placeholder = QStringLiteral("Ürün Cinsi (En az 3 Karekter)"),
           .field = QString::fromUtf8(StokSecLogic::kSearchField),
           .listName = "stokLB",
           .look =
               {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 150, .line2Size = 16, .line3Size = 14}},
          [this](const std::optional<QString>& text) { fill(text); }))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Stok Seç"));
    // Visibility and enabled state both follow the permission: click() called from code still
    // works on a hidden button, but does nothing on a disabled one.
    m_search->searchAllButton()->setVisible(m_logic->searchAllAllowed());
    m_search->searchAllButton()->setEnabled(m_logic->searchAllAllowed());
    auto* sec = makeButton(QStringLiteral("Seç"), "Button1", 2, 48, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Ürün Cinsi"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(m_search->searchRow());
    layout->addWidget(m_search->filter());
    layout->addWidget(m_search->list(), 1);
    layout->addLayout(bottomKeys(sec, iptal));

    connect(m_search->list(), &QListWidget::itemDoubleClicked, this, &TstokSecFrm::choose);
    connect(sec, &QPushButton::clicked, this, &TstokSecFrm::choose);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

// Defined here because the header only forward-declares StokSecLogic, and unique_ptr needs the
// complete type to delete it.
TstokSecFrm::~TstokSecFrm() = default;

// Asks the logic each time, so call it while the form still exists; after closing, the form
// deletes itself and only the values sent with OnOkClick remain.
int TstokSecFrm::StokKartNo() const
{
    return m_logic->StokKartNo();
}

int TstokSecFrm::BirimKartNo() const
{
    return m_logic->BirimKartNo();
}

// Escape and Enter must be tested before the base class sees them: QDialog closes on Escape and
// presses its default button on Enter.
void TstokSecFrm::keyPressEvent(QKeyEvent* event)
{
    if (swallowEscape(event))
        return;
    if (m_search->searchOnEnter(event))
        return;
    QDialog::keyPressEvent(event);
}

void TstokSecFrm::fill(const std::optional<QString>& text)
{
    const BusyCursor busy;
    // Cleared before the query, so a failed search leaves an empty list and no rows from an
    // earlier search that could still be picked.
    m_search->clear();
    try {
        m_logic->SearchStock(text);
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    } catch (const DbError&) {
        // The data module has shown the error.
        return;
    }
    QListWidget* list = m_search->list();
    // Holds back repainting while the rows are added. Both early returns lie above this line, so
    // neither can leave the list with updates switched off.
    list->setUpdatesEnabled(false);
    for (const StokSecRow& row : m_logic->rows()) {
        // Giving the list as parent appends the item, so items stand in the order of
        // m_logic->rows(), which choose() relies on when it passes a row number.
        auto* item = new QListWidgetItem(row.cinsi, list);
        item->setData(ListRowDelegate::kRightRole, row.fiyatText);
        item->setData(ListRowDelegate::kLine2Role, row.stokKodu);
        item->setData(ListRowDelegate::kLine3Role, row.detailText);
    }
    list->setUpdatesEnabled(true);
}

void TstokSecFrm::choose()
{
    if (const std::optional<int> row = m_search->pickedRow())
        m_logic->choose(*row);
    // Emitted before accept(), so directly connected slots finish while the form is still open.
    emit OnOkClick(m_logic->StokKartNo(), m_logic->BirimKartNo());
    accept();
}

} // namespace vl::client
