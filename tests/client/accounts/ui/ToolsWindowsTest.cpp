// The tools menu, the torch with a torch of the test's own, and the
// location view with a hand-moved receiver, offscreen.

#include "CustomerWorld.h"
#include "RecordingMenuUi.h"
#include "WindowTestSupport.h"
#include "fixtures/ChildByName.h"

#include "client/accounts/Torch.h"
#include "client/accounts/ui/TaraclarFrm.h"
#include "client/accounts/ui/TelfeneriForm.h"
#include "client/accounts/ui/TlocationForm.h"
#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <optional>

using namespace vl::client;
using vl::test::child;

namespace {

// Appends the value of each setTorch call to a list that belongs to the test. The torch itself is
// handed over to the form, so the list is how the test sees the calls.
class RecordingTorch : public Torch {
public:
    RecordingTorch(bool flash, QList<bool>* calls)
        : m_flash(flash)
        , m_calls(calls)
    {
    }
    bool hasFlash() const override { return m_flash; }
    void setTorch(bool on) override { m_calls->append(on); }

private:
    bool m_flash;
    QList<bool>* m_calls;
};

class ToolsWindows : public ::testing::Test {
protected:
    // The forms get no data module as an argument, so the world's own is published with setVlDM
    // before a test opens a window.
    void SetUp() override
    {
        vl::test::documentsApp();
        setVlDM(&world.dm());
    }
    // Windows close while the data module is still set. The world is a member of the fixture, so
    // it is destroyed only after this has run.
    void TearDown() override
    {
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    vl::test::CustomerWorld world;
};

TEST_F(ToolsWindows, TorchSwitchesOnAndOffOnlyWithAFlash)
{
    QList<bool> calls;
    auto* form = new TelfeneriForm(std::make_unique<RecordingTorch>(true, &calls));
    form->open();
    vl::test::settle();
    auto* off = child<QToolButton>(form, "ImageOff");
    auto* on = child<QToolButton>(form, "ImageOn");
    EXPECT_TRUE(off->isEnabled());
    EXPECT_FALSE(on->isVisible());
    // The two buttons take turns: a click on ImageOff lights the torch and puts ImageOn in its
    // place, and a click on ImageOn puts the light out again.
    off->click();
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    EXPECT_TRUE(child<QLabel>(form, "Light")->isVisible());
    on->click();
    EXPECT_FALSE(child<QLabel>(form, "Light")->isVisible());
    // The whole list is compared, so opening the form must not have switched the torch by itself.
    EXPECT_EQ(calls, QList<bool>({true, false}));

    auto* dark = new TelfeneriForm(std::make_unique<RecordingTorch>(false, &calls));
    dark->open();
    vl::test::settle();
    EXPECT_FALSE(child<QToolButton>(dark, "ImageOff")->isEnabled());
}

TEST_F(ToolsWindows, LocationViewFollowsTheReceiverAfterTheSwitch)
{
    // The address is stored before the form exists; the link expected further down begins with it.
    ClientSettings::modify(world.dm().settingsPath(), [](ClientSettings& s) {
        s.setValue(QStringLiteral("HARITAADRESI"), QStringLiteral("https://maps.example.com"));
    });
    auto sensor = std::make_unique<vl::test::HandSensor>();
    // The plain pointer is taken before the sensor moves into the form, and it is good only as
    // long as the form keeps the sensor.
    vl::test::HandSensor* hand = sensor.get();
    auto* form = new TlocationForm(std::move(sensor), {});
    form->open();
    vl::test::settle();
    EXPECT_EQ(child<QPlainTextEdit>(form, "Memo1")->toPlainText(), QStringLiteral("GPS Servisi Bulunamadı"));
    EXPECT_FALSE(hand->running);
    child<QCheckBox>(form, "Switch1")->setChecked(true);
    EXPECT_TRUE(hand->running);
    EXPECT_FALSE(child<QWidget>(form, "Layout2")->isVisible());
    // The position has to appear with six decimals and a point, so 41.5 becomes 41.500000 and
    // 29.25 becomes 29.250000.
    hand->move(41.5, 29.25);
    EXPECT_TRUE(child<QLabel>(form, "WebBrowser1")
                    ->text()
                    .contains(QStringLiteral("https://maps.example.com/maps?q=41.500000,29.250000")));
    // The window is deleted on close and takes the receiver with it, stopped first.
    bool stopped = false;
    // The flag lives in the test because the sensor is gone once the form is deleted, when hand
    // can no longer be read.
    hand->onStop = [&stopped] { stopped = true; };
    const QPointer<TlocationForm> alive(form);
    form->reject();
    vl::test::settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(stopped);
}

TEST_F(ToolsWindows, ToolsMenuIsTheRegistrysToolsAndEndsWithOk)
{
    ScreenRegistry registry;
    registerShellScreens(registry);
    // Empty until the menu reports back, which tells "never finished" from QDialog::Rejected,
    // whose value is 0.
    std::optional<int> result;
    registry.open(ShellScreen::Tools, nullptr, [&](int r, const QVariantMap&) { result = r; });
    vl::test::settle();
    const QList<TaraclarFrm*> menus = vl::test::visibleWindows<TaraclarFrm>();
    ASSERT_EQ(menus.size(), 1);
    child<QPushButton>(menus[0], "Button2")->click();
    vl::test::settle();
    EXPECT_EQ(vl::test::visibleWindows<TlocationForm>().size(), 1);
    vl::test::visibleWindows<TlocationForm>()[0]->reject();
    // Even a menu that is dismissed with reject() must report Accepted to whoever opened it.
    menus[0]->reject();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));
}

} // namespace
