/*
 * Edits the four sale prices of one unit and sends them from a worker thread. fiyatDegistir()
 * reads the texts into the logic, locks both keys and starts change() on the thread pool; the
 * watcher then calls changed() on the GUI thread, which unlocks the keys and acts on the outcome.
 * The worker uses m_logic through this form, so the form must outlive it and leave the logic alone
 * meanwhile: reject() and closeEvent() refuse to close, and the destructor waits.
 */
#include "client/documents/ui/TstokFiyatForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/InputHints.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

namespace {

QLineEdit* namedEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

TstokFiyatForm::TstokFiyatForm(int stokID, int birimID, QWidget* parent, int timeoutMs)
    : QDialog(parent)
    , m_logic(vlDM(), stokID, birimID, timeoutMs)
    , m_sf{namedEdit("SF1", this), namedEdit("SF2", this), namedEdit("SF3", this), namedEdit("SF4", this)}
    , m_changeButton(makeButton(QStringLiteral("Fiyat Değiştir"), "Button1", 2, 48, this))
    , m_kapatButton(makeButton(QStringLiteral("Kapat"), "Button2", 3, 48, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const QString title = QStringLiteral("Ürün Satış Fiyatları");
    setWindowTitle(title);
    auto* stokKodu = namedEdit("stokKodu", this);
    auto* cinsi = namedEdit("cinsi", this);
    stokKodu->setReadOnly(true);
    cinsi->setReadOnly(true);
    const TActiveUser user = vlDM().activeUser();

    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Stok Kodu"), stokKodu);
    form->addRow(QStringLiteral("Ürün Cinsi"), cinsi);
    for (std::size_t i = 0; i < m_sf.size(); ++i) {
        m_sf[i]->setInputMethodHints(KeyboardTypeFromSetting(user.FFiyatKB));
        // The label counts from 1 and the array from 0: m_sf[0], named SF1, is "1. Satış Fiyatı".
        form->addRow(QStringLiteral("%1. Satış Fiyatı").arg(i + 1), m_sf[i]);
    }
    auto* header = new QHBoxLayout;
    header->addWidget(makeHeaderBand(title, this), 1);
    header->addWidget(new KeyboardButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(makeTouchScrollArea(fields, this), 1);
    layout->addLayout(bottomKeys(m_changeButton, m_kapatButton));

    try {
        m_logic.show();
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    stokKodu->setText(m_logic.stokKodu());
    cinsi->setText(m_logic.cinsi());
    for (std::size_t i = 0; i < m_sf.size(); ++i)
        m_sf[i]->setText(m_logic.prices()[i]);

    connect(m_changeButton, &QPushButton::clicked, this, &TstokFiyatForm::fiyatDegistir);
    connect(m_kapatButton, &QPushButton::clicked, this, &TstokFiyatForm::reject);
    // Connected before a future is set, so even a change that ends at once is reported.
    connect(&m_change, &QFutureWatcher<StokFiyatLogic::Result>::finished, this, &TstokFiyatForm::changed);
    resize(480, 800);
}

TstokFiyatForm::~TstokFiyatForm()
{
    // The worker's lambda holds this; without the wait it could go on using m_logic after its
    // destruction. With no change running this returns at once.
    m_change.waitForFinished();
}

void TstokFiyatForm::fiyatDegistir()
{
    // A second run would work on the same m_logic in parallel and replace the watched future.
    if (isChanging())
        return;
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < m_sf.size(); ++i)
        texts[i] = m_sf[i]->text();
    // A message means the texts were refused; the return comes before the keys are locked, so the
    // user can correct them.
    if (const auto message = m_logic.read(texts)) {
        vlMessageBox(message->title, message->text, this);
        return;
    }
    m_changeButton->setEnabled(false);
    m_kapatButton->setEnabled(false);
    // Override cursors are stacked, so this one needs the matching restore in changed().
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_change.setFuture(QtConcurrent::run([this] { return m_logic.change(); }));
}

void TstokFiyatForm::changed()
{
    QApplication::restoreOverrideCursor();
    m_changeButton->setEnabled(true);
    m_kapatButton->setEnabled(true);
    const StokFiyatLogic::Result result = m_change.result();
    // Sent before the outcome is sorted, so listeners hear of a change that leaves the form open
    // as well as of one that closes it.
    emit changeFinished(result);
    if (result.outcome == StokFiyatLogic::Outcome::NotReached) {
        vlMessageBox(QStringLiteral("Hata"), result.message, this);
        return;
    }
    // The box belongs to the parent window, since this form closes right after it.
    if (result.outcome == StokFiyatLogic::Outcome::Failed)
        vlMessageBox(QStringLiteral("Hata"), result.message, parentWidget());
    accept();
}

void TstokFiyatForm::reject()
{
    // Escape also ends in reject(), so disabling the "Kapat" key alone would not keep the form
    // open.
    if (isChanging())
        return;
    QDialog::reject();
}

void TstokFiyatForm::closeEvent(QCloseEvent* event)
{
    // The window's own close command arrives here without passing the keys.
    if (isChanging()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vl::client
