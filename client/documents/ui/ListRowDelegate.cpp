#include "client/documents/ui/ListRowDelegate.h"

#include "client/core/ui/ShellStyle.h"
#include "client/documents/ListFilter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace vl::client {

namespace {

constexpr int kMargin = 6;
constexpr int kBadgeWidth = 50;
constexpr int kGap = 8;
const QColor kBadgeColor(0x64, 0x95, 0xED);

QFont sized(QFont font, int pointSize, bool bold)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

ListRowDelegate::ListRowDelegate(RowLook look, QObject* parent)
    : RowDelegate(parent)
    , m_look(look)
{
}

QList<RowSegment> ListRowDelegate::pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFont titleFont = sized(option.font, m_look.titleSize, m_look.titleBold);
    const QFont rightFont = sized(option.font, m_look.line2Size, true);
    QRect area = option.rect.adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2);
    // A row with a check state shows the style's check box at its left (a
    // mark, not a control); the texts start after it.
    if (index.data(Qt::CheckStateRole).isValid()) {
        QStyleOptionViewItem checked = option;
        initStyleOption(&checked, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        area.setLeft(style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &checked, widget).right() + 1 + kGap);
    }
    const int titleHeight = QFontMetrics(titleFont).height();
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString right = index.data(kRightRole).toString();
    // An amount is never cut: it takes the room it needs, the title gives way.
    const int rightWidth = right.isEmpty() || m_look.rightWidth == 0
        ? 0
        : std::min(area.width(), std::max(m_look.rightWidth, QFontMetrics(rightFont).horizontalAdvance(right)));
    const int badge = index.data(kBadgeRole).toInt();
    const int badgeWidth = badge > 0 ? kBadgeWidth : 0;
    // The elided title, the badge and the amount stand apart, so that none
    // reads as part of another.
    const int rightGap = rightWidth > 0 ? kGap : 0;
    const int badgeGap = badgeWidth > 0 ? kGap : 0;
    const int badgeLeft = area.right() + 1 - rightWidth - rightGap - badgeWidth;
    // Beside a name the amount and the count take its room only while the
    // name reads as well there; otherwise the name takes the row's width and
    // they stand in their column under it, beside the smaller lines.
    const int besideWidth = std::max(0, area.width() - rightWidth - rightGap - badgeWidth - badgeGap);
    const bool beside = (rightWidth == 0 && badgeWidth == 0) || fitsBeside(title, titleFont, besideWidth, area.width());
    const int titleWidth = beside ? besideWidth : area.width();
    const int titleLines = nameLines(title);
    const int titleBlock = linesHeight(titleFont, int(wrappedLines(title, titleFont, titleWidth, titleLines).size()));
    const int sideTop = beside ? area.top() : area.top() + titleBlock;
    const int sideBottom = rightWidth == 0 && badgeWidth == 0 ? sideTop : sideTop + titleHeight;

    QList<RowSegment> out;
    out.append({QRect(area.left(), area.top(), titleWidth, titleBlock), titleFont, title,
                Qt::AlignLeft | Qt::AlignVCenter, true, QColor(), QColor(), titleLines});
    if (rightWidth > 0)
        out.append({QRect(area.right() + 1 - rightWidth, sideTop, rightWidth, titleHeight), rightFont, right,
                    Qt::AlignRight | Qt::AlignVCenter, false, QColor(), QColor()});
    if (badgeWidth > 0)
        out.append({QRect(badgeLeft, sideTop, badgeWidth, titleHeight), titleFont, QString::number(badge),
                    Qt::AlignCenter, false, kBadgeColor, QColor(Qt::white)});
    int top = area.top() + titleBlock;
    for (const auto& [role, size] :
         {std::pair{kLine2Role, m_look.line2Size}, std::pair{kLine3Role, m_look.line3Size}}) {
        const QString text = index.data(role).toString();
        if (text.isEmpty())
            continue;
        const QFont font = sized(option.font, size, false);
        const int height = QFontMetrics(font).height();
        const int width = top < sideBottom ? besideWidth : area.width();
        out.append({QRect(area.left(), top, width, height), font, text, Qt::AlignLeft | Qt::AlignVCenter, true,
                    QColor(), QColor()});
        top += height;
    }
    return out;
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    drawBackground(painter, option, index);
    drawPieces(painter, option, index);
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize size = piecesSize(option, index, kMargin / 2);
    return {size.width(), std::max(m_look.height, size.height())};
}

QStringList ListRowDelegate::rowTexts(const QListWidgetItem* item)
{
    return {item->text(), item->data(kRightRole).toString(), item->data(kLine2Role).toString(),
            item->data(kLine3Role).toString()};
}

void setUpRowList(QListWidget* list, const RowLook& look, QLineEdit* filter)
{
    list->setItemDelegate(new ListRowDelegate(look, list));
    // A long name takes a second line, so each row is as high as its own
    // texts, laid out again when the list's width changes.
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);
    // A row is drawn within the list's width; nothing is ever to the side.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enableKineticScrolling(list);
    if (!filter)
        return;
    filter->setClearButtonEnabled(true);
    QObject::connect(filter, &QLineEdit::textChanged, list, [list](const QString& text) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            item->setHidden(!rowMatchesFilter(ListRowDelegate::rowTexts(item), text));
        }
    });
}

} // namespace vl::client
