#pragma once

// "Stok Listesi", the picture catalogue: stock groups with the basket under
// them beside the chosen group's products (on a phone's narrow screen the two
// filter boxes side by side over one group row, at least five products and
// two basket lines), each product with its picture, stock, a quantity field
// and its own "Ekle" key, drawn as the list scrolls (pictures decoded as their rows are first drawn). The caller
// creates it with the document's pricing and customer, connects OnOkClick
// and open()s it; "Kaydet" emits OnOkClick with the basket and closes,
// "İptal" closes without it. Deletes itself when closed. GUI thread only;
// reads vlDM().

#include "client/core/kinds/TSiparisObject.h"
#include "client/documents/StokListLogic.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPixmap>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vl::client {

class ProductRowDelegate;

class TstokListFrm : public QDialog {
    Q_OBJECT

public:
    explicit TstokListFrm(const StokListOptions& options, QWidget* parent = nullptr);
    ~TstokListFrm() override;

signals:
    void OnOkClick(const QList<vl::client::TSiparisObject>& sepet);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGroups();
    void fillProducts(const QString& group);
    void addRow(int row, const QString& adet);
    // The row's picture, decoded once; null when it has none or it is no picture.
    QPixmap productPicture(int row);
    void refreshBasket();
    void layOutProducts();
    // Side by side on a wide screen, one above the other on a phone.
    void arrangeBlocks(bool wide);

    std::unique_ptr<StokListLogic> m_logic;
    QListWidget* m_grupLB;
    QLineEdit* m_grupFilter;
    QListWidget* m_sipList;
    QLabel* m_toplamLabel;
    QListWidget* m_stokLB;
    ProductRowDelegate* m_products = nullptr;
    QHash<int, QPixmap> m_pictures;
    QLineEdit* m_stokFilter;
    QWidget* m_grupFilterRow;
    QWidget* m_stokFilterRow;
    QWidget* m_basketBlock;
    QGridLayout* m_blocks;
    std::optional<bool> m_wide;
};

} // namespace vl::client
