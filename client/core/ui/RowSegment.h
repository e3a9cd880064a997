#pragma once

// One text a list row draws, where and how: the row delegates lay a row
// out as pieces and then draw them, so what a row shows can be checked
// against the row without drawing it. An elided piece wraps at its spaces
// (inside a word longer than the line) over up to `lines` lines and is cut
// with "…" only past the last; any other (an amount, a count, a caption)
// is one line and must fit whole.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace vl::client {

// A name (a customer's, a stock's) takes up to this many lines in a row, so
// that names sharing a long beginning still read apart.
constexpr int kNameLines = 2;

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
    // The most lines an elided text wraps over, each the font's line spacing high.
    int lines = 1;
};

// text laid into lines of width pixels with font, wrapped at its spaces
// (inside a word longer than the line), at most maxLines of them; the last
// one is elided when the text needs more.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);

// The lines piece shows as drawn.
QStringList shownLines(const RowSegment& piece);

// The height of count lines of font as a piece draws them.
int linesHeight(const QFont& font, int count);

// Draws piece's lines in its rectangle with its font and alignment.
void drawPiece(QPainter* painter, const RowSegment& piece);

} // namespace vl::client
