#include "ReportWorld.h"
#include "WindowTestSupport.h"

#include "ChildByName.h"

#include "client/accounts/ReportSql.h"
#include "client/accounts/ui/BarChart.h"
#include "client/accounts/ui/TreportViewFrm.h"
#include "client/core/NoRowSelected.h"
#include "client/core/ui/TAskForm.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/shell/FaturaFormRequest.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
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

TEST_F(TreportViewFrmTest, TheChartDrawsTenBarsInDistinctColours)
{
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    EXPECT_EQ(test::child<QListWidget>(form.get(), "ozetLB")->count(), 12);
    auto* chart = test::child<BarChart>(form.get(), "chart");
    test::child<QTabWidget>(form.get(), "tabs")->setCurrentWidget(chart);
    chart->resize(400, 400);
    const QImage image = chart->grab().toImage();
    QSet<QRgb> colours;
    for (int i = 0; i < 10; ++i)
        colours.insert(BarChart::colour(i, 10).rgb());
    ASSERT_EQ(colours.size(), 10);
    QSet<QRgb> drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (colours.contains(c))
                drawn.insert(c);
        }
    }
    EXPECT_EQ(drawn, colours);
}

TEST_F(TreportViewFrmTest, TheDetailShowsItsRowsAndTheSearchFilters)
{
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    auto* detay = test::child<QListWidget>(form.get(), "detayLB");
    ASSERT_EQ(detay->count(), 12);
    const QListWidgetItem* first = detay->item(0);
    EXPECT_EQ(first->data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(first->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(first->data(ListRowDelegate::kRightRole).toString(), QStringLiteral("30.25"));
    EXPECT_EQ(first->data(ListRowDelegate::kLine2Role).toString(), QStringLiteral("O1, O2"));
    EXPECT_EQ(test::child<QLabel>(form.get(), "toplam")->text(), QStringLiteral("Toplam: 1,023.00"));
    test::child<QLineEdit>(form.get(), "searchEdit")->setText(QStringLiteral("firma 1"));
    int shown = 0;
    for (int i = 0; i < detay->count(); ++i)
        shown += detay->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 3);
}

TEST_F(TreportViewFrmTest, TheMarkOfASentDocumentIsAFingertipWideWithinItsRow)
{
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    auto* detay = test::child<QListWidget>(form.get(), "detayLB");
    test::child<QTabWidget>(form.get(), "tabs")->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_GT(detay->count(), 0);
    QStyleOptionViewItem row;
    row.initFrom(detay->viewport());
    row.widget = detay;
    row.rect = detay->visualItemRect(detay->item(0));
    row.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    row.checkState = Qt::Checked;
    row.text = detay->item(0)->text();
    const QRect mark = detay->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &row, detay);
    EXPECT_GE(mark.width(), 34);
    EXPECT_GE(mark.height(), 34);
    EXPECT_TRUE(row.rect.contains(mark));
    vl::test::grabWindow(form.get(), QStringLiteral("TreportViewFrm-Detay"));
}

TEST_F(TreportViewFrmTest, TheActivityReportLeavesOnlyTheListPrint)
{
    auto form = viewer(ReportSql::faaliyet());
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
            QTimer::singleShot(0, [done] { done(QDialog::Rejected, {}); });
        });
    auto form = viewer(*ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}));
    test::child<QTabWidget>(form.get(), "tabs")->setCurrentIndex(1);
    auto* detay = test::child<QListWidget>(form.get(), "detayLB");
    ASSERT_GT(detay->count(), 3);
    detay->setCurrentRow(3);
    const int kartNo = form->logic().detail()[3].kartNo;

    test::child<QToolButton>(form.get(), "viewBtn")->click();
    test::settle();
    test::child<QToolButton>(form.get(), "prnBtn")->click();
    test::settle();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].first, ShellScreen::FaturaForm);
    EXPECT_EQ(FaturaFormRequest::fromArgs(opened[0].second).kartNo, kartNo);
    EXPECT_EQ(FaturaFormRequest::fromArgs(opened[0].second).editType, TEditType::edtView);
    EXPECT_EQ(opened[1].first, ShellScreen::PrintDialog);
    EXPECT_EQ(PrintDialogRequest::fromArgs(opened[1].second).kartNo, kartNo);
    // The row still shows as chosen, and is.
    ASSERT_NE(detay->currentItem(), nullptr);
    EXPECT_EQ(detay->currentRow(), 3);
    EXPECT_TRUE(detay->currentItem()->isSelected());

    detay->clearSelection();
    test::child<QToolButton>(form.get(), "prnBtn")->click();
    test::settle();
    EXPECT_EQ(opened.size(), 2);
    TAskForm* notice = test::lastVisibleWindow<TAskForm>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(test::child<QLabel>(notice, "mainLabel")->text(), noRowSelectedText());
    test::closeAllDialogs();
}

} // namespace
} // namespace vl::client
