/*
 * A dialog for lists fetched from a server, with customer lines on top, a table, and keys that
 * addButton extends. Guncelle has fetchStream get the stream on a worker thread; back on the GUI
 * thread rows() turns it into headers and cells for the table. runRemote carries this and other
 * remote jobs, one at a time, and finished() ends each of them. While a job runs the keys are off
 * and reject() does nothing.
 */
#include "client/accounts/ui/ServerListForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/TMusteri.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BusyCursor.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/NameLabel.h"
#include "client/core/ui/ShellStyle.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

ServerListForm::ServerListForm(const ScreenRegistry& registry, const QString& title, int timeoutMs, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_fetch(vlDM(), timeoutMs)
{
    // Closing deletes the dialog, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(title);

    // Names of 40 characters take more lines, not more width.
    m_musteriLabel = new NameLabel(this);
    m_musteriLabel->setObjectName(QStringLiteral("musteriLabel"));
    m_cardButton = new QPushButton(this);
    m_cardButton->setObjectName(QStringLiteral("cbButton"));
    SetButtonImage(m_cardButton, 7, 32, 2);
    // Hidden until showCustomer has set a customer key for the card to open with.
    m_cardButton->hide();
    m_secondTitle = new QLabel(this);
    m_secondLabel = new NameLabel(this);
    auto* info = new QGridLayout;
    info->setContentsMargins(5, 5, 5, 5);
    info->addWidget(new QLabel(QStringLiteral("Müşteri"), this), 0, 0);
    info->addWidget(m_musteriLabel, 0, 1);
    info->addWidget(m_cardButton, 0, 2);
    info->addWidget(m_secondTitle, 1, 0);
    info->addWidget(m_secondLabel, 1, 1, 1, 2);
    info->setColumnStretch(1, 1);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    enableKineticScrolling(m_grid);
    m_bosLabel = new QLabel(QStringLiteral("Kayıt Bulunamadı"), this);
    m_bosLabel->setObjectName(QStringLiteral("bosLabel"));
    m_bosLabel->setAlignment(Qt::AlignCenter);
    m_bosLabel->hide();

    m_keys = new QWidget(this);
    auto* keys = new QGridLayout(m_keys);
    keys->setContentsMargins(5, 5, 5, 5);
    auto* guncelle = new QPushButton(QStringLiteral("Güncelle"), m_keys);
    guncelle->setObjectName(QStringLiteral("guncelleButton"));
    SetButtonImage(guncelle, 4, 32, 2);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), m_keys);
    kapat->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(kapat, 3, 32, 2);
    // Kapat has to be the last entry, because addButton inserts in front of the last one.
    m_keyList = {guncelle, kapat};
    layKeys();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeHeaderBand(title, this));
    layout->addLayout(info);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_bosLabel);
    layout->addWidget(m_keys);

    connect(guncelle, &QPushButton::clicked, this, &ServerListForm::Guncelle);
    connect(kapat, &QPushButton::clicked, this, &ServerListForm::reject);
    // m_kartNo is read at the click, not now, so the card opened is that of the customer shown
    // last.
    connect(m_cardButton, &QPushButton::clicked, this,
            [this] { m_registry.open(ShellScreen::CariBilgi, CariScreenRequest{m_kartNo}.toArgs(), this); });
    // The watcher lives in the GUI thread and delivers its signal there, so finished() may touch
    // widgets.
    connect(&m_watcher, &QFutureWatcher<Reply>::finished, this, &ServerListForm::finished);
    resize(480, 800);
}

ServerListForm::~ServerListForm()
{
    // The worker uses m_fetch, a member of this object, so the object must not go before the job
    // ends. Deleting the parent does not pass through reject() and can get here while a job is
    // running; the GUI thread then blocks until it ends.
    m_watcher.waitForFinished();
}

void ServerListForm::showCustomer(int kartNo)
{
    m_kartNo = kartNo;
    TMusteri m;
    // m carries the key in and the customer's data out.
    m.FKartNo = kartNo;
    // After either error the labels below show whatever m holds by then, and the card key still
    // appears.
    try {
        vlDM().ReadMusteriData(m, TFaturaType::ftSatis);
    } catch (const DbError&) {
        // Shown by the data module.
    } catch (const ConvertError&) {
        // A discount text that cannot be read does not hide the customer.
    }
    m_musteriLabel->setText(m.FFirmaAdi);
    m_secondTitle->setText(QStringLiteral("Bakiye"));
    // One label serves for the balance and for the stock name, so its object name changes with its
    // content.
    m_secondLabel->setObjectName(QStringLiteral("bakiyeLabel"));
    m_secondLabel->setText(FormatBalance(m.FBakiye));
    m_cardButton->show();
}

void ServerListForm::showStock(int cariID, const QString& cinsi)
{
    // Has to come first: it sets the customer's name and key, but also shows the balance and the
    // card key, which the following lines replace and hide.
    showCustomer(cariID);
    m_cardButton->hide();
    m_secondTitle->setText(QStringLiteral("Stok"));
    m_secondLabel->setObjectName(QStringLiteral("stokLabel"));
    m_secondLabel->setText(cinsi);
}

QPushButton* ServerListForm::addButton(const QString& text, const char* name, int icon, int align)
{
    auto* button = new QPushButton(text, m_keys);
    button->setObjectName(QLatin1String(name));
    SetButtonImage(button, icon, 32, align);
    // Keeps Kapat at the end: Güncelle, Kapat becomes Güncelle, the new key, Kapat.
    m_keyList.insert(m_keyList.size() - 1, button);
    layKeys();
    return button;
}

void ServerListForm::layKeys()
{
    // Two keys a row: four side by side do not fit a phone's width.
    auto* keys = static_cast<QGridLayout*>(m_keys->layout());
    // Index 2 goes to row 1, column 0. Adding a widget the layout already holds moves it, so the
    // whole list can be laid out again after an insert.
    for (int i = 0; i < m_keyList.size(); ++i)
        keys->addWidget(m_keyList[i], i / 2, i % 2);
}

QString ServerListForm::selectedText(int column) const
{
    const int row = m_grid->currentRow();
    // currentRow() is -1 when there is no current cell, and a cell that was never filled has no
    // item; both give an empty text.
    if (row < 0 || !m_grid->item(row, column))
        return {};
    return m_grid->item(row, column)->text();
}

void ServerListForm::Guncelle()
{
    // The first function runs on the worker thread and must not touch widgets; the second is
    // called by finished() on the GUI thread.
    runRemote([this](const ServerListFetch& fetch) { return fetchStream(fetch); },
              [this](const Reply& reply) {
                  // Returning before the clear keeps the old rows on screen when a fetch fails.
                  if (!reply.error.isEmpty()) {
                      vlMessageBox(QStringLiteral("Hata"), QStringLiteral("Server Bulunamadı"), this);
                      return;
                  }
                  const ServerList list = rows(reply.stream);
                  // clear() drops items and headers but keeps the dimensions, so both counts are
                  // set again. The columns have to exist before their labels are set.
                  m_grid->clear();
                  m_grid->setColumnCount(int(list.headers.size()));
                  m_grid->setHorizontalHeaderLabels(list.headers);
                  m_grid->setRowCount(int(list.rows.size()));
                  for (int r = 0; r < list.rows.size(); ++r) {
                      for (int c = 0; c < list.rows[r].size(); ++c)
                          m_grid->setItem(r, c, new QTableWidgetItem(list.rows[r][c]));
                  }
                  for (int c : list.hiddenColumns)
                      m_grid->setColumnHidden(c, true);
                  // Dates and amounts are read whole, never cut.
                  m_grid->resizeColumnsToContents();
                  m_bosLabel->setVisible(list.rows.isEmpty());
                  // Called last, when the table already holds the new rows.
                  listShown();
              });
}

void ServerListForm::runRemote(Work work, std::function<void(const Reply&)> done)
{
    // A request made during a fetch is dropped, and its done is never called.
    if (isFetching())
        return;
    setKeysEnabled(false);
    m_busy = std::make_unique<BusyCursor>();
    m_done = std::move(done);
    // The pointer stays valid for the worker because the destructor waits for it.
    const ServerListFetch* fetch = &m_fetch;
    m_watcher.setFuture(QtConcurrent::run([work = std::move(work), fetch]() -> Reply {
        // A RemoteError becomes the reply's error text, so done receives a failure the same way as
        // a result and tells them apart by whether that text is empty.
        try {
            return {work(*fetch), {}};
        } catch (const RemoteError& e) {
            return {{}, e.message()};
        }
    }));
}

void ServerListForm::finished()
{
    const Reply reply = m_watcher.result();
    // The cursor and the keys come back before done runs, since done may open a message box that
    // waits for the user.
    m_busy.reset();
    setKeysEnabled(true);
    // Taken out of the member before the call: if done starts another job, runRemote assigns
    // m_done, which must not replace the function being run.
    const auto done = std::move(m_done);
    m_done = {};
    if (done)
        done(reply);
    emit fetchFinished(reply.error);
}

void ServerListForm::setKeysEnabled(bool enabled)
{
    // Disabling the container covers the keys added by addButton too; the card key lies outside it
    // and needs its own call.
    m_keys->setEnabled(enabled);
    m_cardButton->setEnabled(enabled);
}

void ServerListForm::reject()
{
    // Kapat, Escape and the window's close button all come through here, so none of them closes
    // the dialog during a fetch.
    if (isFetching())
        return;
    QDialog::reject();
}

} // namespace vl::client
