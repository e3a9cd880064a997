/*
 * Shows regions on the left and the chosen region's customers for one weekday on the right.
 * RegionEditorLogic holds the selected region, the weekday and both table models; user changes go
 * to it through the two change handlers, and showRegionState copies its state back to the
 * controls. Adding a region or cards runs in stages through windows and callbacks that finish
 * after the command has returned. Store errors are reported and leave the window open. If the
 * store cannot be opened, m_logic stays null and the commands do nothing.
 */
#include "admin/ui/TbolgelerFrm.h"

#include "Notifier.h"
#include "admin/AdminErp.h"
#include "admin/RegionEditorLogic.h"
#include "admin/ui/ConfirmDelete.h"
#include "admin/ui/GridKeys.h"
#include "admin/ui/StoreItemDelegate.h"
#include "admin/ui/TbolgeDetayForm.h"
#include "admin/ui/TcariListForm.h"
#include "core/ui/WindowWithinScreen.h"
#include "store/AdapterError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace vl::server {

namespace {

// Both grids select one whole row at a time, which fits a logic that works with a single current
// region.
QTableView* grid(QWidget* parent, const char* name)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

TbolgelerFrm::TbolgelerFrm(const AdminContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
    , m_regions(grid(this, "gridBolgeler"))
    , m_customers(grid(this, "gridCariler"))
    , m_gun(new QComboBox(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("TbolgelerFrm"));
    setWindowTitle(QStringLiteral("Bölge Tanımları"));
    setAttribute(Qt::WA_DeleteOnClose);
    resizeWithinScreen(this, QSize(1000, 600));
    m_gun->setObjectName(QStringLiteral("cbGun"));
    // The day's number is stored with its caption; the change handler and showRegionState work by
    // that number, so the order of the entries does not matter.
    for (const Weekday& day : RegionEditorLogic::weekdays())
        m_gun->addItem(day.caption, day.gun);
    m_status->setObjectName(QStringLiteral("lblErp"));
    m_status->setWordWrap(true);
    m_status->setVisible(false);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* dayBar = new QHBoxLayout;
    dayBar->addWidget(new QLabel(QStringLiteral("Gün"), right));
    dayBar->addWidget(m_gun);
    dayBar->addStretch();
    rightLayout->addLayout(dayBar);
    rightLayout->addWidget(m_customers);
    auto* split = new QSplitter(this);
    split->addWidget(m_regions);
    split->addWidget(right);
    auto* bar = new QHBoxLayout;
    buildCommands(bar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);
    layout->addLayout(bar);

    // The widgets are complete by now, so a store that cannot be opened still leaves a window to
    // look at. Returning here skips the models and their connections, which all need m_logic.
    try {
        m_logic = std::make_unique<RegionEditorLogic>(context.exeDir);
    } catch (const AdapterError& e) {
        report(e.message());
        m_gun->setEnabled(false);
        return;
    }
    StoreTableModel& regions = m_logic->bolgeQ();
    StoreTableModel& customers = m_logic->cariQ();
    m_regions->setModel(&regions);
    m_regions->setItemDelegate(new StoreItemDelegate(regions, m_regions));
    // Typing searches the list; a double click or F2 renames.
    m_regions->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::SelectedClicked);
    m_customers->setModel(&customers);
    // The model must be set before this, because the hidden column belongs to it.
    m_customers->setColumnHidden(customers.columnOf(QStringLiteral("CARIID")), true);
    new GridKeys(*m_regions, regions);
    new GridKeys(*m_customers, customers);
    // Errors that a model signals itself, outside a direct call from this window, reach the same
    // report.
    for (StoreTableModel* model : {&regions, &customers})
        connect(model, &StoreTableModel::storeError, this, &TbolgelerFrm::report);
    // Setting a model gives the view a new selection model, so this connection has to follow
    // setModel. The comparison ignores a move to the row the logic already holds, as when
    // showRegionState sets it.
    connect(m_regions->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.row() != m_logic->selectedRegion())
                    m_logic->selectRegion(current.row());
            });
    connect(m_gun, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no entry is chosen and is not passed on as a day.
        if (index >= 0 && m_gun->itemData(index).toInt() != m_logic->weekday())
            m_logic->setWeekday(m_gun->itemData(index).toInt());
    });
    showRegionState();
}

// Defined where RegionEditorLogic is a complete type, which the owning pointer needs to delete it.
TbolgelerFrm::~TbolgelerFrm() = default;

// Commands without arguments go through add; the two tick buttons pass true or false and so use
// lambdas. The closing loop finds the buttons that exist at that moment, so a new command has to
// be created before it.
void TbolgelerFrm::buildCommands(QHBoxLayout* bar)
{
    auto add = [&](const QString& text, const char* name, void (TbolgelerFrm::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    add(QStringLiteral("Bölge Ekle"), "btnBolgeEkle", &TbolgelerFrm::addRegion);
    add(QStringLiteral("Bölge Sil"), "btnBolgeSil", &TbolgelerFrm::deleteRegion);
    auto* all = new QPushButton(QStringLiteral("Hepsini Seç"), this);
    all->setObjectName(QStringLiteral("btnHepsiniSec"));
    bar->addWidget(all);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    auto* none = new QPushButton(QStringLiteral("Hepsini Bırak"), this);
    none->setObjectName(QStringLiteral("btnHepsiniBirak"));
    bar->addWidget(none);
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    bar->addStretch();
    add(QStringLiteral("Kart Ekle"), "btnKartEkle", &TbolgelerFrm::addCards);
    add(QStringLiteral("Kart Sil"), "btnKartSil", &TbolgelerFrm::deleteCards);
    // Enter belongs to the lists and the weekday, never to a command.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void TbolgelerFrm::showRegionState()
{
    m_gun->setEnabled(m_logic->weekdayEnabled());
    // Without the blocker, setting the index here would run the weekday handler as if the user had
    // chosen a day.
    const QSignalBlocker quiet(m_gun);
    // findData gives -1 for a weekday that is not in the list, which leaves the drop-down blank.
    m_gun->setCurrentIndex(m_gun->findData(m_logic->weekday()));
    const int row = m_logic->selectedRegion();
    if (row >= 0)
        m_regions->setCurrentIndex(m_logic->bolgeQ().index(row, 0));
}

void TbolgelerFrm::addRegion()
{
    if (!m_logic)
        return;
    // The region is added when the dialog signals its answer; cancelling sends no signal, so
    // nothing happens.
    TbolgeDetayForm* detail = AskRegionDetail(m_context, this);
    connect(detail, &TbolgeDetayForm::regionDetail, this,
            [this](const QString& aciklama, const QString& personelAdi, qint32 personel) {
                try {
                    m_logic->addRegion(personel, personelAdi, aciklama);
                } catch (const AdapterError& e) {
                    report(e.message());
                }
                // Runs after a failure too, so the controls match whatever the logic now holds.
                showRegionState();
            });
}

void TbolgelerFrm::deleteRegion()
{
    // The tests run left to right, so the user is asked to confirm only when there is a region to
    // delete.
    if (!m_logic || m_logic->selectedRegion() < 0 || !ConfirmDelete())
        return;
    try {
        m_logic->deleteSelectedRegion();
    } catch (const AdapterError& e) {
        report(e.message());
    }
    showRegionState();
}

void TbolgelerFrm::addCards()
{
    if (!m_logic || m_logic->selectedRegion() < 0)
        return;
    // The picker is given the customer keys the region has now; its answer arrives later in
    // storeCards.
    TcariListForm* picker = SelectCustomerCards(m_context, m_logic->RegionCustomerIdList(), this);
    connect(picker, &TcariListForm::cardsSelected, this, &TbolgelerFrm::storeCards);
}

void TbolgelerFrm::storeCards(const QList<SelectedCard>& cards)
{
    // An empty choice ends here, without a read from the ERP.
    if (cards.isEmpty())
        return;
    QList<qint32> keys;
    for (const SelectedCard& card : cards)
        keys.append(card.KARTNO);
    // The region and weekday the cards were chosen for, should either change meanwhile.
    const qint32 bolgeId = m_logic->bolgeQ().idAt(m_logic->selectedRegion());
    const qint32 gun = m_logic->weekday();
    // The read finishes after this function has returned, so the region, day and cards are
    // captured by value.
    AdminErp(m_context.adapter).readCustomers(keys, this, [this, bolgeId, gun, cards](const ErpList& list) {
        // Without the customers' rows nothing is stored, and the current selection stays as it is.
        if (!list.unavailable.isEmpty()) {
            report(list.unavailable);
            return;
        }
        // The region is found again by its key, because its row number may have changed while the
        // ERP was read.
        m_logic->selectRegion(m_logic->bolgeQ().rowOf(bolgeId));
        m_logic->setWeekday(gun);
        showRegionState();
        try {
            // Cards can be left out without an exception: the names returned are reported, while
            // an AdapterError takes the other path.
            const QStringList notStored = m_logic->addCustomers(cards, list.rows);
            if (!notStored.isEmpty())
                report(RegionEditorLogic::notStoredMessage(notStored));
        } catch (const AdapterError& e) {
            report(e.message());
        }
    });
}

void TbolgelerFrm::deleteCards()
{
    // An empty customer list ends the command before the question is asked.
    if (!m_logic || m_logic->cariQ().rowCount() == 0 || !ConfirmDelete())
        return;
    try {
        m_logic->deleteTickedCustomers();
    } catch (const AdapterError& e) {
        report(e.message());
    }
}

void TbolgelerFrm::tickAll(bool ticked)
{
    if (!m_logic)
        return;
    // The row numbers are gathered first and ticked in one call: three customers give 0, 1 and 2.
    QVector<int> rows;
    for (int row = 0; row < m_logic->cariQ().rowCount(); ++row)
        rows.append(row);
    m_logic->cariQ().setTicks(QStringLiteral("ISSEL"), rows, ticked);
}

void TbolgelerFrm::report(const QString& message)
{
    m_context.notifier->error(message);
}

TbolgelerFrm* ShowRegions(const AdminContext& context, QWidget* owner)
{
    auto* form = new TbolgelerFrm(context, owner);
    // Shows the window and returns without waiting; it deletes itself on closing, so the returned
    // pointer is good only until then.
    form->open();
    return form;
}

} // namespace vl::server
