// The price checker's window offscreen on the picker fixture: it fits a
// phone and draws; a scanned barcode fills its lines; the label keys work
// only with a product shown; "Fiyatlar" opens the price change; the label
// job goes to a real loopback print server on a worker and is logged also
// when the server is gone; the
// Bluetooth label goes to the printer the print dialog names, by key or
// automatically; the main menu and the document form open it.

#include "DocumentWorld.h"
#include "LoopbackPrintServer.h"
#include "PickerFixture.h"
#include "RecordingBluetooth.h"
#include "TestPorts.h"
#include "WindowTestSupport.h"

#include "ChildByName.h"
#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/TAskForm.h"
#include "client/documents/ui/TdepoDagilimForm.h"
#include "client/documents/ui/TfaturaForm.h"
#include "client/documents/ui/TfiyatGorFrm.h"
#include "client/documents/ui/TstokFiyatForm.h"
#include "client/documents/ui/TviewPictureForm.h"
#include "client/shell/FaturaFormRequest.h"
#include "client/shell/PrintDialogAnswer.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace vl::client;
using vl::test::child;

namespace {

class PriceCheckWindow : public ::testing::Test {
protected:
    // Everything the window may ask for is in place before a test calls show(): the data module,
    // the paired device, the label template and the dialog's answer.
    void SetUp() override
    {
        vl::test::documentsApp();
        setVlDM(&fixture.dm());
        // The device name has to match the one the dialog answer below gives, as that name is how
        // the label finds its printer.
        bluetooth->devices = {{QStringLiteral("Etiket"), QStringLiteral("tcp:printer")}};
        // The fields in angle brackets are replaced from the product shown. For SU-001 at 10.00
        // this template gives the line "SU-001 10.00", which the Bluetooth test compares byte for
        // byte.
        fixture.home().insert(QStringLiteral("TBLBARKODPRINT"), {{"EAN13", "<STOKKODU> <SATISFIYAT1>"}});
        // The print dialog answers with the label printer.
        registry.add(ShellScreen::PrintDialog,
                     [this](QWidget*, const QVariantMap& args, const ScreenRegistry::Done& done) {
                         // The request is noted before the answer is given, so a test can tell how
                         // often the dialog was asked for and with which type. Since done is
                         // called at once, no dialog window ever comes up.
                         dialogRequests.append(PrintDialogRequest::fromArgs(args).printType);
                         done(QDialog::Accepted, PrintDialogAnswer{QStringLiteral("Etiket"), true}.toValues());
                     });
    }

    void TearDown() override
    {
        // The windows go first, while the data module they were opened on is still set; the
        // fixture's own database is destroyed only after TearDown has returned.
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Opens the window and returns a guarded pointer, because the form deletes itself once it is
    // closed and tests check that with isNull(). The default port serves the tests that never
    // reach a print server.
    QPointer<TfiyatGorFrm> show(quint16 port = 1455)
    {
        QPointer<TfiyatGorFrm> form = new TfiyatGorFrm(registry, bluetooth, nullptr, port);
        form->open();
        vl::test::settle();
        return form;
    }

    // Stands for a scanner that types a code and ends it with Enter. The signal is emitted by
    // hand, so neither focus nor real key events play a part, and setText replaces whatever was in
    // the field.
    static void scan(QWidget* form, const QString& code)
    {
        auto* edit = child<QLineEdit>(form, "barkodEdit");
        edit->setText(code);
        emit edit->returnPressed();
        vl::test::settle();
    }

    // Counts all rows of the label log, so the numbers expected in a test are running totals and
    // not the labels of the last step.
    qint64 labelsLogged() { return fixture.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLETIKETYAZDIR")); }

    static TAskForm* messageBox() { return vl::test::lastVisibleWindow<TAskForm>(); }

    // Members are destroyed in reverse order, so the database outlives the registry and the
    // Bluetooth double declared after it. The double is shared with the form, which lets a test
    // read it while the form is using it.
    vl::test::PickerHome fixture;
    std::shared_ptr<vl::test::RecordingBluetooth> bluetooth = std::make_shared<vl::test::RecordingBluetooth>();
    ScreenRegistry registry;
    QList<TPrintType> dialogRequests;
};

} // namespace

// One long walk through the window with both switches on: waiting, a product found, each window it
// opens, an unknown code, and leaving. The settings are written before show(), since the
// visibility of the price line and of Button5 is checked right after opening.
TEST_F(PriceCheckWindow, OpensWaitingAndFillsItsLinesFromAScan)
{
    fixture.setSetting(QStringLiteral("FIYATGORFIYATLAR"), QStringLiteral("1"));
    fixture.setSetting(QStringLiteral("FIYATGORFIYATDEGISTIR"), QStringLiteral("1"));
    fixture.setSetting(QStringLiteral("PRINTSERVERIP"), QStringLiteral("10.0.0.9"));
    QPointer<TfiyatGorFrm> form = show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Fiyat Gör"));
    EXPECT_GT(vl::test::grabWindow(form, QStringLiteral("TfiyatGorFrm")).height(), 100);
    // Before the first scan the stock code field carries the waiting text, and after a failed one
    // the "not found" text, so it doubles as the status line.
    EXPECT_EQ(child<QLineEdit>(form, "stokKodu")->text(), QStringLiteral("Barkod Bekliyor"));
    EXPECT_EQ(child<QLineEdit>(form, "prnIPEdit")->text(), QStringLiteral("10.0.0.9"));
    EXPECT_TRUE(child<QLineEdit>(form, "fiyatlar")->isVisible());
    EXPECT_TRUE(child<QToolButton>(form, "Button5")->isVisible());
    // The keys are checked in two loops because they are different widget classes, and child() is
    // asked for a widget of a given type and name.
    for (const char* key : {"Button2", "Button4"})
        EXPECT_FALSE(child<QPushButton>(form, key)->isEnabled()) << key;
    for (const char* key : {"Button3", "Button5"})
        EXPECT_FALSE(child<QToolButton>(form, key)->isEnabled()) << key;

    // This barcode belongs to a case of the product, not to a single piece, so price, unit and
    // stock are all given per case. With a factor of 12.00, a stock of 6.67 KOLI stands for about
    // 80 pieces.
    scan(form, QStringLiteral("8690000000118"));
    EXPECT_EQ(child<QLineEdit>(form, "stokKodu")->text(), QStringLiteral("SU-001"));
    EXPECT_EQ(child<QLineEdit>(form, "cinsi")->text(), QStringLiteral("Su 0.5 L"));
    EXPECT_EQ(child<QLineEdit>(form, "fiyati")->text(), QStringLiteral("110.00"));
    EXPECT_EQ(child<QLineEdit>(form, "birimAdi")->text(), QStringLiteral("KOLI"));
    EXPECT_EQ(child<QLineEdit>(form, "carpan")->text(), QStringLiteral("12.00"));
    EXPECT_EQ(child<QLineEdit>(form, "depo")->text(), QStringLiteral("6.67 KOLI"));
    EXPECT_EQ(child<QLineEdit>(form, "fiyatlar2")->text(), QStringLiteral("4) 0.00  AF) 80.00"));
    // The field is emptied after a hit, so the next scan does not run into the old code.
    EXPECT_TRUE(child<QLineEdit>(form, "barkodEdit")->text().isEmpty());
    for (const char* key : {"Button3", "Button5"})
        EXPECT_TRUE(child<QToolButton>(form, key)->isEnabled()) << key;
    EXPECT_TRUE(child<QPushButton>(form, "Button2")->isEnabled());

    // Closing the picture must leave the price checker open; the ASSERT on form guards the steps
    // after it, which would otherwise use a null pointer.
    child<QToolButton>(form, "Image1")->click();
    vl::test::settle();
    ASSERT_EQ(vl::test::visibleWindows<TviewPictureForm>().size(), 1);
    vl::test::visibleWindows<TviewPictureForm>().constFirst()->close();
    vl::test::settle();
    ASSERT_FALSE(form.isNull());

    child<QToolButton>(form, "Button3")->click();
    vl::test::settle();
    EXPECT_EQ(vl::test::visibleWindows<TdepoDagilimForm>().size(), 1);
    vl::test::visibleWindows<TdepoDagilimForm>().constFirst()->close();
    vl::test::settle();

    child<QToolButton>(form, "Button5")->click();
    vl::test::settle();
    const QList<TstokFiyatForm*> priceForms = vl::test::visibleWindows<TstokFiyatForm>();
    ASSERT_EQ(priceForms.size(), 1);
    // The price change shows the same price as the checker, but with four decimals: 110.0000
    // against 110.00.
    EXPECT_EQ(child<QLineEdit>(priceForms[0], "SF1")->text(), QStringLiteral("110.0000"));
    child<QPushButton>(priceForms[0], "Button2")->click();
    vl::test::settle();
    EXPECT_TRUE(vl::test::visibleWindows<TstokFiyatForm>().isEmpty());

    // An unknown code has to wipe the product shown before. If the keys stayed enabled, a label
    // could be printed or a price changed for a product that is no longer on the screen.
    scan(form, QStringLiteral("000"));
    EXPECT_EQ(child<QLineEdit>(form, "stokKodu")->text(), QStringLiteral("Stok Bulunamadı"));
    EXPECT_TRUE(child<QLineEdit>(form, "cinsi")->text().isEmpty());
    EXPECT_FALSE(child<QToolButton>(form, "Button3")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, "Button2")->isEnabled());

    // The form is gone only after the events following the close have run, hence the settle()
    // before the pointer is checked.
    child<QToolButton>(form, "Button1")->click();
    vl::test::settle();
    EXPECT_TRUE(form.isNull());
}

// No setting is written here, so this also pins down what the window does by default: no price
// line and no price change key.
TEST_F(PriceCheckWindow, WithoutThePriceChangeSwitchDepoStandsAloneAndNegativeStockIsRed)
{
    // An outgoing quantity of 9 pushes the stock of this card below zero, which the scan below
    // shows as -4.00 KG.
    fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET CIKAN = 9 WHERE KARTNO = 50"), false);
    QPointer<TfiyatGorFrm> form = show();
    EXPECT_FALSE(child<QToolButton>(form, "Button5")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(form, "fiyatlar")->isVisible());
    // With Button5 hidden, Button3 takes the width of the row for itself.
    EXPECT_EQ(child<QToolButton>(form, "Button3")->width(), 200);
    scan(form, QStringLiteral("2754321000001"));
    EXPECT_EQ(child<QLineEdit>(form, "depo")->text(), QStringLiteral("-4.00 KG"));
    EXPECT_TRUE(child<QLineEdit>(form, "depo")->styleSheet().contains(QStringLiteral("red")));
    // A style sheet stays on a widget until it is replaced, so a product with stock has to take
    // the red away again.
    scan(form, QStringLiteral("8690000000101"));
    EXPECT_FALSE(child<QLineEdit>(form, "depo")->styleSheet().contains(QStringLiteral("red")));
}

// Runs the same label twice, first against a listening server and then against a port where the
// connection fails. Both runs must end with isPrinting() false and one more row in the log; only
// the second may show a message.
TEST_F(PriceCheckWindow, TheLabelJobGoesOnAWorkerAndIsLoggedAlsoWhenTheServerIsGone)
{
    vl::test::LoopbackPrintServer server;
    QPointer<TfiyatGorFrm> form = show(server.port());
    child<QLineEdit>(form, "prnIPEdit")->setText(QStringLiteral("127.0.0.1"));
    // Three copies still make a single job and a single logged row, as the counts below show.
    child<QLineEdit>(form, "kopyaSayisi")->setText(QStringLiteral("3"));
    scan(form, QStringLiteral("8690000000101"));
    child<QPushButton>(form, "Button2")->click();
    // The click returns while the worker is still sending, so events are processed until the form
    // reports that it has finished. Reading the server's jobs earlier would race with the worker.
    ASSERT_TRUE(vl::test::processUntil([&] { return !form->isPrinting(); }));
    vl::test::settle();
    ASSERT_EQ(server.jobs().size(), 1u);
    // Only the length of the block is compared: a change of its layout that alters the size shows
    // here, a change of its content does not.
    EXPECT_EQ(server.jobs()[0].block.size(), 2084);
    EXPECT_EQ(labelsLogged(), 1);
    EXPECT_EQ(messageBox(), nullptr);
    form->close();
    vl::test::settle();

    const quint16 closedPort = vl::test::reservedPort();
    // The first form was closed above, so the lookups by window type see only this one.
    form = show(closedPort);
    child<QLineEdit>(form, "prnIPEdit")->setText(QStringLiteral("127.0.0.1"));
    scan(form, QStringLiteral("8690000000101"));
    child<QPushButton>(form, "Button2")->click();
    ASSERT_TRUE(vl::test::processUntil([&] { return !form->isPrinting(); }));
    vl::test::settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(
        child<QLabel>(messageBox(), "mainLabel")->text().startsWith(QStringLiteral("Print Server'a bağlantı Hatası")));
    // One row from the first run and one from the failed run: the log entry does not depend on the
    // server having taken the job.
    EXPECT_EQ(labelsLogged(), 2);
}

// Follows the count of dialog requests and the bytes sent through three phases: printing by key,
// printing automatically on each scan, and automatic printing switched off again.
TEST_F(PriceCheckWindow, BluetoothLabelsGoToThePrinterTheDialogNamesByKeyOrAutomatically)
{
    QPointer<TfiyatGorFrm> form = show();
    scan(form, QStringLiteral("8690000000101"));
    child<QPushButton>(form, "Button4")->click();
    vl::test::settle();
    EXPECT_EQ(dialogRequests, QList<TPrintType>{TPrintType::ptSelect});
    EXPECT_EQ(bluetooth->bytes(), QByteArray("SU-001 10.00\r\n"));
    EXPECT_TRUE(bluetooth->events.contains(QStringLiteral("connect spp secure")));

    // Only the sent bytes are reset. The dialog requests go on counting, so the size of 2 below
    // means one for the key and one for ticking the box.
    bluetooth->sent.clear();
    // Ticking the box asks for the printer up front, and Button4 is disabled while scans print by
    // themselves.
    child<QCheckBox>(form, "CheckBox1")->setChecked(true);
    vl::test::settle();
    EXPECT_EQ(dialogRequests.size(), 2);
    EXPECT_FALSE(child<QPushButton>(form, "Button4")->isEnabled());
    scan(form, QStringLiteral("8690000000200"));
    scan(form, QStringLiteral("8690000000309"));
    EXPECT_EQ(bluetooth->bytes(), QByteArray("CAY-100 100.00\r\nKAHVE-7 2.00\r\n"));

    child<QCheckBox>(form, "CheckBox1")->setChecked(false);
    vl::test::settle();
    EXPECT_TRUE(child<QPushButton>(form, "Button4")->isEnabled());
    // With the box cleared a scan only shows the product, so the bytes must be the same as before
    // it.
    scan(form, QStringLiteral("8690000000101"));
    EXPECT_EQ(bluetooth->bytes(), QByteArray("CAY-100 100.00\r\nKAHVE-7 2.00\r\n"));
    // One label by key and two automatic ones; the last scan printed nothing and so adds no row.
    EXPECT_EQ(labelsLogged(), 3);
}

TEST_F(PriceCheckWindow, TheMainMenuAndTheDocumentFormOpenIt)
{
    // Adds the application's own screens to the registry that SetUp already gave a print dialog.
    // Nothing is printed here, so it does not matter which print dialog is in force.
    registerShellScreens(registry);
    // Empty until the screen reports back, which a plain int could not tell from
    // QDialog::Rejected, as that is 0.
    std::optional<int> result;
    registry.open(ShellScreen::PriceCheck, nullptr, [&](int r, const QVariantMap&) { result = r; });
    vl::test::settle();
    QList<TfiyatGorFrm*> forms = vl::test::visibleWindows<TfiyatGorFrm>();
    ASSERT_EQ(forms.size(), 1);
    child<QToolButton>(forms[0], "Button1")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));
}

// Stands outside the fixture because DocumentWorld brings its own data module; setting and
// clearing it is therefore done by hand.
TEST(PriceCheckFromDocument, FytGrOpensThePriceCheck)
{
    vl::test::documentsApp();
    vl::test::DocumentWorld world;
    setVlDM(&world.dm());
    ScreenRegistry registry;
    registerShellScreens(registry);
    QPointer<TfaturaForm> document = new TfaturaForm(registry, FaturaFormRequest{TFaturaType::ftSatis, 13});
    document->open();
    vl::test::settle();
    child<QToolButton>(document, "SpeedButton6")->click();
    vl::test::settle();
    EXPECT_EQ(vl::test::visibleWindows<TfiyatGorFrm>().size(), 1);
    // The windows are closed and the data module cleared before world goes out of scope, otherwise
    // both would be left pointing at a destroyed database.
    vl::test::closeAllDialogs();
    setVlDM(nullptr);
}
