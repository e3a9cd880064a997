#pragma once

// The base of the list delegates that lay out and draw a row's texts
// themselves: the style draws the row's background (selection, focus, a
// check box) and the delegate its texts over it, laid out as pieces that
// can be checked without drawing. A name takes up to kNameLines lines and
// is elided only past them.
//
// A row's height depends on the width of the view's rows, and a list view
// lays its rows out again when its height changes, not its width: so the
// delegate watches the viewport of every view it measures rows for, and
// when its width changes (first shown, a scroll bar come or gone) tells the
// view the sizes changed. Every fill and refill is laid out at the width
// the rows are drawn at. GUI thread only.

#include "client/core/ui/RowSegment.h"

#include <QList>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QStyle;

namespace vl::client {

class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // What the row draws over its background, in drawing order.
    virtual QList<RowSegment> pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;

protected:
    // Draws index's background without its text; the style it drew with.
    QStyle* drawBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Draws the row's pieces in the list's text colour (a selected row's
    // when selected) unless a piece has its own.
    void drawPieces(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // option as a row is laid out: a size asked for without a row's
    // rectangle (the view measuring a row) takes the width of the view's
    // rows. Starts watching that width.
    QStyleOptionViewItem withRowWidth(const QStyleOptionViewItem& option) const;
    // The size the pieces of a row take in its width, with margin below the lowest.
    QSize piecesSize(const QStyleOptionViewItem& option, const QModelIndex& index, int margin) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWidth(const QAbstractItemView* view) const;
};

} // namespace vl::client
