/*
 * Describes a row as two stacked segments, title above detail. pieces() alone settles the fonts,
 * rectangles and texts, while paint() and sizeHint() hand over to inherited helpers. Both kinds of
 * call must use the same margin and sizes, or a row's height would not fit what is drawn in it.
 */
#include "client/shell/ui/TwoLineDelegate.h"

#include <QFontMetrics>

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

QList<RowSegment> TwoLineDelegate::pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFont titleFont = sized(option.font, m_titleSize, true);
    const QFont detailFont = sized(option.font, m_detailSize, false);
    // The margin comes off all four sides: a row of 200 by 60 leaves 184 by 44.
    const QRect area = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QString title = index.data(Qt::DisplayRole).toString();
    // Measured from the lines the title really wraps to at this width, so a longer title pushes
    // the detail line down.
    const int titleHeight =
        linesHeight(titleFont, int(wrappedLines(title, titleFont, area.width(), kNameLines).size()));
    return {{QRect(area.left(), area.top(), area.width(), titleHeight), titleFont, title,
             Qt::AlignLeft | Qt::AlignVCenter, true, QColor(), QColor(), kNameLines},
            {QRect(area.left(), area.top() + titleHeight, area.width(), QFontMetrics(detailFont).height()), detailFont,
             index.data(kDetailRole).toString(), Qt::AlignLeft | Qt::AlignVCenter, true, QColor(), QColor()}};
}

void TwoLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The background goes first, or it would cover the text.
    drawBackground(painter, option, index);
    drawPieces(painter, option, index);
}

QSize TwoLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return piecesSize(option, index, kMargin);
}

} // namespace vl::client
