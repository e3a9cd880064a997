#pragma once

// A product row of the basket pickers: the name in bold with the price at
// its right, the stock code and the stock text, and a quantity field ADET.
// In the picture catalogue the row also shows the picture (a tap opens it)
// and its own "Ekle" key; in the bulk entry the field starts empty. GUI
// thread only.

#include "client/documents/StokListLogic.h"

#include <QImage>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vl::client {

class ProductRowWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCatalogueHeight = 125;
    // Room for the touch-sized quantity field under the name.
    static constexpr int kBulkHeight = 90;

    // picture: the decoded picture (catalogue only; black when there is none).
    ProductRowWidget(const StokListRow& row, bool catalogue, const QImage& picture, int miktarKeyboard,
                     QWidget* parent = nullptr);

    QString adet() const;
    void clearAdet();

signals:
    void ekleClicked();
    void pictureTapped(const QImage& picture);

private:
    QImage m_picture;
    QLineEdit* m_adet;
};

} // namespace vl::client
