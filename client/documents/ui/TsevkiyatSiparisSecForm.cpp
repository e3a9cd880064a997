/*
 * Lets the user choose a customer, then one of that customer's open orders, and hands the order's
 * ID to the opener. The constructor fills the customer box once; a change of the box runs
 * fillOrders(), which reads the orders anew and keeps the OK key in step with the list. okClick()
 * stores the ID, signals it and closes. The form keeps no logic object: a short-lived one over the
 * shared data module serves each read.
 */
#include "client/documents/ui/TsevkiyatSiparisSecForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/SevkiyatSiparisSecLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/ListRowDelegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TsevkiyatSiparisSecForm::TsevkiyatSiparisSecForm(QWidget* parent)
    : QDialog(parent)
    , m_grupCB(new QComboBox(this))
    , m_siparisLB(new QListWidget(this))
    , m_ekleBtn(makeButton(QString(), "ekleBtn", 9, 48, this))
    , m_okBtn(makeButton(QString(), "okBtn", 2, 48, this))
    , m_cancelBtn(makeButton(QString(), "cancelBtn", 3, 48, this))
{
    // The dialog is deleted after it closes, so it has to be created with new, and the opener must
    // not use a plain pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setObjectName(QStringLiteral("sevkiyatSiparisSecForm"));
    setWindowTitle(QStringLiteral("Sipariş Seç"));
    m_grupCB->setObjectName(QStringLiteral("grupCB"));
    // As wide as the window, not as the longest customer's name: a name too
    // long shows whole in the open list.
    m_grupCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_siparisLB->setObjectName(QStringLiteral("siparisLB"));
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("searchBox"));
    search->setPlaceholderText(QStringLiteral("Ara"));
    setUpRowList(m_siparisLB, {.height = 50, .titleSize = 20, .titleBold = true, .rightWidth = 150}, search);
    enableKineticScrolling(m_siparisLB);
    m_ekleBtn->hide();
    auto* buttons = new QHBoxLayout;
    // A hidden widget takes no room in a layout, so okBtn and cancelBtn share the width equally
    // while ekleBtn is hidden.
    for (QPushButton* button : {m_ekleBtn, m_okBtn, m_cancelBtn})
        buttons->addWidget(button, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(makeHeaderBand(windowTitle(), this));
    layout->addWidget(m_grupCB);
    layout->addWidget(search);
    layout->addWidget(m_siparisLB, 1);
    layout->addLayout(buttons);
    resize(480, 800);

    try {
        for (const SiparisCari& cari : SevkiyatSiparisSecLogic(vlDM()).customers())
            m_grupCB->addItem(cari.firmaAdi, cari.kartNo);
    } catch (const DbError&) {
        // Shown by the data module; no customer is offered.
    }
    // Connected after the box is filled: the first item added moves the index from -1 to 0, which
    // would otherwise load the orders in the middle of the fill.
    connect(m_grupCB, &QComboBox::currentIndexChanged, this, &TsevkiyatSiparisSecForm::fillOrders);
    connect(m_okBtn, &QPushButton::clicked, this, &TsevkiyatSiparisSecForm::okClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Because that first index change went unheard, the first customer's orders are loaded here.
    // With no customer this call still matters, as it disables the OK key.
    fillOrders();
}

void TsevkiyatSiparisSecForm::fillOrders()
{
    HideVirtualKeyboard();
    m_siparisLB->clear();
    // The index is -1 when no customer was found; currentData() would then turn into the number 0
    // and be queried as a customer.
    if (m_grupCB->currentIndex() >= 0) {
        try {
            for (const AcikSiparis& order : SevkiyatSiparisSecLogic(vlDM()).orders(m_grupCB->currentData().toInt())) {
                auto* item = new QListWidgetItem(order.belgeNo, m_siparisLB);
                item->setData(ListRowDelegate::kKeyRole, order.siparisID);
                item->setData(ListRowDelegate::kRightRole, order.tarih);
            }
        } catch (const DbError&) {
            // Shown by the data module; the list stays empty.
        }
    }
    // Selecting the first order gives okClick() a current item at once, so a customer with a
    // single order needs no tap on the list.
    if (m_siparisLB->count() > 0)
        m_siparisLB->setCurrentRow(0);
    m_okBtn->setEnabled(m_siparisLB->count() > 0);
}

bool TsevkiyatSiparisSecForm::hasOrders() const
{
    return m_grupCB->count() > 0;
}

void TsevkiyatSiparisSecForm::okClick()
{
    const QListWidgetItem* current = m_siparisLB->currentItem();
    if (!current)
        return;
    // The ID is stored before the signal, so a slot that reads FSiparisID() gets the same number,
    // and accept() comes last because it closes the form.
    m_siparisID = current->data(ListRowDelegate::kKeyRole).toInt();
    emit OnOkClick(m_siparisID);
    accept();
}

} // namespace vl::client
