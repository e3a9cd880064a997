/*
 * Turns the count form into a dispatch against one order. The base class receives a maker for the
 * dispatch logic, and this class adds a tab with the order's lines. The constructor only prepares
 * the two tabs; FormShow() lets the base finish its set-up, then moves the count panel into the
 * second one. showState() extends the base's redraw, so the order lines follow the logic's state
 * together with the count.
 */
#include "client/documents/ui/TsiparisSevkFrm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/SiparisSevkLogic.h"
#include "client/documents/ui/ListRowDelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vl::client {

TsiparisSevkFrm::TsiparisSevkFrm(const ScreenRegistry& registry, int siparisID, QWidget* parent)
    : TsayimFrm(
        registry,
        [siparisID](SayimUi& ui) {
            // The maker goes to the base constructor, before m_tabs and m_siparisLB exist, so it
            // captures the ID alone and not the form.
            auto logic = std::make_unique<SiparisSevkLogic>(vlDM(), ui);
            logic->FSiparisID = siparisID;
            return logic;
        },
        parent)
    , m_tabs(new QTabWidget(this))
    , m_siparisLB(new QListWidget(this))
{
    setObjectName(QStringLiteral("siparisSevkFrm"));
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_siparisLB->setObjectName(QStringLiteral("siparisLB"));
    setUpRowList(m_siparisLB, {.height = 50, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16});
    enableKineticScrolling(m_siparisLB);
    m_sayimAdiLabel->setText(QStringLiteral("Sipariş"));
    m_tabs->addTab(m_siparisLB, QStringLiteral("Sipariş"));
    auto* sevkTab = new QWidget(m_tabs);
    sevkTab->setObjectName(QStringLiteral("sevkTab"));
    m_tabs->addTab(sevkTab, QStringLiteral("Sevk"));
    // Above the commands, which both tabs share.
    m_layout->insertWidget(m_layout->indexOf(m_toolBar), m_tabs, 1);
}

SiparisSevkLogic& TsiparisSevkFrm::sevkLogic()
{
    // The cast holds because the maker in the constructor builds a SiparisSevkLogic.
    return static_cast<SiparisSevkLogic&>(logic());
}

void TsiparisSevkFrm::FormShow()
{
    TsayimFrm::FormShow();
    // The order's name is shown, never typed.
    m_sayimAdi->setReadOnly(true);
    // The count panel moves into "Sevk", which is where the scanning happens.
    QWidget* sevkTab = m_tabs->widget(1);
    auto* layout = new QVBoxLayout(sevkTab);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the panel to this layout also makes it a child of the tab. Index 1 above relies on
    // the order of the addTab() calls.
    layout->addWidget(m_countPanel);
    m_tabs->setCurrentIndex(1);
    showState();
    m_barkod->setFocus();
}

void TsiparisSevkFrm::showState()
{
    TsayimFrm::showState();
    const SiparisSevkLogic& l = sevkLogic();
    // Read before clear(), which drops the selection. If row 3 was selected and three lines
    // remain, 3 is out of range and row 0 is taken.
    const int selected = m_siparisLB->currentRow();
    m_siparisLB->setUpdatesEnabled(false);
    m_siparisLB->clear();
    for (int i = 0; i < l.orderLines().size(); ++i) {
        auto* item = new QListWidgetItem(l.orderLines()[i].cinsi, m_siparisLB);
        item->setData(ListRowDelegate::kLine2Role, l.orderBottomText(i));
        item->setData(ListRowDelegate::kRightRole, l.orderRightText(i));
    }
    m_siparisLB->setCurrentRow(selected >= 0 && selected < m_siparisLB->count() ? selected : 0);
    m_siparisLB->setUpdatesEnabled(true);
}

} // namespace vl::client
