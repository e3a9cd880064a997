/*
 * Looks up a stock by typed barcode, picker or camera, shows its prices, depot figure and picture,
 * and prints its label. Lookups go through lookup(), which lets the logic fill its record and then
 * has showProduct() copy that record onto the fields. A label goes either to a print server, sent
 * by a worker thread that m_labelJob watches, or to a Bluetooth printer picked in the print
 * dialog. refreshKeys() must run after each change of product, print job or automatic printing,
 * because the keys depend on all three.
 */
#include "client/documents/ui/TfiyatGorFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/settings/InputHints.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/FiyatGorLogic.h"
#include "client/documents/StockPricing.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/TReadBarkodForm.h"
#include "client/documents/ui/TdepoDagilimForm.h"
#include "client/documents/ui/TstokFiyatForm.h"
#include "client/documents/ui/TstokSecFrm.h"
#include "client/documents/ui/TviewPictureForm.h"
#include "client/shell/PrintDialogAnswer.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "core/ui/NumberField.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

namespace {

constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
constexpr int kLoneDepoWidth = 200;

QLineEdit* line(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// A bottom key with its icon above the caption.
QToolButton* bottomKey(const QString& text, const char* name, int icon, QWidget* parent)
{
    auto* key = new QToolButton(parent);
    key->setObjectName(QLatin1String(name));
    key->setText(text);
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    SetButtonImage(key, icon, 32, 1);
    return key;
}

} // namespace

// The logic is built from *m_bluetooth, so the manager must not be null and m_bluetooth must be
// declared before m_logic: members are initialised in the order of their declaration, not of this
// list.
TfiyatGorFrm::TfiyatGorFrm(const ScreenRegistry& registry, std::shared_ptr<BluetoothManager> bluetooth, QWidget* parent,
                           quint16 printServerPort)
    : QDialog(parent)
    , m_registry(registry)
    , m_bluetooth(std::move(bluetooth))
    , m_logic(std::make_unique<FiyatGorLogic>(vlDM(), *m_bluetooth))
    , m_printServerPort(printServerPort)
    , m_barkodEdit(new QLineEdit(this))
    , m_stokKodu(line("stokKodu", this))
    , m_cinsi(line("cinsi", this))
    , m_fiyati(line("fiyati", this))
    , m_birimAdi(line("birimAdi", this))
    , m_carpan(line("carpan", this))
    , m_depo(line("depo", this))
    , m_fiyatlar(line("fiyatlar", this))
    , m_fiyatlar2(line("fiyatlar2", this))
    , m_fiyatlarLabel(new QLabel(QStringLiteral("Fiyatlar"), this))
    , m_image(new QToolButton(this))
    , m_prnIPEdit(new QLineEdit(this))
    , m_kopyaSayisi(new QLineEdit(this))
    , m_autoCheck(new QCheckBox(QStringLiteral("Bluetooth'dan Otomatik"), this))
    , m_etiketButton(makeButton(QStringLiteral("Etiket Yazdır"), "Button2", 8, 32, this))
    , m_bluetoothButton(makeButton(QStringLiteral("Bluetooth Etiket"), "Button4", 8, 32, this))
    , m_depoButton(bottomKey(QStringLiteral("Depo"), "Button3", 14, this))
    , m_fiyatlarButton(bottomKey(QStringLiteral("Fiyatlar"), "Button5", 2, this))
{
    // The form frees itself on closing, so it has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Fiyat Gör"));
    const TActiveUser user = vlDM().activeUser();
    m_barkodEdit->setObjectName(QStringLiteral("barkodEdit"));
    m_barkodEdit->setPlaceholderText(QStringLiteral("Barkodu Girin"));
    m_barkodEdit->setInputMethodHints(KeyboardTypeFromSetting(user.FBarkodKB));
    m_barkodEdit->setClearButtonEnabled(true);
    m_fiyatlarLabel->setObjectName(QStringLiteral("fiyatlarLabel"));
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFixedSize(kPictureWidth, kPictureHeight);
    m_image->setIconSize(m_image->size());
    m_image->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_image->setText(QStringLiteral("Resim Yok"));
    m_prnIPEdit->setObjectName(QStringLiteral("prnIPEdit"));
    m_prnIPEdit->setPlaceholderText(QStringLiteral("Printer Server IP Adresini Girin"));
    m_prnIPEdit->setText(m_logic->printServerIp());
    m_kopyaSayisi->setObjectName(QStringLiteral("kopyaSayisi"));
    m_kopyaSayisi->setPlaceholderText(QStringLiteral("KOPYA"));
    setUpNumberField(m_kopyaSayisi, {.whole = true}, QStringLiteral("Kopya Sayısı"));
    // Set after setUpNumberField, so that this hint is the one that stands.
    m_kopyaSayisi->setInputMethodHints(Qt::ImhDigitsOnly);
    m_autoCheck->setObjectName(QStringLiteral("CheckBox1"));
    auto* searchButton = makeButton(QString(), "searchButton", 7, 32, this);
    auto* kameraButton = makeButton(QString(), "bKodButton", 24, 48, this);
    auto* kapatButton = bottomKey(QStringLiteral("Kapat"), "Button1", 3, this);

    // Made without a parent, as the scroll area below takes it in. The fields created as children
    // of the dialog move under this widget when its layout receives them.
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* barkodRow = new QHBoxLayout;
    barkodRow->addWidget(m_barkodEdit, 1);
    barkodRow->addWidget(searchButton);
    barkodRow->addWidget(kameraButton);
    form->addRow(QStringLiteral("Barkod"), barkodRow);
    form->addRow(QStringLiteral("Stok Kodu"), m_stokKodu);
    form->addRow(QStringLiteral("Ürün Cinsi"), m_cinsi);
    form->addRow(QStringLiteral("Satış Fiyatı"), m_fiyati);
    auto* unitRow = new QHBoxLayout;
    auto* unitFields = new QFormLayout;
    unitFields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    unitFields->addRow(QStringLiteral("Birim Adı"), m_birimAdi);
    unitFields->addRow(QStringLiteral("Çarpan"), m_carpan);
    unitFields->addRow(QStringLiteral("Depo"), m_depo);
    unitRow->addLayout(unitFields, 1);
    unitRow->addWidget(m_image, 0, Qt::AlignTop);
    form->addRow(unitRow);
    form->addRow(m_fiyatlarLabel);
    form->addRow(m_fiyatlar);
    form->addRow(m_fiyatlar2);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(m_prnIPEdit, 2);
    printRow->addWidget(m_kopyaSayisi, 1);
    form->addRow(QStringLiteral("Prn.IP"), printRow);
    form->addRow(m_autoCheck);
    auto* labelKeys = new QHBoxLayout;
    labelKeys->addWidget(m_etiketButton, 1);
    labelKeys->addWidget(m_bluetoothButton, 1);
    form->addRow(labelKeys);

    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Fiyat Gör"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* keys = new QHBoxLayout;
    keys->addWidget(m_depoButton, 1);
    keys->addWidget(m_fiyatlarButton, 1);
    keys->addWidget(kapatButton, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(makeTouchScrollArea(fields, this), 1);
    layout->addLayout(keys);

    // Seeing the prices and changing them are separate rights, so the price fields and the
    // Fiyatlar key are shown independently of each other.
    const bool prices = m_logic->fiyatlarVisible();
    m_fiyatlarLabel->setVisible(prices);
    m_fiyatlar->setVisible(prices);
    m_fiyatlar2->setVisible(prices);
    m_fiyatlarButton->setVisible(m_logic->fiyatDegistirVisible());
    // With its neighbour hidden the expanding Depo key would stretch over the free space, so it
    // gets a fixed width.
    if (!m_logic->fiyatDegistirVisible())
        m_depoButton->setFixedWidth(kLoneDepoWidth);
    // Brings the form into its state without a product: empty picture, keys set by refreshKeys(),
    // barcode field ready.
    showProduct();

    connect(m_barkodEdit, &QLineEdit::returnPressed, this, [this] { FindStok(m_barkodEdit->text()); });
    connect(searchButton, &QPushButton::clicked, this, &TfiyatGorFrm::openStokSec);
    connect(kameraButton, &QPushButton::clicked, this, &TfiyatGorFrm::openKamera);
    connect(m_image, &QToolButton::clicked, this, &TfiyatGorFrm::openPicture);
    connect(m_etiketButton, &QPushButton::clicked, this, &TfiyatGorFrm::printLabel);
    connect(m_bluetoothButton, &QPushButton::clicked, this, &TfiyatGorFrm::printBluetooth);
    connect(m_autoCheck, &QCheckBox::toggled, this, &TfiyatGorFrm::autoBluetooth);
    connect(m_depoButton, &QToolButton::clicked, this, &TfiyatGorFrm::openDepo);
    connect(m_fiyatlarButton, &QToolButton::clicked, this, &TfiyatGorFrm::openFiyatlar);
    connect(kapatButton, &QToolButton::clicked, this, &QDialog::accept);
    // Connected long before a future is set, so the end of a very quick job cannot be missed.
    connect(&m_labelJob, &QFutureWatcher<QString>::finished, this, &TfiyatGorFrm::labelJobDone);
    resize(480, 800);
}

TfiyatGorFrm::~TfiyatGorFrm()
{
    // Holds the GUI thread until a running job has ended, so the worker does not outlive the form.
    // With no job it returns at once.
    m_labelJob.waitForFinished();
}

void TfiyatGorFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_barkodEdit->setFocus();
}

void TfiyatGorFrm::keyPressEvent(QKeyEvent* event)
{
    if (swallowEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

// A cancel is ignored while a label is being sent; closeEvent does the same for the window's own
// close request.
void TfiyatGorFrm::reject()
{
    if (isPrinting())
        return;
    QDialog::reject();
}

void TfiyatGorFrm::closeEvent(QCloseEvent* event)
{
    if (isPrinting()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Runs the work at once, before returning. A price group error is shown here, whereas a database
// error has already been reported. showProduct() follows in either case, so after a failure the
// fields show what the logic then holds and the barcode field is ready again.
void TfiyatGorFrm::lookup(const std::function<void()>& work)
{
    try {
        work();
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    showProduct();
}

void TfiyatGorFrm::FindStok(const QString& text)
{
    // Return on an empty field is a shortcut to the stock picker.
    if (text.isEmpty()) {
        openStokSec();
        return;
    }
    lookup([this, text] { m_logic->FindStok(text); });
}

void TfiyatGorFrm::openStokSec()
{
    auto* picker = new TstokSecFrm(StockPricing(), this);
    connect(picker, &TstokSecFrm::OnOkClick, this, [this](int stokKartNo, int birimKartNo) {
        // A choice without a unit, number 0 or below, leaves the shown product as it is.
        if (birimKartNo > 0)
            lookup([this, stokKartNo, birimKartNo] { m_logic->ShowProductInfo(stokKartNo, birimKartNo); });
    });
    picker->open();
}

void TfiyatGorFrm::openKamera()
{
    auto* reader = new TReadBarkodForm(this);
    connect(reader, &TReadBarkodForm::onAddBarkod, this, [this](const QStringList& codes) {
        if (codes.isEmpty())
            return;
        // Only the first code is used: of two codes read, the second is dropped. The text put in
        // the field is cleared again by showProduct() once the lookup is done.
        m_barkodEdit->setText(codes.first());
        FindStok(codes.first());
    });
    reader->open();
}

void TfiyatGorFrm::showProduct()
{
    const FiyatGorShown& shown = m_logic->shown();
    m_stokKodu->setText(shown.stokKodu);
    m_cinsi->setText(shown.cinsi);
    m_fiyati->setText(shown.fiyati);
    m_birimAdi->setText(shown.birimAdi);
    m_carpan->setText(shown.carpan);
    m_depo->setText(shown.depo);
    m_depo->setStyleSheet(shown.depoNegative ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    m_fiyatlar->setText(shown.fiyatlar);
    m_fiyatlar2->setText(shown.fiyatlar2);
    // The picture is kept in full size for openPicture(). Data that cannot be decoded gives a null
    // image and is treated like a missing picture.
    m_picture = shown.resim.isEmpty() ? QImage() : QImage::fromData(shown.resim);
    // A stock without a picture says so in place of one.
    if (m_picture.isNull()) {
        m_image->setIcon(QIcon());
        m_image->setText(QStringLiteral("Resim Yok"));
    } else {
        m_image->setText(QString());
        // The picture is fitted into the button's 160 by 120 without distortion: 640 by 480
        // becomes 160 by 120, and 800 by 400 becomes 160 by 80.
        m_image->setIcon(
            QPixmap::fromImage(m_picture.scaled(m_image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    refreshKeys();
    // Emptied so that the next scan does not add its digits to the last code.
    m_barkodEdit->clear();
    m_barkodEdit->setFocus();
}

void TfiyatGorFrm::refreshKeys()
{
    const bool product = m_logic->productShown();
    m_depoButton->setEnabled(m_logic->depoEnabled());
    m_fiyatlarButton->setEnabled(m_logic->fiyatlarEnabled());
    // The server label needs a product and no job under way. The Bluetooth key next to it is off
    // while automatic printing is ticked, and a running server job does not affect it.
    m_etiketButton->setEnabled(product && !isPrinting());
    m_bluetoothButton->setEnabled(product && !m_autoCheck->isChecked());
}

void TfiyatGorFrm::openPicture()
{
    if (!m_picture.isNull())
        PictureView(m_picture, this);
}

void TfiyatGorFrm::printLabel()
{
    // Checked again here, whatever the key's state: one job at a time, and a stock code and server
    // address that are more than spaces.
    if (isPrinting() || !m_logic->productShown() || m_stokKodu->text().trimmed().isEmpty()
        || m_prnIPEdit->text().trimmed().isEmpty())
        return;
    const QByteArray block = m_logic->labelBlock(m_kopyaSayisi->text());
    // Kept for labelJobDone, because another product may be on show by the time the job ends.
    m_jobBarkod = m_logic->labelBarkod();
    const QString host = m_prnIPEdit->text();
    const quint16 port = m_printServerPort;
    // Override cursors stack up, so this one needs exactly one restore, which labelJobDone makes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The worker gets its own copies of host, port and block and touches neither the form nor its
    // widgets, which belong to the GUI thread.
    m_labelJob.setFuture(
        QtConcurrent::run([host, port, block] { return FiyatGorLogic::sendLabelJob(host, port, block); }));
    // Must follow setFuture, so that the keys are set with the new job already counted.
    refreshKeys();
}

void TfiyatGorFrm::labelJobDone()
{
    QApplication::restoreOverrideCursor();
    // The job reports failure by its text: a non-empty result is the message to show.
    const QString error = m_labelJob.result();
    if (!error.isEmpty())
        vlMessageBox(QStringLiteral("Hata"), error, this);
    try {
        m_logic->logLabel(m_jobBarkod);
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    refreshKeys();
    m_barkodEdit->setFocus();
    // Sent last, when the cursor, the keys and the focus are restored. It goes out after a success
    // too, with an empty text.
    emit labelJobFinished(error);
}

// Returns before the user has answered. The callback is copied into the answer's lambda because
// the reference would be gone by then. When the dialog is cancelled it is not called, so callers
// must leave things in order beforehand.
void TfiyatGorFrm::askPrinter(const std::function<void(const QString& device, bool secure)>& chosen)
{
    m_registry.open(ShellScreen::PrintDialog, PrintDialogRequest{TPrintType::ptSelect}.toArgs(), this,
                    [chosen](int result, const QVariantMap& values) {
                        if (result != QDialog::Accepted)
                            return;
                        const PrintDialogAnswer answer = PrintDialogAnswer::fromValues(values);
                        chosen(answer.device, answer.secure);
                    });
}

void TfiyatGorFrm::printBluetooth()
{
    if (!m_logic->productShown())
        return;
    askPrinter([this](const QString& name, bool secure) {
        // A name without a paired device prints nothing, but the focus still returns to the
        // barcode field.
        if (const auto device = m_logic->pairedDevice(name)) {
            try {
                m_logic->PrintBluetoothLabel(*device, secure);
            } catch (const DbError&) {
                // The data module has shown the error.
            }
        }
        m_barkodEdit->setFocus();
    });
}

void TfiyatGorFrm::autoBluetooth(bool on)
{
    // The old printer is dropped on both ticking and unticking. If the dialog is then cancelled,
    // no earlier choice stays in force.
    m_logic->setAutoPrinter(std::nullopt, false);
    refreshKeys();
    if (!on)
        return;
    askPrinter([this](const QString& name, bool secure) {
        // The answer comes later, so the box is looked at again; a printer chosen after it was
        // unticked is not taken.
        if (m_autoCheck->isChecked())
            m_logic->setAutoPrinter(m_logic->pairedDevice(name), secure);
    });
}

void TfiyatGorFrm::openDepo()
{
    // Without a stock, number 0 or below, there is nothing to show. The window is a child of this
    // form and open() does not wait for it.
    if (m_logic->stokID() > 0)
        (new TdepoDagilimForm(m_logic->stokID(), this))->open();
}

void TfiyatGorFrm::openFiyatlar()
{
    if (m_logic->stokID() <= 0)
        return;
    auto* form = new TstokFiyatForm(m_logic->stokID(), m_logic->birimID(), this);
    // finished comes on both confirming and cancelling, so the barcode field regains the focus
    // either way.
    connect(form, &QDialog::finished, this, [this] { m_barkodEdit->setFocus(); });
    form->open();
}

} // namespace vl::client
