#pragma once

// Draws a list row as a bold name over a smaller line: the item's display
// text, over two lines where one is too narrow and elided only past them,
// then the text under kDetailRole, elided to the row's width. The key a row
// stands for is kept under kKeyRole. GUI thread only.

#include "client/core/ui/RowDelegate.h"

namespace vl::client {

class TwoLineDelegate : public RowDelegate {
    Q_OBJECT

public:
    static constexpr int kKeyRole = Qt::UserRole;
    static constexpr int kDetailRole = Qt::UserRole + 1;

    // Point sizes of the two lines.
    TwoLineDelegate(int titleSize, int detailSize, QObject* parent = nullptr);

    QList<RowSegment> pieces(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_titleSize;
    int m_detailSize;
};

} // namespace vl::client
