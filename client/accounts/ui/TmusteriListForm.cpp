/*
 * Lets the user find a customer and open a screen for the one picked. SearchList owns the search
 * controls and calls fill with the text to look for; fill has MusteriListLogic run the query and
 * copies its rows into list items. Each item carries the customer's key, which selected reads back
 * for the buttons. The buttons do nothing until a row is picked.
 */
#include "client/accounts/ui/TmusteriListForm.h"

#include "client/accounts/MusteriListLogic.h"
#include "client/accounts/ReportSql.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/SearchList.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QToolButton* toolButton(const QString& text, const char* name, int icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    SetButtonImage(button, icon, 28, 1);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

} // namespace

// The callback handed to SearchList uses m_search, which is set only once the SearchList
// constructor has returned, so fill must not be called from inside that constructor. m_logic is
// ready by then because it is declared before m_search.
TmusteriListForm::TmusteriListForm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(std::make_unique<MusteriListLogic>(vlDM()))
    , m_search(new SearchList(
          this,
          {.textName = "firmaAdi",
           .placeholder = QStringLiteral("Firma Adı (En az 3 Karekter)"),
           .field = QString::fromUtf8(MusteriListLogic::kSearchField),
           .listName = "cariLB",
           .look =
               {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16, .line3Size = 16}},
          [this](const std::optional<QString>& text) { fill(text); }))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Müşteri Listesi"));
    auto* bilgi = toolButton(QStringLiteral("Bilgi"), "cbBtn", 5, this);
    auto* har = toolButton(QStringLiteral("Hareketler"), "harBtn", 11, this);
    auto* ekstre = toolButton(QStringLiteral("Ekstre"), "ekstreBtn", 6, this);

    auto* title = new QHBoxLayout;
    title->addWidget(withBackButton(makeHeaderBand(QStringLiteral("Müşteri Listesi"), this), this), 1);
    title->addWidget(new KeyboardButton(this));
    QHBoxLayout* search = m_search->searchRow();
    // Position 0 puts the caption in front of the controls SearchList has already placed in its
    // row.
    search->insertWidget(0, new QLabel(QStringLiteral("Firma Adı"), this));
    auto* tools = new QHBoxLayout;
    tools->addWidget(bilgi);
    tools->addWidget(har);
    tools->addWidget(ekstre);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(tools);
    layout->addLayout(search);
    layout->addWidget(m_search->filter());
    layout->addWidget(m_search->list(), 1);

    connect(bilgi, &QToolButton::clicked, this, [this] { open(ShellScreen::CariBilgi); });
    connect(ekstre, &QToolButton::clicked, this, [this] { open(ShellScreen::HesapEkstresi); });
    connect(har, &QToolButton::clicked, this, &TmusteriListForm::hareketler);
    resize(480, 800);
}

TmusteriListForm::~TmusteriListForm() = default;

void TmusteriListForm::keyPressEvent(QKeyEvent* event)
{
    // Escape hides the keyboard when it shows; otherwise it leaves the list,
    // as the device's back key does.
    if (escapeHidesKeyboard(event))
        return;
    // The search gets the key before QDialog does, because QDialog answers Enter by clicking its
    // default button if it has one. Keys that neither test takes go on to QDialog, where Escape
    // rejects the dialog.
    if (m_search->searchOnEnter(event))
        return;
    QDialog::keyPressEvent(event);
}

// Empties the list, runs the query and adds one item per row. An empty optional goes to the logic
// as it is and is not the same as an empty string.
void TmusteriListForm::fill(const std::optional<QString>& text)
{
    m_search->clear();
    try {
        m_logic->ListCustomers(text);
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    // This part also runs after a database error and shows whatever rows the logic then holds.
    QListWidget* list = m_search->list();
    // Repainting is held back while items are added, so a long list is drawn once and not per
    // item. It must be switched on again below or the list would stay frozen.
    list->setUpdatesEnabled(false);
    for (const CariSecRow& row : m_logic->rows()) {
        auto* item = new QListWidgetItem(row.firmaAdi, list);
        // The key travels with the item, so selected needs no lookup in the logic's rows.
        item->setData(ListRowDelegate::kKeyRole, row.kartNo);
        item->setData(ListRowDelegate::kRightRole, row.bakiyeText);
        item->setData(ListRowDelegate::kLine2Role, row.firmaKodu);
        item->setData(ListRowDelegate::kLine3Role, row.yetkili);
    }
    list->setUpdatesEnabled(true);
}

std::optional<int> TmusteriListForm::selected() const
{
    const std::optional<int> row = m_search->pickedRow();
    if (!row)
        return std::nullopt;
    return m_search->list()->item(*row)->data(ListRowDelegate::kKeyRole).toInt();
}

// Passes the key as screen arguments, with this form as the parent. Without a selection the tap is
// ignored.
void TmusteriListForm::open(ShellScreen screen)
{
    if (const std::optional<int> key = selected())
        m_registry.open(screen, CariScreenRequest{*key}.toArgs(), this);
}

void TmusteriListForm::hareketler()
{
    if (!selected())
        return;
    m_registry.open(ShellScreen::ReportView, ReportSql::hesapHareketleri(*selected()).toArgs(), this);
}

} // namespace vl::client
