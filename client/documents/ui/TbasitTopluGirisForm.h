#pragma once

// The simple bulk entry: a group chosen from a list, its products each with
// an empty quantity field; the typed quantities go into the basket together
// (on the commit key, a change of group and "Tamam"), a row refused for lack
// of stock is reported and skipped while the others go in. A second tab
// shows the basket with delete and change-quantity keys. The caller creates
// it with the document's pricing, customer and (optionally) an order whose
// open lines limit the lists, connects OnOkClick and open()s it; okBtn
// commits, emits OnOkClick with the basket and closes; cancelBtn closes.
// Deletes itself when closed. GUI thread only; reads vlDM().

#include "client/core/kinds/TSiparisObject.h"
#include "client/documents/StokListLogic.h"

#include <QDialog>
#include <QList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace vl::client {

class TbasitTopluGirisForm : public QDialog {
    Q_OBJECT

public:
    explicit TbasitTopluGirisForm(const StokListOptions& options, QWidget* parent = nullptr);
    ~TbasitTopluGirisForm() override;

signals:
    void OnOkClick(const QList<vl::client::TSiparisObject>& sepet);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseGroup(int index);
    // Shows the refusals over messageParent. False, with nothing taken,
    // while the quantity being typed is in doubt.
    bool commit(QWidget* messageParent);
    void refreshBasket();

    std::unique_ptr<StokListLogic> m_logic;
    QLabel* m_toplamLabel;
    QTabWidget* m_tabs;
    QComboBox* m_grupCB;
    QLineEdit* m_stokFilter;
    QListWidget* m_stokLB;
    QLineEdit* m_sipFilter;
    QListWidget* m_sipList;
    // The group whose stocks the list shows.
    int m_shownGroup = -1;
};

} // namespace vl::client
