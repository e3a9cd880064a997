#include "client/shell/ui/TwoLineDelegate.h"

#include <QFontMetrics>
#include <QPainter>

namespace vl::client {

namespace {

constexpr int kMargin = 8;

QFont sized(QFont font, int pointSize, bool bold)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

TwoLineDelegate::TwoLineDelegate(int titleSize, int detailSize, QObject* parent)
    : RowDelegate(parent)
    , m_titleSize(titleSize)
    , m_detailSize(detailSize)
{
}

void TwoLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    drawBackground(painter, option, index);

    const QFont titleFont = sized(option.font, m_titleSize, true);
    const QFont detailFont = sized(option.font, m_detailSize, false);
    const QRect area = option.rect.adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2);
    const int titleHeight = QFontMetrics(titleFont).height();

    painter->save();
    painter->setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(titleFont);
    painter->drawText(
        QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width()));
    painter->setFont(detailFont);
    painter->drawText(
        QRect(area.left(), area.top() + titleHeight, area.width(), area.height() - titleHeight),
        Qt::AlignLeft | Qt::AlignTop,
        QFontMetrics(detailFont).elidedText(index.data(kDetailRole).toString(), Qt::ElideRight, area.width()));
    painter->restore();
}

QSize TwoLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int height = QFontMetrics(sized(option.font, m_titleSize, true)).height()
        + QFontMetrics(sized(option.font, m_detailSize, false)).height() + kMargin * 2;
    return {option.rect.width(), height};
}

} // namespace vl::client
