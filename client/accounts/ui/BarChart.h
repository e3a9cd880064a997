#pragma once

// A small bar chart: one series, one colour per bar, each bar's label under
// it turned 90 degrees, no value marks. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

namespace vl::client {

class BarChart : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        QString label;
        double value;
    };

    explicit BarChart(QWidget* parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar>& bars() const { return m_bars; }
    // The colour of bar i of n: hues spread evenly round the colour wheel.
    static QColor colour(int i, int n);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> m_bars;
};

} // namespace vl::client
