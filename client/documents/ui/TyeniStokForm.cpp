/*
 * Gathers the details of a new stock card as plain text and leaves their conversion to
 * YeniStokLogic. kaydet() copies the fields into a YeniStokTexts, has it turned into a card, and
 * emits that card before closing. Unready number fields or a ConvertError stop it earlier, with
 * the form still open and nothing emitted.
 */
#include "client/documents/ui/TyeniStokForm.h"

#include "client/core/texts/ConvertError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/NumberEntry.h"
#include "client/documents/YeniStokLogic.h"
#include "client/documents/ui/CardFormLayout.h"
#include "client/documents/ui/DocumentsUi.h"
#include "core/ui/NumberField.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vl::client {

namespace {

QLineEdit* field(const char* name, QWidget* parent)
{
    return named(new QLineEdit(parent), name);
}

} // namespace

TyeniStokForm::TyeniStokForm(QWidget* parent)
    : QDialog(parent)
    , m_stokKodu(field("stokKodu", this))
    , m_cinsi(field("Cinsi", this))
    , m_birim(field("Birim", this))
    , m_barkod(field("barkod", this))
    , m_kdv(field("KDV", this))
    , m_kdvCheck(new QCheckBox(QStringLiteral("Dahil"), this))
    , m_fiyati(field("Fiyati", this))
    , m_grupAdi(field("grupAdi", this))
    , m_altGrupAdi(field("AltGrupAdi", this))
    , m_ok{field("OK1", this), field("OK2", this), field("OK3", this), field("OK4", this), field("OK5", this)}
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Stok Bilgileri"));
    // A default-constructed YeniStokTexts supplies the starting unit and VAT, so these defaults
    // are kept in one place outside the form.
    const YeniStokTexts presets;
    m_birim->setText(presets.birim);
    m_kdv->setText(presets.kdv);
    setUpNumberEntry(m_kdv, 1, YeniStokLogic::kKdvKind);
    // Replaces the whole set of hints on the field. They only steer the on-screen keyboard and
    // reject no input, so the text still has to be checked on saving.
    m_kdv->setInputMethodHints(Qt::ImhDigitsOnly);
    setUpNumberEntry(m_fiyati, 1, YeniStokLogic::kFiyatKind);
    m_kdvCheck->setObjectName(QStringLiteral("KDVCheck"));

    const CardFormLayout frame = layOutCardForm(this, QStringLiteral("Stok Bilgileri"));
    QFormLayout* form = frame.fields;
    form->addRow(QStringLiteral("Stok Kodu"), m_stokKodu);
    form->addRow(QStringLiteral("Cinsi"), m_cinsi);
    form->addRow(QStringLiteral("Birim Adı"), m_birim);
    form->addRow(QStringLiteral("Barkod"), m_barkod);
    auto* kdvRow = new QHBoxLayout;
    kdvRow->addWidget(m_kdv, 1);
    kdvRow->addWidget(m_kdvCheck);
    form->addRow(QStringLiteral("KDV"), kdvRow);
    form->addRow(QStringLiteral("Satış Fiyatı"), m_fiyati);
    form->addRow(QStringLiteral("Grup Adı"), m_grupAdi);
    form->addRow(QStringLiteral("Alt Grup Adı"), m_altGrupAdi);
    // Labels count from 1 and the array from 0: index 0 is shown as "Özel Kod 1" and holds the
    // field named OK1.
    for (std::size_t i = 0; i < m_ok.size(); ++i)
        form->addRow(QStringLiteral("Özel Kod %1").arg(i + 1), m_ok[i]);

    connect(frame.kaydet, &QToolButton::clicked, this, &TyeniStokForm::kaydet);
    connect(frame.iptal, &QToolButton::clicked, this, [this] {
        // Emptied so that FStokKart() offers no card after a cancel.
        m_stokKart = {};
        reject();
    });
    resize(480, 800);
}

// Puts the cursor in the stock code each time the form is shown, so typing can start there at
// once.
void TyeniStokForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_stokKodu->setFocus();
}

void TyeniStokForm::kaydet()
{
    if (!numberFieldsReady(this))
        return;
    YeniStokTexts texts;
    texts.stokKodu = m_stokKodu->text();
    texts.cinsi = m_cinsi->text();
    texts.birim = m_birim->text();
    texts.barkod = m_barkod->text();
    texts.kdv = m_kdv->text();
    texts.kdvDahil = m_kdvCheck->isChecked();
    texts.fiyati = m_fiyati->text();
    texts.grupAdi = m_grupAdi->text();
    texts.altGrupAdi = m_altGrupAdi->text();
    // Uses the index of m_ok for ozelKod as well, so both must keep the same length and order.
    for (std::size_t i = 0; i < m_ok.size(); ++i)
        texts.ozelKod[i] = m_ok[i]->text();
    // Reset first, because when kart() throws the assignment below never happens and FStokKart()
    // would go on returning the previous content.
    m_stokKart = {};
    try {
        m_stokKart = YeniStokLogic::kart(texts);
    } catch (const ConvertError& e) {
        // The fields are left untouched, so the user can correct the rejected value and save
        // again.
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
        return;
    }
    // The signal passes a reference to the member, so directly connected slots read the card
    // before accept() closes the form; one that needs it later should keep a copy.
    emit OnOkClick(m_stokKart);
    accept();
}

} // namespace vl::client
