/*
 * Checks the helpers that fit buttons, captions and names into a given width. Expected sizes are
 * derived from size hints and font metrics measured during the run, because pixel widths depend on
 * the font and style in use. The tests therefore check properties such as equal cells, even lines
 * and unchanged text, and compare literal captions only where no break may occur.
 */
#include "UiTestApp.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ButtonRowLayout.h"
#include "client/core/ui/CaptionWrap.h"
#include "client/core/ui/NameLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace vl::client;

namespace {

// The icon is set here so that size hints include it. With a null parent the caller owns the
// button.
QToolButton* toolButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    SetButtonImage(button, 2, 32, 1);
    return button;
}

} // namespace

TEST(ButtonRowLayout, ButtonsFillEqualCellsInEvenRowsWithinTheWidth)
{
    vl::test::uiTestApp();
    const QStringList captions = {QStringLiteral("Ekle"),   QStringLiteral("Düzelt"), QStringLiteral("Sil"),
                                  QStringLiteral("Cr Bl."), QStringLiteral("Fyt Gr"), QStringLiteral("Sakla"),
                                  QStringLiteral("Çıkış"),  QStringLiteral("Yazdır")};
    int widest = 0;
    // The temporary unique_ptr deletes each parentless button as soon as its hint has been read.
    for (const QString& caption : captions)
        widest = std::max(widest, std::unique_ptr<QToolButton>(toolButton(caption, nullptr))->sizeHint().width());
    // Widths in widest buttons: all in one row; three to a row, shared out
    // as 3, 3 and 2; one to a row.
    const struct {
        // The extra 20 and 100 leave room for gaps between buttons. With 8 captions, three to a
        // row needs 3 rows, and one to a row needs 8.
        int width;
        int rows;
    } cases[] = {{9 * widest + 100, 1}, {3 * widest + 20, 3}, {widest, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QWidget bar;
        auto* layout = new ButtonRowLayout(&bar);
        QList<QToolButton*> buttons;
        for (const QString& caption : captions) {
            buttons.append(toolButton(caption, &bar));
            layout->addWidget(buttons.back());
        }
        // The bar gets exactly the height the layout asks for at this width, so a height reported
        // too small shows up as a button outside the bar.
        bar.resize(c.width, layout->heightForWidth(c.width));
        bar.show();
        // Counts buttons by their top edge: the number of entries is the number of rows, and each
        // value is the length of one row.
        QMap<int, int> perRow;
        for (QToolButton* button : buttons) {
            // Buttons in a shorter last row must not be stretched to fill it.
            EXPECT_EQ(button->size(), buttons.front()->size()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_TRUE(bar.rect().contains(button->geometry())) << button->text().toStdString();
            ++perRow[button->y()];
        }
        EXPECT_EQ(perRow.size(), c.rows);
        const QList<int> counts = perRow.values();
        // Rows of 3, 3 and 2 pass with a difference of 1; rows of 4, 3 and 1 would not.
        EXPECT_LE(*std::max_element(counts.begin(), counts.end()) - *std::min_element(counts.begin(), counts.end()), 1);
        for (int i = 0; i < buttons.size(); ++i) {
            for (int j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry()));
        }
    }
}

TEST(CaptionWrap, ALongCaptionBreaksIntoEvenLinesWithinTheWidthAndAShortOneStays)
{
    vl::test::uiTestApp();
    // An empty expected text means the caption must be broken. Where the breaks fall depends on
    // the font, so such cases are checked by their properties. The single word at width 10 has no
    // space to break at and stays whole, although it does not fit.
    const struct {
        QString caption;
        int width;
        QString expected;
    } cases[] = {
        {QStringLiteral("Tüm Satış İadeleri"), 440, QStringLiteral("Tüm Satış İadeleri")},
        {QStringLiteral("Müşteri Bazlı Detay Verilen Siparişler"), 440, {}},
        {QStringLiteral("Stok Bazlı Detay Alım İrsaliyeleri"), 300, {}},
        {QStringLiteral("Karlılık"), 10, QStringLiteral("Karlılık")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        QWidget window;
        QToolButton* button = toolButton(c.caption, &window);
        QFont font = button->font();
        // Font and style have to be set before wrapping, since the button's size hint depends on
        // both.
        font.setPointSize(16);
        font.setBold(true);
        button->setFont(font);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        wrapCaption(button, c.width);
        const QString text = button->text();
        // Turning the breaks back into spaces must give the original caption, so a break may only
        // replace a space and no character is lost.
        EXPECT_EQ(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), c.caption);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(text, c.expected);
            continue;
        }
        EXPECT_LE(button->sizeHint().width(), c.width);
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 2);
        // Even: no line is under half as wide as the widest.
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // If the widest line measures 200, each other line must be wider than 100, which rules out
        // a single short word left on its own line.
        for (const QString& line : lines)
            EXPECT_GT(2 * metrics.horizontalAdvance(line), widest) << line.toStdString();
    }
}

TEST(NameLabel, ALongNameTakesMoreLinesNotMoreWidthAndKeepsItsText)
{
    vl::test::uiTestApp();
    // Ten letters padded with M to 40 characters give a name without a space, which can only fit
    // by breaking inside the word.
    const QString word = QStringLiteral("ÇİKOLATALI").leftJustified(40, QLatin1Char('M'));
    const QString spaced = QStringLiteral("ÇİKOLATALI GOFRET FINDIK KREMALI 24X30G");
    for (const QString& name : {word, spaced}) {
        SCOPED_TRACE(name.toStdString());
        NameLabel label;
        label.setText(name);
        const int oneLine = QFontMetrics(label.font()).horizontalAdvance(name);
        EXPECT_EQ(label.text(), name);
        // The minimum width stays small however long the name is, so a name cannot force its
        // window wider.
        EXPECT_LT(label.minimumSizeHint().width(), 40);
        const int wide = label.heightForWidth(oneLine + 20);
        // At a third of the one-line width the name needs at least three lines, and up to five are
        // allowed because breaks leave line ends unused. If one line is 20 high, the result must
        // lie between 58 and 100.
        const int narrow = label.heightForWidth(oneLine / 3);
        EXPECT_GE(narrow, 3 * wide - 2);
        EXPECT_LE(narrow, 5 * wide);
    }
}
