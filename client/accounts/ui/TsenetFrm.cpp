/*
 * Lets the user enter or correct one payment line of a collection as a PaymentDialog of text, date
 * and amount fields. The constructor builds the fields, ReadSenetData loads them from an existing
 * part before the dialog opens, and UpdateSenetData writes them back once it is accepted. Nothing
 * is stored here: the caller owns the TSenetData and decides what becomes of it.
 */
#include "client/accounts/ui/TsenetFrm.h"

#include "client/core/texts/NumberTexts.h"

#include <QDateEdit>
#include <QLineEdit>

namespace vl::client {

// The initialisers run in the order the header declares the members, so that order decides the
// order of the addText and addDate calls.
TsenetFrm::TsenetFrm(QWidget* parent)
    : PaymentDialog(QStringLiteral("Senet"), QStringLiteral("Senet Bilgileri"), parent)
    , m_vergiDairesi(addText("vergiDairesi", QStringLiteral("Vergi Dairesi")))
    , m_vergiNo(addText("vergiNo", QStringLiteral("Vergi Nosu")))
    , m_sehir(addText("sehir", QStringLiteral("Şehir")))
    , m_senetNo(addText("senetNo", QStringLiteral("Senet Nosu")))
    , m_kesideEden(addText("kesideEden", QStringLiteral("Keşide Eden")))
    , m_kesideYeri(addText("kesideYeri", QStringLiteral("Keşide Yeri")))
    , m_kesideTarihi(addDate("kesideTarihi", QStringLiteral("Keşide Tarihi")))
    , m_ciroEden(addText("ciroEden", QStringLiteral("Ciro Eden")))
    , m_vade(addDate("Vade", QStringLiteral("Vade")))
    , m_adres1(addText("adres1", QStringLiteral("Adres 1")))
    , m_adres2(addText("adres2", QStringLiteral("Adres 2")))
{
    addAmount();
}

void TsenetFrm::ReadSenetData(const TSenetData& C)
{
    m_vergiDairesi->setText(C.VergiDairesi);
    m_vergiNo->setText(C.VergiNosu);
    m_sehir->setText(C.Sehir);
    m_senetNo->setText(C.SenetNosu);
    m_kesideEden->setText(C.KesideEden);
    m_kesideYeri->setText(C.KesideYeri);
    setDate(m_kesideTarihi, C.KesideTarihi);
    m_ciroEden->setText(C.CiroEden);
    setDate(m_vade, C.Vade);
    m_adres1->setText(C.Adres1);
    m_adres2->setText(C.Adres2);
    // The amount passes through text both ways, so what UpdateSenetData returns is what this text
    // parses to, even if the user never touched it.
    amount()->setText(FormatTwoDecimalsDot(C.Tutari));
}

void TsenetFrm::UpdateSenetData(TSenetData& C) const
{
    C.VergiDairesi = m_vergiDairesi->text();
    C.VergiNosu = m_vergiNo->text();
    C.Sehir = m_sehir->text();
    C.SenetNosu = m_senetNo->text();
    C.KesideEden = m_kesideEden->text();
    C.KesideYeri = m_kesideYeri->text();
    C.KesideTarihi = dateTimeOf(m_kesideTarihi);
    C.CiroEden = m_ciroEden->text();
    C.Vade = dateTimeOf(m_vade);
    C.Adres1 = m_adres1->text();
    C.Adres2 = m_adres2->text();
    C.Tutari = SafeStrToFloat(amount()->text());
    // Set on each write, so a part that came in with another currency leaves with this one.
    C.ParaBirimi = QStringLiteral("TL");
}

} // namespace vl::client
