#include "client/documents/ui/TstokSecFrm.h"

#include "client/core/DbError.h"
#include "client/core/PriceGroupError.h"
#include "client/core/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/documents/StokSecLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"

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
    , m_stokAdi(new QLineEdit(this))
    , m_searchButton(makeButton(QString(), "searchButton", 7, 48, this))
    , m_searchAllButton(makeButton(QString(), "searchAllButton", 0, 48, this))
    , m_filter(new QLineEdit(this))
    , m_stokLB(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Stok Seç"));
    m_stokAdi->setObjectName(QStringLiteral("stokAdi"));
    m_stokAdi->setPlaceholderText(QStringLiteral("Ürün Cinsi (En az 3 Karekter)"));
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_filter->setPlaceholderText(QStringLiteral("Ara"));
    m_stokLB->setObjectName(QStringLiteral("stokLB"));
    setUpRowList(
        m_stokLB,
        {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 150, .line2Size = 16, .line3Size = 14},
        m_filter);
    m_searchAllButton->setVisible(m_logic->searchAllAllowed());
    m_searchAllButton->setEnabled(m_logic->searchAllAllowed());
    auto* sec = makeButton(QStringLiteral("Seç"), "Button1", 2, 48, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Ürün Cinsi"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* search = new QHBoxLayout;
    search->addWidget(m_stokAdi, 1);
    search->addWidget(m_searchButton);
    search->addWidget(m_searchAllButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(search);
    layout->addWidget(m_filter);
    layout->addWidget(m_stokLB, 1);
    layout->addLayout(bottomKeys(sec, iptal));

    connect(m_searchButton, &QPushButton::clicked, this, &TstokSecFrm::search);
    connect(m_searchAllButton, &QPushButton::clicked, this, &TstokSecFrm::searchAll);
    connect(m_stokLB, &QListWidget::itemDoubleClicked, this, &TstokSecFrm::choose);
    connect(sec, &QPushButton::clicked, this, &TstokSecFrm::choose);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

TstokSecFrm::~TstokSecFrm() = default;

int TstokSecFrm::StokKartNo() const
{
    return m_logic->StokKartNo();
}

int TstokSecFrm::BirimKartNo() const
{
    return m_logic->BirimKartNo();
}

void TstokSecFrm::keyPressEvent(QKeyEvent* event)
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

void TstokSecFrm::search()
{
    const QString text = m_stokAdi->text();
    if (!StokSecLogic::searchTextLongEnough(text)) {
        vlMessageBox(QString::fromUtf8(StokSecLogic::kShortTextTitle),
                     QString::fromUtf8(StokSecLogic::kShortTextMessage), this);
        return;
    }
    fill(text);
}

void TstokSecFrm::searchAll()
{
    fill(std::nullopt);
}

void TstokSecFrm::fill(const std::optional<QString>& text)
{
    m_filter->clear();
    m_stokLB->clear();
    try {
        m_logic->SearchStock(text);
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    } catch (const DbError&) {
        // The data module has shown the error.
        return;
    }
    m_stokLB->setUpdatesEnabled(false);
    for (const StokSecRow& row : m_logic->rows()) {
        auto* item = new QListWidgetItem(row.cinsi, m_stokLB);
        item->setData(ListRowDelegate::kRightRole, row.fiyatText);
        item->setData(ListRowDelegate::kLine2Role, row.stokKodu);
        item->setData(ListRowDelegate::kLine3Role, row.detailText);
    }
    m_stokLB->setUpdatesEnabled(true);
}

void TstokSecFrm::choose()
{
    QListWidgetItem* current = m_stokLB->currentItem();
    if (current && current->isSelected() && !current->isHidden())
        m_logic->choose(m_stokLB->row(current));
    emit OnOkClick(m_logic->StokKartNo(), m_logic->BirimKartNo());
    accept();
}

} // namespace vl::client
