// The task dialog offscreen: which button was pressed, the choices of its
// radio buttons and check boxes, closing without a button, and its width.

#include "ChildByName.h"
#include "ModalDriver.h"
#include "admin/ui/ConfirmDelete.h"
#include "admin/ui/TVLTaskDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace vl::server;
using vl::test::child;
using vl::test::click;
using vl::test::onNextModal;

namespace {

// Sent straight to the dialog, so the result doesn't depend on which control has the focus.
void escape(QDialog& d)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
}

// Sets the state instead of clicking, so a box that is already ticked stays ticked.
void tick(QDialog& d, const char* name)
{
    child<QAbstractButton>(&d, name)->setChecked(true);
}

} // namespace

TEST(TaskDialog, AnswersAsTable)
{
    // tag is the position of the pressed button, or -1 when none was pressed. check has one bit
    // for each ticked box: boxes 0 and 2 give 1 + 4 = 5, and no ticked box is reported as -1, not
    // as 0.
    struct Case {
        const char* what;
        std::function<void(QDialog&)> action;
        int tag;
        int radio;
        int check;
    };
    const Case cases[] = {
        {"Evet", [](QDialog& d) { click(&d, "VLBTN_0"); }, 0, 1, -1},
        {"Hayır", [](QDialog& d) { click(&d, "VLBTN_1"); }, 1, 1, -1},
        {"boxes 0 and 2",
         [](QDialog& d) {
             tick(d, "VLCB_0");
             tick(d, "VLCB_2");
             click(&d, "VLBTN_0");
         },
         0, 1, 5},
        {"another radio",
         [](QDialog& d) {
             tick(d, "VLRB_2");
             click(&d, "VLBTN_1");
         },
         1, 2, -1},
        {"Esc", [](QDialog& d) { escape(d); }, -1, 1, 0},
        {"closed", [](QDialog& d) { d.close(); }, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVLTaskDialog dialog;
        dialog.Inst = QStringLiteral("Danışma");
        dialog.Content = QStringLiteral("Bu Kayıt Silinecektir.\nEmin misiniz?");
        dialog.Buttons = QStringLiteral("Evet\nHayır");
        dialog.Radios = QStringLiteral("Bir\nİki\nÜç");
        dialog.CheckBoxes = QStringLiteral("A\nB\nC");
        dialog.RadioValue = 1;
        dialog.CheckValue = 0;
        bool hayirHasFocus = false;
        // Set up before Execute(), which returns only once the dialog is closed. The focus is read
        // before the action runs, since a click closes the window.
        onNextModal([&](QDialog& d) {
            hayirHasFocus = d.focusWidget() && d.focusWidget()->objectName() == QStringLiteral("VLBTN_1");
            c.action(d);
        });
        EXPECT_EQ(dialog.Execute(), c.tag);
        EXPECT_EQ(dialog.Tag, c.tag);
        EXPECT_TRUE(hayirHasFocus);
        // The choices are compared only when a button was pressed; for Esc and closing, the radio
        // and check values in the table are not looked at.
        if (c.tag >= 0) {
            EXPECT_EQ(dialog.RadioValue, c.radio);
            EXPECT_EQ(dialog.CheckValue, c.check);
        }
        // However the dialog ended, the pointer to its window must be cleared, so no later use
        // reaches a window that is gone.
        EXPECT_EQ(dialog.TaskDialogForm, nullptr);
    }
}

TEST(TaskDialog, EveryBoxStartsTickedByDefaultAndTheVerifyBoxIsReported)
{
    TVLTaskDialog dialog;
    dialog.Buttons = QStringLiteral("Tamam");
    dialog.CheckBoxes = QStringLiteral("A\nB");
    dialog.Verify = QStringLiteral("Bir daha sorma");
    onNextModal([](QDialog& d) {
        tick(d, "VERIFYCHECK");
        click(&d, "VLBTN_0");
    });
    EXPECT_EQ(dialog.Execute(), 0);
    // CheckValue was left at its default, which ticks both boxes: 1 + 2 = 3. The verify box is
    // reported apart from them; as a third bit it would have made 7.
    EXPECT_EQ(dialog.CheckValue, 3);
    EXPECT_TRUE(dialog.VerifyChecked);
}

TEST(TaskDialog, ALongContentLineWidensTheWindow)
{
    const QString line = QStringLiteral("Bu satır pencerenin en dar genişliğinden çok daha uzun bir açıklama taşıyor");
    // Computed from the font metrics and not written as a number, because the width of the text
    // depends on the fonts of the machine.
    const int expected = QFontMetrics(QFont(QStringLiteral("Tahoma"), 9)).horizontalAdvance(line) + 150;
    // Makes sure the line really needs more than the least width of 350; otherwise the test could
    // pass without any widening.
    ASSERT_GT(expected, 350);
    TVLTaskDialog dialog;
    dialog.Content = line;
    dialog.Buttons = QStringLiteral("Evet\nHayır");
    int width = 0;
    onNextModal([&](QDialog& d) {
        // Measured while the window is open, because it no longer exists after Execute().
        width = d.width();
        click(&d, "VLBTN_1");
    });
    dialog.Execute();
    EXPECT_EQ(width, expected);

    TVLTaskDialog narrow;
    narrow.Content = QStringLiteral("Kısa");
    narrow.Buttons = QStringLiteral("Evet");
    onNextModal([&](QDialog& d) {
        width = d.width();
        click(&d, "VLBTN_0");
    });
    narrow.Execute();
    // A short text doesn't shrink the window below its least width.
    EXPECT_EQ(width, 350);
}

TEST(ConfirmDelete, YesOnlyForEvet)
{
    struct Case {
        const char* what;
        std::function<void(QDialog&)> action;
        bool yes;
    };
    const Case cases[] = {
        {"Evet", [](QDialog& d) { click(&d, "VLBTN_0"); }, true},
        {"Hayır", [](QDialog& d) { click(&d, "VLBTN_1"); }, false},
        {"Esc", [](QDialog& d) { escape(d); }, false},
        {"closed", [](QDialog& d) { d.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ConfirmDelete() opens its own dialog, so the action has to be waiting beforehand.
        // Leaving without a button must count as no, just like Hayır.
        onNextModal(c.action);
        EXPECT_EQ(ConfirmDelete(), c.yes);
    }
}
