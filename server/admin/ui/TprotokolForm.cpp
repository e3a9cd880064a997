/*
 * Shows ProtocolEditorLogic's four table models, the protocol list beside three tabs, and keeps
 * the list's current row and the logic's selected protocol in step. A row change in the grid goes
 * to selectProtocol, and showSelection carries the logic's choice back to the grid. The stock
 * cards arrive later through AdminErp and are handed to the logic as choices. Store errors from
 * the grids and adapter errors caught here end in report().
 */
#include "admin/ui/TprotokolForm.h"

#include "Notifier.h"
#include "admin/AdminErp.h"
#include "admin/ErpChoices.h"
#include "admin/ProtocolEditorLogic.h"
#include "admin/ui/ConfirmDelete.h"
#include "admin/ui/EnterMovesOn.h"
#include "admin/ui/GridNavigator.h"
#include "admin/ui/StoreItemDelegate.h"
#include "core/ui/WindowWithinScreen.h"
#include "store/AdapterError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vl::server {

TprotokolForm::TprotokolForm(const AdminContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
    , m_tabs(new QTabWidget(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("TprotokolForm"));
    setWindowTitle(QStringLiteral("Protokoller"));
    setAttribute(Qt::WA_DeleteOnClose);
    resizeWithinScreen(this, QSize(1200, 640));
    m_tabs->setObjectName(QStringLiteral("pcProtokol"));
    m_status->setObjectName(QStringLiteral("lblErp"));
    m_status->setWordWrap(true);
    auto* sil = new QPushButton(QStringLiteral("Protokol Sil"), this);
    sil->setObjectName(QStringLiteral("btnProtokolSil"));
    // Enter belongs to the grids' cells, never to this button.
    sil->setAutoDefault(false);
    connect(sil, &QPushButton::clicked, this, &TprotokolForm::deleteProtocol);
    auto* layout = new QVBoxLayout(this);
    try {
        m_logic = std::make_unique<ProtocolEditorLogic>(context.exeDir);
    } catch (const AdapterError& e) {
        // The window stays up with no grids, and m_protocols remains null. Code that uses either
        // pointer later has to check m_logic first, as deleteProtocol does.
        report(e.message());
        layout->addWidget(m_status);
        return;
    }

    auto* split = new QSplitter(this);
    // Deletion is off in this navigator: a protocol goes only through deleteProtocol, which asks
    // first.
    split->addWidget(gridPage(m_logic->protokolQ(), "gridProtokoller", false, &m_protocols));
    QTableView* campaigns = nullptr;
    m_tabs->addTab(gridPage(m_logic->prCariQ(), "gridCari", true), QStringLiteral("Cari Kartlar"));
    m_tabs->addTab(gridPage(m_logic->prStokQ(), "gridStok", true), QStringLiteral("Stoklar"));
    m_tabs->addTab(gridPage(m_logic->prKampanyaQ(), "gridKampanya", true, &campaigns), QStringLiteral("Kampanyalar"));
    new EnterMovesOn(*campaigns);
    m_tabs->setCurrentIndex(0);
    split->addWidget(m_tabs);
    // Only the right pane has a stretch factor, so extra window width goes to the tabs.
    split->setStretchFactor(1, 2);
    // Must come before protocolListWidth(), which adds up the column widths as they are at that
    // moment.
    m_protocols->resizeColumnsToContents();
    split->setSizes({protocolListWidth(), width()});
    layout->addWidget(split, 1);
    layout->addWidget(m_status);
    auto* bar = new QHBoxLayout;
    bar->addWidget(sil);
    bar->addStretch();
    layout->addLayout(bar);

    // The selection model exists only once gridPage has called setModel, so this connection has to
    // follow it. The comparison stops showSelection from selecting the same protocol a second time
    // through this signal.
    connect(m_protocols->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.row() != m_logic->selectedProtocol())
                    m_logic->selectProtocol(current.row());
            });
    // A protocol appended in the list is the one its rules go to.
    connect(&m_logic->protokolQ(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) { m_logic->selectProtocol(first); });
    showSelection();

    m_status->setText(QStringLiteral("Stok kartları ERP'den okunuyor..."));
    AdminErp(context.adapter).stockCards(this, [this](const ErpList& list) {
        if (list.failed)
            report(list.unavailable);
        m_status->setText(list.unavailable);
        m_status->setVisible(!list.unavailable.isEmpty());
        // When the list is unavailable, the logic keeps the choices it had, and the label gives
        // the reason.
        if (list.unavailable.isEmpty())
            m_logic->setStockCards(ErpChoices::stockCards(list.rows));
    });
}

TprotokolForm::~TprotokolForm() = default;

// Builds a grid with its navigator underneath and returns the page that holds both. The view only
// refers to the model, which belongs to m_logic. Pass out to get the view itself; null is
// accepted.
QWidget* TprotokolForm::gridPage(StoreTableModel& model, const char* name, bool canDelete, QTableView** out)
{
    auto* page = new QWidget(this);
    // The page sits inside a splitter or tab, so it adds no margins of its own.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QTableView(page);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(&model);
    view->setItemDelegate(new StoreItemDelegate(model, view));
    view->horizontalHeader()->setStretchLastSection(true);
    connect(&model, &StoreTableModel::storeError, this, &TprotokolForm::report);
    layout->addWidget(view);
    layout->addWidget(new GridNavigator(*view, model, canDelete, QString(), page));
    if (out)
        *out = view;
    return page;
}

// Adds row header, both frame edges, scroll bar and columns: 20 + 2 * 1 + 16 + 400 gives 438
// pixels. The scroll bar's room is reserved even while none is shown.
int TprotokolForm::protocolListWidth() const
{
    // The protocol list shows its four columns whole; the rules and the
    // campaigns take the rest of the window and scroll across.
    return m_protocols->verticalHeader()->sizeHint().width() + 2 * m_protocols->frameWidth()
        + m_protocols->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_protocols)
        + m_protocols->horizontalHeader()->length();
}

// Makes the logic's selected protocol the grid's current row. A negative row means there is none,
// and the grid is left alone.
void TprotokolForm::showSelection()
{
    const int row = m_logic->selectedProtocol();
    if (row >= 0)
        m_protocols->setCurrentIndex(m_logic->protokolQ().index(row, 0));
}

void TprotokolForm::deleteProtocol()
{
    // The question comes last, so the user is not asked when there is nothing to delete.
    if (!m_logic || m_logic->selectedProtocol() < 0 || !ConfirmDelete())
        return;
    try {
        m_logic->deleteSelectedProtocol();
    } catch (const AdapterError& e) {
        report(e.message());
    }
    // Runs after a failed deletion too, so the grid follows whatever the logic has selected by
    // then.
    showSelection();
}

void TprotokolForm::report(const QString& message)
{
    m_context.notifier->error(message);
}

TprotokolForm* ShowProtocols(const AdminContext& context, QWidget* owner)
{
    auto* form = new TprotokolForm(context, owner);
    form->open();
    return form;
}

} // namespace vl::server
