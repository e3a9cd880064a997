/*
 * Moves the details of one cheque between a TCekData and the input fields that PaymentDialog
 * supplies. The two directions mirror each other field by field, so a new field has to be added to
 * both.
 */
#include "client/accounts/ui/TcekFrm.h"

#include "client/core/texts/NumberTexts.h"

#include <QDateEdit>
#include <QLineEdit>

namespace vl::client {

// Members are initialised in the order the class declares them, so the addText and addDate calls
// run in that order, and addAmount follows last. Reordering the declarations would reorder the
// calls.
TcekFrm::TcekFrm(QWidget* parent)
    : PaymentDialog(QStringLiteral("Çek"), QStringLiteral("Çek Bilgileri"), parent)
    , m_banka(addText("banka", QStringLiteral("Banka")))
    , m_sube(addText("sube", QStringLiteral("Şube")))
    , m_hesapNo(addText("hesapNo", QStringLiteral("Hesap No")))
    , m_cekNo(addText("cekNo", QStringLiteral("Çek Nosu")))
    , m_kesideEden(addText("kesideEden", QStringLiteral("Keşide Eden")))
    , m_kesideYeri(addText("kesideYeri", QStringLiteral("Keşide Yeri")))
    , m_kesideTarihi(addDate("kesideTarihi", QStringLiteral("Keşide Tarihi")))
    , m_ciroEden(addText("ciroEden", QStringLiteral("Ciro Eden")))
    , m_vade(addDate("Vade", QStringLiteral("Vade")))
{
    addAmount();
}

void TcekFrm::ReadCekData(const TCekData& C)
{
    m_banka->setText(C.Banka);
    m_sube->setText(C.Sube);
    m_hesapNo->setText(C.BankaHesapNo);
    m_cekNo->setText(C.CekNosu);
    m_kesideEden->setText(C.KesideEden);
    m_kesideYeri->setText(C.KesideYeri);
    setDate(m_kesideTarihi, C.KesideTarihi);
    m_ciroEden->setText(C.CiroEden);
    setDate(m_vade, C.Vade);
    // The amount is shown as text with two decimals and a dot; UpdateCekData parses that text back
    // into a number.
    amount()->setText(FormatTwoDecimalsDot(C.Tutari));
}

void TcekFrm::UpdateCekData(TCekData& C) const
{
    C.Banka = m_banka->text();
    C.Sube = m_sube->text();
    C.BankaHesapNo = m_hesapNo->text();
    C.CekNosu = m_cekNo->text();
    C.KesideEden = m_kesideEden->text();
    C.KesideYeri = m_kesideYeri->text();
    C.KesideTarihi = dateTimeOf(m_kesideTarihi);
    C.CiroEden = m_ciroEden->text();
    C.Vade = dateTimeOf(m_vade);
    C.Tutari = SafeStrToFloat(amount()->text());
    // The currency has no field here, so whatever the part held before is overwritten.
    C.ParaBirimi = QStringLiteral("TL");
}

} // namespace vl::client
