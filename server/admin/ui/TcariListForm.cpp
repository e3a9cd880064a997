/*
 * Lets the user tick ERP customers and hands the ticked ones to whoever is connected to
 * cardsSelected. The rows come back through AdminErp into the model inside m_logic, and the grid
 * shows that model only through the proxy m_filter, which the search field drives. Ticks are set
 * in the model, not in the proxy, so row numbers must be mapped back before they reach m_logic.
 */
#include "admin/ui/TcariListForm.h"

#include "Notifier.h"
#include "admin/AdminErp.h"
#include "core/ui/WindowWithinScreen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vl::server {

namespace {

QPushButton* button(QWidget* parent, QHBoxLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // No button answers Enter: in the search field it would press the first
    // one, "Hepsini Seç", and tick every customer listed.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

} // namespace

TcariListForm::TcariListForm(const AdminContext& context, QList<qint32> FExtID, QWidget* owner)
    : QDialog(owner)
    , m_logic(std::move(FExtID))
    , m_filter(new QSortFilterProxyModel(this))
    , m_status(new QLabel(QStringLiteral("Cari kartlar ERP'den okunuyor..."), this))
{
    setObjectName(QStringLiteral("TcariListForm"));
    setWindowTitle(QStringLiteral("Cari Kartlar Listesi"));
    setAttribute(Qt::WA_DeleteOnClose);
    resizeWithinScreen(this, QSize(900, 560));
    m_status->setObjectName(QStringLiteral("lblErp"));
    m_filter->setSourceModel(&m_logic.model());
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the proxy look for the text in all columns.
    m_filter->setFilterKeyColumn(-1);

    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("edAra"));
    search->setPlaceholderText(QStringLiteral("Ara"));
    connect(search, &QLineEdit::textChanged, m_filter, &QSortFilterProxyModel::setFilterFixedString);
    auto* view = new QTableView(this);
    view->setObjectName(QStringLiteral("gridCariKartlar"));
    view->setModel(m_filter);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);

    auto* bar = new QHBoxLayout;
    connect(button(this, bar, QStringLiteral("Hepsini Seç"), "btnHepsiniSec"), &QPushButton::clicked, this,
            [this] { tickShown(true); });
    connect(button(this, bar, QStringLiteral("Hepsini Kaldır"), "btnHepsiniKaldir"), &QPushButton::clicked, this,
            [this] { tickShown(false); });
    bar->addStretch();
    connect(button(this, bar, QStringLiteral("Tamam"), "btnTamam"), &QPushButton::clicked, this, [this] {
        // Emitted while the dialog is still open; accept() closes it, and with WA_DeleteOnClose
        // that also leads to its deletion.
        emit cardsSelected(m_logic.CollectSelectedCards());
        accept();
    });
    connect(button(this, bar, QStringLiteral("İptal"), "btnIptal"), &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(view);
    layout->addWidget(m_status);
    layout->addLayout(bar);

    Notifier* notifier = context.notifier;
    // The FExtID parameter was moved into m_logic above and may be empty by now, so the keys are
    // read back from there. The callback can run after the constructor has returned, hence the
    // copied notifier pointer instead of the context reference.
    AdminErp(context.adapter).customers(m_logic.FExtID(), this, [this, notifier](const ErpList& list) {
        if (list.failed)
            notifier->error(list.unavailable);
        // An empty text hides the label. A text without the failed flag appears only here, with no
        // message from the notifier.
        m_status->setText(list.unavailable);
        m_status->setVisible(!list.unavailable.isEmpty());
        m_logic.setCustomers(list.rows);
    });
}

void TcariListForm::tickShown(bool ticked)
{
    // Proxy rows become model rows: if the filter shows model rows 2 and 5, proxy rows 0 and 1
    // yield {2, 5}. They are gathered before the first tick changes, so nothing the proxy does in
    // response can shift the loop.
    QVector<int> rows;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        rows.append(m_filter->mapToSource(m_filter->index(row, 0)).row());
    m_logic.model().setTicks(rows, ticked);
}

TcariListForm* SelectCustomerCards(const AdminContext& context, const QList<qint32>& FExtID, QWidget* owner)
{
    auto* form = new TcariListForm(context, FExtID, owner);
    // open() returns at once, so the caller gets the choice through cardsSelected, not from a
    // return value.
    form->open();
    return form;
}

} // namespace vl::server
