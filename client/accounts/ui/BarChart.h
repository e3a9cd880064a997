#pragma once

// A report's bar chart: one row per bar, its label whole over it and the bar
// under it in the colour of its sign (BarPlaces). As high as its labels
// need, so it scrolls where it is taller than its place. GUI thread only.

#include "client/accounts/ui/BarPlaces.h"

#include <QList>
#include <QWidget>

namespace vl::client {

class BarChart : public QWidget {
    Q_OBJECT

public:
    using Bar = ChartBar;

    explicit BarChart(QWidget* parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar>& bars() const { return m_bars; }
    // Where the bars are drawn at the chart's present size.
    QList<BarPlace> places() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> m_bars;
};

} // namespace vl::client
