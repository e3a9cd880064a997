/*
 * Computes the rectangles, label lines and colours of a bar chart without drawing. The height and
 * the placement use the same wrapping helper, so the height asked for matches the rows laid out.
 * Bars are scaled to one span that includes zero, and spare height makes them thicker up to a
 * limit.
 */
#include "client/accounts/ui/BarPlaces.h"

#include "client/core/ui/RowSegment.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace vl::client {

namespace {

constexpr int kMargin = 6;
constexpr int kGap = 8;
constexpr int kLabelGap = 2;
constexpr int kThinnestBar = 12;
constexpr int kThickestBar = 36;
// More lines than any label of a report needs: a label is never cut.
constexpr int kLabelLines = 16;

// The width between the margins, at least 1, so a chart without a width yet still has something to
// wrap and scale in.
int plotWidth(int width)
{
    return std::max(1, width - 2 * kMargin);
}

QStringList labelLines(const QString& label, int width, const QFont& font)
{
    return wrappedLines(label, font, plotWidth(width), kLabelLines);
}

int labelsHeight(const QList<ChartBar>& bars, int width, const QFont& font)
{
    int height = 0;
    for (const ChartBar& b : bars)
        height += linesHeight(font, int(labelLines(b.label, width, font).size()));
    return height;
}

} // namespace

QColor barColour(double value)
{
    return value < 0 ? QColor(0xD3, 0x2F, 0x2F) : QColor(0x1E, 0x63, 0xC8);
}

int barsHeight(const QList<ChartBar>& bars, int width, const QFont& font)
{
    const int n = int(bars.size());
    // Gaps lie only between rows: three bars have two, and an empty list needs just the two
    // margins, 12.
    return 2 * kMargin + labelsHeight(bars, width, font) + n * (kLabelGap + kThinnestBar) + std::max(0, n - 1) * kGap;
}

int zeroLine(const QList<ChartBar>& bars, int width)
{
    // Starting both extremes at 0 keeps zero inside the span. Values 30 and -10 at width 412 give
    // a span of 40 over 400 pixels, so zero lies at 6 + 100 = 106. When all values are 0 the span
    // is 1, which avoids a division by zero.
    double top = 0;
    double bottom = 0;
    for (const ChartBar& b : bars) {
        top = std::max(top, b.value);
        bottom = std::min(bottom, b.value);
    }
    const double span = top - bottom > 0 ? top - bottom : 1;
    return kMargin + int(std::lround(-bottom / span * plotWidth(width)));
}

QList<BarPlace> placeBars(const QList<ChartBar>& bars, QSize size, const QFont& font)
{
    QList<BarPlace> places;
    if (bars.isEmpty())
        return places;
    const int n = int(bars.size());
    const int spare = size.height() - barsHeight(bars, size.width(), font);
    // Spare height is shared evenly: 30 pixels over 3 bars give 12 + 10 = 22. Negative spare stays
    // at 12, so the rows overrun the bottom.
    const int thickness = std::clamp(kThinnestBar + spare / n, kThinnestBar, kThickestBar);
    double top = 0;
    double bottom = 0;
    for (const ChartBar& b : bars) {
        top = std::max(top, b.value);
        bottom = std::min(bottom, b.value);
    }
    const double span = top - bottom > 0 ? top - bottom : 1;
    const int width = plotWidth(size.width());
    const int zero = zeroLine(bars, size.width());
    int y = kMargin;
    for (const ChartBar& b : bars) {
        BarPlace place;
        place.lines = labelLines(b.label, size.width(), font);
        place.label = QRect(kMargin, y, width, linesHeight(font, int(place.lines.size())));
        // QRect::bottom() is top + height - 1, hence the + 1.
        y = place.label.bottom() + 1 + kLabelGap;
        // A value other than 0 gets at least one pixel, so it never vanishes beside a large one.
        const int length = b.value == 0 ? 0 : std::max(1, int(std::lround(std::abs(b.value) / span * width)));
        place.bar = b.value < 0 ? QRect(zero - length, y, length, thickness) : QRect(zero, y, length, thickness);
        place.colour = barColour(b.value);
        places.append(place);
        y += thickness + kGap;
    }
    return places;
}

} // namespace vl::client
