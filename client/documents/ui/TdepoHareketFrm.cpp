/*
 * Turns the count form into a transfer form by handing TsayimFrm a factory for DepoHareketLogic
 * and rearranging the inherited controls. FormShow copies the two warehouses from the logic into
 * the combos, and readFields copies them back, so the logic holds the values that count. Printing
 * reads the fields first, then lets the logic decide whether there is a document to print.
 */
#include "client/documents/ui/TdepoHareketFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/TPrintType.h"
#include "client/documents/DepoHareketLogic.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

TdepoHareketFrm::TdepoHareketFrm(const ScreenRegistry& registry, const StockFormRequest& opening, QWidget* parent)
    : TsayimFrm(
        registry,
        [&opening](SayimUi& ui) {
            // The key and edit type are set before the logic is handed over. The lambda holds
            // opening by reference, so it must not be called after the constructor's argument is
            // gone.
            auto logic = std::make_unique<DepoHareketLogic>(vlDM(), ui);
            logic->FEditType = opening.editType;
            logic->KartNo = opening.kartNo;
            return logic;
        },
        parent)
    , m_cikisDepo(new QComboBox(this))
    , m_girisDepo(new QComboBox(this))
    , m_yazdirBtn(sayimToolButton(QStringLiteral("Yazdır"), "SpeedButton4", 8, m_toolBar))
{
    setObjectName(QStringLiteral("depoHareketFrm"));
    m_cikisDepo->setObjectName(QStringLiteral("cikisDepo"));
    m_girisDepo->setObjectName(QStringLiteral("girisDepo"));
    m_sayimAdiLabel->hide();
    m_sayimAdi->hide();
    m_ekleBtn->hide();
    auto* depots = new QFormLayout;
    depots->addRow(QStringLiteral("Çıkış Depo"), m_cikisDepo);
    depots->addRow(QStringLiteral("Giriş Depo"), m_girisDepo);
    // Position 2 depends on the order in which TsayimFrm fills m_layout; a change there moves the
    // warehouse rows.
    m_layout->insertLayout(2, depots);
    addToolButton(m_yazdirBtn, 6);
    connect(m_yazdirBtn, &QToolButton::clicked, this, &TdepoHareketFrm::SpeedButton4Click);
}

DepoHareketLogic& TdepoHareketFrm::depoLogic()
{
    // The cast holds because the factory given in the constructor creates no other kind of logic.
    return static_cast<DepoHareketLogic&>(logic());
}

void TdepoHareketFrm::FormShow()
{
    TsayimFrm::FormShow();
    DepoHareketLogic& l = depoLogic();
    for (QComboBox* combo : {m_cikisDepo, m_girisDepo}) {
        combo->addItems(l.depoKodlari());
        combo->setEnabled(l.entryShown());
    }
    // A code missing from the list gives index -1, which selects nothing; readFields would then
    // store an empty text.
    m_cikisDepo->setCurrentIndex(int(l.depoKodlari().indexOf(l.cikisDepo)));
    m_girisDepo->setCurrentIndex(int(l.depoKodlari().indexOf(l.girisDepo)));
}

void TdepoHareketFrm::readFields()
{
    TsayimFrm::readFields();
    depoLogic().cikisDepo = m_cikisDepo->currentText();
    depoLogic().girisDepo = m_girisDepo->currentText();
}

void TdepoHareketFrm::SpeedButton4Click()
{
    readFields();
    const std::optional<int> kartNo = depoLogic().yazdir();
    // Without a key nothing is printed and the form stays open for further work.
    if (!kartNo)
        return;
    // The callback ignores the print dialog's result: the form closes as accepted even when
    // printing was cancelled.
    m_registry.open(ShellScreen::PrintDialog,
                    PrintDialogRequest{TPrintType::ptFatura, *kartNo, TFaturaType::ftDepoHareket}.toArgs(), this,
                    [this](int, const QVariantMap&) { done(QDialog::Accepted); });
}

} // namespace vl::client
