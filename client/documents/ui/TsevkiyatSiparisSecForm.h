#pragma once

// "Sipariş Seç", the order picker of the dispatch: the customers with open
// order lines (grupCB) and the chosen customer's open orders (siparisLB,
// number and date). okBtn (enabled while the list has orders) takes the
// selected order into FSiparisID, emits OnOkClick and closes with OK;
// cancelBtn closes. Deletes itself when closed. A database error (shown by
// the data module) leaves the lists empty. GUI thread only; reads vlDM().

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace vl::client {

class TsevkiyatSiparisSecForm : public QDialog {
    Q_OBJECT

public:
    explicit TsevkiyatSiparisSecForm(QWidget* parent = nullptr);

    // The chosen order's SIPARISID; -1 until one was chosen.
    int FSiparisID() const { return m_siparisID; }
    // Some customer has an order still expecting goods; without one the
    // opener says so instead of showing an empty picker.
    bool hasOrders() const;

signals:
    void OnOkClick(int siparisID);

private:
    void fillOrders();
    void okClick();

    int m_siparisID = -1;
    QComboBox* m_grupCB;
    QListWidget* m_siparisLB;
    QPushButton* m_ekleBtn;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
};

} // namespace vl::client
