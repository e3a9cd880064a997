#pragma once

// "Stok Ekle": builds one new document line before it is added. The
// salesperson scans or types a barcode (or code or name, by setting), reads
// it with the camera, or picks a unit with the stock picker; the unit is
// loaded with its price for the document, the customer's protocol and the
// stock on hand; quantity, price (also from a total amount) and discounts
// are then typed. The caller creates it with the document's pricing,
// connects OnOkClick and open()s it; "Seç" (or Enter in the quantity or
// price) checks the discount limit, emits OnOkClick with the line and
// closes; "İptal" closes without it. Deletes itself when closed. GUI thread
// only; reads vlDM().

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/documents/StockPricing.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vl::client {

class ExtStokEkleLogic;

class TextStokEkleFrm : public QDialog {
    Q_OBJECT

public:
    explicit TextStokEkleFrm(const StockPricing& pricing, QWidget* parent = nullptr);
    ~TextStokEkleFrm() override;

signals:
    void OnOkClick(const vl::client::TFaturaSatirObject& Stok);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs a lookup of the logic, showing its message or the loaded unit.
    void lookup(const std::function<void()>& work);
    void barkodAra();
    void openStokSec();
    void openKamera();
    void openFiyatGrubu();
    void openDepolar();
    void hesapla();
    void confirm();
    void showLine();

    std::unique_ptr<ExtStokEkleLogic> m_logic;
    QLineEdit* m_barkod;
    QLineEdit* m_cinsi;
    QLineEdit* m_miktari;
    QLabel* m_birimLabel;
    QLineEdit* m_fiyati;
    QPushButton* m_fiyatGrubuButton;
    std::array<QLineEdit*, 4> m_iskonto;
    QLineEdit* m_depoEdit;
    QLineEdit* m_tutarEdit;
    QPushButton* m_secButton;
};

} // namespace vl::client
