// The stock count form and the forms built on it, offscreen on the picker
// fixture: each opens through the screen registry as the main menu and the
// report viewer open it, fits the phone's screen and draws; typing and the
// tool bar reach the logic; view mode locks the form and Escape closes it.

#include "PickerFixture.h"
#include "WindowTestSupport.h"

#include "ChildByName.h"
#include "NumberFieldKeys.h"
#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/TAskForm.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/TdepoHareketFrm.h"
#include "client/documents/ui/TsayimFrm.h"
#include "client/documents/ui/TsevkiyatSiparisSecForm.h"
#include "client/documents/ui/TsiparisSevkFrm.h"
#include "client/documents/ui/TtalepFrm.h"
#include "client/documents/ui/TtalepSatislarForm.h"
#include "client/shell/StockFormRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QToolButton>

#include <optional>

using namespace vl::client;
using vl::test::child;

namespace {

// Fixture that opens the stock forms through the registry filled by the application's own
// registration, and keeps the result each screen reports. Tests work on the named controls and
// then look into the database for what was stored.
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
        // Forms are closed before the data module is cleared, so none of them is left open without
        // one.
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Opens screen as the menus do; the window that came up.
    template <typename T>
    T* open(ShellScreen screen, const QVariantMap& args = {})
    {
        // Cleared first, so a result left by an earlier screen in the same test cannot pass for
        // this one's. It is filled later, when the opened form reports back.
        result.reset();
        registry.open(screen, args, nullptr, [this](int r, const QVariantMap&) { result = r; });
        vl::test::settle();
        const QList<T*> forms = vl::test::visibleWindows<T>();
        // An ASSERT cannot be used in a function that returns a value, so a failure is noted here
        // and null is returned; callers have to check for it.
        EXPECT_EQ(forms.size(), 1);
        return forms.isEmpty() ? nullptr : forms.last();
    }

    // Hands a key straight to the widget, without regard to focus. The cast to QObject is needed
    // because event() is protected in QWidget but public in QObject; the call is virtual and still
    // reaches the widget's own handler.
    static void pressKey(QWidget* target, int key)
    {
        const QInputDevice keys(QStringLiteral("test keys"), 1, QInputDevice::DeviceType::Keyboard);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keys);
        static_cast<QObject*>(target)->event(&press);
        vl::test::settle();
    }

    // Sets the text in one go and emits returnPressed by hand. The signal thus comes even when a
    // field's validator would hold back a real Return, so tests about refused keys send real key
    // presses to the field in question.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->returnPressed();
        vl::test::settle();
    }

    // Order S-77 of customer "Bakkal" waiting to be dispatched: ten of stock 10.
    void addWaitingOrder()
    {
        // The card number 13 is what ties the order below to this customer; the name shown in the
        // picker and in the order's title comes from here.
        fixture.home().insert(QStringLiteral("TBLCARI"),
                              {{QStringLiteral("KARTNO"), 13}, {QStringLiteral("FIRMAADI"), QStringLiteral("Bakkal")}});
        // A single order line of 10, so one scanned piece leaves 9.00 to go.
        fixture.home().insert(QStringLiteral("TBLBEKLEYENSIPARIS"),
                              {{QStringLiteral("CARIID"), 13},
                               {QStringLiteral("SIPARISID"), 77},
                               {QStringLiteral("SATIRID"), 1},
                               {QStringLiteral("STOKID"), 10},
                               {QStringLiteral("BIRIMID"), 100},
                               {QStringLiteral("MIKTAR"), 10},
                               {QStringLiteral("BELGENO"), QStringLiteral("S-77")},
                               {QStringLiteral("TARIH"), QStringLiteral("2024-06-01")}});
    }

    vl::test::PickerHome fixture;
    ScreenRegistry registry;
    // Empty as long as the opened form has not reported, which is how a test tells a form that
    // stayed open from one that was rejected.
    std::optional<int> result;
};

} // namespace

// Follows a count from two scans to the stored rows, with a first attempt to save that is refused
// because the count has no name.
TEST_F(SayimFormsWindow, ACountIsTypedAndStoredThroughTheForm)
{
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sayım"));
    // In quick mode each scan counts as one, so the quantity field is locked.
    child<QCheckBox>(form, "hizliSayim")->setChecked(true);
    EXPECT_FALSE(child<QLineEdit>(form, "miktar")->isEnabled());
    // The second scan of the same barcode adds to the line already there: one item with a quantity
    // of 2.00, not two lines.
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
    // No result yet means the refused save left the form open with its lines.
    EXPECT_FALSE(result.has_value());

    child<QLineEdit>(form, "sayimAdi")->setText(QStringLiteral("Raf 1"));
    child<QToolButton>(form, "SpeedButton5")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));
    // The two scans of one piece each are stored under the name given, so the sum is 2.
    EXPECT_EQ(fixture.home().number(QStringLiteral("SELECT SUM(MIKTAR) FROM TBLSAYIM WHERE SAYIMADI = 'Raf 1'")), 2);
}

// Guards against a grouped number being taken for a decimal one: "1.234,5" is meant as 1234.5, but
// with its second separator dropped it would read 1.2345. The same doubt is tested in the quantity
// field and on the number pad, and both must hold the number back.
TEST_F(SayimFormsWindow, AGroupedOrMistypedQuantityIsNeverCountedUnseen)
{
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount);
    ASSERT_NE(form, nullptr);
    auto* barkod = child<QLineEdit>(form, "barkod");
    auto* miktar = child<QLineEdit>(form, "miktar");
    auto* list = child<QListWidget>(form, "sayimList");
    // Sends single key presses rather than setting the text, because the refusal of a second
    // separator happens while typing.
    const auto keyIn = [](QLineEdit* field, const QString& keys) {
        vl::test::typeKeys(field, keys);
        vl::test::settle();
    };
    const auto press = [](QLineEdit* field, int key, int times = 1) {
        for (int i = 0; i < times; ++i)
            vl::test::pressKey(field, key);
        vl::test::settle();
    };
    // Looked up anew on each call, since the hint comes and goes with the doubt; null means that
    // no number is in question.
    const auto hint = [form] { return vl::test::shownNumberHint(form); };

    // The first entry looks like a grouped number and the second like a slip of the finger. In
    // both it is the second separator that raises the doubt.
    for (const char* typed : {"1.234,5", "12,5,3"}) {
        SCOPED_TRACE(typed);
        // Both fields are set again for each entry, so the second round does not build on what the
        // first one left behind.
        barkod->setText(QStringLiteral("8690000000101"));
        miktar->clear();
        keyIn(miktar, QString::fromLatin1(typed));
        // The second separator is refused, the digits after it are taken, and
        // the field stays marked with a hint naming it.
        ASSERT_NE(hint(), nullptr);
        EXPECT_TRUE(hint()->text().startsWith(QStringLiteral("Miktar: ")));
        EXPECT_FALSE(miktar->hasAcceptableInput());
        // Neither Return in the field nor a scan takes the number in doubt.
        press(miktar, Qt::Key_Return);
        // A scan is the other way a line gets added, so it must be held back just as Return is;
        // the list stays empty after both.
        type(barkod, QStringLiteral("8690000000101"));
        EXPECT_EQ(list->count(), 0);
        EXPECT_NE(hint(), nullptr);
    }
    vl::test::grabWindow(form, QStringLiteral("StockCountQuantityInDoubt"));

    // Only once the doubted separator is gone does what is typed stand.
    press(miktar, Qt::Key_End);
    // The field holds "12.53" from the last entry, as the second comma was dropped and the first
    // is shown as a point. Two steps back leave "12.", and the hint still stands although the
    // digits in doubt are gone.
    press(miktar, Qt::Key_Backspace, 2);
    EXPECT_EQ(miktar->text(), QStringLiteral("12."));
    EXPECT_NE(hint(), nullptr);
    // Three more steps remove the point and both digits. With the field empty nothing is left to
    // doubt, and the hint goes.
    press(miktar, Qt::Key_Backspace, 3);
    EXPECT_EQ(miktar->text(), QString());
    EXPECT_EQ(hint(), nullptr);
    // With one separator the number is clear, and the same Return that was refused before now adds
    // the line.
    keyIn(miktar, QStringLiteral("1234,5"));
    barkod->setText(QStringLiteral("8690000000101"));
    press(miktar, Qt::Key_Return);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->data(ListRowDelegate::kRightRole).toString(), QStringLiteral("1,234.50 ADET"));

    // The number pad of "Düzelt" holds its hint above the entry, clear of every key.
    list->setCurrentRow(0);
    child<QToolButton>(form, "SpeedButton9")->click();
    vl::test::settle();
    TreadMiktarFrm* pad = vl::test::lastVisibleWindow<TreadMiktarFrm>();
    ASSERT_NE(pad, nullptr);
    // As the program bounds every window it shows.
    keepToScreen(pad);
    // Spells 1, separator, 234, separator, 5, the same doubtful number as above, with Button2 as
    // the separator key.
    for (const char* key : {"digit1", "Button2", "digit2", "digit3", "digit4", "Button2", "digit5"})
        child<QPushButton>(pad, key)->click();
    vl::test::settle();
    const QList<QLabel*> padHints = pad->findChildren<QLabel*>(QStringLiteral("numberHint"));
    ASSERT_EQ(padHints.size(), 1);
    EXPECT_TRUE(padHints[0]->isVisible());
    // The keys may sit in nested containers, so their rectangles are mapped to the pad before
    // comparing. The hint's geometry is relative to its parent, so the comparison counts on that
    // parent being the pad.
    for (const QPushButton* key : pad->findChildren<QPushButton*>()) {
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_FALSE(padHints[0]->geometry().intersects(QRect(key->mapTo(pad, QPoint(0, 0)), key->size())));
    }
    vl::test::grabWindow(pad, QStringLiteral("NumberPadInDoubt"));
    // Button6 would take the number, but while it is in doubt the pad has to stay open.
    child<QPushButton>(pad, "Button6")->click();
    vl::test::settle();
    ASSERT_EQ(vl::test::lastVisibleWindow<TreadMiktarFrm>(), pad);
    // Button1 leaves without taking the entry, so the line keeps its 1,234.50.
    child<QPushButton>(pad, "Button1")->click();
    vl::test::settle();
    EXPECT_EQ(list->item(0)->data(ListRowDelegate::kRightRole).toString(), QStringLiteral("1,234.50 ADET"));

    child<QLineEdit>(form, "sayimAdi")->setText(QStringLiteral("Raf 2"));
    child<QToolButton>(form, "SpeedButton5")->click();
    vl::test::settle();
    // The quantity reaches the database as 1234.5, neither rounded nor shifted by its separator.
    EXPECT_EQ(fixture.home().number(QStringLiteral("SELECT SUM(MIKTAR) FROM TBLSAYIM WHERE SAYIMADI = 'Raf 2'")),
              1234.5);
}

// A stored count opened for viewing shows its line and name, but nothing in it can be changed.
TEST_F(SayimFormsWindow, AStoredCountInViewModeIsLockedAndEscapeCloses)
{
    fixture.home().insert(QStringLiteral("TBLSAYIM"),
                          {{QStringLiteral("SAYIMADI"), QStringLiteral("Raf 1")},
                           {QStringLiteral("STOKID"), 10},
                           {QStringLiteral("BIRIMID"), 100},
                           {QStringLiteral("MIKTAR"), 4}});
    // A count is asked for by its name, with 0 in the place of a number. The transfer test below
    // does the reverse and gives the number 1 with no name.
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount,
                                      StockFormRequest{TEditType::edtView, 0, QStringLiteral("Raf 1")}.toArgs());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(child<QListWidget>(form, "sayimList")->count(), 1);
    EXPECT_TRUE(child<QLineEdit>(form, "sayimAdi")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(form, "sayimAdi")->text(), QStringLiteral("Raf 1"));
    // The two areas are hidden and not just disabled, so none of their controls can be reached in
    // view mode.
    EXPECT_FALSE(child<QWidget>(form, "Layout3")->isVisible());
    EXPECT_FALSE(child<QWidget>(form, "ToolBar1")->isVisible());
    // With the tool bar hidden, Escape has to close the form by itself; it reports Rejected, as
    // nothing was stored.
    pressKey(form, Qt::Key_Escape);
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
}

// Adds a line the slow way, deletes it again, and then leaves. The deletion matters for the last
// step, because leaving without a question is expected only when no lines are left.
TEST_F(SayimFormsWindow, TheQuantityKeyAndDeleteAskAndLeavingWithoutLinesClosesAtOnce)
{
    TsayimFrm* form = open<TsayimFrm>(ShellScreen::StockCount);
    ASSERT_NE(form, nullptr);
    // Without quick mode Enter moves on to the quantity field.
    type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000118"));
    // Return in the quantity field is what adds the line, for the barcode entered before it.
    type(child<QLineEdit>(form, "miktar"), QStringLiteral("3"));
    auto* list = child<QListWidget>(form, "sayimList");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    // Deleting asks first; the line goes only after the question has been accepted.
    child<QToolButton>(form, "SpeedButton8")->click();
    vl::test::settle();
    QList<TAskForm*> boxes = vl::test::visibleWindows<TAskForm>();
    ASSERT_EQ(boxes.size(), 1);
    boxes[0]->accept();
    vl::test::settle();
    EXPECT_EQ(list->count(), 0);
    // The result is there without any question having been answered, which shows that the empty
    // form closed at once.
    child<QToolButton>(form, "SpeedButton3")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
}

// Stores a transfer through the form and opens that same transfer for viewing, so the second half
// rests on what the first one wrote.
TEST_F(SayimFormsWindow, ATransferPicksItsWarehousesAndAViewLocksThem)
{
    TdepoHareketFrm* form = open<TdepoHareketFrm>(ShellScreen::WarehouseTransfer);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Depo Hareket"));
    // The transfer has no name of its own, so the name field it shares with the count is hidden.
    EXPECT_FALSE(child<QWidget>(form, "sayimAdi")->isVisible());
    EXPECT_FALSE(child<QToolButton>(form, "SpeedButton2")->isVisible());
    EXPECT_TRUE(child<QToolButton>(form, "SpeedButton4")->isVisible());
    // Only the warehouse the goods leave is chosen here. The receiving one keeps its preset, which
    // the view below shows to be "ARAC".
    child<QComboBox>(form, "cikisDepo")->setCurrentText(QStringLiteral("D1"));
    child<QCheckBox>(form, "hizliSayim")->setChecked(true);
    type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000101"));
    vl::test::grabWindow(form, QStringLiteral("WarehouseTransfer"));
    child<QToolButton>(form, "SpeedButton5")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));
    // The header holds the warehouse's number and not its name: the chosen "D1" is stored as 1.
    EXPECT_EQ(fixture.home().number(QStringLiteral("SELECT DEPOID FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = 1")), 1);

    // The first form was closed by saving, so open() again finds exactly one window of this type.
    TdepoHareketFrm* view =
        open<TdepoHareketFrm>(ShellScreen::WarehouseTransfer, StockFormRequest{TEditType::edtView, 1, {}}.toArgs());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(child<QComboBox>(view, "cikisDepo")->currentText(), QStringLiteral("D1"));
    EXPECT_EQ(child<QComboBox>(view, "girisDepo")->currentText(), QStringLiteral("ARAC"));
    // The warehouses stay readable but cannot be changed in view mode.
    EXPECT_FALSE(child<QComboBox>(view, "cikisDepo")->isEnabled());
    EXPECT_FALSE(child<QWidget>(view, "ToolBar1")->isVisible());
    EXPECT_EQ(child<QListWidget>(view, "sayimList")->count(), 1);
    pressKey(view, Qt::Key_Escape);
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
}

// Checks the request form's fixed name field, and then that its proposal window survives a server
// that does not answer: the error is reported once, the list stays empty and the window can still
// be cancelled.
TEST_F(SayimFormsWindow, ARequestShowsTheSalespersonAndTheProposalReportsAMissingServer)
{
    // The form builds its read-only name from these two fields, giving "Ali Veli".
    fixture.home().insert(QStringLiteral("TBLPERSONEL"),
                          {{QStringLiteral("KARTNO"), 1},
                           {QStringLiteral("AD"), QStringLiteral("Ali")},
                           {QStringLiteral("SOYAD"), QStringLiteral("Veli")}});
    // Listening on a port picked by the system and closing it again yields a port where nothing is
    // expected to answer, without relying on a fixed number being free.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // The address is written before the form is opened, so the refresh below goes to the closed
    // port on this machine.
    ClientSettings::modify(fixture.dm().settingsPath(), [port](ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("PORT"), QString::number(port));
    });
    TtalepFrm* form = open<TtalepFrm>(ShellScreen::StockRequest);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Talep Formu"));
    EXPECT_EQ(child<QLineEdit>(form, "sayimAdi")->text(), QStringLiteral("Ali Veli"));
    EXPECT_TRUE(child<QLineEdit>(form, "sayimAdi")->isReadOnly());
    EXPECT_FALSE(child<QToolButton>(form, "listeEkleBtn")->isVisible());
    vl::test::grabWindow(form, QStringLiteral("StockRequest"));

    child<QToolButton>(form, "SpeedButton1")->click();
    vl::test::settle();
    const QList<TtalepSatislarForm*> proposals = vl::test::visibleWindows<TtalepSatislarForm>();
    ASSERT_EQ(proposals.size(), 1);
    TtalepSatislarForm* proposal = proposals[0];
    // Kept optional so that "not finished yet" differs from "finished with an empty text"; the
    // wait below ends on the first value of either kind.
    std::optional<QString> error;
    // Connected before the click, so the end of the refresh cannot be missed.
    QObject::connect(proposal, &TtalepSatislarForm::refreshFinished, proposal,
                     [&error](const QString& text) { error = text; });
    child<QPushButton>(proposal, "refreshBtn")->click();
    // The refresh works in the background, and its end is known only from the signal; the ASSERT
    // stops the test here if the wait runs out.
    ASSERT_TRUE(vl::test::processUntil([&] { return error.has_value(); }));
    vl::test::settle();
    EXPECT_FALSE(error->isEmpty());
    const QList<TAskForm*> boxes = vl::test::visibleWindows<TAskForm>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(child<QLabel>(boxes[0], "baslikLabel")->text(), QStringLiteral("Hata"));
    // The message has to be answered before the proposal is used again; its list must still be
    // empty after the failure.
    boxes[0]->accept();
    EXPECT_EQ(child<QListWidget>(proposal, "stokLB")->count(), 0);
    vl::test::grabWindow(proposal, QStringLiteral("StockRequestProposal"));
    child<QPushButton>(proposal, "cancelBtn")->click();
    vl::test::settle();
    EXPECT_TRUE(vl::test::visibleWindows<TtalepSatislarForm>().isEmpty());
}

// The dispatch consists of two windows in a row. The registry is told Accepted when the picker
// closes, and the order form then opens without being tied to that result.
TEST_F(SayimFormsWindow, DispatchOpensThePickerReportsItsCloseThenOpensTheOrder)
{
    addWaitingOrder();
    TsevkiyatSiparisSecForm* picker = open<TsevkiyatSiparisSecForm>(ShellScreen::OrderDispatch);
    ASSERT_NE(picker, nullptr);
    // The picker groups the waiting orders by customer, so the only customer with an order is
    // already chosen and its single order listed.
    EXPECT_EQ(child<QComboBox>(picker, "grupCB")->currentText(), QStringLiteral("Bakkal"));
    EXPECT_EQ(child<QListWidget>(picker, "siparisLB")->count(), 1);
    vl::test::grabWindow(picker, QStringLiteral("OrderDispatchPicker"));
    child<QPushButton>(picker, "okBtn")->click();
    vl::test::settle();
    // The result is there although the order form has only just opened, so a caller must not take
    // it to mean that the order was dispatched.
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));

    const QList<TsiparisSevkFrm*> forms = vl::test::visibleWindows<TsiparisSevkFrm>();
    ASSERT_EQ(forms.size(), 1);
    TsiparisSevkFrm* form = forms[0];
    EXPECT_EQ(child<QLineEdit>(form, "sayimAdi")->text(), QStringLiteral("S-77 - Bakkal"));
    // The form starts on its second tab.
    EXPECT_EQ(child<QTabWidget>(form, "TabControl1")->currentIndex(), 1);
    child<QCheckBox>(form, "hizliSayim")->setChecked(true);
    type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000101"));
    auto* order = child<QListWidget>(form, "siparisLB");
    ASSERT_EQ(order->count(), 1);
    // The order list shows what is still to be sent: 10 ordered less the 1 just scanned, updated
    // before anything is saved.
    EXPECT_EQ(order->item(0)->data(ListRowDelegate::kRightRole).toString(), QStringLiteral("9.00"));
    vl::test::grabWindow(form, QStringLiteral("OrderDispatch"));
    child<QToolButton>(form, "SpeedButton5")->click();
    vl::test::settle();
    // What is stored is the quantity scanned, 1, and not the 9 remaining.
    EXPECT_EQ(fixture.home().number(QStringLiteral("SELECT SUM(MIKTAR) FROM TBLSIPARISSEVK")), 1);
}

// Both tabs of the dispatch show its commands: on "Sipariş" the salesperson
// stores what was scanned and leaves without going back to "Sevk".
TEST_F(SayimFormsWindow, EveryDispatchTabShowsTheCommandsAndTheyWork)
{
    addWaitingOrder();
    struct Case {
        const char* command;
        int stored;
    };
    // "Sakla" stores the scanned piece; "Çıkış" leaves without storing.
    for (const Case c : {Case{"SpeedButton5", 1}, Case{"SpeedButton3", 0}}) {
        SCOPED_TRACE(c.command);
        // The database is shared by both rounds. Without this, the row stored in the first round
        // would still be there when the second one expects 0.
        fixture.dm().ExecQ(QStringLiteral("DELETE FROM TBLSIPARISSEVK"), false);
        // Built directly for order 77, which leaves out the picker already covered by the test
        // above.
        auto* form = new TsiparisSevkFrm(registry, 77);
        form->open();
        vl::test::settle();
        child<QCheckBox>(form, "hizliSayim")->setChecked(true);
        type(child<QLineEdit>(form, "barkod"), QStringLiteral("8690000000101"));
        auto* tabs = child<QTabWidget>(form, "TabControl1");
        // Goes through every tab there is, so a tab added later is held to the same five commands.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            vl::test::settle();
            for (const char* name : {"SpeedButton2", "SpeedButton9", "SpeedButton8", "SpeedButton5", "SpeedButton3"})
                EXPECT_TRUE(child<QToolButton>(form, name)->isVisible()) << tabs->tabText(tab).toStdString() << name;
        }
        // The command is given from the first tab, not from the one the form opens on.
        tabs->setCurrentIndex(0);
        vl::test::settle();
        // The click may end with the form deleted, so from here on it is reached only through the
        // guarded pointer.
        const QPointer<TsiparisSevkFrm> shown(form);
        child<QToolButton>(form, c.command)->click();
        vl::test::settle();
        // Leaving with a scanned line asks first.
        if (TAskForm* question = vl::test::lastVisibleWindow<TAskForm>())
            question->accept();
        vl::test::settle();
        // Deleted or merely hidden both count as closed; the pointer is tested first, so a deleted
        // form is never touched.
        EXPECT_FALSE(shown && shown->isVisible());
        // SUM over no rows gives NULL in SQL, so COALESCE turns the case of nothing stored into
        // the 0 that is expected.
        EXPECT_EQ(fixture.home().number(QStringLiteral("SELECT COALESCE(SUM(MIKTAR), 0) FROM TBLSIPARISSEVK")),
                  c.stored);
    }
}
