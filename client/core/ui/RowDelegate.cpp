/*
 * Draws and measures list rows from the pieces a subclass lays out. Measuring goes through
 * withRowWidth, which fills in a missing row width from the view and has watchWidth install the
 * delegate as an event filter on the viewport. A later change of that width comes back through
 * eventFilter, which makes the view ask for the sizes again.
 */
#include "client/core/ui/RowDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace vl::client {

namespace {

// The viewport's property naming the delegate that watches its width.
constexpr char kWatchedBy[] = "vlRowDelegate";

} // namespace

QStyle* RowDelegate::drawBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption fills in the index's text, so it is cleared after that call; otherwise the
    // style would draw it under the pieces.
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

QStyleOptionViewItem RowDelegate::withRowWidth(const QStyleOptionViewItem& option) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view)
        watchWidth(view);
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
    // QRect::bottom() is the last row of pixels inside the rectangle: a piece at top 10 and 20
    // high has bottom 29, and the next free row is 30.
    for (const RowSegment& piece : pieces(row, index))
        bottom = std::max(bottom, piece.rect.bottom() + 1);
    return {row.rect.width(), bottom - row.rect.top() + margin};
}

void RowDelegate::watchWidth(const QAbstractItemView* view) const
{
    QWidget* viewport = view->viewport();
    // Every measured row comes through here, and the property keeps the filter from being
    // installed again each time.
    if (viewport->property(kWatchedBy).value<QObject*>() == this)
        return;
    viewport->setProperty(kWatchedBy, QVariant::fromValue<QObject*>(const_cast<RowDelegate*>(this)));
    viewport->installEventFilter(const_cast<RowDelegate*>(this));
}

bool RowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The delegate also filters the editors its view opens; those are the base's.
    if (watched->property(kWatchedBy).value<QObject*>() != this)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<const QResizeEvent*>(event);
        // Texts wrap by width alone, so a change of height needs no new sizes. The invalid index
        // stands for no single row, as all of them may have changed.
        if (resize->size().width() != resize->oldSize().width())
            emit sizeHintChanged(QModelIndex());
    }
    // The event is only observed; the viewport must still handle its own resize.
    return false;
}

} // namespace vl::client
