// A label's text boxes show whole lines only: the sample price label with a
// product name one line longer than its box is drawn, and the name's box
// holds whole lines of the name and nothing of the line that does not fit.

#include "GuiApplication.h"

#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/ReportTemplate.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

using namespace vl;

namespace {

// Pixels per millimetre: about 500 dpi, a label printer's fine resolution.
constexpr double kLabelScale = 20.0;

// Repeats of a word with dots above and nothing below (as Turkish capitals
// have), so a line cut at its top still leaves ink in the box, and every
// line is drawn as two runs of inked rows: the dots, then the letters.
QString longName()
{
    QStringList words;
    for (int i = 0; i < 12; ++i)
        words.append(QStringLiteral("ÜRÜN"));
    return words.join(QLatin1Char(' '));
}

struct DrawnLabel {
    QImage image;
    QRect nameBox; // pixels
};

DrawnLabel drawLabel(ReportTemplate label, const QString& name)
{
    label.setVariable(QStringLiteral("CINSI"), name);
    const std::vector<ReportPage> pages = layoutReport(label, ReportData());
    const QSizeF mm = label.pageSizeMm();
    DrawnLabel drawn{QImage(QSize(int(mm.width() * kLabelScale), int(mm.height() * kLabelScale)), QImage::Format_RGB32),
                     {}};
    // A printer's resolution: the fonts' points are drawn at this scale too.
    drawn.image.setDotsPerMeterX(int(kLabelScale * 1000));
    drawn.image.setDotsPerMeterY(int(kLabelScale * 1000));
    drawn.image.fill(Qt::white);
    QPainter painter(&drawn.image);
    paintReportPage(painter, pages.front(), kLabelScale);
    for (const ReportPageItem& item : pages.front().items)
        if (item.kind == ReportElement::Kind::Text && item.text == name) {
            const QRectF& b = item.box;
            drawn.nameBox =
                QRectF(b.x() * kLabelScale, b.y() * kLabelScale, b.width() * kLabelScale, b.height() * kLabelScale)
                    .toAlignedRect()
                    .intersected(drawn.image.rect());
        }
    return drawn;
}

// The row y of image across box.
QVector<QRgb> rowOf(const QImage& image, int y, const QRect& box)
{
    QVector<QRgb> row(box.width());
    for (int i = 0; i < box.width(); ++i)
        row[i] = image.pixel(box.left() + i, y);
    return row;
}

bool inked(const QVector<QRgb>& row)
{
    return std::any_of(row.begin(), row.end(), [](QRgb p) { return qGray(p) < 200; });
}

// The runs of inked rows of image in area, top down, as [first, last].
std::vector<std::pair<int, int>> inkRuns(const QImage& image, const QRect& area)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!inked(rowOf(image, y, area)))
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

ReportTemplate sampleLabel()
{
    return ReportTemplate::load(QStringLiteral(VL_PRINT_TEMPLATES_DIR "/Etiket.Fr3"));
}

// The sample label with its name box alone, tall enough for every line:
// where the name's whole lines lie.
ReportTemplate nameAloneAndTall()
{
    ReportTemplate label = sampleLabel();
    std::vector<ReportElement>& elements = label.bands.at(0).elements;
    const auto name = std::find_if(elements.begin(), elements.end(),
                                   [](const ReportElement& e) { return e.text == QStringLiteral("[CINSI]"); });
    EXPECT_NE(name, elements.end());
    ReportElement tall = *name;
    tall.box.setHeight(30);
    elements = {tall};
    return label;
}

} // namespace

TEST(LabelTextBox, ANameOneLineTooLongShowsItsWholeLinesAndNoSliverOfTheNext)
{
    vl::test::ensureGuiApplication();
    const DrawnLabel label = drawLabel(sampleLabel(), longName());
    const DrawnLabel tall = drawLabel(nameAloneAndTall(), longName());
    const QRect box = label.nameBox;
    ASSERT_FALSE(box.isEmpty());
    ASSERT_EQ(tall.nameBox.topLeft(), box.topLeft());

    // Each line of the name is two runs of ink: its dots and its letters.
    const auto runs = inkRuns(tall.image, tall.nameBox);
    ASSERT_EQ(runs.size() % 2, 0u);
    std::vector<std::pair<int, int>> lines;
    for (std::size_t i = 0; i < runs.size(); i += 2)
        lines.emplace_back(runs[i].first, runs[i + 1].second);
    ASSERT_GE(lines.size(), 2u);
    ASSERT_GT(lines.back().second, box.bottom()) << "the name needs more lines than its box holds";

    int wholeLines = 0;
    for (const auto& [first, last] : lines) {
        SCOPED_TRACE(QStringLiteral("line at rows %1-%2").arg(first).arg(last).toStdString());
        bool drawnWhole = last <= box.bottom();
        bool drawnAtAll = false;
        for (int y = first; y <= std::min(last, box.bottom()); ++y) {
            const QVector<QRgb> row = rowOf(label.image, y, box);
            drawnWhole = drawnWhole && row == rowOf(tall.image, y, box);
            drawnAtAll = drawnAtAll || inked(row);
        }
        if (drawnWhole)
            ++wholeLines;
        else
            EXPECT_FALSE(drawnAtAll) << "a line the box cannot hold whole shows a sliver";
    }
    EXPECT_GE(wholeLines, 1) << "the name's first lines are shown";

    // Between and below the lines the name's box is blank.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const bool onALine =
            std::any_of(lines.begin(), lines.end(), [y](const auto& l) { return y >= l.first && y <= l.second; });
        if (!onALine) {
            EXPECT_FALSE(inked(rowOf(label.image, y, box))) << "row " << y;
        }
    }
}
