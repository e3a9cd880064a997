/*
 * Finds layout faults in the visible lists of a window and returns them as lines of text. For each
 * visible row it rebuilds the style option a view would pass, asks the list's RowDelegate which
 * pieces it would draw, and checks their rectangles without painting. A row is compared with its
 * own pieces, with the visible row above it, and with earlier rows that show the same name. The
 * first two comparisons work because all rectangles share the viewport's coordinates. State
 * carried from row to row starts afresh for each list.
 */
#include "RowFitCheck.h"

#include "client/core/ui/RowDelegate.h"

#include <QFontMetrics>
#include <QHash>
#include <QListWidget>
#include <QStyleOptionViewItem>

namespace vl::test {

namespace {

using vl::client::RowDelegate;
using vl::client::RowSegment;

// A list with another kind of delegate gives no pieces. Its checks on text then find nothing to
// test, while the check for overlapping rows still applies.
QList<RowSegment> piecesOf(const QListWidget& list, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (const auto* rows = qobject_cast<const RowDelegate*>(list.itemDelegate()))
        return rows->pieces(option, index);
    return {};
}

// The name a row shows as drawn: the lines of its display text's piece.
QString shownName(const QList<RowSegment>& pieces, const QString& name)
{
    // The name is the piece that may be elided and whose text equals the item's. Its lines are
    // joined with a space, so "Su 0.5" above "L" reads as "Su 0.5 L". An empty result means the
    // row has no such piece, and the caller then skips the name checks.
    for (const RowSegment& piece : pieces) {
        if (piece.elide && piece.text == name)
            return vl::client::shownLines(piece).join(QLatin1Char(' '));
    }
    return {};
}

// shown holds every character of name: a word longer than its line breaks
// where it must, which cuts nothing.
bool readsWhole(const QString& shown, const QString& name)
{
    // Drops all white space, since a line break turns into a space when the lines are joined.
    // "Kahve" broken into "Kah" and "ve" comes back as "Kah ve" and still counts as whole, while
    // "Kah…" does not.
    const auto letters = [](const QString& text) {
        QString kept;
        for (const QChar c : text) {
            if (!c.isSpace())
                kept += c;
        }
        return kept;
    };
    return letters(shown) == letters(name);
}

// Writes position and then size: x 0, y 40, width 360 and height 48 become "0,40 360x48".
QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QStringList rowFitProblems(const QWidget* window)
{
    QStringList problems;
    // The search goes through all levels of children. Lists that are not visible, such as those on
    // a tab in the background, are passed over.
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        if (!list->isVisible())
            continue;
        // What each shown name reads as, and the row that first showed it.
        QHash<QString, int> shownNames;
        // The row above, where it lies and what it draws.
        int previousRow = -1;
        QRect previousRect;
        QList<RowSegment> previousDrawn;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            if (item->isHidden())
                continue;
            QStyleOptionViewItem option;
            // initFrom sets the rectangle to that of the whole viewport, so the row's own
            // rectangle has to be assigned after it.
            option.initFrom(list->viewport());
            option.font = list->font();
            option.widget = list;
            option.rect = list->visualItemRect(item);
            const QList<RowSegment> pieces = piecesOf(*list, option, list->model()->index(row, 0));
            // Pieces without text paint nothing, so their rectangles must not count as overlapping
            // or sticking out.
            QList<RowSegment> drawn;
            for (const RowSegment& piece : pieces) {
                if (!piece.text.isEmpty())
                    drawn.append(piece);
            }
            const QString shown = shownName(pieces, item->text());
            if (!shown.isEmpty() && !readsWhole(shown, item->text()))
                problems.append(QStringLiteral("%1 row %2 name cut: shows '%3' of '%4'")
                                    .arg(list->objectName())
                                    .arg(row)
                                    .arg(shown, item->text()));
            if (previousRow >= 0) {
                // Rows that merely touch are fine, because intersects needs a shared pixel: with a
                // height of 48, a row at y 48 clears one at y 0, while a row at y 47 does not.
                if (previousRect.intersects(option.rect))
                    problems.append(QStringLiteral("%1 rows %2 and %3 overlap: %4 and %5")
                                        .arg(list->objectName())
                                        .arg(previousRow)
                                        .arg(row)
                                        .arg(rectText(previousRect), rectText(option.rect)));
                // Two rows can lie apart and still collide when a piece of the upper one reaches
                // below its own row, so the pieces are tested as well.
                for (const RowSegment& piece : std::as_const(previousDrawn)) {
                    if (piece.rect.intersects(option.rect))
                        problems.append(QStringLiteral("%1 row %2 '%3' is drawn over row %4 '%5'")
                                            .arg(list->objectName())
                                            .arg(previousRow)
                                            .arg(piece.text)
                                            .arg(row)
                                            .arg(item->text()));
                }
            }
            // Reached only by visible rows, so a row is compared with the one seen above it even
            // when hidden rows lie between them.
            previousRow = row;
            previousRect = option.rect;
            previousDrawn = drawn;
            if (!shown.isEmpty()) {
                // Two rows with the same full name are no fault; only different names that look
                // alike are. If "Kahve A" and "Kahve B" were both cut to "Kahve…", the second
                // would be reported against the first row that showed it.
                const auto first = shownNames.constFind(shown);
                if (first == shownNames.constEnd())
                    shownNames.insert(shown, row);
                else if (list->item(*first)->text() != item->text())
                    problems.append(QStringLiteral("%1 rows %2 and %3 both show '%4' for '%5' and '%6'")
                                        .arg(list->objectName())
                                        .arg(*first)
                                        .arg(row)
                                        .arg(shown, list->item(*first)->text(), item->text()));
            }
            for (int i = 0; i < drawn.size(); ++i) {
                // Starting at i + 1 tests each pair once and never a piece against itself.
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
                // The height needed follows from the number of lines the piece breaks into, so a
                // wrapped name must have room for all of them.
                const int height = vl::client::linesHeight(piece.font, int(vl::client::shownLines(piece).size()));
                if (!option.rect.contains(piece.rect))
                    problems.append(where
                                    + QStringLiteral(": drawn at %1 outside its row %2")
                                          .arg(rectText(piece.rect), rectText(option.rect)));
                if (height > piece.rect.height())
                    problems.append(where + QStringLiteral(": %1 high in %2").arg(height).arg(piece.rect.height()));
                // A piece that may be elided can be longer than its rectangle is wide, because it
                // is wrapped or shortened; the others have to fit on one line.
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
