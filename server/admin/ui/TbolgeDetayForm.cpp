/*
 * Asks for a region's description and salesperson and hands the answer over by signal, storing
 * nothing itself. The constructor requests the salespeople, and a callback fills the drop-down and
 * the status line. Until then the drop-down has no rows, so confirm refuses just as it does when
 * nobody is chosen.
 */
#include "admin/ui/TbolgeDetayForm.h"

#include "Notifier.h"
#include "admin/AdminErp.h"
#include "admin/ChoiceListModel.h"
#include "admin/ErpChoices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vl::server {

TbolgeDetayForm::TbolgeDetayForm(const AdminContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
    , m_aciklama(new QLineEdit(this))
    , m_plasiyer(new QComboBox(this))
    , m_status(new QLabel(QStringLiteral("Plasiyerler ERP'den okunuyor..."), this))
{
    setObjectName(QStringLiteral("TbolgeDetayForm"));
    setWindowTitle(QStringLiteral("Bölge Detayları"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_aciklama->setObjectName(QStringLiteral("edAciklama"));
    m_aciklama->setMaxLength(128);
    m_plasiyer->setObjectName(QStringLiteral("cbPlasiyer"));
    // The salespeople arrive after the window is shown: it widens to their whole names.
    m_plasiyer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_status->setObjectName(QStringLiteral("lblErp"));
    m_status->setWordWrap(true);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Bölge Açıklaması"), m_aciklama);
    form->addRow(QStringLiteral("Plasiyer"), m_plasiyer);
    form->addRow(m_status);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* tamam = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    QPushButton* iptal = buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(tamam, &QPushButton::clicked, this, &TbolgeDetayForm::confirm);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    form->addRow(buttons);

    AdminErp(context.adapter).salespeople(this, [this](const ErpList& list) {
        // A failed read also raises a message; other reasons for a missing list appear in the
        // status line alone.
        if (list.failed)
            m_context.notifier->error(list.unavailable);
        m_status->setText(list.unavailable);
        // An empty text means the list arrived, so the loading note disappears.
        m_status->setVisible(!list.unavailable.isEmpty());
        // The drop-down is the model's parent and frees it.
        m_plasiyer->setModel(new ChoiceListModel(ErpChoices::salespeople(list.rows), m_plasiyer));
        // Setting a model makes the combo box pick its first entry; clearing that forces a
        // deliberate choice, which confirm checks as row < 0.
        m_plasiyer->setCurrentIndex(-1);
    });
}

void TbolgeDetayForm::confirm()
{
    const int row = m_plasiyer->currentIndex();
    if (row < 0) {
        m_context.notifier->error(QStringLiteral("Bölge için bir plasiyer seçin."));
        return;
    }
    // The key comes from the chosen row's user data, not from the shown name. The signal goes out
    // before accept, while the dialog and its fields still exist.
    emit regionDetail(m_aciklama->text(), m_plasiyer->currentText(),
                      m_plasiyer->model()->index(row, 0).data(Qt::UserRole).toInt());
    accept();
}

TbolgeDetayForm* AskRegionDetail(const AdminContext& context, QWidget* owner)
{
    auto* form = new TbolgeDetayForm(context, owner);
    // Does not wait for the answer, so the caller has time to connect to regionDetail after this
    // returns.
    form->open();
    return form;
}

} // namespace vl::server
