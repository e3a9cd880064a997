/*
 * Clicks through the Bluetooth printer dialog with a recording Bluetooth in place of the adapter
 * and checks what is printed, sent to a print server, saved to a file or handed back to the
 * caller. The fixture gives the database some stock and a layout; a test saves an invoice, builds
 * the dialog for its card number, picks a device and clicks a button. Results are read from the
 * recorded Bluetooth events and bytes, the message sink and the dialog's own result. Settings have
 * to be changed before the dialog is built.
 */
#include "LoopbackPrintServer.h"
#include "PrintWorld.h"
#include "RecordingBluetooth.h"
#include "WindowTestSupport.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/printing/ui/TbluetoothPrinter.h"
#include "core/Sleeper.h"
#include "core/TypedNumber.h"

#include "ChildByName.h"
#include "NumberFieldKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

// Two devices are on offer, so a test can pick one that is not first in the list. The Sleeper
// instance and the downloads variable are process-wide and are put back in the destructor.
class TbluetoothPrinterTest : public ::testing::Test {
protected:
    TbluetoothPrinterTest()
    {
        vl::test::documentsApp();
        Sleeper::setInstance(std::make_shared<RecordingSleeper>());
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
        bluetooth->devices = {{QStringLiteral("Zebra"), QStringLiteral("00:01")},
                              {QStringLiteral("Sewoo"), QStringLiteral("00:02")}};
        world.addStock({18});
        world.layout(0, {{0, "(4)"}, {1, "(20)"}, {2, "(10)"}, {4, "(1,0,12)"}, {34, "(1,2,10,2)"}});
    }
    ~TbluetoothPrinterTest() override
    {
        Sleeper::setInstance(nullptr);
        qunsetenv("VELMORA_DOWNLOADS");
    }

    // The default kartNo of -1 serves the ptSelect dialogs, which only choose a printer and have
    // no document to print.
    std::unique_ptr<TbluetoothPrinter> dialog(TPrintType type, int kartNo = -1, TFaturaType kind = TFaturaType::ftSatis)
    {
        return std::make_unique<TbluetoothPrinter>(world.home.dm(), bluetooth,
                                                   BluetoothPrinterLogic::Request{type, kartNo, kind});
    }

    // Selects the row whose text is exactly device. A failed ASSERT leaves only this helper and
    // not the calling test, which then goes on with nothing picked.
    static void pick(TbluetoothPrinter& d, const QString& device)
    {
        auto* list = test::child<QListWidget>(&d, "deviceList");
        const auto items = list->findItems(device, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
    }

    // Writes one client setting and reopens the home, so that a dialog built afterwards starts
    // from the new value. Call it before dialog().
    void setting(const QString& key, const QString& value)
    {
        ClientSettings::modify(world.home.dm().settingsPath(), [&](ClientSettings& s) { s.setValue(key, value); });
        world.home.reopen();
    }

    QTemporaryDir downloads;
    test::PrintWorld world;
    std::shared_ptr<test::RecordingBluetooth> bluetooth = std::make_shared<test::RecordingBluetooth>();
};

// Each row lists the layouts stored besides layout 0, then the combo entries and the selected one.
// With {1, 3} the combo offers three names and selects "Sipariş Fişi", the last; in the other
// rows, too, the last entry is the selected one. With {2, 6, 9} four layouts give just three
// entries, so a stored layout does not have to appear in the combo.
TEST_F(TbluetoothPrinterTest, TheLayoutComboOffersTheNamedLayoutsOnTheDevice)
{
    struct Case {
        QList<int> layouts;
        QStringList entries;
        QString selected;
    };
    const Case cases[] = {
        {{2, 6, 9}, {"Satış Faturası", "İrsaliye", "Depo Hareket"}, "Depo Hareket"},
        {{}, {"Satış Faturası"}, "Satış Faturası"},
        {{1, 3}, {"Satış Faturası", "İade Faturası", "Sipariş Fişi"}, "Sipariş Fişi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.join(QLatin1Char(',')).toStdString());
        // A world of its own for each row, because layouts stored for an earlier row or by the
        // fixture would add entries to the combo.
        test::PrintWorld local;
        for (const int prnType : c.layouts)
            local.layout(prnType, {{4, "(1,0)"}});
        local.layout(0, {{4, "(1,0)"}});
        TbluetoothPrinter d(local.home.dm(), bluetooth, {TPrintType::ptFatura, 1, TFaturaType::ftSatis});
        const auto* combo = test::child<QComboBox>(&d, "dizaynCombo");
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(combo->currentText(), c.selected);
    }
    // Without layout 0 the "Satış Faturası" entry is gone, which shows that it comes from the
    // stored layout and is not a fixed first entry.
    test::PrintWorld only;
    only.layout(1, {{4, "(1,0)"}});
    TbluetoothPrinter d(only.home.dm(), bluetooth, {TPrintType::ptFatura, 1, TFaturaType::ftSatis});
    const auto* combo = test::child<QComboBox>(&d, "dizaynCombo");
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("İade Faturası"));
}

// The setting counts the copies besides the document itself: 2 copies make 3 prints, and each
// print opens its own connection, hence three connect events.
TEST_F(TbluetoothPrinterTest, CopiesTwoPrintTheDocumentThreeTimes)
{
    setting(QStringLiteral("FATURAKOPYASAYISI"), QStringLiteral("2"));
    const int k = world.saveFatura(TFaturaType::ftSatis, 2);
    auto d = dialog(TPrintType::ptFatura, k);
    // The dialog is never shown here, so isVisibleTo() is asked, which tells whether the widget
    // would appear together with its dialog. isVisible() would be false for both fields.
    EXPECT_TRUE(test::child<QSpinBox>(d.get(), "kopyaSayisi")->isVisibleTo(d.get()));
    EXPECT_EQ(test::child<QSpinBox>(d.get(), "kopyaSayisi")->value(), 2);
    EXPECT_FALSE(test::child<QLineEdit>(d.get(), "prnIPEdit")->isVisibleTo(d.get()));
    pick(*d, QStringLiteral("Sewoo"));
    test::click(d.get(), "Button1");
    EXPECT_EQ(bluetooth->events.count(QStringLiteral("connect spp plain")), 3);
    EXPECT_TRUE(bluetooth->bytes().contains("Cinar Gida"));
    // Printing does not accept the dialog. Accepted is kept for a caller that asked for a printer
    // to be chosen.
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
}

TEST_F(TbluetoothPrinterTest, TheCopiesBoxRefusesACommaOutLoud)
{
    setting(QStringLiteral("FATURAKOPYASAYISI"), QStringLiteral("2"));
    auto d = dialog(TPrintType::ptFatura, world.saveFatura(TFaturaType::ftSatis, 1));
    // The window has to be on screen for this test: the hint is checked with isVisible(), which is
    // false as long as the dialog is hidden.
    d->show();
    auto* copies = test::child<QSpinBox>(d.get(), "kopyaSayisi");
    copies->setFocus();
    test::typeKeys(copies, QStringLiteral(","));
    QApplication::processEvents();
    // The refused key must leave the number from the settings as it was, neither cleared nor
    // changed.
    EXPECT_EQ(copies->value(), 2);
    const QList<QLabel*> hints = d->findChildren<QLabel*>(QStringLiteral("numberHint"));
    // Stops here when there is no hint or more than one, as the lines below index the first.
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints[0]->isVisible());
    // The hint names the field and its range, 0 to 5 copies.
    EXPECT_EQ(hints[0]->text(), vl::TypedNumber::rangeHint(QStringLiteral("Kopya Sayısı"), 0, 5));
    test::grabWindow(d.get(), QStringLiteral("TbluetoothPrinter-KopyaSayisi"));
}

// Asks the style where it draws the up and down keys, then clicks the middle of each. Both keys
// must be at least 40 pixels each way, lie wholly inside the box and not overlap, so that a finger
// hits the one it aims at.
TEST_F(TbluetoothPrinterTest, TheCopiesBoxKeysAreAFingertipApartAndEachStepsOnce)
{
    setting(QStringLiteral("FATURAKOPYASAYISI"), QStringLiteral("2"));
    auto d = dialog(TPrintType::ptFatura, world.saveFatura(TFaturaType::ftSatis, 1));
    d->show();
    // Lets the pending layout and show events run first, since the key rectangles are worked out
    // from the box's final size.
    QApplication::processEvents();
    auto* copies = test::child<QSpinBox>(d.get(), "kopyaSayisi");
    // The option is filled by hand because QSpinBox keeps its own initStyleOption() protected. The
    // style places the keys by the rect, frame and button symbols given here, so these have to
    // agree with the real box.
    QStyleOptionSpinBox box;
    box.initFrom(copies);
    box.rect = copies->rect();
    box.subControls =
        QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    box.buttonSymbols = copies->buttonSymbols();
    box.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = copies->style()->subControlRect(QStyle::CC_SpinBox, &box, QStyle::SC_SpinBoxUp, copies);
    const QRect down = copies->style()->subControlRect(QStyle::CC_SpinBox, &box, QStyle::SC_SpinBoxDown, copies);
    EXPECT_FALSE(up.intersects(down));
    // The box starts at 2 and the clicks build on each other: up gives 3, then down gives 2 again.
    // A key that stepped twice on one click would give 4 at the first check. The order of the
    // pairs matters.
    for (const auto& [key, value] : {std::pair{up, 3}, std::pair{down, 2}}) {
        SCOPED_TRACE(value);
        EXPECT_GE(key.width(), 40);
        EXPECT_GE(key.height(), 40);
        EXPECT_TRUE(copies->rect().contains(key));
        QTest::mouseClick(copies, Qt::LeftButton, Qt::NoModifier, key.center());
        EXPECT_EQ(copies->value(), value);
    }
    test::grabWindow(d.get(), QStringLiteral("TbluetoothPrinter-CopiesKeys"));
}

TEST_F(TbluetoothPrinterTest, WithTheAdapterOffNothingIsPrinted)
{
    // Switched off before the dialog is built, so that the device list already holds the notice in
    // place of the two printers.
    bluetooth->on = false;
    const int k = world.saveFatura(TFaturaType::ftSatis, 1);
    auto d = dialog(TPrintType::ptFatura, k);
    ASSERT_EQ(test::child<QListWidget>(d.get(), "deviceList")->count(), 1);
    EXPECT_EQ(test::child<QListWidget>(d.get(), "deviceList")->item(0)->text(), QStringLiteral("Bluetooth Açık Değil"));
    // The notice is a row like the others and can be selected, so the test picks it on purpose: it
    // must not be taken for a device name and connected to.
    pick(*d, QStringLiteral("Bluetooth Açık Değil"));
    test::click(d.get(), "Button1");
    EXPECT_TRUE(bluetooth->events.isEmpty());
}

// Each row clicks Button1 once and expects exactly one message, together with the number of
// connections made. The rows that do not print must stop before the first connection.
TEST_F(TbluetoothPrinterTest, YazdirSaysWhatItDid)
{
    const int k = world.saveFatura(TFaturaType::ftSatis, 1);
    struct Case {
        const char* name;
        TPrintType type;
        const char* device;
        bool adapterOn;
        QString message;
        int connects;
    };
    const QString noLayout = QString::fromUtf8(BluetoothPrinterLogic::kNoLayoutText);
    const Case cases[] = {
        // The one copy the settings ask for, after the document itself.
        {"printed", TPrintType::ptFatura, "Zebra", true, QStringLiteral("Yazdırıldı"), 2},
        {"no printer chosen", TPrintType::ptFatura, "", true, QStringLiteral("Yazıcı Seçiniz"), 0},
        {"adapter off", TPrintType::ptFatura, "", false, QStringLiteral("Bluetooth Açık Değil"), 0},
        // The device holds no receipt layout (5).
        {"no layout", TPrintType::ptTahsilat, "Zebra", true, noLayout, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink and the event list belong to the fixture and outlive the dialog of one row, so
        // both are emptied before the next.
        world.home.sink().clear();
        bluetooth->events.clear();
        bluetooth->on = c.adapterOn;
        auto d = dialog(c.type, k);
        // An empty name leaves the list without a selection, as when the user taps print straight
        // away.
        if (*c.device)
            pick(*d, QString::fromUtf8(c.device));
        test::click(d.get(), "Button1");
        EXPECT_EQ(world.home.sink().messages(), QStringList{c.message});
        EXPECT_EQ(bluetooth->events.count(QStringLiteral("connect spp plain")), c.connects);
    }
}

// With LOCALPRINTER set to 1 the dialog swaps the device list for the address field and sends the
// job to the print server. The document is a purchase invoice (ftAlis), yet the command that
// arrives is still PRINTFATURA.
TEST_F(TbluetoothPrinterTest, ThroughThePrintServerEveryKindGoesAsPrintFatura)
{
    setting(QStringLiteral("LOCALPRINTER"), QStringLiteral("1"));
    const int k = world.saveFatura(TFaturaType::ftAlis, 1);
    test::LoopbackPrintServer server;
    // The port is passed in the request, so the dialog talks to the loopback server of this test.
    TbluetoothPrinter d(world.home.dm(), bluetooth, {TPrintType::ptFatura, k, TFaturaType::ftAlis, server.port()});
    EXPECT_TRUE(test::child<QLineEdit>(&d, "prnIPEdit")->isVisibleTo(&d));
    EXPECT_FALSE(test::child<QListWidget>(&d, "deviceList")->isVisibleTo(&d));
    test::child<QLineEdit>(&d, "prnIPEdit")->setText(QStringLiteral("127.0.0.1"));
    test::click(&d, "Button1");
    const auto jobs = server.jobs();
    // Checked before jobs[0] is read. One job also shows that a single click does not send the
    // document twice.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(QString(jobs[0].command->name), QStringLiteral("PRINTFATURA"));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    // The two ways of printing exclude each other: a job for the server leaves the Bluetooth side
    // untouched.
    EXPECT_TRUE(bluetooth->events.isEmpty());
    EXPECT_EQ(world.home.sink().messages(), QStringList{QString::fromUtf8(BluetoothPrinterLogic::kSentText)});
}

TEST_F(TbluetoothPrinterTest, SaklaWritesThePageToTheDownloadsFolder)
{
    const int k = world.saveFatura(TFaturaType::ftSatis, 1);
    auto d = dialog(TPrintType::ptFatura, k);
    test::click(d.get(), "Button3");
    QFile file(QDir(downloads.path()).filePath(QStringLiteral("VELMORA.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // "Cinar Gida" has 10 characters and is followed by two blanks, which makes the 12 given as
    // the last number of the fixture's (1,0,12) entry.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cinar Gida  ")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 7);
    const QStringList messages = world.home.sink().messages();
    // Saving reports twice, first the page itself and then the path of the written file, so the
    // order of the two messages is checked as well.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], text);
    EXPECT_EQ(messages[1], file.fileName());
}

// Goes through the three ways out of a ptSelect dialog: closing it with a printer selected,
// confirming with none selected, and confirming with one. Only the last is accepted and gives the
// caller a device name and the secure flag.
TEST_F(TbluetoothPrinterTest, KapatCancelsAndOnlyAPickedPrinterGivesOk)
{
    auto closed = dialog(TPrintType::ptSelect);
    EXPECT_FALSE(test::child<QComboBox>(closed.get(), "dizaynCombo")->isVisibleTo(closed.get()));
    pick(*closed, QStringLiteral("Zebra"));
    test::click(closed.get(), "Button2");
    EXPECT_EQ(closed->result(), int(QDialog::Rejected));
    // A row was selected before closing, so the name must be set by confirming and not by the
    // selection alone.
    EXPECT_TRUE(closed->deviceName().isEmpty());

    auto none = dialog(TPrintType::ptSelect);
    test::click(none.get(), "Button1");
    EXPECT_EQ(none->result(), int(QDialog::Rejected));

    auto picked = dialog(TPrintType::ptSelect);
    pick(*picked, QStringLiteral("Zebra"));
    test::child<QCheckBox>(picked.get(), "secureCB")->setChecked(true);
    test::click(picked.get(), "Button1");
    EXPECT_EQ(picked->result(), int(QDialog::Accepted));
    EXPECT_EQ(picked->deviceName(), QStringLiteral("Zebra"));
    EXPECT_TRUE(picked->secure());
    // Choosing a printer prints nothing, not even after it was accepted.
    EXPECT_TRUE(bluetooth->sent.isEmpty());
}

} // namespace
} // namespace vl::client
