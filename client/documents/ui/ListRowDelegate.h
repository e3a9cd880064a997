#pragma once

// Draws a row of the stock lists: a title with a text at its right, and up
// to two smaller lines under it. A row is at least the look's height and as
// high as what it draws; the right-hand text (an amount) is never cut, the
// title takes up to kNameLines lines and is elided only past them, the
// lines are elided to the room left. Where the amount and the count beside
// the title would cost it a line, the title takes the row's width and they
// stand in their column under it, beside the smaller lines. The
// texts are the item's display text and kRightRole, kLine2Role, kLine3Role;
// a count above 0 under kBadgeRole is drawn white in a blue box left of the
// right-hand text; an item with a check state shows it as a check box left
// of the texts; the key the row stands for is kept under kKeyRole. GUI
// thread only.

#include "client/core/ui/RowDelegate.h"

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

    QList<RowSegment> pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Every text of the row, for the filter box.
    static QStringList rowTexts(const QListWidgetItem* item);

private:
    RowLook m_look;
};

// Makes list draw its rows with a ListRowDelegate of look, and filter narrow
// them as the salesperson types.
void setUpRowList(QListWidget* list, const RowLook& look, QLineEdit* filter = nullptr);

} // namespace vl::client
