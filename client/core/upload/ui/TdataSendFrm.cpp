/*
 * Dialog that offers a check box for each kind of data with unsent rows and sends the ticked kinds
 * on a worker thread. Showing it runs refresh, which counts the rows; Gonder starts the worker,
 * and finished, called through m_watcher, reports the error text, counts again and unlocks the
 * buttons. While a send runs, the dialog refuses to start another or to close.
 */
#include "client/core/upload/ui/TdataSendFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BusyCursor.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

namespace {

const char kNothingToSend[] = "Gönderilecek Veri Yok";

} // namespace

TdataSendFrm::TdataSendFrm(QWidget* parent, int waitMs)
    : QDialog(parent)
    , m_logic(vlDM(), waitMs)
{
    const QString title = QString::fromUtf8(DataSendLogic::kTitle);
    setWindowTitle(title);
    headerLabel = makeHeaderBand(title, this);

    auto* column = new QWidget;
    auto* list = new QVBoxLayout(column);
    for (const DataSendLogic::Kind& kind : DataSendLogic::kinds()) {
        auto* box = new QCheckBox(QString::fromUtf8(kind.caption), column);
        box->setObjectName(QString::fromLatin1(kind.box));
        box->hide();
        list->addWidget(box);
        // Kept in the order of kinds(): refresh and Gonder use a box's position as the index of
        // its kind.
        boxes.push_back(box);
    }
    bosLabel = new QLabel(QString::fromUtf8(kNothingToSend), column);
    bosLabel->setObjectName(QStringLiteral("bosLabel"));
    bosLabel->setAlignment(Qt::AlignCenter);
    bosLabel->setWordWrap(true);
    bosLabel->hide();
    list->addWidget(bosLabel);
    list->addStretch();
    QScrollArea* scroll = makeTouchScrollArea(column, this);

    gonderButton = new QPushButton(QStringLiteral("Gönder"), this);
    gonderButton->setObjectName(QStringLiteral("gonderButton"));
    iptalButton = new QPushButton(QStringLiteral("İptal"), this);
    iptalButton->setObjectName(QStringLiteral("iptalButton"));
    SetButtonImage(gonderButton, 4, 32, 2);
    SetButtonImage(iptalButton, 3, 32, 2);
    // Each takes half of the panel.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->setSpacing(10);
    buttons->addWidget(gonderButton, 1);
    buttons->addWidget(iptalButton, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headerLabel);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    connect(gonderButton, &QPushButton::clicked, this, &TdataSendFrm::Gonder);
    connect(iptalButton, &QPushButton::clicked, this, &TdataSendFrm::reject);
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, &TdataSendFrm::finished);
    resize(480, 800);
}

TdataSendFrm::~TdataSendFrm()
{
    // The worker uses this dialog's m_logic and m_cancel, so destruction asks it to stop and then
    // blocks until it has ended.
    m_cancel.store(true);
    m_watcher.waitForFinished();
}

void TdataSendFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refresh();
}

void TdataSendFrm::refresh()
{
    QList<qint64> counts;
    try {
        // When counting throws, the boxes and the label keep their previous state.
        counts = m_logic.count();
    } catch (const DbError&) {
        // The data module has shown the message.
        return;
    }
    bool any = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // value() gives 0 for an index past the end, so a kind without a count is hidden.
        const qint64 n = counts.value(qsizetype(i));
        boxes[i]->setVisible(n > 0);
        if (n > 0)
            boxes[i]->setText(DataSendLogic::boxText(DataSendLogic::kinds()[i], n));
        any = any || n > 0;
    }
    bosLabel->setVisible(!any);
}

void TdataSendFrm::Gonder()
{
    if (isSending())
        return;
    gonderButton->setEnabled(false);
    iptalButton->setEnabled(false);
    QList<int> ticked;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // A box hidden by refresh keeps its tick, so the tick alone is not enough: a kind ticked
        // at 3 rows and now at 0 must not be sent again.
        if (!boxes[i]->isHidden() && boxes[i]->isChecked())
            ticked.append(int(i));
    }
    // Cleared before the worker starts, so that it cannot see an old request.
    m_cancel.store(false);
    m_busy = std::make_unique<BusyCursor>();
    // ticked is captured by value because this function returns while the worker still needs it.
    m_watcher.setFuture(QtConcurrent::run([this, ticked] { return m_logic.send(ticked, &m_cancel); }));
}

void TdataSendFrm::finished()
{
    // Ends the busy cursor before a message can appear.
    m_busy.reset();
    const QString error = m_watcher.result();
    if (!error.isEmpty())
        vlMessageBox(QString::fromLatin1(DataSendLogic::kErrorTitle), error, this);
    refresh();
    gonderButton->setEnabled(true);
    iptalButton->setEnabled(true);
    emit sendingFinished(error);
}

void TdataSendFrm::reject()
{
    // Escape also arrives here, so disabling the button would not be enough.
    if (isSending())
        return;
    QDialog::reject();
}

void TdataSendFrm::closeEvent(QCloseEvent* event)
{
    if (isSending()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vl::client
