#pragma once

// Draws the product rows of the basket pickers as the list scrolls, instead
// of a widget per row: the name in bold with the price at its right (the
// price always whole, the name over up to kNameLines lines and elided only
// past them; where the price would cost the name a line it stands under the
// name instead), under them the stock code and the stock text
// beside the quantity field at the row's bottom. The picture catalogue adds
// the picture at the left (a tap on it asks for it full size) and an "Ekle"
// key beside the field, in rows low enough for five of one-line names to
// show on a phone; the bulk entry's field starts empty. The texts are the
// item's display text and ListRowDelegate's kRightRole, kLine2Role,
// kLine3Role; the quantity typed is kept under kAdetRole and edited in place
// with a number field (NumberEntry) when its box is tapped. A tap on "Ekle"
// (a press and a release on the same row's key) says ekleClicked, also when
// the press closes that row's open quantity field. Rows are as high as they
// paint. GUI thread only.

#include "client/core/ui/RowDelegate.h"

#include <QPersistentModelIndex>
#include <QPixmap>

#include <functional>

class QAbstractItemView;

namespace vl::client {

class ProductRowDelegate : public RowDelegate {
    Q_OBJECT

public:
    static constexpr int kAdetRole = Qt::UserRole + 10;

    // The parts of a row a tap can reach.
    enum class Part { None, Picture, Adet, Ekle };

    // catalogue: the picture catalogue, else the bulk entry. picture(row)
    // gives the row's picture scaled to pictureSize(); a null pixmap when it
    // has none (a neutral box is drawn). miktarKeyboard: TActiveUser FMiktarKB.
    // view: the list that draws with the delegate, which owns it.
    ProductRowDelegate(bool catalogue, int miktarKeyboard, std::function<QPixmap(int row)> picture,
                       QAbstractItemView* view);

    static QSize pictureSize();
    // Where each part lies in a row drawn in rect with font (the view's).
    QRect partRect(Part part, const QRect& rect, const QFont& font) const;
    Part partAt(const QPoint& point, const QRect& rect, const QFont& font) const;
    // A quantity still being typed in view's current row goes into its item;
    // false, told at the field, while that quantity is in doubt.
    bool commitEditing(QAbstractItemView* view) const;
    // The height of a row with the view's font whose name takes nameLines
    // lines and whose price stands beside it; a price under the name adds
    // its line.
    int rowHeight(const QFont& font, int nameLines) const;

    QList<RowSegment> pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void ekleClicked(int row);
    void pictureTapped(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Fonts {
        QFont title;
        QFont price;
        QFont line;
        QFont adet;
    };
    Fonts fonts(const QFont& base) const;
    // The row's rectangle less its margins.
    QRect area(const QRect& rect) const;
    // Where the name's first line stands in a row drawn in rect with font
    // (the view's), price beside it.
    QRect nameRoom(const QRect& rect, const QFont& font, const QString& price) const;
    // A press or release on the list: a release on the key of the row whose
    // key was pressed is a tap on it.
    void watchEkleTap(const QEvent* event);
    // The price can stand beside the name without costing it a line.
    bool priceBeside(const QRect& rect, const QFont& font, const QString& name, const QString& price) const;
    int priceHeight(const QFont& font) const;

    QAbstractItemView* m_view;
    // Compared only, never called: the view is half destroyed when its
    // viewport's last events pass the filter.
    const QObject* m_viewport;
    bool m_catalogue;
    int m_miktarKeyboard;
    std::function<QPixmap(int row)> m_picture;
    // The row whose key is pressed; none between taps.
    QPersistentModelIndex m_ekleRow;
};

} // namespace vl::client
