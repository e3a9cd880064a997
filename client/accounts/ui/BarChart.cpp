/*
 * Paints a list of bars in a widget whose height follows from its width. New bars trigger both a
 * new layout and a repaint. The places are not kept but computed again from bars, size and font at
 * each paint, so a resize needs no extra step.
 */
#include "client/accounts/ui/BarChart.h"

#include <QPainter>

namespace vl::client {

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BarChart::setBars(QList<Bar> bars)
{
    m_bars = std::move(bars);
    // Other bars or longer labels change the height needed, so the surrounding layout has to ask
    // for it again.
    updateGeometry();
    update();
}

QList<BarPlace> BarChart::places() const
{
    return placeBars(m_bars, size(), font());
}

int BarChart::heightForWidth(int width) const
{
    return barsHeight(m_bars, width, font());
}

QSize BarChart::minimumSizeHint() const
{
    // Gives the height needed at the present width; the 0 asks for no minimum width.
    return {0, heightForWidth(width())};
}

void BarChart::paintEvent(QPaintEvent*)
{
    if (m_bars.isEmpty())
        return;
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int zero = zeroLine(m_bars, width());
    for (const BarPlace& place : places()) {
        int y = place.label.top();
        for (const QString& line : place.lines) {
            p.drawText(QRect(place.label.left(), y, place.label.width(), metrics.lineSpacing()),
                       int(Qt::AlignLeft | Qt::AlignVCenter), line);
            y += metrics.lineSpacing();
        }
        p.fillRect(place.bar, place.colour);
        // The zero line beside each bar, never through a label.
        p.drawLine(zero, place.bar.top() - 1, zero, place.bar.bottom() + 1);
    }
}

} // namespace vl::client
