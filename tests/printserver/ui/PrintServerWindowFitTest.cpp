// Every window of vlPrint on an office screen (1024 x 768), opened as its
// tray menu opens it: the tray window, the settings dialog on each tab, the
// template designer of each kind and the test label's preview. Each lies
// inside the screen and every command in sight shows its whole caption
// inside it; each is kept as a picture in $VL_TEST_GRAB_DIR when that is set.

#include "ChildByName.h"
#include "OffscreenScreen.h"
#include "PrintServerFixture.h"
#include "PrintServerUiApp.h"
#include "WindowFit.h"

#include "TemplateDesignerForm.h"
#include "TmainForm.h"
#include "WidgetReportWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

using namespace vl;
using namespace vl::print;
using namespace vl::test;

namespace {

// Checks window as shown now and keeps its picture.
void checkPrintWindow(const QString& name, QWidget* window)
{
    ASSERT_NE(window, nullptr) << name.toStdString();
    QCoreApplication::processEvents();
    const QStringList faults = windowFitFaults(name, window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_TRUE(keepWindowPicture(window, name + QStringLiteral(".png")));
}

// Checks the next modal window of vlPrint once it is shown, as name, and
// closes it; polls from the event loop so it works whenever it appears.
void checkNextModal(const QString& name, bool* checked)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, checked] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        checkPrintWindow(name, dialog);
        *checked = true;
        dialog->reject();
    });
    timer->start();
}

class PrintServerWindowFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        printServerUiApp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kOfficeScreen) << "the tests run on an office screen";
        fixture.writeFile(QStringLiteral("Etiket.Fr3"),
                          PrintServerFixture::sampleTemplate(QStringLiteral("Etiket.Fr3")));
        fixture.writeSettings({});
        fixture.start();
        form = std::make_unique<TmainForm>(fixture.server());
        windows = std::make_unique<WidgetReportWindows>(form.get());
        fixture.server().dm().setWindows(windows.get());
        form->present();
    }
    void TearDown() override { fixture.server().dm().setWindows(nullptr); }

    PrintServerFixture fixture;
    std::unique_ptr<TmainForm> form;
    std::unique_ptr<WidgetReportWindows> windows;
};

} // namespace

TEST_F(PrintServerWindowFit, TheTrayWindowAndTheSettingsDialogOnEachTab)
{
    checkPrintWindow(QStringLiteral("print-main"), form.get());
    form->OnMenu(0);
    QDialog* settings = nullptr;
    for (auto* d : form->findChildren<QDialog*>(QStringLiteral("ayarlarFrm")))
        if (d->isVisible())
            settings = d;
    ASSERT_NE(settings, nullptr);
    auto* tabs = child<QTabWidget>(settings, "PageControl1");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        checkPrintWindow(QStringLiteral("print-ayarlar-%1").arg(i + 1), settings);
    }
    click(settings, "Button2");
}

TEST_F(PrintServerWindowFit, TheDesignerOfEachKindAndTheTestLabelPreview)
{
    const struct {
        int tag;
        const char* name;
    } cases[] = {
        {0, "print-etiket-dizayn"},
        {1, "print-depo-hareket-dizayn"},
        {2, "print-fatura-dizayn"},
        {3, "print-test-etiket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool checked = false;
        checkNextModal(QString::fromLatin1(c.name), &checked);
        form->DizaynClick(c.tag);
        EXPECT_TRUE(checked);
    }
}
