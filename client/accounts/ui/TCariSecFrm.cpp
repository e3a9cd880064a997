/*
 * Puts a customer picker on top of CariSecLogic, which holds the found rows and the picked key
 * while the form only shows them. SearchList calls fill through the callback given to its
 * constructor; fill has the logic search and then copies its rows into the list in the same order.
 * choose goes the other way, handing the picked row number to the logic and sending the resulting
 * key out by signal. The settings that shape the form are taken over in showEvent, after the
 * logic's show has run.
 */
#include "client/accounts/ui/TCariSecFrm.h"

#include "client/accounts/CariSecLogic.h"
#include "client/accounts/ui/TyeniCariForm.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/SearchList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vl::client {

// The callback turns a missing search text into an empty string, so the logic sees no difference
// between the two. It reaches m_logic through this and can serve only as long as the form lives.
TCariSecFrm::TCariSecFrm(QWidget* parent)
    : QDialog(parent)
    , m_logic(std::make_unique<CariSecLogic>(vlDM()))
    , m_search(new SearchList(
          this,
          {.textName = "firmaAdi",
           .placeholder = QStringLiteral("Firma Adı (En az 3 Karekter)"),
           .field = QString::fromUtf8(CariSecLogic::kSearchField),
           .listName = "cariLB",
           .look =
               {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16, .line3Size = 16}},
          [this](const std::optional<QString>& text) { fill(text.value_or(QString())); }))
    , m_tumListeCB(new QCheckBox(QStringLiteral("Tüm Liste"), this))
    , m_sec(makeButton(QStringLiteral("Seç"), "Button1", 2, 48, this))
    , m_iptal(makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this))
    , m_ekle(makeButton(QStringLiteral("Ekle"), "Button3", 9, 48, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Cari Seç"));
    m_tumListeCB->setObjectName(QStringLiteral("tumListeCB"));
    // Hiding the key explicitly is what resizeEvent later detects when it counts the keys.
    m_ekle->setVisible(m_logic->yeniCariAllowed());
    // There is nothing to take until fill has put rows in the list; fill sets this again after
    // each search.
    m_sec->setEnabled(false);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Firma Adı"), this), 1);
    title->addWidget(m_tumListeCB);
    title->addWidget(new KeyboardButton(this));
    auto* keys = new QHBoxLayout;
    keys->addWidget(m_ekle, 1);
    keys->addWidget(m_sec, 1);
    keys->addWidget(m_iptal, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(m_search->searchRow());
    layout->addWidget(m_search->filter());
    layout->addWidget(m_search->list(), 1);
    layout->addLayout(keys);

    connect(m_search->list(), &QListWidget::itemDoubleClicked, this, &TCariSecFrm::choose);
    connect(m_sec, &QPushButton::clicked, this, &TCariSecFrm::choose);
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ekle, &QPushButton::clicked, this, &TCariSecFrm::ekle);
    resize(480, 800);
}

// Defaulted here and not in the header, where CariSecLogic is only declared: unique_ptr needs the
// complete type to delete it.
TCariSecFrm::~TCariSecFrm() = default;

int TCariSecFrm::CariKartNo() const
{
    return m_logic->CariKartNo();
}

bool TCariSecFrm::picked() const
{
    return m_logic->picked();
}

// The logic's show must run before the two lines that ask it for the search-all and "Tüm Liste"
// states. Qt may send this event again when the window is restored, and then all of it is
// repeated.
void TCariSecFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    runShowingSettingsError([this] { m_logic->show(); }, this);
    m_search->searchAllButton()->setEnabled(m_logic->searchAllEnabled());
    m_tumListeCB->setVisible(m_logic->tumListeVisible());
}

void TCariSecFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The bottom keys share the width: three with "Ekle", two without.
    const int count = m_ekle->isVisibleTo(this) ? 3 : 2;
    // At a width of 480 three keys get (480 - 20) / 3 - 10 = 143 pixels each, by integer division,
    // and two keys get 220. The hidden key is given the width too, which takes no room in the
    // layout.
    for (QPushButton* b : {m_ekle, m_sec, m_iptal})
        b->setMinimumWidth((width() - 20) / count - 10);
}

// The order matters: Escape is offered to the on-screen keyboard first, because QDialog would
// close the form on it. Enter then goes to the search, and what neither takes is left to QDialog.
void TCariSecFrm::keyPressEvent(QKeyEvent* event)
{
    if (escapeHidesKeyboard(event))
        return;
    if (m_search->searchOnEnter(event))
        return;
    QDialog::keyPressEvent(event);
}

// Both catches fall through, so after an error the list is still rebuilt from what the logic's
// rows() returns, and "Seç" follows the resulting count.
void TCariSecFrm::fill(const QString& text)
{
    HideVirtualKeyboard();
    m_search->clear();
    QListWidget* list = m_search->list();
    try {
        // The tick counts only while the box is visible; a box hidden by the settings is passed as
        // false even if it is ticked.
        m_logic->SearchCustomers(text, m_tumListeCB->isVisible() && m_tumListeCB->isChecked());
    } catch (const DbError&) {
        // The data module has shown the error.
    } catch (const std::out_of_range& e) {
        // A sort index the settings forms never write.
        vlMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()), this);
    }
    // Repainting is held back until all rows are in, and must be switched on again below or the
    // list would stay frozen.
    list->setUpdatesEnabled(false);
    for (const CariSecRow& row : m_logic->rows()) {
        // Giving the list as parent appends the item and makes the list its owner, so row n of the
        // list is row n of the logic.
        auto* item = new QListWidgetItem(row.firmaAdi, list);
        item->setData(ListRowDelegate::kKeyRole, row.kartNo);
        item->setData(ListRowDelegate::kRightRole, row.bakiyeText);
        item->setData(ListRowDelegate::kBadgeRole, row.islemSayisi);
        item->setData(ListRowDelegate::kLine2Role, row.firmaKodu);
        item->setData(ListRowDelegate::kLine3Role, row.yetkili);
    }
    list->setUpdatesEnabled(true);
    // Preselecting the first row lets "Seç" work right after a search without a tap on the list.
    if (list->count() > 0)
        list->setCurrentRow(0);
    m_sec->setEnabled(list->count() > 0);
}

// Serves both the double tap and "Seç". Without a picked row the logic is left alone and the
// signal carries the key it already had. The signal goes out before accept, so directly connected
// slots run while the form is still open.
void TCariSecFrm::choose()
{
    if (const std::optional<int> row = m_search->pickedRow())
        m_logic->choose(*row);
    emit OnOkClick(m_logic->CariKartNo());
    accept();
}

// open() returns at once, so the new card arrives later through OnOkClick and not as a result
// here.
void TCariSecFrm::ekle()
{
    auto* form = new TyeniCariForm(this);
    connect(form, &TyeniCariForm::OnOkClick, this, &TCariSecFrm::InsertNewCustomer);
    form->open();
}

// A failed insert returns before the confirmation, which therefore appears only for a stored
// customer. The picker stays open either way.
void TCariSecFrm::InsertNewCustomer(const TCariKart& card)
{
    try {
        m_logic->InsertNewCustomer(card);
    } catch (const DbError&) {
        return;
    }
    vlMessageBox(QString::fromUtf8(CariSecLogic::kAddedTitle), CariSecLogic::addedMessage(card), this);
}

} // namespace vl::client
