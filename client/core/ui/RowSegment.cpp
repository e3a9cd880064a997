/*
 * Turns row pieces into lines of text and paints them. drawPiece paints exactly what shownLines
 * returns, and shownLines gets an elided piece's lines from wrappedLines, so a check made without
 * drawing sees the same lines as the screen. fitsBeside uses the same wrapping to decide whether a
 * name keeps its shape next to something else.
 */
#include "client/core/ui/RowSegment.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace vl::client {

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    const int lineWidth = std::max(width, 1);
    // One line needs no layout: every row paints its detail lines so.
    if (maxLines <= 1)
        return {QFontMetrics(font).elidedText(text.simplified(), Qt::ElideRight, lineWidth)};
    // A line break in the text (a report's title over its code) ends a line.
    QString laid = text;
    // QTextLayout breaks at a line separator, not at a newline. One character replaces one, so
    // positions stay the same.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // With maxLines 3 this holds when two lines are done and the third is being made. The text
        // from there to its end, not just this line's part, is elided, so the "…" appears when
        // something is left over; simplified() turns any later line break into a space.
        if (lines.size() + 1 == std::max(maxLines, 1)) {
            // The last line there is room for holds the rest, elided.
            lines.append(
                QFontMetrics(font).elidedText(laid.mid(line.textStart()).simplified(), Qt::ElideRight, lineWidth));
            break;
        }
        lines.append(laid.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

int nameLines(const QString& name)
{
    // A title and a code parted by one line break are two parts, so they may take 3 * 2 = 6 lines.
    return kNameLines * int(name.count(QLatin1Char('\n')) + 1);
}

bool fitsBeside(const QString& name, const QFont& font, int besideWidth, int fullWidth)
{
    // Enough lines for any name to show how many it needs.
    constexpr int kAll = 64;
    const qsizetype beside = wrappedLines(name, font, besideWidth, kAll).size();
    // For a name without a line break, 4 lines beside an amount fail the limit of 3, and 2 lines
    // beside fail when 1 would do across the full width.
    return beside <= nameLines(name) && beside <= wrappedLines(name, font, fullWidth, kAll).size();
}

QStringList shownLines(const RowSegment& piece)
{
    if (!piece.elide)
        return {piece.text};
    return wrappedLines(piece.text, piece.font, piece.rect.width(), piece.lines);
}

int linesHeight(const QFont& font, int count)
{
    const QFontMetrics metrics(font);
    // Must agree with drawPiece, which moves down by the line spacing only when there are several
    // lines.
    return count <= 1 ? metrics.height() : count * metrics.lineSpacing();
}

void drawPiece(QPainter* painter, const RowSegment& piece)
{
    if (piece.background.isValid())
        painter->fillRect(piece.rect, piece.background);
    painter->setFont(piece.font);
    const QStringList lines = shownLines(piece);
    // A single line takes the whole rectangle, so the offsets below come to 0 and the text is
    // centred in it. Two lines of 20 pixels in a rectangle 60 high make a block of 40, which
    // starts 10 down when centred.
    const int lineHeight = lines.size() > 1 ? QFontMetrics(piece.font).lineSpacing() : piece.rect.height();
    const int block = lines.size() > 1 ? lineHeight * int(lines.size()) : piece.rect.height();
    int top = piece.rect.top();
    if (piece.alignment & Qt::AlignVCenter)
        top += (piece.rect.height() - block) / 2;
    else if (piece.alignment & Qt::AlignBottom)
        top += piece.rect.height() - block;
    const Qt::Alignment across = (piece.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    for (const QString& line : lines) {
        painter->drawText(QRect(piece.rect.left(), top, piece.rect.width(), lineHeight), int(across), line);
        top += lineHeight;
    }
}

} // namespace vl::client
