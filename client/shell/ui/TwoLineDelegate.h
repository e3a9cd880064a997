#pragma once

// Draws a list row as a bold first line over a smaller second line: the
// item's display text, then the text under kDetailRole, each elided to the
// row's width. The key a row stands for is kept under kKeyRole. GUI thread
// only.

#include "client/core/ui/RowDelegate.h"

namespace vl::client {

class TwoLineDelegate : public RowDelegate {
    Q_OBJECT

public:
    static constexpr int kKeyRole = Qt::UserRole;
    static constexpr int kDetailRole = Qt::UserRole + 1;

    // Point sizes of the two lines.
    TwoLineDelegate(int titleSize, int detailSize, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_titleSize;
    int m_detailSize;
};

} // namespace vl::client
