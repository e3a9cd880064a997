#include "client/documents/ui/ListRowDelegate.h"

#include "client/core/ui/ShellStyle.h"
#include "client/documents/ListFilter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

namespace vl::client {

namespace {

constexpr int kMargin = 6;
constexpr int kBadgeWidth = 50;
const QColor kBadgeColor(0x64, 0x95, 0xED);

QFont sized(QFont font, int pointSize, bool bold)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

ListRowDelegate::ListRowDelegate(RowLook look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(look)
{
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QFont titleFont = sized(option.font, m_look.titleSize, m_look.titleBold);
    const QRect area = option.rect.adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2);
    const int titleHeight = QFontMetrics(titleFont).height();
    const QString right = index.data(kRightRole).toString();
    const int rightWidth = right.isEmpty() ? 0 : m_look.rightWidth;
    const int badge = index.data(kBadgeRole).toInt();
    const int badgeWidth = badge > 0 ? kBadgeWidth : 0;

    painter->save();
    painter->setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(titleFont);
    const QRect titleRect(area.left(), area.top(), area.width() - rightWidth - badgeWidth, titleHeight);
    painter->drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleRect.width()));
    if (rightWidth > 0) {
        painter->setFont(sized(option.font, m_look.line2Size, true));
        painter->drawText(QRect(area.right() - rightWidth, area.top(), rightWidth, titleHeight),
                          Qt::AlignRight | Qt::AlignVCenter, right);
    }
    if (badgeWidth > 0) {
        const QRect box(area.right() - rightWidth - badgeWidth, area.top(), badgeWidth, titleHeight);
        painter->fillRect(box, kBadgeColor);
        painter->setPen(Qt::white);
        painter->setFont(sized(option.font, 26, true));
        painter->drawText(box, Qt::AlignCenter, QString::number(badge));
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    }
    int top = area.top() + titleHeight;
    for (const auto& [role, size] :
         {std::pair{kLine2Role, m_look.line2Size}, std::pair{kLine3Role, m_look.line3Size}}) {
        const QString text = index.data(role).toString();
        if (text.isEmpty())
            continue;
        const QFont font = sized(option.font, size, false);
        const int height = QFontMetrics(font).height();
        painter->setFont(font);
        painter->drawText(QRect(area.left(), top, area.width(), height), Qt::AlignLeft | Qt::AlignVCenter, text);
        top += height;
    }
    painter->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), m_look.height};
}

QStringList ListRowDelegate::rowTexts(const QListWidgetItem* item)
{
    return {item->text(), item->data(kRightRole).toString(), item->data(kLine2Role).toString(),
            item->data(kLine3Role).toString()};
}

void setUpRowList(QListWidget* list, const RowLook& look, QLineEdit* filter)
{
    list->setItemDelegate(new ListRowDelegate(look, list));
    list->setUniformItemSizes(true);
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
