#include "client/accounts/ui/TmusteriListForm.h"

#include "client/accounts/MusteriListLogic.h"
#include "client/accounts/ReportSql.h"
#include "client/core/DbError.h"
#include "client/core/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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

TmusteriListForm::TmusteriListForm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(std::make_unique<MusteriListLogic>(vlDM()))
    , m_firmaAdi(new QLineEdit(this))
    , m_filter(new QLineEdit(this))
    , m_cariLB(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Müşteri Listesi"));
    m_firmaAdi->setObjectName(QStringLiteral("firmaAdi"));
    m_firmaAdi->setPlaceholderText(QStringLiteral("Firma Adı (En az 3 Karekter)"));
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_filter->setPlaceholderText(QStringLiteral("Ara"));
    m_cariLB->setObjectName(QStringLiteral("cariLB"));
    setUpRowList(
        m_cariLB,
        {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16, .line3Size = 16},
        m_filter);
    auto* searchButton = makeButton(QString(), "searchButton", 7, 48, this);
    auto* searchAllButton = makeButton(QString(), "searchAllButton", 0, 48, this);
    auto* bilgi = toolButton(QStringLiteral("Bilgi"), "cbBtn", 5, this);
    auto* har = toolButton(QStringLiteral("Hareketler"), "harBtn", 11, this);
    auto* ekstre = toolButton(QStringLiteral("Ekstre"), "ekstreBtn", 6, this);

    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Müşteri Listesi"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Firma Adı"), this));
    search->addWidget(m_firmaAdi, 1);
    search->addWidget(searchButton);
    search->addWidget(searchAllButton);
    auto* tools = new QHBoxLayout;
    tools->addWidget(bilgi);
    tools->addWidget(har);
    tools->addWidget(ekstre);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(tools);
    layout->addLayout(search);
    layout->addWidget(m_filter);
    layout->addWidget(m_cariLB, 1);

    connect(searchButton, &QPushButton::clicked, this, &TmusteriListForm::search);
    connect(searchAllButton, &QPushButton::clicked, this, [this] { fill(std::nullopt); });
    connect(bilgi, &QToolButton::clicked, this, [this] { open(ShellScreen::CariBilgi); });
    connect(ekstre, &QToolButton::clicked, this, [this] { open(ShellScreen::HesapEkstresi); });
    connect(har, &QToolButton::clicked, this, &TmusteriListForm::hareketler);
    resize(480, 800);
}

TmusteriListForm::~TmusteriListForm() = default;

void TmusteriListForm::keyPressEvent(QKeyEvent* event)
{
    if (swallowEscape(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        search();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TmusteriListForm::search()
{
    const QString text = m_firmaAdi->text();
    if (!MusteriListLogic::searchTextLongEnough(text)) {
        vlMessageBox(QString::fromUtf8(MusteriListLogic::kShortTextTitle),
                     QString::fromUtf8(MusteriListLogic::kShortTextMessage), this);
        return;
    }
    fill(text);
}

void TmusteriListForm::fill(const std::optional<QString>& text)
{
    m_filter->clear();
    m_cariLB->clear();
    try {
        m_logic->ListCustomers(text);
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    m_cariLB->setUpdatesEnabled(false);
    for (const CariSecRow& row : m_logic->rows()) {
        auto* item = new QListWidgetItem(row.firmaAdi, m_cariLB);
        item->setData(ListRowDelegate::kKeyRole, row.kartNo);
        item->setData(ListRowDelegate::kRightRole, row.bakiyeText);
        item->setData(ListRowDelegate::kLine2Role, row.firmaKodu);
        item->setData(ListRowDelegate::kLine3Role, row.yetkili);
    }
    m_cariLB->setUpdatesEnabled(true);
}

std::optional<int> TmusteriListForm::selected() const
{
    QListWidgetItem* current = m_cariLB->currentItem();
    if (!current || !current->isSelected() || current->isHidden())
        return std::nullopt;
    return current->data(ListRowDelegate::kKeyRole).toInt();
}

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
