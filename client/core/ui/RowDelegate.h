#pragma once

// The base of the list delegates that lay out and draw a row's texts
// themselves: the style draws the row's background (selection, focus, a
// check box) and the delegate the rest over it. GUI thread only.

#include <QStyledItemDelegate>

class QStyle;

namespace vl::client {

class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Draws index's background without its text; the style it drew with.
    QStyle* drawBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace vl::client
