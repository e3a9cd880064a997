#include "client/accounts/ui/BarChart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vl::client {

namespace {

constexpr int kLabelSpace = 70;
constexpr int kMargin = 6;

} // namespace

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void BarChart::setBars(QList<Bar> bars)
{
    m_bars = std::move(bars);
    update();
}

QColor BarChart::colour(int i, int n)
{
    return QColor::fromHsv(n > 0 ? (i * 360 / n) % 360 : 0, 200, 220);
}

void BarChart::paintEvent(QPaintEvent*)
{
    if (m_bars.isEmpty())
        return;
    QPainter p(this);
    const int n = int(m_bars.size());
    double top = 0;
    double bottom = 0;
    for (const Bar& b : m_bars) {
        top = std::max(top, b.value);
        bottom = std::min(bottom, b.value);
    }
    const double span = top - bottom > 0 ? top - bottom : 1;
    const int plotHeight = std::max(1, height() - kLabelSpace - 2 * kMargin);
    const double slot = double(width() - 2 * kMargin) / n;
    const int zeroY = kMargin + int(std::lround(top / span * plotHeight));
    for (int i = 0; i < n; ++i) {
        const Bar& b = m_bars[i];
        const int x = kMargin + int(i * slot + slot * 0.15);
        const int w = std::max(1, int(slot * 0.7));
        const int h = int(std::lround(std::abs(b.value) / span * plotHeight));
        const QRect bar = b.value >= 0 ? QRect(x, zeroY - h, w, h) : QRect(x, zeroY, w, h);
        p.fillRect(bar, colour(i, n));
        p.save();
        p.translate(x + w / 2 + p.fontMetrics().ascent() / 2, height() - kMargin);
        p.rotate(-90);
        p.drawText(0, 0, b.label);
        p.restore();
    }
    p.drawLine(kMargin, zeroY, width() - kMargin, zeroY);
}

} // namespace vl::client
