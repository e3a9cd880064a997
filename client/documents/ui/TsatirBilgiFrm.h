#pragma once

// "Satır Bilgileri": edits one line of the document being written (quantity,
// price, four discounts) and re-prices it from another price group. The
// caller creates it with a copy of the line, connects OnOkClick and
// open()s it. "Tamam" checks the discount limit (a refusal is shown and the
// editor stays open) and the stock on hand (a refusal is shown, keeps the
// old quantity and still takes price and discounts), emits OnOkClick with
// the edited line and closes; "İptal" closes and the caller's line stays as
// it was, also after a price group was chosen. Deletes itself when closed.
// GUI thread only; reads vlDM().

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/documents/SatirBilgiLogic.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vl::client {

class TsatirBilgiFrm : public QDialog {
    Q_OBJECT

public:
    TsatirBilgiFrm(const TFaturaSatirObject& line, const SatirBilgiOptions& options, QWidget* parent = nullptr);
    ~TsatirBilgiFrm() override;

    // The group chosen in the price group dialog (its OnOkClick).
    void OnFiyatFrubu(int group);

signals:
    void OnOkClick(const vl::client::TFaturaSatirObject& line);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void openFiyatGrubu();

    std::unique_ptr<SatirBilgiLogic> m_logic;
    QLineEdit* m_miktar;
    QLineEdit* m_fiyati;
    QPushButton* m_fiyatGrubuButton;
    std::array<QLineEdit*, 4> m_isk;
};

} // namespace vl::client
