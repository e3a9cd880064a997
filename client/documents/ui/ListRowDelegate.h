#pragma once

// Draws a row of the stock lists: a title with a text at its right, and up
// to two smaller lines under it. A row is at least the look's height and as
// high as what it draws; the right-hand text (an amount) is never cut, the
// title and the lines are elided to the room left. The
// texts are the item's display text and kRightRole, kLine2Role, kLine3Role;
// a count above 0 under kBadgeRole is drawn white in a blue box left of the
// right-hand text; an item with a check state shows it as a check box left
// of the texts; the key the row stands for is kept under kKeyRole. GUI
// thread only.

#include "client/documents/ui/RowSegment.h"

#include "client/core/ui/RowDelegate.h"
#include <QList>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vl::client {

struct RowLook {
    int height = 50;
    int titleSize = 20;
    bool titleBold = true;
    // Width of the right-hand text; 0 for none.
    int rightWidth = 0;
    int line2Size = 14;
    int line3Size = 14;
};

class ListRowDelegate : public RowDelegate {
    Q_OBJECT

public:
    static constexpr int kKeyRole = Qt::UserRole;
    static constexpr int kRightRole = Qt::UserRole + 1;
    static constexpr int kLine2Role = Qt::UserRole + 2;
    static constexpr int kLine3Role = Qt::UserRole + 3;
    static constexpr int kBadgeRole = Qt::UserRole + 4;

    explicit ListRowDelegate(RowLook look, QObject* parent = nullptr);

    // What the row draws over its background, in drawing order.
    QList<RowSegment> pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Every text of the row, for the filter box.
    static QStringList rowTexts(const QListWidgetItem* item);
    // The height the row's texts take with the list's font.
    int paintedHeight(const QFont& font, const QModelIndex& index) const;

private:
    RowLook m_look;
};

// Draws piece's text in its rectangle with its font, elided when it may be.
void drawPiece(QPainter* painter, const RowSegment& piece);

// Makes list draw its rows with a ListRowDelegate of look, and filter narrow
// them as the salesperson types.
void setUpRowList(QListWidget* list, const RowLook& look, QLineEdit* filter = nullptr);

} // namespace vl::client
