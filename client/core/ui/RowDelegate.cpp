#include "client/core/ui/RowDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace vl::client {

QStyle* RowDelegate::drawBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    return style;
}

void RowDelegate::drawPieces(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QColor text =
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    for (const RowSegment& piece : pieces(option, index)) {
        painter->setPen(piece.color.isValid() ? piece.color : text);
        drawPiece(painter, piece);
    }
    painter->restore();
}

QStyleOptionViewItem RowDelegate::withRowWidth(const QStyleOptionViewItem& option)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (option.rect.width() > 0 || !view)
        return option;
    QStyleOptionViewItem sized = option;
    sized.rect = QRect(0, 0, view->viewport()->width(), 0);
    return sized;
}

QSize RowDelegate::piecesSize(const QStyleOptionViewItem& option, const QModelIndex& index, int margin) const
{
    const QStyleOptionViewItem row = withRowWidth(option);
    int bottom = row.rect.top();
    for (const RowSegment& piece : pieces(row, index))
        bottom = std::max(bottom, piece.rect.bottom() + 1);
    return {row.rect.width(), bottom - row.rect.top() + margin};
}

} // namespace vl::client
