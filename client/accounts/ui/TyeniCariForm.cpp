/*
 * Builds the modal form for a new customer in code and turns its line edits into one TCariKart.
 * The constructor creates and lays out the edits and connects the two keys; kaydet fills
 * m_cariKart from them, while the cancel key empties it. The card is a member of a window that
 * deletes itself, so whoever wants it must copy it in a slot of OnOkClick or finished.
 */
#include "client/accounts/ui/TyeniCariForm.h"

#include "client/documents/ui/CardFormLayout.h"
#include "client/documents/ui/DocumentsUi.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vl::client {

namespace {

QLineEdit* field(const char* name, QWidget* parent)
{
    return named(new QLineEdit(parent), name);
}

} // namespace

TyeniCariForm::TyeniCariForm(QWidget* parent)
    : QDialog(parent)
    , m_firmaKodu(field("firmaKodu", this))
    , m_firmaAdi(field("firmaAdi", this))
    , m_unvani(field("Unvani", this))
    , m_vergiNosu(field("VergiNosu", this))
    , m_vergiDairesi(field("VergiDairesi", this))
    , m_sehir(field("Sehir", this))
    , m_ilce(field("Ilce", this))
    , m_telefon(field("Telefon", this))
    , m_adres(field("Adres", this))
    , m_ok{field("OK1", this), field("OK2", this), field("OK3", this), field("OK4", this)}
{
    // The form has to be created with new, and nobody may touch it after it has closed: accept and
    // reject both lead to its deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Yeni Cari"));

    const CardFormLayout frame = layOutCardForm(this, QStringLiteral("Firma Bilgileri"));
    QFormLayout* form = frame.fields;
    form->addRow(QStringLiteral("Firma Kodu"), m_firmaKodu);
    form->addRow(QStringLiteral("Firma Adı"), m_firmaAdi);
    form->addRow(QStringLiteral("Firma Ünvanı"), m_unvani);
    form->addRow(QStringLiteral("Vergi Nosu"), m_vergiNosu);
    form->addRow(QStringLiteral("Vergi Dairesi"), m_vergiDairesi);
    form->addRow(QStringLiteral("Şehir"), m_sehir);
    form->addRow(QStringLiteral("İlçe"), m_ilce);
    form->addRow(QStringLiteral("Telefon"), m_telefon);
    form->addRow(QStringLiteral("Adres"), m_adres);
    // The labels count from 1 and the array from 0, so m_ok[0] is "Özel Kod 1" and m_ok[3] is
    // "Özel Kod 4".
    for (std::size_t i = 0; i < m_ok.size(); ++i)
        form->addRow(QStringLiteral("Özel Kod %1").arg(i + 1), m_ok[i]);

    connect(frame.kaydet, &QToolButton::clicked, this, &TyeniCariForm::kaydet);
    // The card is emptied before reject, because reject emits finished at once and a slot reading
    // cariKart() there must find no customer.
    connect(frame.iptal, &QToolButton::clicked, this, [this] {
        m_cariKart = {};
        reject();
    });
    resize(480, 800);
}

void TyeniCariForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_firmaKodu->setFocus();
}

void TyeniCariForm::kaydet()
{
    // Starting from an empty card leaves every member that has no edit on this form at its
    // default.
    m_cariKart = {};
    m_cariKart.FFirmaKodu = m_firmaKodu->text();
    m_cariKart.FFirmaAdi = m_firmaAdi->text();
    m_cariKart.FFirmaUnvani = m_unvani->text();
    m_cariKart.FVergiNosu = m_vergiNosu->text();
    m_cariKart.FVergiDairesi = m_vergiDairesi->text();
    m_cariKart.FSehir = m_sehir->text();
    m_cariKart.FIlce = m_ilce->text();
    m_cariKart.FTelefon = m_telefon->text();
    m_cariKart.FAdres = m_adres->text();
    m_cariKart.FKod1 = m_ok[0]->text();
    m_cariKart.FKod2 = m_ok[1]->text();
    m_cariKart.FKod3 = m_ok[2]->text();
    m_cariKart.FKod4 = m_ok[3]->text();
    // Emitted before accept, so directly connected slots get the card while the form is still
    // open, ahead of finished.
    emit OnOkClick(m_cariKart);
    accept();
}

} // namespace vl::client
