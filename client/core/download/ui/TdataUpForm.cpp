/*
 * Builds the download dialog and takes a download from the button press to its result.
 * Button3Click checks the input, creates the engine, connects its signals and starts the worker;
 * the signals then fill the labels, arc and bar, and endUpdate runs when the worker thread
 * finishes. A non-null m_thread marks a download as running: it blocks a second start, lets
 * requestCancel act, and makes reject and closeEvent put off closing. Those two set
 * m_closeWhenDone, and endUpdate closes the form after it has cleared m_thread.
 */
#include "client/core/download/ui/TdataUpForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/download/TUpdateThread.h"
#include "client/core/download/ui/ProgressArc.h"
#include "client/core/remote/TvlClient.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"
#include "core/ui/NumberField.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

namespace {

constexpr int kButtonIcon = 4;
constexpr int kButtonIconSize = 48;
constexpr int kIconLeftOfText = 2;

} // namespace

TdataUpForm* TdataUpForm::showForm(QWidget* parent)
{
    auto* form = new TdataUpForm(parent);
    form->open();
    return form;
}

TdataUpForm::TdataUpForm(QWidget* parent)
    : QDialog(parent)
{
    // The form deletes itself when closed, so the pointer showForm returns must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Velmora Veri Güncelle"));
    // The step counts make the labels long; the form keeps to the screen's
    // width and scrolls down instead.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    auto* form = new QFormLayout;
    ipEdit = new QLineEdit(this);
    ipEdit->setObjectName(QStringLiteral("ipEdit"));
    ipEdit->setPlaceholderText(QStringLiteral("Server IP Adresini Girin"));
    form->addRow(QStringLiteral("Server IP"), ipEdit);
    Label2 = new QLabel(QStringLiteral("Server Port"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // 1453 stays in the field when the settings file has no PORT.
    ipPort = new QLineEdit(QStringLiteral("1453"), this);
    ipPort->setObjectName(QStringLiteral("ipPort"));
    setUpNumberField(ipPort, {.whole = true}, Label2->text());
    ipPort->setPlaceholderText(QStringLiteral("Server Port Numarasını Girin"));
    form->addRow(Label2, ipPort);
    layout->addLayout(form);

    Button3 = new QPushButton(QStringLiteral("Veri Guncelle"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setMinimumHeight(64);
    SetButtonImage(Button3, kButtonIcon, kButtonIconSize, kIconLeftOfText);
    layout->addWidget(Button3);

    auto* steps = new QGridLayout;
    int index = 0;
    for (DownloadEngine::Step step : DownloadEngine::steps()) {
        const QString text = DownloadEngine::labelText(step);
        // A step without a text gets no label and does not advance index, so the two columns have
        // no gaps: the fourth label, index 3, goes to row 1, column 1.
        if (text.isEmpty())
            continue;
        auto* label = new QLabel(text, content);
        label->setObjectName(DownloadEngine::stepName(step));
        label->setWordWrap(true);
        label->hide();
        m_stepLabels[step] = label;
        steps->addWidget(label, index / 2, index % 2);
        ++index;
    }
    layout->addLayout(steps);

    progressLayout = new QWidget(this);
    progressLayout->setObjectName(QStringLiteral("progressLayout"));
    auto* progress = new QVBoxLayout(progressLayout);
    progressArc = new ProgressArc(progressLayout);
    progressArc->setObjectName(QStringLiteral("progressArc"));
    progressArc->setStartAngle(-90);
    progressArc->setEndAngle(-90);
    progress->addWidget(progressArc, 0, Qt::AlignHCenter);
    progressText = new QLabel(progressLayout);
    progressText->setObjectName(QStringLiteral("progressText"));
    progressText->setAlignment(Qt::AlignCenter);
    progress->addWidget(progressText);
    pText = new QLabel(QStringLiteral("Bekliyor..."), progressLayout);
    pText->setObjectName(QStringLiteral("pText"));
    pText->setAlignment(Qt::AlignCenter);
    progress->addWidget(pText);
    pb = new QProgressBar(progressLayout);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 0);
    pb->setTextVisible(false);
    progress->addWidget(pb);
    cancelButton = new QPushButton(QStringLiteral("İptal"), progressLayout);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumHeight(64);
    progress->addWidget(cancelButton);
    progressLayout->hide();
    layout->addWidget(progressLayout);
    layout->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The band takes its text from windowTitle(), so the title has to be set before this.
    outer->addWidget(withBackButton(makeHeaderBand(windowTitle(), this), this));
    outer->addWidget(makeTouchScrollArea(content, this));
    resize(kMainWindowSize);

    connect(Button3, &QPushButton::clicked, this, &TdataUpForm::Button3Click);
    connect(cancelButton, &QPushButton::clicked, this, &TdataUpForm::requestCancel);
    // Comes last because it writes to the fields made above. A settings error shows its message
    // box before the form itself is open.
    LoadFromXML();
}

TdataUpForm::~TdataUpForm()
{
    // Closing waits for the worker; this is for a form destroyed otherwise.
    if (m_thread) {
        // The worker uses m_engine, which is destroyed right after this body, so the thread has to
        // end first. Cancelling before wait() keeps the wait from lasting the whole download.
        m_engine->cancel();
        m_thread->wait();
    }
}

// The handlers connected in Button3Click rely on the null to pass over steps that got no label.
QLabel* TdataUpForm::stepLabel(DownloadEngine::Step step) const
{
    const auto it = m_stepLabels.find(step);
    return it == m_stepLabels.end() ? nullptr : it->second;
}

void TdataUpForm::LoadFromXML()
{
    ClientSettings settings(vlDM().settingsPath());
    try {
        if (!settings.load())
            return;
    } catch (const SettingsError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    }
    const QString addressKey = ServerAddressKey(vlDM().activeUser());
    // Asking contains() first keeps a missing key from overwriting the field with the empty
    // default.
    if (settings.contains(addressKey))
        ipEdit->setText(settings.ReadSetting(addressKey, QString()));
    if (settings.contains(QStringLiteral("PORT")))
        ipPort->setText(settings.ReadSetting(QStringLiteral("PORT"), QString()));
}

void TdataUpForm::Button3Click()
{
    // A second start would replace m_engine while the worker still runs on it.
    if (m_thread)
        return;
    const QString database = vlDM().databasePath();
    if (!QFileInfo::exists(database)) {
        vlMessageBox(QStringLiteral("Hata"),
                     QFileInfo(database).absoluteFilePath()
                         + QStringLiteral("\rData Dosyası Bulunamadı\r\nÖnce Database Oluşturmanız Lazım"),
                     this);
        return;
    }
    DownloadEngine::Options options;
    options.address = ipEdit->text().trimmed();
    options.port = ipPort->text();
    options.addressKey = ServerAddressKey(vlDM().activeUser());
    try {
        // Called only for the ConvertError it throws on a bad port; the engine is given the text
        // itself.
        TvlClient::portFromText(options.port);
        ClientSettings settings(vlDM().settingsPath());
        settings.load();
        options.apiKey = settings.apiKey();
    } catch (const ConvertError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    } catch (const SettingsError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    }

    m_engine = std::make_unique<DownloadEngine>(vlDM(), options);
    // The engine's signals come from the worker thread. Passing this as the context makes Qt queue
    // the lambdas to the GUI thread; without it they would run on the worker and touch widgets
    // there.
    connect(m_engine.get(), &DownloadEngine::stepStarted, this, [this](DownloadEngine::Step step, const QString& text) {
        if (QLabel* label = stepLabel(step)) {
            label->setText(text);
            label->show();
        }
    });
    connect(m_engine.get(), &DownloadEngine::stepFinished, this,
            [this](DownloadEngine::Step step, const QString& text) {
                if (QLabel* label = stepLabel(step))
                    label->setText(text);
            });
    connect(m_engine.get(), &DownloadEngine::statusText, pText, &QLabel::setText);
    connect(m_engine.get(), &DownloadEngine::barChanged, this, [this](int value, int maximum) {
        // A maximum of 0 or less gives the range 0 to 0, which Qt draws as a busy bar. The range
        // is set first because the value is capped at the new maximum: 120 with a maximum of 100
        // shows 100.
        pb->setRange(0, qMax(maximum, 0));
        pb->setValue(qMin(value, pb->maximum()));
    });
    connect(m_engine.get(), &DownloadEngine::overallProgress, this, [this](const QString& text, double angle) {
        progressText->setText(text);
        progressArc->setEndAngle(angle);
    });
    connect(m_engine.get(), &DownloadEngine::sendStatus, this, &TdataUpForm::sendStatusChanged);
    Start();
    m_thread = new TUpdateThread(*m_engine, this);
    // Connected before start(), since a worker that ended at once would otherwise go unnoticed and
    // leave the form counted as running.
    connect(m_thread, &QThread::finished, this, &TdataUpForm::endUpdate);
    m_thread->start();
}

void TdataUpForm::Start()
{
    progressArc->setStartAngle(0);
    progressArc->setEndAngle(0);
    progressText->setText(QStringLiteral("%0"));
    pb->setRange(0, 0);
    pb->setValue(0);
    Button3->hide();
    ipEdit->setEnabled(false);
    ipPort->setEnabled(false);
    cancelButton->setEnabled(true);
    progressLayout->show();
}

// Only asks the engine to stop. m_thread stays set until the worker has ended and endUpdate runs,
// so the form still counts as running, and closing it again can call this a second time.
void TdataUpForm::requestCancel()
{
    if (!m_thread)
        return;
    cancelButton->setEnabled(false);
    m_engine->cancel();
}

void TdataUpForm::endUpdate()
{
    // finished() is emitted just before the thread ends; wait() makes sure it is over before its
    // result is read.
    m_thread->wait();
    const DownloadEngine::Result result = m_thread->result();
    m_thread->deleteLater();
    // Cleared before the close() below: with m_thread still set, closeEvent would ignore the close
    // and ask for a cancel again.
    m_thread = nullptr;
    progressLayout->hide();
    const QString message = result.message();
    const bool completed = result.outcome == DownloadEngine::Result::Outcome::Completed;
    // After a close during the download the message outlives the form.
    QWidget* owner = m_closeWhenDone ? parentWidget() : this;
    vlMessageBox(completed ? windowTitle() : QStringLiteral("Hata"), message, owner);
    emit downloadFinished(completed, message);
    if (m_closeWhenDone)
        close();
}

// Escape comes here without a close event, so a running download has to be handled here as well as
// in closeEvent.
void TdataUpForm::reject()
{
    if (m_thread) {
        m_closeWhenDone = true;
        requestCancel();
        return;
    }
    QDialog::reject();
}

void TdataUpForm::closeEvent(QCloseEvent* event)
{
    if (m_thread) {
        m_closeWhenDone = true;
        requestCancel();
        // Keeps the window open for now; endUpdate closes it once the worker has ended.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vl::client
