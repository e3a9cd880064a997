#include "RowFitCheck.h"

#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/ProductRowDelegate.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QStyleOptionViewItem>

namespace vl::test {

namespace {

using vl::client::ListRowDelegate;
using vl::client::ProductRowDelegate;
using vl::client::RowSegment;

QList<RowSegment> piecesOf(const QListWidget& list, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (const auto* rows = qobject_cast<const ListRowDelegate*>(list.itemDelegate()))
        return rows->pieces(option, index);
    if (const auto* products = qobject_cast<const ProductRowDelegate*>(list.itemDelegate()))
        return products->pieces(option, index);
    return {};
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QStringList rowFitProblems(const QWidget* window)
{
    QStringList problems;
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        if (!list->isVisible())
            continue;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            if (item->isHidden())
                continue;
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.font = list->font();
            option.widget = list;
            option.rect = list->visualItemRect(item);
            QList<RowSegment> drawn;
            for (const RowSegment& piece : piecesOf(*list, option, list->model()->index(row, 0))) {
                if (!piece.text.isEmpty())
                    drawn.append(piece);
            }
            for (int i = 0; i < drawn.size(); ++i) {
                for (int j = i + 1; j < drawn.size(); ++j) {
                    if (drawn[i].rect.intersects(drawn[j].rect))
                        problems.append(QStringLiteral("%1 row %2 '%3' overlaps '%4'")
                                            .arg(list->objectName())
                                            .arg(row)
                                            .arg(drawn[i].text, drawn[j].text));
                }
            }
            for (const RowSegment& piece : std::as_const(drawn)) {
                const QString where = QStringLiteral("%1 row %2 '%3'").arg(list->objectName()).arg(row).arg(piece.text);
                const QFontMetrics metrics(piece.font);
                if (!option.rect.contains(piece.rect))
                    problems.append(where
                                    + QStringLiteral(": drawn at %1 outside its row %2")
                                          .arg(rectText(piece.rect), rectText(option.rect)));
                if (metrics.height() > piece.rect.height())
                    problems.append(where
                                    + QStringLiteral(": %1 high in %2").arg(metrics.height()).arg(piece.rect.height()));
                if (!piece.elide && metrics.horizontalAdvance(piece.text) > piece.rect.width())
                    problems.append(where
                                    + QStringLiteral(": cut, %1 wide in %2")
                                          .arg(metrics.horizontalAdvance(piece.text))
                                          .arg(piece.rect.width()));
            }
        }
    }
    return problems;
}

} // namespace vl::test
