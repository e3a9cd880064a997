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

// A name (a customer's, a stock's) takes up to this many lines in a row:
// the longest name the downloads carry (40 characters of wide capitals)
// reads whole in the narrowest name column at 480 pixels.
constexpr int kNameLines = 3;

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

// The most lines name takes: kNameLines for each of its parts, as a line
// break parts a report's title from its code.
int nameLines(const QString& name);

// Whether name, beside something at its right (an amount, a count) in
// besideWidth, reads as well as it would across fullWidth: as many lines and
// not cut. When it does not, the thing beside it goes under it, so that it
// never squeezes the name into a word a line or cuts it.
bool fitsBeside(const QString& name, const QFont& font, int besideWidth, int fullWidth);

// The lines piece shows as drawn.
QStringList shownLines(const RowSegment& piece);

// The height of count lines of font as a piece draws them.
int linesHeight(const QFont& font, int count);

// Draws piece's lines in its rectangle with its font and alignment.
void drawPiece(QPainter* painter, const RowSegment& piece);

} // namespace vl::client
