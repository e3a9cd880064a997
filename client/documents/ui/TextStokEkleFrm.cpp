/*
 * Lets the user find a stock unit, adjust its line and hand it over. The barcode field, the
 * camera, the stock picker and the price group dialog all end in lookup(), which runs the logic,
 * reports errors and redraws the fields with showLine(). The logic owns the line; what is typed in
 * quantity, price and discounts reaches it only through hesapla() and confirm(). A unit must be
 * loaded before confirm() does anything, and the line leaves through OnOkClick just before the
 * dialog closes.
 */
#include "client/documents/ui/TextStokEkleFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/settings/InputHints.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/NumberEntry.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/DiscountLimit.h"
#include "client/documents/ExtStokEkleLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/TReadBarkodForm.h"
#include "client/documents/ui/TdepoDagilimForm.h"
#include "client/documents/ui/TfiyatGrubuForm.h"
#include "client/documents/ui/TstokSecFrm.h"
#include "core/ui/NumberField.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QLineEdit* edit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// The main widget takes all the spare width and the side widget keeps its own. The layout has no
// parent yet; it gets one when the caller adds it to the form.
QHBoxLayout* row(QWidget* main, QWidget* side)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(main, 1);
    layout->addWidget(side);
    return layout;
}

} // namespace

TextStokEkleFrm::TextStokEkleFrm(const StockPricing& pricing, QWidget* parent)
    : QDialog(parent)
    , m_logic(std::make_unique<ExtStokEkleLogic>(vlDM(), pricing))
    , m_barkod(edit("barkod", this))
    , m_cinsi(edit("cinsi", this))
    , m_miktari(edit("Miktari", this))
    , m_birimLabel(new QLabel(this))
    , m_fiyati(edit("Fiyati", this))
    , m_fiyatGrubuButton(makeButton(QString(), "Button3", 14, 32, this))
    , m_iskonto{edit("Iskonto1", this), edit("Iskonto2", this), edit("Iskonto3", this), edit("Iskonto4", this)}
    , m_depoEdit(edit("depoEdit", this))
    , m_tutarEdit(edit("tutarEdit", this))
    , m_secButton(makeButton(QStringLiteral("Seç"), "Button1", 2, 48, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Stok Ekle"));
    const TActiveUser& user = m_logic->user();
    m_barkod->setInputMethodHints(KeyboardTypeFromSetting(user.FBarkodKB));
    m_cinsi->setReadOnly(true);
    m_depoEdit->setReadOnly(true);
    m_birimLabel->setObjectName(QStringLiteral("birimLabel"));
    setUpNumberEntry(m_miktari, user.FMiktarKB);
    setUpNumberEntry(m_fiyati, user.FFiyatKB);
    setUpNumberEntry(m_tutarEdit, user.FFiyatKB);
    // Price and total share one permission, because hesapla() turns a typed total into a new
    // price; enabling the total alone would get round the price lock.
    m_fiyati->setEnabled(user.FFiyatDegis);
    m_tutarEdit->setEnabled(user.FFiyatDegis);
    for (QLineEdit* e : m_iskonto) {
        setUpNumberEntry(e, user.FFiyatKB);
        e->setEnabled(user.FIskonto);
    }
    m_fiyatGrubuButton->setVisible(user.FStokSecFiyatGrubu);
    // Both keys stay off until a unit is loaded; showLine() and lookup() set them from the logic
    // afterwards.
    m_fiyatGrubuButton->setEnabled(false);
    m_secButton->setEnabled(false);
    auto* searchButton = makeButton(QString(), "searchButton", 7, 48, this);
    auto* kameraButton = makeButton(QStringLiteral("Kamera"), "bKodButton", 24, 48, this);
    auto* depolar = makeButton(QStringLiteral("Depolar"), "Button4", -1, 0, this);
    auto* hesaplaButton = makeButton(QStringLiteral("Hesapla"), "Button5", -1, 0, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 48, this);

    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* barkodRow = row(m_barkod, searchButton);
    barkodRow->addWidget(kameraButton);
    form->addRow(QStringLiteral("Barkod"), barkodRow);
    form->addRow(QStringLiteral("Ürün Cinsi"), m_cinsi);
    form->addRow(QStringLiteral("Miktarı"), row(m_miktari, m_birimLabel));
    form->addRow(QStringLiteral("Fiyatı"), row(m_fiyati, m_fiyatGrubuButton));
    // The index counts from 0 and the caption from 1, so i = 0 gives "1. İskonto %" beside
    // m_iskonto[0].
    for (int i = 0; i < 4; ++i)
        form->addRow(QStringLiteral("%1. İskonto %").arg(i + 1), m_iskonto[std::size_t(i)]);
    form->addRow(QStringLiteral("Depo Miktar"), row(m_depoEdit, depolar));
    form->addRow(QStringLiteral("Toplam Tutar"), row(m_tutarEdit, hesaplaButton));

    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Stok Ekle"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(makeTouchScrollArea(fields, this), 1);
    layout->addLayout(bottomKeys(m_secButton, iptal));
    showLine();

    connect(m_barkod, &QLineEdit::returnPressed, this, &TextStokEkleFrm::barkodAra);
    connect(m_miktari, &QLineEdit::returnPressed, this, &TextStokEkleFrm::confirm);
    connect(m_fiyati, &QLineEdit::returnPressed, this, &TextStokEkleFrm::confirm);
    connect(searchButton, &QPushButton::clicked, this, &TextStokEkleFrm::openStokSec);
    connect(kameraButton, &QPushButton::clicked, this, &TextStokEkleFrm::openKamera);
    connect(m_fiyatGrubuButton, &QPushButton::clicked, this, &TextStokEkleFrm::openFiyatGrubu);
    connect(depolar, &QPushButton::clicked, this, &TextStokEkleFrm::openDepolar);
    connect(hesaplaButton, &QPushButton::clicked, this, &TextStokEkleFrm::hesapla);
    connect(m_secButton, &QPushButton::clicked, this, &TextStokEkleFrm::confirm);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 800);
}

TextStokEkleFrm::~TextStokEkleFrm() = default;

void TextStokEkleFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_barkod->setFocus();
}

void TextStokEkleFrm::keyPressEvent(QKeyEvent* event)
{
    // An Escape taken here never reaches QDialog, whose own handling would reject the dialog and
    // lose the typed line.
    if (swallowEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

// Copies the logic's line over the fields, so anything typed but not yet passed to the logic is
// overwritten. The barcode and the total amount are left as they are.
void TextStokEkleFrm::showLine()
{
    m_cinsi->setText(m_logic->cinsi());
    m_birimLabel->setText(m_logic->birimAdi());
    m_miktari->setText(m_logic->miktar().text);
    m_fiyati->setText(m_logic->fiyati().text);
    for (int i = 0; i < 4; ++i)
        m_iskonto[std::size_t(i)]->setText(m_logic->iskonto(i).text);
    m_depoEdit->setText(m_logic->depoText());
    m_secButton->setEnabled(m_logic->secEnabled());
    m_fiyatGrubuButton->setEnabled(m_logic->fiyatGrubuEnabled());
}

// Every way of loading or repricing a unit goes through here. Both kinds of error are absorbed and
// the code below still runs, so the keys match the logic's state after a failure too.
void TextStokEkleFrm::lookup(const std::function<void()>& work)
{
    try {
        work();
    } catch (const PriceGroupError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    if (m_logic->secEnabled()) {
        showLine();
    } else {
        // With no unit loaded the old texts stay visible, but the keys are turned off so that they
        // cannot be taken as a line.
        m_secButton->setEnabled(false);
        m_fiyatGrubuButton->setEnabled(false);
    }
    // The quantity is the next thing to type; selecting it lets the first digit replace the loaded
    // value.
    m_miktari->setFocus();
    m_miktari->selectAll();
}

void TextStokEkleFrm::barkodAra()
{
    // The quantity is passed to the search along with the barcode, so it has to be a finished
    // number first.
    if (!numberFieldReady(m_miktari))
        return;
    lookup([this] {
        if (const auto message = m_logic->barkodAra(m_barkod->text(), m_miktari->text()))
            vlMessageBox(message->title, message->text, this);
    });
}

void TextStokEkleFrm::openStokSec()
{
    auto* picker = new TstokSecFrm(m_logic->pricing(), this);
    connect(picker, &TstokSecFrm::OnOkClick, this, [this](int stokKartNo, int birimKartNo) {
        lookup([this, stokKartNo, birimKartNo] {
            if (const auto message = m_logic->loadChosen(stokKartNo, birimKartNo))
                vlMessageBox(message->title, message->text, this);
        });
    });
    picker->open();
}

void TextStokEkleFrm::openKamera()
{
    auto* reader = new TReadBarkodForm(this);
    connect(reader, &TReadBarkodForm::onAddBarkod, this, [this](const QStringList& codes) {
        if (codes.isEmpty())
            return;
        // Only the first code read is used, since the dialog builds a single line; it then takes
        // the same path as a typed barcode.
        m_barkod->setText(codes.first());
        barkodAra();
    });
    reader->open();
}

void TextStokEkleFrm::openFiyatGrubu()
{
    auto* dialog =
        new TfiyatGrubuForm(m_logic->Stok(), m_logic->pricing().FaturaType, m_logic->pricing().KDVDahil, this);
    // The reload can fail like any other lookup, so it runs inside lookup() for the same messages
    // and redraw.
    connect(dialog, &TfiyatGrubuForm::OnOkClick, this,
            [this](int group) { lookup([this, group] { m_logic->reloadAtGroup(group); }); });
    dialog->open();
}

void TextStokEkleFrm::openDepolar()
{
    // Before a unit is loaded there is no stock card to show, and the key does nothing.
    if (m_logic->Stok().stokID > 0)
        (new TdepoDagilimForm(m_logic->Stok().stokID, this))->open();
}

void TextStokEkleFrm::hesapla()
{
    if (!numberFieldReady(m_tutarEdit) || !numberFieldReady(m_miktari))
        return;
    m_logic->hesapla(m_tutarEdit->text(), m_miktari->text());
    // Only the price is redrawn; a full showLine() would also overwrite quantity and discounts
    // typed but not yet passed to the logic.
    m_fiyati->setText(m_logic->fiyati().text);
}

void TextStokEkleFrm::confirm()
{
    // Enter in the quantity or price also arrives here, even while the "Seç" key is disabled, so
    // the state is checked again.
    if (!m_logic->secEnabled() || !numberFieldsReady(this))
        return;
    ExtStokEkleTyped typed;
    typed.miktar = m_miktari->text();
    typed.fiyati = m_fiyati->text();
    for (std::size_t i = 0; i < m_iskonto.size(); ++i)
        typed.iskonto[i] = m_iskonto[i]->text();
    // A refusal leaves the dialog open with the typed values in place, so that the discount can be
    // corrected.
    if (!m_logic->confirm(typed)) {
        vlMessageBox(QString::fromUtf8(DiscountLimit::kTitle), QString::fromUtf8(DiscountLimit::kMessage), this);
        return;
    }
    // The signal carries a reference to the line owned by m_logic, which goes away with the
    // dialog; it is sent before closing, and a receiver that keeps the line needs its own copy.
    emit OnOkClick(m_logic->Stok());
    accept();
}

} // namespace vl::client
