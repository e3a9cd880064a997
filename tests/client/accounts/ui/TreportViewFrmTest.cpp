#include "ReportWorld.h"
#include "WindowTestSupport.h"

#include "ChildByName.h"

#include "client/accounts/ReportSql.h"
#include "client/accounts/ui/BarChart.h"
#include "client/accounts/ui/TreportViewFrm.h"
#include "client/core/messages/NoRowSelected.h"
#include "client/core/ui/RowSegment.h"
#include "client/core/ui/TAskForm.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/shell/FaturaFormRequest.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

class TreportViewFrmTest : public ::testing::Test {
protected:
    TreportViewFrmTest() { vl::test::documentsApp(); }

    // Shows the form and processes events once, so that it is laid out when the caller looks at
    // it. The caller owns the form, and as a local of the test body it goes before the world and
    // the registry it was built with.
    std::unique_ptr<TreportViewFrm> viewer(const ReportViewRequest& request)
    {
        auto form = std::make_unique<TreportViewFrm>(world.home.dm(), registry, request);
        form->show();
        QApplication::processEvents();
        return form;
    }

    test::ReportWorld world;
    ScreenRegistry registry;
};

// A chart's labels read whole, clear of every bar, and a colour means the
// same in every chart: red below zero, blue above, whatever the bar's place.
TEST(BarPlaces, LabelsAreWholeClearOfTheBarsAndColourFollowsTheSign)
{
    vl::test::documentsApp();
    // The first chart has equal amounts of opposite sign, a zero, and a run of twenty letters
    // without a blank. The second starts with a positive bar, so a colour that went by position
    // instead of sign would fail in one of the two.
    const QList<ChartBar> charts[] = {
        {{QStringLiteral("KARADENİZ TOPTAN MARKET ÜRÜNLERİ SANAYİ LTD MMMMMMMMMMMMMMMMMMMM"), -11173.62},
         {QStringLiteral("ÖZDEMİR GIDA PAZARLAMA VE DAĞITIM TİC. A.Ş."), 11173.62},
         {QStringLiteral("NAKİT"), 0}},
        {{QStringLiteral("ÖZDEMİR GIDA"), 500}, {QStringLiteral("KARADENİZ"), -20}, {QStringLiteral("A"), 1}},
    };
    QFont font = QApplication::font();
    font.setPointSize(14);
    // One roomy and one cramped size: the long labels have to wrap in both without running into
    // the bars.
    for (const QSize size : {QSize(472, 560), QSize(300, 120)}) {
        for (const QList<ChartBar>& bars : charts) {
            SCOPED_TRACE(bars.first().label.toStdString() + " at " + std::to_string(size.width()));
            const QList<BarPlace> places = placeBars(bars, size, font);
            ASSERT_EQ(places.size(), bars.size());
            const QFontMetrics metrics(font);
            // Labels are compared with their blanks removed, because a break between words drops a
            // blank while a break inside a word drops nothing. "AB CD" split into "AB" and "CD"
            // joins to "ABCD" and still matches.
            for (int i = 0; i < bars.size(); ++i) {
                const BarPlace& p = places[i];
                // A word longer than the chart is wide breaks where it must.
                EXPECT_EQ(p.lines.join(QString()).remove(QLatin1Char(' ')),
                          QString(bars[i].label).remove(QLatin1Char(' ')));
                for (const QString& line : p.lines)
                    EXPECT_LE(metrics.horizontalAdvance(line), p.label.width()) << line.toStdString();
                // The label's rectangle must be high enough for all of its wrapped lines, or the
                // last ones would be cut off.
                EXPECT_GE(p.label.height(), linesHeight(font, int(p.lines.size())));
                // The inner loop runs over every place, the label's own bar included.
                for (const BarPlace& other : places)
                    EXPECT_FALSE(p.label.intersects(other.bar)) << bars[i].label.toStdString();
                EXPECT_EQ(p.colour, barColour(bars[i].value));
                EXPECT_GE(p.bar.left(), 0);
                EXPECT_LE(p.bar.right(), size.width());
            }
            // The first two bars share a colour exactly when they share a sign. In both charts the
            // signs differ (-11173.62 and 11173.62, 500 and -20), so the colours must differ too.
            EXPECT_EQ(places[0].colour == places[1].colour, (bars[0].value < 0) == (bars[1].value < 0));
        }
    }
    EXPECT_NE(barColour(-1), barColour(1));
    // The size of the amount plays no part, and zero counts with the positive values.
    EXPECT_EQ(barColour(-1), barColour(-1000000));
    EXPECT_EQ(barColour(0), barColour(5));
}

TEST_F(TreportViewFrmTest, TheChartShowsTenBarsWithTheirWholeTitles)
{
    const QString tail = QStringLiteral(" KARADENİZ TOPTAN MARKET ÜRÜNLERİ SANAYİ LTD");
    // Lengthens the customer names in the database, which has to happen before the viewer is built
    // on the report.
    world.home.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET FIRMAADI = FIRMAADI || '%1'").arg(tail), false);
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    // The summary lists twelve rows while the chart stops at ten bars, so the limit belongs to the
    // chart and not to the data.
    EXPECT_EQ(test::child<QListWidget>(form.get(), "ozetLB")->count(), 12);
    auto* chart = test::child<BarChart>(form.get(), "chart");
    // The chart's page is brought to the front and laid out before its places are asked for, since
    // they depend on its size.
    test::child<QTabWidget>(form.get(), "tabs")->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_EQ(chart->bars().size(), 10);
    const QList<BarPlace> places = chart->places();
    ASSERT_EQ(places.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(chart->bars()[i].label.endsWith(tail)) << chart->bars()[i].label.toStdString();
        // Joining the lines with blanks must restore the title exactly, so at this width titles
        // break only between words.
        EXPECT_EQ(places[i].lines.join(QLatin1Char(' ')), chart->bars()[i].label);
    }
}

TEST_F(TreportViewFrmTest, TheDetailShowsItsRowsAndTheSearchFilters)
{
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    auto* detay = test::child<QListWidget>(form.get(), "detayLB");
    ASSERT_EQ(detay->count(), 12);
    const QListWidgetItem* first = detay->item(0);
    // The check mark is shown as data only: the item is not user checkable, so a tap on it cannot
    // change the state.
    EXPECT_EQ(first->data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(first->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(first->data(ListRowDelegate::kRightRole).toString(), QStringLiteral("30.25"));
    EXPECT_EQ(first->data(ListRowDelegate::kLine2Role).toString(), QStringLiteral("O1, O2"));
    EXPECT_EQ(test::child<QLabel>(form.get(), "toplam")->text(), QStringLiteral("Toplam: 1,023.00"));
    test::child<QLineEdit>(form.get(), "searchEdit")->setText(QStringLiteral("firma 1"));
    // The search hides rows instead of removing them, so count() stays at twelve and the rows
    // still shown have to be counted one by one.
    int shown = 0;
    for (int i = 0; i < detay->count(); ++i)
        shown += detay->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 3);
}

TEST_F(TreportViewFrmTest, TheMarkOfASentDocumentIsAFingertipWideWithinItsRow)
{
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    auto* detay = test::child<QListWidget>(form.get(), "detayLB");
    // The detail page must be in front and laid out, as the row's rectangle is taken from the
    // view.
    test::child<QTabWidget>(form.get(), "tabs")->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_GT(detay->count(), 0);
    // Builds by hand the option a delegate would pass for the first row, so that the style can be
    // asked where it puts the check mark.
    QStyleOptionViewItem row;
    row.initFrom(detay->viewport());
    row.widget = detay;
    row.rect = detay->visualItemRect(detay->item(0));
    // Without HasCheckIndicator the style would reserve no room for a mark and there would be
    // nothing to measure.
    row.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    row.checkState = Qt::Checked;
    row.text = detay->item(0)->text();
    const QRect mark = detay->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &row, detay);
    EXPECT_GE(mark.width(), 34);
    EXPECT_GE(mark.height(), 34);
    // A mark of 34 pixels also needs a row high enough to hold it, so growing the mark alone is
    // not enough.
    EXPECT_TRUE(row.rect.contains(mark));
    vl::test::grabWindow(form.get(), QStringLiteral("TreportViewFrm-Detay"));
}

TEST_F(TreportViewFrmTest, TheActivityReportLeavesOnlyTheListPrint)
{
    auto form = viewer(ReportSql::faaliyet());
    // isHidden() asks whether the button itself was hidden. isVisible() would also be false for a
    // button on a page that is not in front, and would prove nothing.
    for (const char* name : {"editBtn", "viewBtn", "deleteBtn", "prnBtn", "sendBtn"})
        EXPECT_TRUE(test::child<QToolButton>(form.get(), name)->isHidden()) << name;
    EXPECT_FALSE(test::child<QToolButton>(form.get(), "printBtn")->isHidden());
    EXPECT_EQ(test::child<QLabel>(form.get(), "reportLabel")->text(), QStringLiteral("Faaliyet"));
}

TEST_F(TreportViewFrmTest, CommandsKeepTheirRowAfterAScreenReturnsAndSayWhenNoneIsChosen)
{
    // The entry form and the print dialog stand in for the real ones: each
    // records what it was opened for and goes back at once, as the back key does.
    QList<std::pair<ShellScreen, QVariantMap>> opened;
    for (const ShellScreen screen : {ShellScreen::FaturaForm, ShellScreen::PrintDialog})
        registry.add(screen, [&opened, screen](QWidget*, const QVariantMap& args, ScreenRegistry::Done done) {
            opened.append({screen, args});
            // The answer comes from the event loop, after the call that opened the screen has
            // returned. That is why each click below is followed by settle().
            QTimer::singleShot(0, [done] { done(QDialog::Rejected, {}); });
        });
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    test::child<QTabWidget>(form.get(), "tabs")->setCurrentIndex(1);
    auto* detay = test::child<QListWidget>(form.get(), "detayLB");
    ASSERT_GT(detay->count(), 3);
    detay->setCurrentRow(3);
    // List row 3 is matched with detail()[3], so this relies on the list and the logic keeping the
    // same order. It is read before the commands run, to compare with what they ask for.
    const int kartNo = form->logic().detail()[3].kartNo;

    test::child<QToolButton>(form.get(), "viewBtn")->click();
    test::settle();
    test::child<QToolButton>(form.get(), "prnBtn")->click();
    test::settle();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].first, ShellScreen::FaturaForm);
    EXPECT_EQ(FaturaFormRequest::fromArgs(opened[0].second).kartNo, kartNo);
    // The view button must ask for viewing; the same request type also carries the editing modes.
    EXPECT_EQ(FaturaFormRequest::fromArgs(opened[0].second).editType, TEditType::edtView);
    EXPECT_EQ(opened[1].first, ShellScreen::PrintDialog);
    EXPECT_EQ(PrintDialogRequest::fromArgs(opened[1].second).kartNo, kartNo);
    // The row still shows as chosen, and is.
    ASSERT_NE(detay->currentItem(), nullptr);
    EXPECT_EQ(detay->currentRow(), 3);
    EXPECT_TRUE(detay->currentItem()->isSelected());

    // clearSelection() leaves the current row where it was. A command that went by currentRow()
    // would still find row 3 here, so it has to go by the selection.
    detay->clearSelection();
    test::child<QToolButton>(form.get(), "prnBtn")->click();
    test::settle();
    // Still the two earlier calls: without a chosen row the print dialog is not opened and the
    // notice appears instead.
    EXPECT_EQ(opened.size(), 2);
    TAskForm* notice = test::lastVisibleWindow<TAskForm>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(test::child<QLabel>(notice, "mainLabel")->text(), noRowSelectedText());
    test::closeAllDialogs();
}

} // namespace
} // namespace vl::client
