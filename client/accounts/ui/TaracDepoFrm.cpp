#include "client/accounts/ui/TaracDepoFrm.h"

#include "client/accounts/AracDepoLogic.h"
#include "client/core/DbError.h"
#include "client/core/PriceGroupError.h"
#include "client/core/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vl::client {

TaracDepoFrm::TaracDepoFrm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(std::make_unique<AracDepoLogic>(vlDM()))
    , m_cinsi(new QLineEdit(this))
    , m_filter(new QLineEdit(this))
    , m_stokLB(new QListWidget(this))
    , m_toplamLabel(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Araç Deposu"));
    m_cinsi->setObjectName(QStringLiteral("cinsi"));
    m_cinsi->setPlaceholderText(QStringLiteral("Cinsi (En az 3 Karekter)"));
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_filter->setPlaceholderText(QStringLiteral("Ara"));
    m_stokLB->setObjectName(QStringLiteral("stokLB"));
    setUpRowList(
        m_stokLB,
        {.height = 75, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16, .line3Size = 14},
        m_filter);
    m_toplamLabel->setObjectName(QStringLiteral("toplamLabel"));
    QFont bold = m_toplamLabel->font();
    bold.setBold(true);
    m_toplamLabel->setFont(bold);
    auto* searchButton = makeButton(QString(), "searchButton", 7, 48, this);
    auto* searchAllButton = makeButton(QString(), "searchAllButton", 0, 48, this);
    auto* yazdir = new QToolButton(this);
    yazdir->setObjectName(QStringLiteral("cbBtn"));
    yazdir->setText(QStringLiteral("Yazdır"));
    SetButtonImage(yazdir, 8, 28, 1);

    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Araç Deposu"), this), 1);
    title->addWidget(yazdir);
    title->addWidget(new KeyboardButton(this));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Cinsi"), this));
    search->addWidget(m_cinsi, 1);
    search->addWidget(searchButton);
    search->addWidget(searchAllButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(search);
    layout->addWidget(m_filter);
    layout->addWidget(m_stokLB, 1);
    layout->addWidget(m_toplamLabel);

    connect(searchButton, &QPushButton::clicked, this, &TaracDepoFrm::search);
    connect(searchAllButton, &QPushButton::clicked, this, [this] { fill(std::nullopt); });
    connect(yazdir, &QToolButton::clicked, this, &TaracDepoFrm::print);
    resize(480, 800);
}

TaracDepoFrm::~TaracDepoFrm() = default;

void TaracDepoFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        search();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TaracDepoFrm::search()
{
    const QString text = m_cinsi->text();
    if (!AracDepoLogic::searchTextLongEnough(text)) {
        vlMessageBox(QString::fromUtf8(AracDepoLogic::kShortTextTitle),
                     QString::fromUtf8(AracDepoLogic::kShortTextMessage), this);
        return;
    }
    fill(text);
}

void TaracDepoFrm::fill(const std::optional<QString>& text)
{
    m_filter->clear();
    m_stokLB->clear();
    try {
        m_logic->ListDepotStock(text);
    } catch (const DbError&) {
        // The data module has shown the error.
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    } catch (const std::out_of_range& e) {
        vlMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()), this);
    }
    m_stokLB->setUpdatesEnabled(false);
    for (const AracDepoRow& row : m_logic->rows()) {
        auto* item = new QListWidgetItem(row.cinsi, m_stokLB);
        item->setData(ListRowDelegate::kKeyRole, row.kartNo);
        item->setData(ListRowDelegate::kRightRole, row.fiyatText);
        item->setData(ListRowDelegate::kLine2Role, row.stokKodu);
        item->setData(ListRowDelegate::kLine3Role, row.detailText);
    }
    m_stokLB->setUpdatesEnabled(true);
    m_toplamLabel->setText(m_logic->toplamText());
}

void TaracDepoFrm::print()
{
    ListPrintRequest request;
    request.dizayn = ListPrintRequest::kListLayout;
    request.title = QString::fromUtf8(AracDepoLogic::kPrintTitle);
    request.sql = m_logic->PrintSQL();
    m_registry.open(ShellScreen::ListPrint, request.toArgs(), this);
}

} // namespace vl::client
