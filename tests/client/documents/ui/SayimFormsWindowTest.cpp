// The stock count form and the forms built on it, offscreen on the picker
// fixture: each opens through the screen registry as the main menu and the
// report viewer open it, fits the phone's screen and draws; typing and the
// tool bar reach the logic; view mode locks the form and Escape closes it.

#include "PickerFixture.h"
#include "WindowTestSupport.h"

#include "ChildByName.h"
#include "client/app/ShellScreens.h"
#include "client/core/TvlDM.h"
#include "client/core/ui/TAskForm.h"
#include "client/documents/ui/TsayimFrm.h"
#include "client/shell/StockFormRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>

#include <optional>

using namespace vl::client;
using vl::test::child;

namespace {

class SayimFormsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::test::documentsApp();
        setVlDM(&fixture.dm());
        registerShellScreens(registry);
    }

    void TearDown() override
    {
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Opens screen as the menus do; the window that came up.
    template <typename T>
    T* open(ShellScreen screen, const QVariantMap& args = {})
    {
        result.reset();
        registry.open(screen, args, nullptr, [this](int r, const QVariantMap&) { result = r; });
        vl::test::settle();
        const QList<T*> forms = vl::test::visibleWindows<T>();
        EXPECT_EQ(forms.size(), 1);
        return forms.isEmpty() ? nullptr : forms.last();
    }

    static void pressKey(QWidget* target, int key)
    {
        const QInputDevice keys(QStringLiteral("test keys"), 1, QInputDevice::DeviceType::Keyboard);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keys);
        static_cast<QObject*>(target)->event(&press);
        vl::test::settle();
    }

    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->returnPressed();
        vl::test::settle();
    }

    vl::test::PickerHome fixture;
    ScreenRegistry registry;
    std::optional<int> result;
};

} // namespace

TEST_F(SayimFormsWindow, ACountIsTypedAndStoredThroughTheForm)
{
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sayım"));
    child<QCheckBox>(form, "hizliSayim")->setChecked(true);
    EXPECT_FALSE(child<QLineEdit>(form, "miktar")->isEnabled());
    type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000101"));
    type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000101"));
    auto* list = child<QListWidget>(form, "sayimList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Su 0.5 L"));
    EXPECT_EQ(child<QLabel>(form, "toplamMiktar")->text(), QStringLiteral("Toplam: 1 Kalem, 2.00"));
    EXPECT_TRUE(child<QLineEdit>(form, "barkod")->text().isEmpty());
    vl::test::grabWindow(form, QStringLiteral("StockCount"));

    // No name: refused with a message, the form stays.
    child<QToolButton>(form, "SpeedButton5")->click();
    vl::test::settle();
    const QList<TAskForm*> boxes = vl::test::visibleWindows<TAskForm>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(child<QLabel>(boxes[0], "mainLabel")->text(), QStringLiteral("Sayım Adını Girin"));
    boxes[0]->accept();
    vl::test::settle();
    EXPECT_FALSE(result.has_value());

    child<QLineEdit>(form, "sayimAdi")->setText(QStringLiteral("Raf 1"));
    child<QToolButton>(form, "SpeedButton5")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));
    EXPECT_EQ(fixture.home().number(QStringLiteral("SELECT SUM(MIKTAR) FROM TBLSAYIM WHERE SAYIMADI = 'Raf 1'")), 2);
}

TEST_F(SayimFormsWindow, AStoredCountInViewModeIsLockedAndEscapeCloses)
{
    fixture.home().insert(QStringLiteral("TBLSAYIM"),
                          {{QStringLiteral("SAYIMADI"), QStringLiteral("Raf 1")},
                           {QStringLiteral("STOKID"), 10},
                           {QStringLiteral("BIRIMID"), 100},
                           {QStringLiteral("MIKTAR"), 4}});
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount,
                                      StockFormRequest{TEditType::edtView, 0, QStringLiteral("Raf 1")}.toArgs());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(child<QListWidget>(form, "sayimList")->count(), 1);
    EXPECT_TRUE(child<QLineEdit>(form, "sayimAdi")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(form, "sayimAdi")->text(), QStringLiteral("Raf 1"));
    EXPECT_FALSE(child<QWidget>(form, "Layout3")->isVisible());
    EXPECT_FALSE(child<QWidget>(form, "ToolBar1")->isVisible());
    pressKey(form, Qt::Key_Escape);
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
}

TEST_F(SayimFormsWindow, TheQuantityKeyAndDeleteAskAndLeavingWithoutLinesClosesAtOnce)
{
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount);
    ASSERT_NE(form, nullptr);
    // Without quick mode Enter moves on to the quantity field.
    type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000118"));
    type(child<QLineEdit>(form, "miktar"), QStringLiteral("3"));
    auto* list = child<QListWidget>(form, "sayimList");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    child<QToolButton>(form, "SpeedButton8")->click();
    vl::test::settle();
    QList<TAskForm*> boxes = vl::test::visibleWindows<TAskForm>();
    ASSERT_EQ(boxes.size(), 1);
    boxes[0]->accept();
    vl::test::settle();
    EXPECT_EQ(list->count(), 0);
    child<QToolButton>(form, "SpeedButton3")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
}
