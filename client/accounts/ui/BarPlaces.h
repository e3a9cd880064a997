#pragma once

// Where a report's bar chart puts each bar and its label, and in what
// colour: one row per bar, its label whole over it (wrapped at its spaces
// across the chart's width, never cut), the bar under it from the zero line,
// to the right for a figure above zero and to the left for one below. A
// colour means one thing in every chart: red a figure below zero, blue one
// above. Pure layout by font metrics, so a test can check it without
// drawing.

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vl::client {

struct ChartBar {
    QString label;
    double value;
};

struct BarPlace {
    QRect label;
    // The label as drawn, one entry a line.
    QStringList lines;
    QRect bar;
    QColor colour;
};

// The colour of a bar showing value.
QColor barColour(double value);

// bars laid out in a chart of size drawn with font; the bars stay at least a
// finger's line thick, so a chart smaller than barsHeight() overruns it.
QList<BarPlace> placeBars(const QList<ChartBar>& bars, QSize size, const QFont& font);

// The height the bars need at width, with their thinnest bars.
int barsHeight(const QList<ChartBar>& bars, int width, const QFont& font);

// The x of the zero line in a chart of width for bars.
int zeroLine(const QList<ChartBar>& bars, int width);

} // namespace vl::client
