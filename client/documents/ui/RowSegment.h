#pragma once

// One text a list row draws, where and how: the row delegates lay a row
// out as pieces and then draw them, so what a row shows can be checked
// against the row without drawing it. An elided piece is cut to its
// rectangle with "…"; any other (an amount, a count, a caption) must fit
// whole.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace vl::client {

struct RowSegment {
    QRect rect;
    QFont font;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool elide = false;
    // Drawn under the text when valid.
    QColor background;
    // The text's colour when valid; the list's text colour otherwise.
    QColor color;
};

} // namespace vl::client
