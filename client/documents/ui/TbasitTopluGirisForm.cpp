/*
 * Fills a basket from quantities typed beside the products of one group at a time. chooseGroup()
 * fills the product list from the logic, commit() gathers the typed quantities by row position and
 * hands them to the logic, and refreshBasket() shows the resulting basket and total. Until then
 * the quantities live only in the list items, so commit() has to run before the group changes or
 * the form closes with OK. When the logic cannot be created m_logic stays null, and the form opens
 * with empty lists.
 */
#include "client/documents/ui/TbasitTopluGirisForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BusyCursor.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/ListFilter.h"
#include "client/documents/ui/BasketList.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/ProductRowDelegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vl::client {

TbasitTopluGirisForm::TbasitTopluGirisForm(const StokListOptions& options, QWidget* parent)
    : QDialog(parent)
    , m_toplamLabel(new QLabel(this))
    , m_tabs(new QTabWidget(this))
    , m_grupCB(new QComboBox(this))
    , m_stokFilter(new QLineEdit(this))
    , m_stokLB(new QListWidget(this))
    , m_sipFilter(new QLineEdit(this))
    , m_sipList(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Ürün Listesi"));
    m_toplamLabel->setObjectName(QStringLiteral("toplamLabel"));
    QFont big = m_toplamLabel->font();
    big.setPointSize(18);
    big.setBold(true);
    m_toplamLabel->setFont(big);
    m_grupCB->setObjectName(QStringLiteral("grupCB"));
    m_stokFilter->setObjectName(QStringLiteral("stokFilter"));
    m_stokFilter->setPlaceholderText(QStringLiteral("Ürün Cinsi Girin"));
    m_stokLB->setObjectName(QStringLiteral("stokLB"));
    m_stokLB->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own triggers are off; the delegate opens the quantity field when its box is
    // tapped.
    m_stokLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long name takes a second line, so each row is as high as its own name.
    m_stokLB->setResizeMode(QListView::Adjust);
    // The picture function is empty because bulk rows show no picture.
    m_stokLB->setItemDelegate(new ProductRowDelegate(false, vlDM().activeUser().FMiktarKB, {}, m_stokLB));
    enableKineticScrolling(m_stokLB);
    m_sipFilter->setObjectName(QStringLiteral("sipFilter"));
    m_sipFilter->setPlaceholderText(QStringLiteral("Ürün Cinsi Girin"));
    m_sipList->setObjectName(QStringLiteral("sipList"));
    setUpRowList(m_sipList, {.height = 55, .titleSize = 20, .titleBold = true, .rightWidth = 140, .line2Size = 13},
                 m_sipFilter);
    // Rows are hidden, not removed, so row numbers keep matching rows(). Without a logic the list
    // is empty, and the first test ends the loop before m_logic is used.
    connect(m_stokFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int row = 0; row < m_stokLB->count() && row < m_logic->rows().size(); ++row) {
            const StokListRow& r = m_logic->rows().at(row);
            m_stokLB->item(row)->setHidden(!rowMatchesFilter({r.cinsi, r.stokKodu}, text));
        }
    });

    auto* okBtn = makeButton(QString(), "okBtn", 2, 32, this);
    auto* cancelBtn = makeButton(QString(), "cancelBtn", 3, 32, this);
    auto* ekleBtn = makeButton(QString(), "ekleBtn", 9, 32, this);
    ekleBtn->hide();
    auto* header = new QHBoxLayout;
    header->addWidget(m_toplamLabel, 1);
    header->addWidget(ekleBtn);
    header->addWidget(cancelBtn);
    header->addWidget(okBtn);

    // Puts the typed quantities in the basket while the form stays open.
    auto* commitKey = makeButton(QString(), "SpeedButton1", 9, 32, this);
    auto* products = new QWidget;
    auto* productLayout = new QVBoxLayout(products);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_grupCB, 1);
    groupRow->addWidget(commitKey);
    productLayout->addLayout(groupRow);
    productLayout->addWidget(m_stokFilter);
    productLayout->addWidget(m_stokLB, 1);
    auto* delBtn = makeButton(QStringLiteral("Sil"), "delBtn", 3, 32, this);
    auto* mikBtn = makeButton(QStringLiteral("Miktar"), "mikBtn", 0, 32, this);
    auto* basket = new QWidget;
    auto* basketLayout = new QVBoxLayout(basket);
    basketLayout->addWidget(m_sipFilter);
    basketLayout->addWidget(m_sipList, 1);
    basketLayout->addLayout(bottomKeys(delBtn, mikBtn));
    m_tabs->addTab(products, QStringLiteral("Ürünler"));
    m_tabs->addTab(basket, QStringLiteral("Sepet"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);

    // activated comes only from the user's choice, not from setCurrentIndex(), so chooseGroup()
    // can set the box back without calling itself.
    connect(m_grupCB, &QComboBox::activated, this, &TbasitTopluGirisForm::chooseGroup);
    connect(commitKey, &QPushButton::clicked, this, [this] { commit(this); });
    connect(okBtn, &QPushButton::clicked, this, [this] {
        // The refusals outlive the form, which closes at once.
        if (!commit(parentWidget()))
            return;
        // Emitted before accept(), while the form and its basket still exist; without a logic the
        // basket is empty.
        emit OnOkClick(m_logic ? m_logic->siparis() : QList<TSiparisObject>());
        accept();
    });
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // m_logic is still null at this point; it is created at the end of the constructor.
    connectBasketKeys(
        delBtn, mikBtn, m_sipList, m_logic, [this] { refreshBasket(); }, this);
    resize(480, 800);

    // A failure here does not stop the form from opening: the constructor returns early, with no
    // product rows loaded.
    try {
        m_logic = std::make_unique<StokListLogic>(vlDM(), options, true);
        m_grupCB->addItems(m_logic->groups());
    } catch (const ConvertError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    } catch (const DbError&) {
        return;
    }
    refreshBasket();
    // Filling the box does not emit activated, so the first group is loaded by hand.
    if (m_grupCB->count() > 0)
        chooseGroup(0);
}

TbasitTopluGirisForm::~TbasitTopluGirisForm() = default;

void TbasitTopluGirisForm::keyPressEvent(QKeyEvent* event)
{
    // An Escape that reached QDialog would reject the form and lose the basket.
    if (swallowEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

void TbasitTopluGirisForm::chooseGroup(int index)
{
    const BusyCursor busy;
    // Runs before the list is cleared, since the items hold the typed quantities. If one is in
    // doubt, the box, which already shows the new choice, goes back: with group 2 shown and 5
    // chosen, it returns to 2 and the rows stay.
    if (!commit(this)) {
        m_grupCB->setCurrentIndex(m_shownGroup);
        return;
    }
    // Set before loading, so that it agrees with the box even if the load fails and the list stays
    // empty.
    m_shownGroup = index;
    m_stokLB->clear();
    try {
        m_logic->fillGroup(m_grupCB->itemText(index));
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    } catch (const DbError&) {
        return;
    }
    m_stokLB->setUpdatesEnabled(false);
    for (const StokListRow& row : m_logic->rows()) {
        auto* item = new QListWidgetItem(row.cinsi, m_stokLB);
        // Without this flag the view refuses to open the delegate's quantity field.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(ListRowDelegate::kKeyRole, row.birimID);
        item->setData(ListRowDelegate::kRightRole, row.fiyatText);
        item->setData(ListRowDelegate::kLine2Role, row.stokKodu);
        item->setData(ListRowDelegate::kLine3Role, row.depoText);
    }
    m_stokLB->setUpdatesEnabled(true);
}

// Returns false only while an open field holds a quantity in doubt; nothing has been taken from
// the rows then. Quantities the logic refuses are told to the user and still give true, as the
// rows have already been emptied.
bool TbasitTopluGirisForm::commit(QWidget* messageParent)
{
    if (!m_logic)
        return true;
    // A field still being typed in counts too.
    if (const auto* rows = qobject_cast<const ProductRowDelegate*>(m_stokLB->itemDelegate());
        rows && !rows->commitEditing(m_stokLB))
        return false;
    m_stokFilter->clear();
    QStringList typed;
    // Every row gives an entry, hidden or empty ones too, because the logic gets no keys, only
    // positions. With 3 typed in the first of three rows and 5 in the last, typed is "3", "", "5".
    for (int row = 0; row < m_stokLB->count(); ++row) {
        QListWidgetItem* item = m_stokLB->item(row);
        typed.append(item->data(ProductRowDelegate::kAdetRole).toString());
        // Emptied at once, so that a second commit, such as OK after the commit key, does not hand
        // over the same quantity again.
        item->setData(ProductRowDelegate::kAdetRole, QVariant());
    }
    QList<FormMessage> refused;
    try {
        refused = m_logic->commit(typed);
    } catch (const PriceGroupError& e) {
        // Shown together with the logic's own refusals below.
        refused.append({QStringLiteral("Hata"), e.message()});
    } catch (const DbError&) {
    }
    for (const FormMessage& message : refused)
        vlMessageBox(message.title, message.text, messageParent);
    // Runs after a failure too, so the basket tab and the total show what the logic holds now.
    refreshBasket();
    return true;
}

// Needs m_logic: commit() returns early without one, and the constructor calls this only after
// creating it.
void TbasitTopluGirisForm::refreshBasket()
{
    // A filter left over could hide lines just added.
    m_sipFilter->clear();
    fillBasketList(m_sipList, *m_logic);
    m_toplamLabel->setText(m_logic->totalText());
}

} // namespace vl::client
