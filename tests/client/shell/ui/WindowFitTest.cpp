// Every top-level window the shell opens, on a device screen of 480 x 800:
// it keeps to the screen, and each of its buttons lies inside it or in an
// area that scrolls to it.

#include "client/accounts/ReportSql.h"
#include "client/accounts/ui/TCariSecFrm.h"
#include "client/accounts/ui/TaracDepoFrm.h"
#include "client/accounts/ui/TaraclarFrm.h"
#include "client/accounts/ui/TcariBilgiForm.h"
#include "client/accounts/ui/TcekFrm.h"
#include "client/accounts/ui/TdetayliEkstreForm.h"
#include "client/accounts/ui/TekstreSatFatDetayFrm.h"
#include "client/accounts/ui/TelfeneriForm.h"
#include "client/accounts/ui/ThesapEkstresiFrm.h"
#include "client/accounts/ui/TlocationForm.h"
#include "client/accounts/ui/TmusteriListForm.h"
#include "client/accounts/ui/TmusteriMenuForm.h"
#include "client/accounts/ui/TreportBaseFrm.h"
#include "client/accounts/ui/TreportViewFrm.h"
#include "client/accounts/ui/TsenetFrm.h"
#include "client/accounts/ui/TstokSatisFiyatlariForm.h"
#include "client/accounts/ui/TtahsilatForm.h"
#include "client/accounts/ui/TvadesiGecenFaturalarForm.h"
#include "client/accounts/ui/TvisaFrm.h"
#include "client/accounts/ui/TyeniCariForm.h"
#include "client/accounts/ui/TziyaretForm.h"
#include "client/app/ShellScreens.h"
#include "client/core/ClientSettings.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/TvlDM.h"
#include "client/core/download/ui/TdataUpForm.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/upload/ui/TdataSendFrm.h"
#include "client/core/upload/ui/TgunKapatForm.h"
#include "client/core/upload/ui/TgunSonuForm.h"
#include "client/documents/ui/TdepoHareketFrm.h"
#include "client/documents/ui/TfiyatGorFrm.h"
#include "client/documents/ui/TsayimFrm.h"
#include "client/documents/ui/TsevkiyatSiparisSecForm.h"
#include "client/documents/ui/TsiparisSevkFrm.h"
#include "client/documents/ui/TstokFiyatForm.h"
#include "client/documents/ui/TtalepFrm.h"
#include "client/documents/ui/TtalepSatislarForm.h"
#include "client/printing/FileBluetoothManager.h"
#include "client/shell/StockFormRequest.h"
#include "client/shell/ui/AdminPasswordForm.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "client/shell/ui/TadminForm.h"
#include "client/shell/ui/TayarlarForm.h"
#include "client/shell/ui/TbuttonForm.h"
#include "client/shell/ui/TdepoSecFrm.h"
#include "client/shell/ui/TkasaSecFrm.h"
#include "client/shell/ui/TloginForm.h"
#include "client/shell/ui/TmainForm.h"
#include "client/shell/ui/TraporlarFrm.h"
#include "client/shell/ui/TuserListForm.h"
#include "client/shell/ui/TuserPropForm.h"
#include "client/shell/ui/TveriTabaniForm.h"
#include "client/shell/ui/TyetkilerForm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>

using namespace vl::client;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where button is, if it can be brought into view: inside the window, or in
// a scroll area that lies inside the window and scrolls down as far as the
// button.
QString unreachable(QWidget* button, QWidget* window)
{
    const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
    if (window->rect().contains(inWindow))
        return {};
    for (QWidget* p = button->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget())
            continue;
        const QWidget* viewport = area->viewport();
        const QRect view(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
        const QRect inContent(button->mapTo(area->widget(), QPoint(0, 0)), button->size());
        const bool inView = window->rect().contains(view);
        // Sideways scrolling is no way to reach a button on a phone.
        const bool across = inContent.right() < view.width();
        const bool down = inContent.bottom() < view.height() + area->verticalScrollBar()->maximum();
        if (inView && across && down)
            return {};
        break;
    }
    return QStringLiteral("%1 at (%2, %3) %4x%5 in a window of %6x%7")
        .arg(button->objectName().isEmpty() ? button->metaObject()->className() : button->objectName())
        .arg(inWindow.x())
        .arg(inWindow.y())
        .arg(inWindow.width())
        .arg(inWindow.height())
        .arg(window->width())
        .arg(window->height());
}

struct WindowCase {
    const char* name;
    std::function<QDialog*(const ScreenRegistry&)> make;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowFit : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        qputenv("VELMORA_HOME", home.folder().toUtf8());
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
        ClientSettings::modify(home.dm().settingsPath(),
                               [](ClientSettings& s) { s.setAdminPassword(QStringLiteral("Gizli")); });
        home.reopen();
        setVlDM(&home.dm());
        registerShellScreens(registry);
    }
    void TearDown() override
    {
        setVlDM(nullptr);
        qunsetenv("VELMORA_HOME");
        qunsetenv("VELMORA_DOWNLOADS");
    }

    vl::test::ClientHome home;
    QTemporaryDir downloads;
    ScreenRegistry registry;
};

TEST_P(WindowFit, KeepsToTheScreenWithEveryButtonWithinReach)
{
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), QSize(480, 800));
    std::unique_ptr<QDialog> window(GetParam().make(registry));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    settle();
    EXPECT_LE(window->width(), 480);
    EXPECT_LE(window->height(), 800);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window.get()) && !qobject_cast<QScrollBar*>(button->parentWidget())) {
            EXPECT_EQ(unreachable(button, window.get()), QString()) << GetParam().name;
        }
    }
    window->hide();
    settle();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowFit,
    ::testing::Values(
        WindowCase{"Login", [](const ScreenRegistry& r) { return new TloginForm(r); }},
        WindowCase{"AdminPassword", [](const ScreenRegistry&) { return new AdminPasswordForm(vlDM().settingsPath()); }},
        WindowCase{"MainMenu", [](const ScreenRegistry& r) { return new TmainForm(r); }},
        WindowCase{"ReportsMenu", [](const ScreenRegistry& r) { return new TraporlarFrm(r); }},
        WindowCase{"AdminMenu", [](const ScreenRegistry& r) { return new TadminForm(r); }},
        WindowCase{"DatabaseForm", [](const ScreenRegistry& r) { return new TveriTabaniForm(r); }},
        WindowCase{"Settings", [](const ScreenRegistry&) { return new TayarlarForm; }},
        WindowCase{"Rights", [](const ScreenRegistry&) { return new TyetkilerForm; }},
        WindowCase{"Buttons", [](const ScreenRegistry&) { return new TbuttonForm; }},
        WindowCase{"UserList", [](const ScreenRegistry&) { return new TuserListForm; }},
        WindowCase{"UserDetails", [](const ScreenRegistry&) { return new TuserPropForm(-1); }},
        WindowCase{"WarehousePicker", [](const ScreenRegistry&) { return new TdepoSecFrm; }},
        WindowCase{"CashBoxPicker", [](const ScreenRegistry&) { return new TkasaSecFrm; }},
        WindowCase{"Download", [](const ScreenRegistry&) { return new TdataUpForm; }},
        WindowCase{"ManualSend", [](const ScreenRegistry&) { return new TdataSendFrm; }},
        WindowCase{"DayEndCheck", [](const ScreenRegistry&) { return new TgunSonuForm; }},
        WindowCase{"DayClose", [](const ScreenRegistry&) { return new TgunKapatForm; }},
        WindowCase{"StockCount", [](const ScreenRegistry& r) { return new TsayimFrm(r, StockFormRequest{}); }},
        WindowCase{"Collection", [](const ScreenRegistry& r) { return new TtahsilatForm(r, CariScreenRequest{}); }},
        WindowCase{"Cheque", [](const ScreenRegistry&) { return new TcekFrm; }},
        WindowCase{"Note", [](const ScreenRegistry&) { return new TsenetFrm; }},
        WindowCase{"Card", [](const ScreenRegistry&) { return new TvisaFrm; }},
        WindowCase{"Statement", [](const ScreenRegistry& r) { return new ThesapEkstresiFrm(r, 1); }},
        WindowCase{"DetailedStatement", [](const ScreenRegistry& r) { return new TdetayliEkstreForm(r, 1); }},
        WindowCase{"OverdueInvoices", [](const ScreenRegistry& r) { return new TvadesiGecenFaturalarForm(r, 1); }},
        WindowCase{"PastPrices",
                   [](const ScreenRegistry& r) {
                       return new TstokSatisFiyatlariForm(r, {1, 2, QStringLiteral("Çay")});
                   }},
        WindowCase{"InvoiceLines", [](const ScreenRegistry&) { return new TekstreSatFatDetayFrm(0, {}, {}); }},
        WindowCase{"WarehouseTransfer",
                   [](const ScreenRegistry& r) { return new TdepoHareketFrm(r, StockFormRequest{}); }},
        WindowCase{"StockRequest", [](const ScreenRegistry& r) { return new TtalepFrm(r, StockFormRequest{}); }},
        WindowCase{"SalesProposal", [](const ScreenRegistry&) { return new TtalepSatislarForm; }},
        WindowCase{"OrderPicker", [](const ScreenRegistry&) { return new TsevkiyatSiparisSecForm; }},
        WindowCase{"OrderDispatch", [](const ScreenRegistry& r) { return new TsiparisSevkFrm(r, 1); }},
        WindowCase{"CustomerPicker", [](const ScreenRegistry&) { return new TCariSecFrm; }},
        WindowCase{"NewCustomer", [](const ScreenRegistry&) { return new TyeniCariForm; }},
        WindowCase{"CustomerCard", [](const ScreenRegistry&) { return new TcariBilgiForm(1); }},
        WindowCase{"VisitMenu", [](const ScreenRegistry& r) { return new TmusteriMenuForm(r, 1); }},
        WindowCase{"VisitNote", [](const ScreenRegistry&) { return new TziyaretForm(1, 0, 0); }},
        WindowCase{"VehicleDepot", [](const ScreenRegistry& r) { return new TaracDepoFrm(r); }},
        WindowCase{"CustomerList", [](const ScreenRegistry& r) { return new TmusteriListForm(r); }},
        WindowCase{"Tools", [](const ScreenRegistry&) { return new TaraclarFrm; }},
        WindowCase{"Torch", [](const ScreenRegistry&) { return new TelfeneriForm; }},
        WindowCase{"Location", [](const ScreenRegistry&) { return new TlocationForm; }},
        WindowCase{
            "PriceCheck",
            [](const ScreenRegistry&
                   r) { return new TfiyatGorFrm(r, std::make_shared<FileBluetoothManager>(vlDM().homeFolder())); }},
        WindowCase{"PriceChange", [](const ScreenRegistry&) { return new TstokFiyatForm(10, 100); }},
        WindowCase{"ReportBuilder",
                   [](const ScreenRegistry& r) { return new TreportBaseFrm(vlDM(), r, TReportType::rtSatis); }},
        WindowCase{"ReportViewer",
                   [](const ScreenRegistry& r) {
                       return new TreportViewFrm(vlDM(), r,
                                                 ReportSql::compose(TReportType::rtSatis, 0, 0, {}, {}).value());
                   }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

} // namespace

// The offscreen platform with one screen the size of the device's.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [{"name": "device", "x": 0, "y": 0, "width": 480, "height": 800, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    applyShellStyle(QString());
    installScreenFit(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
