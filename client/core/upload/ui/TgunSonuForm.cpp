/*
 * Runs the day-end check on a pool thread and keeps the form alive and locked until it ends.
 * Kontrol starts the worker, whose progress texts come back to the label as queued calls and whose
 * error text comes back as the future's result. The watcher then calls finished on the GUI thread,
 * which reports the error, unlocks the buttons and emits checkFinished. While the watcher runs,
 * reject and closeEvent refuse to close.
 */
#include "client/core/upload/ui/TgunSonuForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

TgunSonuForm::TgunSonuForm(QWidget* parent, int timeoutMs)
    : QDialog(parent)
    , m_logic(vlDM(), timeoutMs)
{
    const QString title = QString::fromUtf8(GunSonuLogic::kTitle);
    setWindowTitle(title);
    QLabel* header = makeHeaderBand(title, this);

    resultLabel = new QLabel(this);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setAlignment(Qt::AlignCenter);
    resultLabel->setWordWrap(true);
    QFont big = resultLabel->font();
    big.setPointSize(20);
    big.setBold(true);
    resultLabel->setFont(big);
    resultLabel->hide();

    kontrolButton = new QPushButton(QStringLiteral("Kontrol"), this);
    kontrolButton->setObjectName(QStringLiteral("kontrolButton"));
    kapatButton = new QPushButton(QStringLiteral("Kapat"), this);
    kapatButton->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(kontrolButton, 2, 32, 2);
    SetButtonImage(kapatButton, 10, 32, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->setSpacing(10);
    buttons->addWidget(kontrolButton, 1);
    buttons->addWidget(kapatButton, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addStretch();
    layout->addWidget(resultLabel);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(kontrolButton, &QPushButton::clicked, this, &TgunSonuForm::Kontrol);
    connect(kapatButton, &QPushButton::clicked, this, &TgunSonuForm::reject);
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, &TgunSonuForm::finished);
    resize(480, 480);
}

// The worker uses m_logic and the label through this object, so destruction has to wait for it;
// the members and child widgets go only afterwards.
TgunSonuForm::~TgunSonuForm()
{
    m_watcher.waitForFinished();
}

void TgunSonuForm::Kontrol()
{
    // m_logic serves one check at a time, so a second call during a check does nothing.
    if (isChecking())
        return;
    kontrolButton->setEnabled(false);
    kapatButton->setEnabled(false);
    // The form waits for the worker, so the label outlives every call.
    QLabel* label = resultLabel;
    // Widgets may be touched on the GUI thread only, so the worker queues the text to the label's
    // thread. The text is captured by value because the worker goes on before the call runs.
    auto show = [label](const QString& text) {
        QMetaObject::invokeMethod(
            label,
            [label, text] {
                label->setText(text);
                label->show();
            },
            Qt::QueuedConnection);
    };
    m_watcher.setFuture(QtConcurrent::run([this, show]() -> QString {
        // Both error kinds become the returned text, and an empty result stands for success, so
        // finished needs no exception handling.
        try {
            m_logic.check(show);
        } catch (const RemoteError& e) {
            return e.message();
        } catch (const DbError& e) {
            return e.message();
        }
        return {};
    }));
}

void TgunSonuForm::finished()
{
    const QString error = m_watcher.result();
    if (!error.isEmpty())
        vlMessageBox(QStringLiteral("Hata"), error, this);
    kontrolButton->setEnabled(true);
    kapatButton->setEnabled(true);
    emit checkFinished(error);
}

void TgunSonuForm::reject()
{
    // The Kapat button and the Esc key both end here; the title bar's close button arrives in
    // closeEvent.
    if (isChecking())
        return;
    QDialog::reject();
}

void TgunSonuForm::closeEvent(QCloseEvent* event)
{
    if (isChecking()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vl::client
