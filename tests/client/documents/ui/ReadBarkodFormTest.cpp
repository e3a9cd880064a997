// The camera reader's window on a folder of zint-drawn frames and the real
// decoder: the code read shows, collecting and removing keep the counter,
// finishing hands the list over; without a camera only leave and finish work.

#include "ChildByName.h"
#include "WindowTestSupport.h"

#include "client/documents/camera/ImageFileFrameSource.h"
#include "client/documents/camera/ZXingBarcodeDecoder.h"
#include "client/documents/ui/TReadBarkodForm.h"
#include "fixtures/BarcodePictures.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vl::client;
using vl::test::child;
using namespace std::chrono_literals;

namespace {

// Fixture that plays a folder of pictures as the camera and notes what the form hands over. Both
// handed and calls are written from the form's signal, so they tell whether it fired, how often
// and with what.
class ReadBarkodForm : public ::testing::Test {
protected:
    void SetUp() override { vl::test::documentsApp(); }
    void TearDown() override { vl::test::closeAllDialogs(); }

    // A form playing camera frames with an EAN-13 code, or without a camera.
    QPointer<TReadBarkodForm> open(bool withCamera)
    {
        // A null source is how the form is told that there is no camera.
        std::unique_ptr<FrameSource> source;
        if (withCamera) {
            // Twelve digits go in and thirteen are read back, the last being the check digit. Here
            // 17 from the odd places and 3 x 15 from the even ones make 62, so 8 fills up to 70
            // and the code reads 2712345012508.
            const QImage code = vl::test::drawBarcode(vl::test::BarcodeKind::Ean13, "271234501250");
            EXPECT_TRUE(vl::test::onCanvas(code, QSize(640, 360)).save(frames.filePath(QStringLiteral("f.png"))));
            source = std::make_unique<ImageFileFrameSource>(frames.path(), 5ms);
        }
        QPointer<TReadBarkodForm> form =
            new TReadBarkodForm(std::move(source), std::make_shared<ZXingBarcodeDecoder>(), 0ms);
        // The lambda writes into this fixture, so the form must not outlive it; TearDown closes
        // whatever a test left open.
        QObject::connect(form, &TReadBarkodForm::onAddBarkod, [this](const QStringList& codes) {
            handed = codes;
            ++calls;
        });
        form->open();
        vl::test::settle();
        return form;
    }

    QTemporaryDir frames;
    QStringList handed;
    int calls = 0;
};

} // namespace

TEST_F(ReadBarkodForm, ReadsCollectsRemovesAndHandsTheCodesOver)
{
    QPointer<TReadBarkodForm> form = open(true);
    auto* barLabel = child<QLabel>(form, "barLabel");
    // Frames are read and decoded while events run, so the test waits for the text instead of
    // expecting it right after opening.
    ASSERT_TRUE(vl::test::processUntil([&] { return barLabel->text() == QStringLiteral("2712345012508"); }));
    EXPECT_GT(vl::test::grabWindow(form, QStringLiteral("TReadBarkodForm")).height(), 100);

    // Pressing twice on the same code gives two rows: codes are collected as they come, without
    // dropping duplicates.
    child<QToolButton>(form, "Button5")->click();
    child<QToolButton>(form, "Button5")->click();
    auto* list = child<QListWidget>(form, "bkList");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(child<QLabel>(form, "cntLabel")->text(), QStringLiteral("(2)"));

    // Button1 removes the selected row, so one has to be chosen first; the counter falls from (2)
    // to (1) with the list.
    list->setCurrentRow(1);
    child<QToolButton>(form, "Button1")->click();
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(child<QLabel>(form, "cntLabel")->text(), QStringLiteral("(1)"));

    child<QToolButton>(form, "Button6")->click();
    vl::test::settle();
    // Finishing hands the list over exactly once and then closes the form.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, QStringList{QStringLiteral("2712345012508")});
    EXPECT_TRUE(form.isNull());
}

// Runs the two keys that still work as a table: Button6 finishes and reports once, Button7 leaves
// and reports nothing.
TEST_F(ReadBarkodForm, WithoutACameraOnlyLeaveAndFinishWork)
{
    struct Case {
        const char* button;
        int calls;
    };
    for (const Case& c : {Case{"Button6", 1}, Case{"Button7", 0}}) {
        SCOPED_TRACE(c.button);
        calls = 0;
        // Filled with a marker so that an empty list afterwards proves the signal delivered an
        // empty list, and not merely that nothing had touched it.
        handed = {QStringLiteral("stale")};
        QPointer<TReadBarkodForm> form = open(false);
        EXPECT_FALSE(child<QToolButton>(form, "Button5")->isEnabled());
        EXPECT_FALSE(child<QToolButton>(form, "Button1")->isEnabled());
        vl::test::grabWindow(form, QStringLiteral("TReadBarkodForm-KameraYok"));
        child<QToolButton>(form, c.button)->click();
        vl::test::settle();
        EXPECT_EQ(calls, c.calls);
        // Without a signal handed still holds the marker, so its emptiness is tested only for the
        // finishing key.
        if (c.calls == 1) {
            EXPECT_TRUE(handed.isEmpty());
        }
        EXPECT_TRUE(form.isNull());
    }
}
