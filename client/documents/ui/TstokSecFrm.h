#pragma once

// "Stok Seç": finds a stock unit by part of its code or name (at least 3
// characters), or lists them all where the salesperson may, each row with
// its price for the document, multiplier and stock on hand. The caller
// creates it with the document's pricing, connects OnOkClick and open()s it.
// "Seç" (or a double tap) emits OnOkClick with the chosen row's stock and
// unit keys, -1 and -1 when no row is selected (the caller then treats it as
// no choice), and closes; "İptal" closes without it. Errors (a database
// error, a price group outside 1..4) are shown in a message. The form
// deletes itself when closed. GUI thread only; reads vlDM().

#include "client/documents/StockPricing.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace vl::client {

class SearchList;
class StokSecLogic;

class TstokSecFrm : public QDialog {
    Q_OBJECT

public:
    explicit TstokSecFrm(const StockPricing& pricing, QWidget* parent = nullptr);
    ~TstokSecFrm() override;

    int StokKartNo() const;
    int BirimKartNo() const;

signals:
    void OnOkClick(int StokKartNo, int BirimKartNo);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const std::optional<QString>& text);
    void choose();

    std::unique_ptr<StokSecLogic> m_logic;
    SearchList* m_search;
};

} // namespace vl::client
