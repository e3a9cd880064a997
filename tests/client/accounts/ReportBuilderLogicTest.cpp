/*
 * Follows a report button from press to viewer without real windows. The logic asks for a customer
 * where the report needs one, composes the report and opens the viewer with it as arguments; the
 * recording window answers each step at once, so the whole chain has ended when run returns. A
 * second test checks that a user right decides whether the profit button is offered.
 */
#include "ReportWorld.h"

#include "client/accounts/ReportBuilderLogic.h"
#include "client/core/db/TvlDM.h"
#include "client/shell/ShellUi.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

// Screens close at once; the customer picker hands back `picked`.
class PickerUi : public ShellUi {
public:
    void message(const QString&, const QString&) override {}
    void plainMessage(const QString&) override {}
    void ask(const QString&, Action, Action) override {}
    void openScreen(ShellScreen, Closed) override {}
    void openScreenWith(ShellScreen screen, const QVariantMap& args, Answered onClosed) override
    {
        // Recorded before the callback runs, because the callback may open the next screen; the
        // other way round, the viewer would be listed ahead of the picker.
        opened.append({screen, args});
        if (onClosed)
            onClosed(1, screen == ShellScreen::CariSec ? picked : QVariantMap());
    }
    // Runs the work on the spot and passes its result straight on, so no test has to wait for a
    // thread.
    void runInBackground(Work work, Finished finished) override { finished(work()); }

    QVariantMap picked;
    QList<std::pair<ShellScreen, QVariantMap>> opened;
};

TEST(ReportBuilderLogic, CustomerReportsOpenTheViewerOnlyForAPickedCustomer)
{
    test::ReportWorld world;
    struct Case {
        const char* name;
        TReportType kind;
        int code;
        QVariantMap picked;
        QList<ShellScreen> screens;
        const char* title;
    };
    // An empty map stands for leaving the picker, and kartNo 0 for closing it without a customer;
    // both must end there. Cases that never reach the viewer have an empty title, which is not
    // compared.
    const Case cases[] = {
        {"picker left", TReportType::rtSatis, 1, {}, {ShellScreen::CariSec}, ""},
        {"no customer", TReportType::rtSatis, 7, {{"kartNo", 0}}, {ShellScreen::CariSec}, ""},
        {"collections left", TReportType::rtTahsilat, 1, {}, {ShellScreen::CariSec}, ""},
        {"a customer",
         TReportType::rtSatis,
         1,
         {{"kartNo", 3}},
         {ShellScreen::CariSec, ShellScreen::ReportView},
         "Firma 03 Satışlar"},
        {"a customer's collections",
         TReportType::rtTahsilat,
         1,
         {{"kartNo", 1}},
         {ShellScreen::CariSec, ShellScreen::ReportView},
         "Firma 01 Tahsilatlar"},
        {"no picker for all sales", TReportType::rtSatis, 0, {}, {ShellScreen::ReportView}, "Tüm Satışlar"},
        {"one report for every depot button",
         TReportType::rtDepoHareket,
         4,
         {},
         {ShellScreen::ReportView},
         "Depo Hareketleri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickerUi ui;
        ui.picked = c.picked;
        // A temporary is enough, since all callbacks have been called by the end of run.
        ReportBuilderLogic(world.home.dm(), ui, c.kind).run(c.code);
        QList<ShellScreen> screens;
        for (const auto& o : ui.opened)
            screens.append(o.first);
        EXPECT_EQ(screens, c.screens);
        if (screens.last() == ShellScreen::ReportView) {
            const ReportViewRequest r = ReportViewRequest::fromArgs(ui.opened.last().second);
            EXPECT_EQ(r.title, QString::fromUtf8(c.title));
            EXPECT_EQ(r.reportType, c.kind);
        }
    }
}

TEST(ReportBuilderLogic, TheProfitReportNeedsItsRight)
{
    test::ReportWorld world;
    PickerUi ui;
    // Builds new logic on each call, so the buttons reflect the right as it stands at that moment.
    const auto codes = [&] {
        QList<int> out;
        for (const auto& b : ReportBuilderLogic(world.home.dm(), ui, TReportType::rtSatis).buttons())
            out.append(b.code);
        return out;
    };
    world.home.dm().updateActiveUser([](TActiveUser& u) { u.FKarlilikRapor = true; });
    EXPECT_TRUE(codes().contains(6));
    world.home.dm().updateActiveUser([](TActiveUser& u) { u.FKarlilikRapor = false; });
    EXPECT_FALSE(codes().contains(6));
}

} // namespace
} // namespace vl::client
