/*
 * Turns the count form into a request form by handing the base class a factory that builds a
 * TalepLogic, then relabelling and rewiring the inherited buttons. Quantities picked in the sales
 * proposal dialog come back through its OnOkClick and are added to that same logic.
 */
#include "client/documents/ui/TtalepFrm.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/TalepLogic.h"
#include "client/documents/ui/TtalepSatislarForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace vl::client {

TtalepFrm::TtalepFrm(const ScreenRegistry& registry, const StockFormRequest& opening, QWidget* parent)
    : TsayimFrm(
        registry,
        [&opening](SayimUi& ui) {
            // opening is captured by reference, so this factory may only run while the
            // constructor's argument is alive.
            auto logic = std::make_unique<TalepLogic>(vlDM(), ui);
            logic->FEditType = opening.editType;
            logic->KartNo = opening.kartNo;
            return logic;
        },
        parent)
    , m_satislarBtn(sayimToolButton(QStringLiteral("Satışlar"), "SpeedButton1", 2, m_toolBar))
{
    setObjectName(QStringLiteral("talepFrm"));
    m_sayimAdiLabel->setText(QStringLiteral("Plasiyer"));
    m_listeEkleBtn->hide();
    // "Ekle" of a request fills a basket from the lists.
    disconnect(m_ekleBtn, nullptr, this, nullptr);
    connect(m_ekleBtn, &QToolButton::clicked, this, &TtalepFrm::listeEkleBtnClick);
    addToolButton(m_satislarBtn, 2);
    connect(m_satislarBtn, &QToolButton::clicked, this, &TtalepFrm::OnSatislar);
}

void TtalepFrm::FormShow()
{
    TsayimFrm::FormShow();
    // The salesperson's name is shown, never typed.
    m_sayimAdi->setReadOnly(true);
}

void TtalepFrm::OnSatislar()
{
    auto* form = new TtalepSatislarForm(this);
    connect(form, &TtalepSatislarForm::OnOkClick, this, [this](const QList<TSiparisObject>& chosen) {
        // The static_cast holds because the factory given in the constructor creates a TalepLogic;
        // changing the type there means changing this too.
        run([&] { static_cast<TalepLogic&>(logic()).AddProposal(chosen); });
    });
    form->open();
}

} // namespace vl::client
