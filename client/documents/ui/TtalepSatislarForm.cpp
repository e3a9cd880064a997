/*
 * Fetches a sales proposal on a worker thread and lets the user enter quantities against it.
 * refresh() starts the request, and the watcher's finished signal brings the Answer to refreshed()
 * on the GUI thread, which fills the logic and rebuilds the list. Typed quantities live only in
 * the list items until okClick() collects them. isRefreshing() is the shared gate that blocks a
 * second request, reject() and closing while the worker runs.
 */
#include "client/documents/ui/TtalepSatislarForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/documents/TalepSatislarLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/ListRowDelegate.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

TtalepSatislarForm::TtalepSatislarForm(QWidget* parent, int timeoutMs)
    : QDialog(parent)
    , m_logic(std::make_unique<TalepSatislarLogic>(vlDM()))
    , m_timeoutMs(timeoutMs)
    , m_stokLB(new QListWidget(this))
    , m_busy(new QProgressBar(this))
    , m_refreshBtn(makeButton(QString(), "refreshBtn", 6, 48, this))
    , m_okBtn(makeButton(QString(), "okBtn", 2, 48, this))
    , m_cancelBtn(makeButton(QString(), "cancelBtn", 3, 48, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setObjectName(QStringLiteral("talepSatislarForm"));
    setWindowTitle(QStringLiteral("Talep Satışlar"));
    m_stokLB->setObjectName(QStringLiteral("stokLB"));
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("searchBox"));
    search->setPlaceholderText(QStringLiteral("Ara"));
    setUpRowList(
        m_stokLB,
        {.height = 60, .titleSize = 20, .titleBold = true, .rightWidth = 100, .line2Size = 16, .line3Size = 16},
        search);
    enableKineticScrolling(m_stokLB);
    m_busy->setObjectName(QStringLiteral("busy"));
    // An empty range makes the bar show plain activity, as the request reports no progress.
    m_busy->setRange(0, 0);
    m_busy->hide();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_refreshBtn, m_okBtn, m_cancelBtn})
        buttons->addWidget(button, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(makeHeaderBand(windowTitle(), this));
    layout->addLayout(buttons);
    layout->addWidget(search);
    layout->addWidget(m_busy);
    layout->addWidget(m_stokLB, 1);
    connect(m_refreshBtn, &QPushButton::clicked, this, &TtalepSatislarForm::refresh);
    connect(m_okBtn, &QPushButton::clicked, this, &TtalepSatislarForm::okClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &TtalepSatislarForm::reject);
    connect(m_stokLB, &QListWidget::itemClicked, this, &TtalepSatislarForm::editAdet);
    // Connected before any future is set, so the finished signal of a very quick answer cannot be
    // missed.
    connect(&m_watcher, &QFutureWatcher<Answer>::finished, this, &TtalepSatislarForm::refreshed);
    resize(480, 800);
}

// Closing is refused during a request, but a parent can still destroy the form, so the destructor
// waits for the worker to end.
TtalepSatislarForm::~TtalepSatislarForm()
{
    m_watcher.waitForFinished();
}

void TtalepSatislarForm::refresh()
{
    if (isRefreshing())
        return;
    for (QPushButton* button : {m_refreshBtn, m_okBtn, m_cancelBtn})
        button->setEnabled(false);
    m_busy->show();
    // The data module is looked up on the GUI thread and the timeout copied, so the worker touches
    // no member of the form.
    TvlDM* dm = &vlDM();
    const int timeoutMs = m_timeoutMs;
    m_watcher.setFuture(QtConcurrent::run([dm, timeoutMs]() -> Answer {
        // A RemoteError is turned into text on the worker, since its message box may only be shown
        // from the GUI thread.
        try {
            return {TalepSatislarLogic::fetch(*dm, timeoutMs), {}};
        } catch (const RemoteError& e) {
            return {{}, e.message()};
        }
    }));
}

// A failure comes either as text from the worker, shown here, or as a DbError from FillProposal().
// Both end up in answer.error, which skips the rebuild, and refreshFinished carries that text to
// listeners after the buttons are usable again.
void TtalepSatislarForm::refreshed()
{
    m_busy->hide();
    for (QPushButton* button : {m_refreshBtn, m_okBtn, m_cancelBtn})
        button->setEnabled(true);
    Answer answer = m_watcher.result();
    if (answer.error.isEmpty()) {
        try {
            m_logic->FillProposal(answer.reply);
        } catch (const DbError& e) {
            // Shown by the data module; the list stays as it was.
            answer.error = e.message();
        }
    } else {
        vlMessageBox(QStringLiteral("Hata"), answer.error, this);
    }
    if (answer.error.isEmpty()) {
        // The new items start without a quantity, so a successful refresh drops the amounts typed
        // before it, while a failed one keeps them.
        m_stokLB->setUpdatesEnabled(false);
        m_stokLB->clear();
        for (const TalepOneriRow& row : m_logic->rows()) {
            auto* item = new QListWidgetItem(row.cinsi, m_stokLB);
            item->setData(ListRowDelegate::kKeyRole, row.birimID);
            item->setData(ListRowDelegate::kLine2Role, row.satisText);
            item->setData(ListRowDelegate::kLine3Role, row.depoText);
        }
        m_stokLB->setUpdatesEnabled(true);
    }
    emit refreshFinished(answer.error);
}

void TtalepSatislarForm::editAdet(QListWidgetItem* item)
{
    // "ADET", the quantity to request, is typed on the number pad.
    ReadAmount(
        SafeStrToFloat(item->data(ListRowDelegate::kRightRole).toString()), windowTitle(), item->text(),
        [this, row = m_stokLB->row(item)](bool ok, double value) {
            // The row number is captured instead of the item pointer, because an item may be
            // deleted before the pad answers; item(row) gives null for a row that is gone. A
            // cancelled pad leaves the old quantity in place.
            if (QListWidgetItem* at = m_stokLB->item(row); ok && at)
                at->setData(ListRowDelegate::kRightRole, FormatFloatDot(QStringLiteral("#0.##"), value));
        },
        this);
}

// Collects one text per list row, untouched rows included, so that position i matches row i of the
// logic. With three rows and a quantity only on the second, the list is empty text, that quantity,
// empty text.
void TtalepSatislarForm::okClick()
{
    QStringList adet;
    for (int i = 0; i < m_stokLB->count(); ++i)
        adet.append(m_stokLB->item(i)->data(ListRowDelegate::kRightRole).toString());
    emit OnOkClick(m_logic->chosen(adet));
    accept();
}

// Disabling the cancel button is not enough during a request, because QDialog also calls reject()
// when Escape is pressed.
void TtalepSatislarForm::reject()
{
    if (isRefreshing())
        return;
    QDialog::reject();
}

// Ignoring the event keeps the window open, and with WA_DeleteOnClose set it also keeps the form
// from being deleted under a running request.
void TtalepSatislarForm::closeEvent(QCloseEvent* event)
{
    if (isRefreshing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vl::client
