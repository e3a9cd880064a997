/*
 * Shows a report as a summary list, a searchable detail list and a bar chart, one tab each.
 * ReportViewLogic holds the data and carries out the commands. Toolbar buttons, confirmed
 * questions and the follow-ups of closed screens go through run, which calls the logic, shows a
 * database error not yet reported and then refills the lists, totals and chart from the logic.
 * Commands on a single document receive the row number from selectedRow, so the detail list must
 * keep the order of the logic's detail rows.
 */
#include "client/accounts/ui/TreportViewFrm.h"

#include "client/accounts/ui/BarChart.h"
#include "client/core/db/DbError.h"
#include "client/core/texts/TurkishCase.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ButtonRowLayout.h"
#include "client/core/ui/ListRefill.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// Works on its own copy of the font, so the caller has to set the result on the widget.
QFont sized(QFont font, int points, bool bold)
{
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// The report's rows: the text on the left, the amount on the right (never
// cut), the small lines below; drawn as the list scrolls, as high as they
// draw.
constexpr RowLook kSummaryRow{50, 20, true, 90, 14, 14};
constexpr RowLook kDetailRow{70, 20, true, 90, 14, 14};

} // namespace

// The request is moved into the logic, so from here on its fields are read through
// m_logic.request(). Members are initialised in the order of their declaration, so m_logic must be
// declared before m_title, which takes its text from there. The widgets created without a parent
// get one later, when they are put into a page or a tab.
TreportViewFrm::TreportViewFrm(TvlDM& dm, const ScreenRegistry& registry, ReportViewRequest request, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(dm, *this, std::move(request))
    , m_title(new QLabel(m_logic.request().title, this))
    , m_tabs(new QTabWidget(this))
    , m_ozet(new QListWidget)
    , m_ozetTotal(new QLabel)
    , m_detay(new QListWidget)
    , m_search(new QLineEdit)
    , m_toolBar(new QWidget)
    , m_detayTotal(new QLabel)
    , m_chart(new BarChart)
{
    setWindowTitle(m_logic.request().title);
    m_title->setObjectName(QStringLiteral("reportLabel"));
    m_title->setFont(sized(m_title->font(), 36, false));
    m_title->setStyleSheet(QStringLiteral("background-color: darkslateblue; color: white;"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_ozet->setObjectName(QStringLiteral("ozetLB"));
    m_ozetTotal->setObjectName(QStringLiteral("oToplam"));
    m_detay->setObjectName(QStringLiteral("detayLB"));
    setUpRowList(m_ozet, kSummaryRow);
    setUpRowList(m_detay, kDetailRow);
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setPlaceholderText(QStringLiteral("Ara"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_detayTotal->setObjectName(QStringLiteral("toplam"));
    m_chart->setObjectName(QStringLiteral("chart"));

    auto* ozetPage = new QWidget;
    auto* ozetLayout = new QVBoxLayout(ozetPage);
    ozetLayout->addWidget(m_ozet, 1);
    ozetLayout->addWidget(m_ozetTotal);

    auto* tools = new ButtonRowLayout(m_toolBar);
    // Each entry pairs a button with the logic method it calls; these methods all take a row
    // number. The object names matter, because the visibility and enabling code finds the buttons
    // by them.
    const struct {
        const char* name;
        const char* caption;
        int icon;
        void (ReportViewLogic::*action)(int);
    } kButtons[] = {
        {"editBtn", "Düzelt", 0, &ReportViewLogic::edit},    {"viewBtn", "İncele", 7, &ReportViewLogic::view},
        {"deleteBtn", "Sil", 3, &ReportViewLogic::remove},   {"prnBtn", "Yazdır", 8, &ReportViewLogic::printDocument},
        {"sendBtn", "Entegre", 4, &ReportViewLogic::resend},
    };
    for (const auto& b : kButtons) {
        QToolButton* button = toolButton(b.name, QString::fromUtf8(b.caption), b.icon);
        // The method pointer is copied for the lambda, since the table is gone when the
        // constructor returns. The row is read at the moment of the click and is -1 when no
        // visible row is selected.
        const auto action = b.action;
        connect(button, &QToolButton::clicked, this,
                [this, action] { run([this, action] { (m_logic.*action)(selectedRow()); }); });
        tools->addWidget(button);
    }
    // Printing the list needs no row, so this button stands outside the table above.
    QToolButton* listButton = toolButton("printBtn", QStringLiteral("Liste Yaz"), 8);
    connect(listButton, &QToolButton::clicked, this, [this] { run([this] { m_logic.printList(); }); });
    tools->addWidget(listButton);

    auto* detayPage = new QWidget;
    auto* detayLayout = new QVBoxLayout(detayPage);
    detayLayout->addWidget(m_search);
    detayLayout->addWidget(m_detay, 1);
    detayLayout->addWidget(m_toolBar);
    detayLayout->addWidget(m_detayTotal);
    connect(m_search, &QLineEdit::textChanged, this, &TreportViewFrm::filter);

    m_tabs->addTab(ozetPage, m_logic.request().ozetCaption);
    m_tabs->addTab(detayPage, m_logic.request().detayCaption);
    // Every label is whole: a chart taller than the tab scrolls, down only.
    QScrollArea* chartArea = makeTouchScrollArea(m_chart, m_tabs);
    chartArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabs->addTab(chartArea, QStringLiteral("Grafik"));

    const bool onlyList = m_logic.request().onlyListPrint;
    // The toolbar has its page as parent by now. Making a widget without a parent visible would
    // open it as a window of its own.
    m_toolBar->setVisible(m_logic.request().toolBarVisible);
    // findChild searches the form's descendants. The buttons became such only when their page was
    // added to the tabs, so these lines must stay after addTab; before it the result would be
    // null.
    findChild<QToolButton*>(QStringLiteral("editBtn"))->setVisible(m_logic.editVisible());
    findChild<QToolButton*>(QStringLiteral("deleteBtn"))->setVisible(m_logic.deleteVisible());
    findChild<QToolButton*>(QStringLiteral("sendBtn"))->setVisible(m_logic.sendVisible());
    findChild<QToolButton*>(QStringLiteral("viewBtn"))->setVisible(!onlyList);
    findChild<QToolButton*>(QStringLiteral("prnBtn"))->setVisible(!onlyList);

    // The viewer has no close command of its own: the back control stands
    // in for the device's back key.
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(makeBackButton(this, this));
    header->addWidget(m_title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);
    resize(kMainWindowSize);
}

QToolButton* TreportViewFrm::toolButton(const char* name, const QString& caption, int icon)
{
    auto* button = new QToolButton(m_toolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    SetButtonImage(button, icon, 28, 1);
    return button;
}

// Each time the form is shown it goes back to the summary tab and has the logic's show run again,
// so the lists are refilled as well. Whether deleting is allowed is asked before that call.
void TreportViewFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_tabs->setCurrentIndex(0);
    findChild<QToolButton*>(QStringLiteral("deleteBtn"))->setEnabled(m_logic.deleteEnabled());
    run([this] { m_logic.show(); });
}

// The refill follows a failed action too, so the screen matches what the logic holds after a
// command that stopped halfway. An exception other than DbError passes through and skips the
// refill.
void TreportViewFrm::run(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& e) {
        if (!e.reported())
            vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    }
    fillSummary();
    fillDetail();
}

void TreportViewFrm::fillSummary()
{
    m_ozet->clear();
    for (const ReportViewLogic::SummaryItem& s : m_logic.summary()) {
        auto* item = new QListWidgetItem(s.text, m_ozet);
        item->setData(ListRowDelegate::kRightRole, s.right);
        // The small line is optional; without it the role stays unset on the new item.
        if (s.small)
            item->setData(ListRowDelegate::kLine2Role, *s.small);
    }
    m_ozetTotal->setText(m_logic.summaryTotal());
    QList<BarChart::Bar> bars;
    for (const ReportViewLogic::Bar& b : m_logic.bars())
        bars.append({b.label, b.value});
    m_chart->setBars(bars);
}

void TreportViewFrm::fillDetail()
{
    // The list is loaded again after every command; the row chosen stays
    // chosen, so the next command needs no new tap.
    refillKeepingSelection(m_detay, ListRowDelegate::kKeyRole, [this] { addDetailRows(); });
    m_detayTotal->setText(m_logic.detailTotal());
    // The rows have just been made anew and start out visible, so the search text has to be
    // applied again.
    filter(m_search->text());
}

// Meant to run inside refillKeepingSelection, which restores the chosen row by the key stored
// here. Items are added in the order of m_logic.detail(), so an item's position is also its index
// there.
void TreportViewFrm::addDetailRows()
{
    m_detay->clear();
    for (const ReportViewLogic::DetailItem& d : m_logic.detail()) {
        auto* item = new QListWidgetItem(d.text, m_detay);
        item->setData(ListRowDelegate::kKeyRole, d.key());
        item->setData(ListRowDelegate::kRightRole, d.right);
        item->setData(ListRowDelegate::kLine2Role, d.okText1);
        item->setData(ListRowDelegate::kLine3Role, d.text1);
        // Whether the document reached the server: a mark the salesperson
        // cannot change here.
        item->setData(Qt::CheckStateRole, d.entegre ? Qt::Checked : Qt::Unchecked);
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

// Hides the rows whose left-hand text does not contain the search text, with both put through
// turkishLower so that case does not matter. "an" keeps "kaan" and hides "veli"; an empty text
// shows every row. Amounts and small lines are not searched. Rows are hidden and not removed,
// which keeps their positions valid as indexes into the logic's details.
void TreportViewFrm::filter(const QString& text)
{
    const QString wanted = turkishLower(text);
    for (int i = 0; i < m_detay->count(); ++i) {
        QListWidgetItem* item = m_detay->item(i);
        item->setHidden(!wanted.isEmpty() && !turkishLower(item->text()).contains(wanted));
    }
}

// Hiding a row does not deselect it, so a row filtered out after being chosen must be refused
// here; otherwise a command such as deleting would act on a document that is out of sight. The
// current item must also be selected, as an item can be current without that.
int TreportViewFrm::selectedRow() const
{
    QListWidgetItem* item = m_detay->currentItem();
    return item && item->isSelected() && !item->isHidden() ? m_detay->row(item) : -1;
}

void TreportViewFrm::message(const QString& title, const QString& text)
{
    vlMessageBox(title, text, this);
}

// The confirmed action gets a run of its own, so its errors are shown and the lists are refilled
// after it, whenever the answer comes. The empty callback means that nothing is prepared on the
// question form.
void TreportViewFrm::ask(const QString& title, const QString& text, std::function<void()> onOk)
{
    AskFor(
        title, text, [](TAskForm*) {}, [this, onOk = std::move(onOk)](TAskForm*) { run(onOk); }, this);
}

// The closed screen's result code and values are ignored. With a follow-up, run also reloads the
// lists, so changes it picks up appear; without one, nothing is refilled.
void TreportViewFrm::openScreen(ShellScreen screen, const QVariantMap& args, std::function<void()> closed)
{
    m_registry.open(screen, args, this, [this, closed = std::move(closed)](int, const QVariantMap&) {
        if (closed)
            run(closed);
    });
}

} // namespace vl::client
