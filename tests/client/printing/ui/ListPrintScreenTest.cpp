/*
 * Drives the list print screen through a ScreenRegistry in which the print dialog is replaced by a
 * callback that answers at once from dialogResult. The constructor registers both screens, open()
 * starts a list print from a one-row query and returns its result, and the tests then look at the
 * print type asked for, the lines file in the program folder and the bytes handed to the recording
 * Bluetooth. A test that wants another answer sets dialogResult before it calls open().
 */
#include "PrintWorld.h"
#include "RecordingBluetooth.h"
#include "WindowTestSupport.h"

#include "client/core/db/TvlDM.h"
#include "client/printing/ui/ListPrintScreen.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/PrintDialogAnswer.h"
#include "client/shell/PrintDialogRequest.h"
#include "core/Sleeper.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

// The print dialog stands in as a screen that answers at once, as the user
// would have answered it.
class ListPrintScreenTest : public ::testing::Test {
protected:
    ListPrintScreenTest()
    {
        vl::test::documentsApp();
        // The Sleeper instance and the downloads variable are process-wide, so the destructor has
        // to put both back or later tests would inherit them.
        Sleeper::setInstance(std::make_shared<RecordingSleeper>());
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
        // The name has to match the one in the dialog's answer below, since the print looks for
        // the picked printer by name.
        bluetooth->devices = {{QStringLiteral("Zebra"), QStringLiteral("00:01")}};
        world.layout(998, {{201, "(1,0,20)"}, {203, "(1,1,10)"}});
        // dialogResult is read when the dialog opens, not when it is registered, so a test can
        // still change it after the constructor has run.
        registry.add(ShellScreen::PrintDialog, [this](QWidget*, const QVariantMap& args, ScreenRegistry::Done done) {
            asked.append(PrintDialogRequest::fromArgs(args).printType);
            done(dialogResult, PrintDialogAnswer{QStringLiteral("Zebra"), false}.toValues());
        });
        registry.add(ShellScreen::ListPrint,
                     listPrintScreen(
                         registry, world.home.dm(), [this] { return bluetooth; }, program.path()));
    }
    ~ListPrintScreenTest() override
    {
        Sleeper::setInstance(nullptr);
        qunsetenv("VELMORA_DOWNLOADS");
    }

    // The result handed back by the list print.
    int open()
    {
        // -1 is neither Rejected (0) nor Accepted (1), so a list print that never calls back fails
        // both tests. The callback writes to this local by reference and has to run before open()
        // returns.
        int result = -1;
        registry.open(
            ShellScreen::ListPrint,
            ListPrintRequest{998, QStringLiteral("SAYIM RAPORLARI"), QStringLiteral("SELECT 'Sayım 1' AS ACIKLAMA")}
                .toArgs(),
            nullptr, [&result](int r, const QVariantMap&) { result = r; });
        return result;
    }

    bool linesFileExists() const { return QFile::exists(QDir(program.path()).filePath(QStringLiteral("Yazici.Txt"))); }

    QTemporaryDir downloads;
    QTemporaryDir program;
    test::PrintWorld world;
    std::shared_ptr<test::RecordingBluetooth> bluetooth = std::make_shared<test::RecordingBluetooth>();
    ScreenRegistry registry;
    int dialogResult = QDialog::Accepted;
    QList<TPrintType> asked;
};

TEST_F(ListPrintScreenTest, OkInThePrintDialogPrintsTheListOnThePickedPrinter)
{
    EXPECT_EQ(open(), QDialog::Accepted);
    EXPECT_EQ(asked, QList<TPrintType>{TPrintType::ptSelect});
    EXPECT_TRUE(linesFileExists());
    EXPECT_TRUE(bluetooth->bytes().contains("SAYIM RAPORLARI"));
    // The query yields "Sayım 1" with a dotless ı, and the printer gets a plain i in its place.
    EXPECT_TRUE(bluetooth->bytes().contains("Sayim 1"));
}

TEST_F(ListPrintScreenTest, CancelInThePrintDialogPrintsNothing)
{
    dialogResult = QDialog::Rejected;
    EXPECT_EQ(open(), QDialog::Rejected);
    // Cancel has to stop the job before the lines file is written, not just before the bytes go
    // out.
    EXPECT_FALSE(linesFileExists());
    EXPECT_TRUE(bluetooth->sent.isEmpty());
}

} // namespace
} // namespace vl::client
