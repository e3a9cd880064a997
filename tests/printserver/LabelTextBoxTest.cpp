// A label's text boxes show whole lines only: the sample price label with a
// product name one line longer than its box is drawn, and the name's box
// holds whole lines of the name and nothing of the line that does not fit.

#include "GuiApplication.h"

#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/ReportTemplate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>

using namespace vl;

namespace {

// Pixels per millimetre: about 500 dpi, a label printer's fine resolution.
constexpr double kLabelScale = 20.0;

// Repeats of a word with dots above (as Turkish capitals have), so a line cut
// at its top still leaves ink in the box.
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

DrawnLabel drawLabel(const QByteArray& xml, const QString& name)
{
    ReportTemplate label = ReportTemplate::parse(xml);
    label.setVariable(QStringLiteral("CINSI"), name);
    const std::vector<ReportPage> pages = layoutReport(label, ReportData());
    const QSizeF mm = label.pageSizeMm();
    DrawnLabel drawn{QImage(QSize(int(mm.width() * kLabelScale), int(mm.height() * kLabelScale)), QImage::Format_RGB32),
                     {}};
    drawn.image.fill(Qt::white);
    QPainter painter(&drawn.image);
    paintReportPage(painter, pages.front(), kLabelScale);
    for (const ReportPageItem& item : pages.front().items)
        if (item.kind == ReportElement::Kind::Text && item.text == name) {
            const QRectF& b = item.box;
            drawn.nameBox =
                QRectF(b.x() * kLabelScale, b.y() * kLabelScale, b.width() * kLabelScale, b.height() * kLabelScale)
                    .toAlignedRect();
        }
    return drawn;
}

// The row y of image between x and x + width, as pixels.
QVector<QRgb> rowOf(const QImage& image, int y, int x, int width)
{
    QVector<QRgb> row(width);
    for (int i = 0; i < width; ++i)
        row[i] = image.pixel(x + i, y);
    return row;
}

bool inked(const QVector<QRgb>& row)
{
    return std::any_of(row.begin(), row.end(), [](QRgb p) { return qGray(p) < 200; });
}

// The inked rows from top for height rows, as runs [first, last].
std::vector<std::pair<int, int>> inkRuns(const QImage& image, const QRect& area)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!inked(rowOf(image, y, area.left(), area.width())))
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

QByteArray sampleLabel()
{
    QFile file(QStringLiteral(VL_PRINT_TEMPLATES_DIR "/Etiket.Fr3"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LabelTextBox, ANameOneLineTooLongShowsItsWholeLinesAndNoSliverOfTheNext)
{
    vl::test::ensureGuiApplication();
    const QByteArray xml = sampleLabel();
    const QByteArray nameBox = R"(<text x="0" y="0" w="56" h="8" size="9")";
    ASSERT_TRUE(xml.contains(nameBox));
    // The same label with a name box tall enough for every line: where the
    // whole lines lie.
    QByteArray tallXml = xml;
    tallXml.replace(nameBox, R"(<text x="0" y="0" w="56" h="30" size="9")");

    const DrawnLabel label = drawLabel(xml, longName());
    const DrawnLabel tall = drawLabel(tallXml, longName());
    ASSERT_FALSE(label.nameBox.isEmpty());
    const QRect box = label.nameBox.intersected(label.image.rect());
    const auto lines = inkRuns(tall.image, QRect(box.left(), box.top(), box.width(), tall.nameBox.height()));
    ASSERT_GE(lines.size(), 2u);
    ASSERT_GT(lines.back().second, box.bottom()) << "the name needs more lines than its box holds";

    int wholeLines = 0;
    for (const auto& [first, last] : lines) {
        SCOPED_TRACE(QStringLiteral("line at rows %1-%2").arg(first).arg(last).toStdString());
        bool drawnWhole = true;
        bool drawnAtAll = false;
        for (int y = first; y <= std::min(last, box.bottom()); ++y) {
            const QVector<QRgb> row = rowOf(label.image, y, box.left(), box.width());
            drawnWhole = drawnWhole && row == rowOf(tall.image, y, box.left(), box.width());
            drawnAtAll = drawnAtAll || inked(row);
        }
        if (last <= box.bottom() && drawnWhole) {
            ++wholeLines;
            continue;
        }
        EXPECT_FALSE(drawnAtAll) << "a line the box cannot hold whole shows a sliver";
    }
    EXPECT_GE(wholeLines, 1) << "the name's first lines are shown";

    // Nothing else is drawn in the name's box: below its lines it is blank.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const bool onALine =
            std::any_of(lines.begin(), lines.end(), [y](const auto& l) { return y >= l.first && y <= l.second; });
        if (!onALine) {
            EXPECT_FALSE(inked(rowOf(label.image, y, box.left(), box.width()))) << "row " << y;
        }
    }
}
