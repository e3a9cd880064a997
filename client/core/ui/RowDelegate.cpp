#include "client/core/ui/RowDelegate.h"

#include <QApplication>
#include <QStyle>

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

} // namespace vl::client
