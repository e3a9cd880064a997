/*
 * Takes the details of one card payment, offering banks and, for the chosen bank, its cards. The
 * lists come from the database through m_logic, and each change of bank reloads the cards.
 * ReadVISAData and UpdateVISAData move a part into and out of the fields, and refusal adds the
 * instalment check to the base dialog's own.
 */
#include "client/accounts/ui/TvisaFrm.h"

#include "client/accounts/PaymentEntryCheck.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"
#include "core/ui/NumberField.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace vl::client {

TvisaFrm::TvisaFrm(QWidget* parent)
    : PaymentDialog(QStringLiteral("VİSA"), QStringLiteral("VİSA Bilgileri"), parent)
    , m_logic(vlDM())
    , m_banka(new QComboBox(this))
    , m_kartAdi(new QComboBox(this))
{
    m_banka->setObjectName(QStringLiteral("banka"));
    addRow(QStringLiteral("Banka"), m_banka);
    m_kartAdi->setObjectName(QStringLiteral("kartAdi"));
    // A card name missing from the list can be typed; NoInsert keeps typed text from becoming a
    // list entry.
    m_kartAdi->setEditable(true);
    m_kartAdi->setInsertPolicy(QComboBox::NoInsert);
    addRow(QStringLiteral("Kart Adı"), m_kartAdi);
    m_belgeNo = addText("belgeNo", QStringLiteral("Belge Nosu"), QStringLiteral("1"));
    m_onayKodu = addText("onayKodu", QStringLiteral("Onay Kodu"), QStringLiteral("1"));
    m_kartNo = addText("kartNo", QStringLiteral("Kart Nosu"), QStringLiteral("1"));
    m_sonKulTarihi = addDate("sonKulTarihi", QStringLiteral("Son. Kul. Tarihi"));
    m_taksitSayisi =
        addText("taksitSayisi", QString::fromUtf8(PaymentEntryCheck::kInstalmentsField), QStringLiteral("1"));
    setUpNumberField(m_taksitSayisi, PaymentEntryCheck::kInstalmentsKind);
    m_tarih = addDate("tarih", QStringLiteral("Tarih"));
    addAmount();

    try {
        m_banka->addItems(m_logic.banks());
    } catch (const DbError&) {
        // Shown by the data module; the lists stay empty.
    }
    // Connected after the banks are added, since filling an empty box already changes its index
    // and would load the cards twice. The direct call below does the first load.
    connect(m_banka, &QComboBox::currentIndexChanged, this, &TvisaFrm::bankChanged);
    bankChanged();
}

void TvisaFrm::setKartAnlasmaEnabled(bool enabled)
{
    m_kartAdi->setEnabled(enabled);
}

// Clears first, so that with no bank or a failed query no cards of the former bank remain.
void TvisaFrm::bankChanged()
{
    m_kartAdi->clear();
    if (m_banka->currentIndex() < 0)
        return;
    try {
        m_kartAdi->addItems(m_logic.cards(m_banka->currentText()));
    } catch (const DbError&) {
        return;
    }
    if (m_kartAdi->count() > 0)
        m_kartAdi->setCurrentIndex(0);
}

void TvisaFrm::ReadVISAData(const TVISAData& C)
{
    // An unknown bank gives -1, which deselects. Changing the bank reloads the cards and selects
    // the first, so the card name must be set after this line.
    m_banka->setCurrentIndex(m_banka->findText(C.Banka, Qt::MatchExactly));
    m_kartAdi->setEditText(C.KartAdi);
    m_belgeNo->setText(C.BelgeNo);
    m_onayKodu->setText(C.OnayKodu);
    m_kartNo->setText(C.KartNo());
    setDate(m_sonKulTarihi, C.SonKullanmaTarihi);
    m_taksitSayisi->setText(QString::number(C.TaksitSayisi));
    setDate(m_tarih, C.Tarih);
    amount()->setText(FormatTwoDecimalsDot(C.Tutari));
}

void TvisaFrm::UpdateVISAData(TVISAData& C) const
{
    // With no bank selected C.Banka stays as it was, so a stored bank missing from the list
    // survives an edit.
    if (m_banka->currentIndex() >= 0)
        C.Banka = m_banka->currentText();
    C.KartAdi = m_kartAdi->currentText();
    C.BelgeNo = m_belgeNo->text();
    C.OnayKodu = m_onayKodu->text();
    C.setKartNo(m_kartNo->text());
    C.SonKullanmaTarihi = dateTimeOf(m_sonKulTarihi);
    C.TaksitSayisi = PaymentEntryCheck::instalments(m_taksitSayisi->text(), C.TaksitSayisi);
    C.Tarih = dateTimeOf(m_tarih);
    C.Tutari = SafeStrToFloat(amount()->text());
}

// Returns one objection at a time, the amount's first; an empty text means there is none.
QString TvisaFrm::refusal() const
{
    const QString amountRefused = PaymentDialog::refusal();
    if (!amountRefused.isEmpty())
        return amountRefused;
    return PaymentEntryCheck::instalmentsRefusal(m_taksitSayisi->text());
}

} // namespace vl::client
