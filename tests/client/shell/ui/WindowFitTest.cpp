// Every screen of the client on a device screen of 480 x 800, on a device
// whose names are long and whose amounts are large: each window a screen
// shows (each of its tabs) and each window its buttons open passes the
// layout check (within the main window, every button within reach, every
// text whole, nothing in an overflow, no overlap), and some visible control
// closes the screen. A screen's back control closes it as Escape does.

#include "LayoutCheck.h"
#include "ScreenCatalogue.h"
#include "ScreenFixture.h"
#include "ScreenTour.h"

#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vl::test;

namespace vl::test {

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name.toStdString();
}

} // namespace vl::test

namespace {

bool stillShown(const QPointer<QWidget>& window)
{
    return window && window->isVisible();
}

// Escape as the device's key sends it: to the focused control, from which
// it goes up to the window when the control leaves it.
void hardwareEscape(QWidget* window)
{
    QPointer<QWidget> target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
}

class ScreenLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), vl::client::kMainWindowSize);
        host.resize(vl::client::kMainWindowSize);
        host.show();
    }
    void TearDown() override { ScreenTour::settle(); }

    ScreenFixture fixture;
    // The main window the screens open over.
    QWidget host;
};

TEST_P(ScreenLayout, ShowsEveryCommandWholeAndCanBeLeftByTouch)
{
    const QString name = GetParam().name;
    QStringList faults;
    ScreenTour tour(fixture.registry, &host,
                    [&faults](const QString& label, QWidget* window) { faults += checkLayout(label, window); });
    const ScreenTour::Result result = tour.run(GetParam());
    ASSERT_TRUE(result.opened) << name.toStdString();
    if (result.closers.isEmpty() && !GetParam().endsProgram)
        faults.append(name + QStringLiteral(": no visible control closes it"));
    faults.removeDuplicates();
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_P(ScreenLayout, BackControlClosesTheScreenAsEscapeDoes)
{
    ScreenTour tour(fixture.registry, &host, [](const QString&, QWidget*) {});
    QPointer<QWidget> window = tour.open(GetParam());
    ASSERT_TRUE(window);
    auto* back = window->findChild<QToolButton*>(QStringLiteral("backButton"));
    if (!back || !back->isVisibleTo(window)) {
        tour.closeNewWindows();
        GTEST_SKIP() << "the screen has a close command of its own";
    }
    back->click();
    ScreenTour::settle();
    EXPECT_FALSE(stillShown(window)) << "the back control left the screen open";
    tour.closeNewWindows();

    window = tour.open(GetParam());
    ASSERT_TRUE(window);
    hardwareEscape(window);
    ScreenTour::settle();
    EXPECT_FALSE(stillShown(window)) << "Escape left the screen open";
    tour.closeNewWindows();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return info.param.name.toStdString();
                         });

TEST(ScreenCatalogue, HoldsEveryRegisteredScreen)
{
    ScreenFixture fixture;
    for (vl::client::ShellScreen id : fixture.registry.screens()) {
        const bool walked = std::any_of(screenCases().begin(), screenCases().end(),
                                        [id](const ScreenCase& c) { return c.screen == id; });
        EXPECT_TRUE(walked) << vl::client::shellScreenCaption(id).toStdString();
    }
}

} // namespace

// The offscreen platform with one screen the size of the device's.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!useDeviceScreen(dir.path()))
        return 2;
    QApplication app(argc, argv);
    vl::client::applyShellStyle(QString());
    vl::client::installScreenFit(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
