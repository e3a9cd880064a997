#pragma once

// "Kampanyalı Ürünler": the campaigns a stock of the document has reached,
// one row each (the given stock, its price and quantity, its code, discounts
// and option days). The caller creates it with the rows, connects
// OnOkClick and open()s it; "Seç" hands over the selected campaign's ID (0
// when no row is selected) and closes, "İptal" closes without a word.
// Deletes itself when closed. GUI thread only.

#include "client/documents/KampanyaSecim.h"

#include <QDialog>

class QListWidget;

namespace vl::client {

class TkampanyaSecForm : public QDialog {
    Q_OBJECT

public:
    explicit TkampanyaSecForm(const KampanyaSecim& picker, QWidget* parent = nullptr);

    // The chosen campaign's ID; 0 until "Seç" is pressed on a row.
    int KampanyaID() const { return m_kampanyaID; }

signals:
    void OnOkClick(int KampanyaID);

private:
    void choose();

    int m_kampanyaID = 0;
    QListWidget* m_list;
};

} // namespace vl::client
