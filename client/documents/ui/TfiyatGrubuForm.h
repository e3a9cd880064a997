#pragma once

// "Fiyat Grubu": the four list prices of a line's unit on keys; a key emits
// OnOkClick with its group (1..4) and closes, "İptal" closes without a
// choice. Without a line the keys show no price and are disabled. The
// caller creates it, connects OnOkClick and open()s it; it deletes itself
// when closed. GUI thread only; reads vlDM().

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"

#include <QDialog>

#include <optional>

namespace vl::client {

class TfiyatGrubuForm : public QDialog {
    Q_OBJECT

public:
    // kdvDahil: the document carries VAT (prices shown with it).
    TfiyatGrubuForm(const std::optional<TFaturaSatirObject>& stok, TFaturaType kind, bool kdvDahil,
                    QWidget* parent = nullptr);

    // 0 until a group was chosen.
    int FFiyatGrubu() const { return m_fiyatGrubu; }

signals:
    void OnOkClick(int FFiyatGrubu);

private:
    int m_fiyatGrubu = 0;
};

} // namespace vl::client
