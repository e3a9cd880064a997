// The document entry form and the campaign picker on a device database,
// offscreen: rights switches, the controls each kind shows, the toolbar's
// width rule, a stored document's balances, Escape and the view lock, the
// side menu, the number pad on a double tap, the campaign picker, and the
// form opened through the screen registry with a neighbour that is missing.

#include "ChildByName.h"
#include "DocumentWorld.h"
#include "NumberFieldKeys.h"
#include "WindowTestSupport.h"

#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/TAskForm.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/documents/FaturaCommands.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/TfaturaForm.h"
#include "client/documents/ui/TkampanyaSecForm.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ShellScreen.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace vl::client;
using vl::test::child;

namespace {

// The barcode the tests type to enter ARMUT, which sells at 10 when VAT is off.
constexpr char kArmut[] = "2000000012345";

// Drives real forms over a database that is new for each test: a test prepares rows and settings,
// opens a form with show(), works its controls by object name and reads back texts or tables.
// Closed forms delete themselves, so the tests hold them through QPointer and take a null pointer
// as proof of closing.
class FaturaFormWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::test::documentsApp();
        // Makes this test's database the global one; it has to be in place before a form opens.
        setVlDM(&world.dm());
    }

    void TearDown() override
    {
        // Windows go first, while the database they may still use is set; then the global pointer
        // is cleared, before world is destroyed.
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Opens a form without blocking and lets its events settle, so the caller sees the finished
    // layout. The form has no parent and frees itself when closed, so callers must not delete it.
    QPointer<TfaturaForm> show(FaturaFormRequest request, int width = 480)
    {
        QPointer<TfaturaForm> form = new TfaturaForm(registry, request);
        form->resize(width, 800);
        form->open();
        vl::test::settle();
        return form;
    }

    // Replaces the text in one go and confirms it with Return. No single keystrokes are sent; a
    // test that depends on them needs typeKeys().
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        pressReturn(edit);
    }

    static void pressReturn(QLineEdit* edit) { pressKey(edit, Qt::Key_Return); }

    static void pressKey(QWidget* form, int key)
    {
        // A device of the test's own, gone with the event, and the event
        // handed to the control itself: the platform's default devices would
        // be made on first use and outlive the test's application.
        const QInputDevice keys(QStringLiteral("test keys"), 1, QInputDevice::DeviceType::Keyboard);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keys);
        // event() is protected in QWidget but public in QObject, hence the cast; the call is
        // virtual and still reaches the control's own handler. Event filters are bypassed on this
        // way.
        static_cast<QObject*>(form)->event(&press);
        vl::test::settle();
    }

    // Writes "0" under the key into the settings file. The tests do this before they open the
    // form.
    void switchOff(const char* key)
    {
        ClientSettings::modify(world.dm().settingsPath(),
                               [&](ClientSettings& s) { s.setValue(QString::fromLatin1(key), QStringLiteral("0")); });
    }

    // A sales invoice of 100 without VAT (10 ARMUT at 10) for customer 13; its key.
    int storeSale()
    {
        QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
        // Without VAT the total is a plain 10 * 10 = 100, which the balance tests count on.
        child<QCheckBox>(form, "KDVCheck")->setChecked(false);
        // The quantity stands in its box before the barcode is entered and is entered again after
        // it; the other tests add their lines in the same order.
        child<QLineEdit>(form, "miktar")->setText(QStringLiteral("10"));
        type(child<QLineEdit>(form, "barkod"), QString::fromLatin1(kArmut));
        type(child<QLineEdit>(form, "miktar"), QStringLiteral("10"));
        // Saves the document and closes the form, which is why the pointer has to be null
        // afterwards.
        child<QToolButton>(form, "SpeedButton5")->click();
        vl::test::settle();
        // An ASSERT would not compile here, since it needs a function that returns void.
        EXPECT_TRUE(form.isNull());
        // The document just stored has the highest key in the header table.
        return int(world.number(QStringLiteral("SELECT MAX(KARTNO) FROM TBLSATFATBASLIK")));
    }

    // Declared before registry and so destroyed after it; both outlast the windows, which TearDown
    // closes.
    vl::test::DocumentWorld world;
    ScreenRegistry registry;
};

} // namespace

TEST_F(FaturaFormWindow, ARightsKeyOfZeroSwitchesItsControlOffAndHidesTheCustomerCardButton)
{
    // The three keys act differently: the customer card's button is disabled and hidden, the
    // delete button is disabled but stays in view, and the cash box is disabled.
    switchOff("FATURACARIBILGIBUTTON");
    switchOff("FATURASILBUTTON");
    switchOff("FATURAPESINBUTTON");
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
    EXPECT_FALSE(child<QToolButton>(form, "SpeedButton7")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(form, "SpeedButton7")->isVisible());
    EXPECT_FALSE(child<QToolButton>(form, "SpeedButton8")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(form, "SpeedButton8")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(form, "pesinCB")->isEnabled());
    // A missing key leaves its control on.
    EXPECT_TRUE(child<QToolButton>(form, "SpeedButton2")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(form, "stokListBtn")->isEnabled());
}

TEST_F(FaturaFormWindow, OnlyOutgoingSalesShowPaymentsAndTheirBoxes)
{
    // One kind of document with its caption and whether the payment page and the boxes pesinCB and
    // KKKapat belong to it.
    struct Case {
        TFaturaType kind;
        const char* caption;
        bool payments;
    };
    const Case cases[] = {
        {TFaturaType::ftAlis, "Alım Faturası", false},
        {TFaturaType::ftStokCikis, "Stok Çıkış Fişi", true},
        {TFaturaType::ftSatisIrsaliye, "Satış İrsaliyesi", true},
        {TFaturaType::ftVerilenSiparis, "Verilen Sipariş", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QPointer<TfaturaForm> form = show({c.kind, 13});
        EXPECT_EQ(child<QLabel>(form, "faturaLabel")->text(), QString::fromUtf8(c.caption));
        auto* tabs = child<QTabWidget>(form, "tabCOntrol1");
        EXPECT_EQ(tabs->isTabVisible(tabs->indexOf(child<QWidget>(form, "odemeTab"))), c.payments);
        EXPECT_EQ(child<QCheckBox>(form, "pesinCB")->isVisible(), c.payments);
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false
        // while the page around it is not the current one.
        EXPECT_EQ(!child<QCheckBox>(form, "KKKapat")->isHidden(), c.payments);
        EXPECT_EQ(tabs->currentWidget(), child<QWidget>(form, "TabItem1"));
        // Closes the form and lets it be deleted before the next kind opens, so the rounds do not
        // share windows.
        form->done(QDialog::Rejected);
        vl::test::settle();
    }
}

// The clamping to 40 and 60 is FaturaFormLogic::toolbarButtonWidth's (its
// own test); a phone's form is wider than the narrowest the rule allows.
// An eighth of the tabs' width less one is the least a button takes; a
// caption that needs more widens its button, and the row wraps.
TEST_F(FaturaFormWindow, ToolbarButtonsTakeAnEighthOfTheTabsWidthLessOneAtLeastAndTheirWholeCaption)
{
    for (const int width : {470, 480}) {
        SCOPED_TRACE(width);
        QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13}, width);
        EXPECT_EQ(form->width(), width);
        // Whole-number division: tabs 480 wide give 480 / 8 - 1 = 59, and 470 wide give 58 - 1 =
        // 57, both inside the range from 40 to 60.
        const int expected = std::clamp(child<QTabWidget>(form, "tabCOntrol1")->width() / 8 - 1, 40, 60);
        for (const char* name : {"SpeedButton2", "SpeedButton4"}) {
            auto* button = child<QToolButton>(form, name);
            EXPECT_GE(button->width(), expected) << name;
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
        }
        form->done(QDialog::Rejected);
        vl::test::settle();
    }
}

TEST_F(FaturaFormWindow, AStoredSaleShowsTheBalanceWithoutItAndProjectsItBack)
{
    // The starting balance of 200 lets the two shown figures differ: the sale of 100 raises the
    // stored balance to 300, and the form has to take it off again.
    world.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = 200 WHERE KARTNO = 13"), false);
    const int kartNo = storeSale();
    ASSERT_EQ(world.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 13")), 300);
    for (const TEditType mode : {TEditType::edtEdit, TEditType::edtView}) {
        SCOPED_TRACE(int(mode));
        // The customer is passed as 0, so the key of the stored document alone has to lead to the
        // balances.
        QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 0, mode, kartNo});
        // 300 stored less the document's own 100 is the balance before it; adding the document
        // gives the closing 300 once more.
        EXPECT_EQ(child<QLineEdit>(form, "bakiye")->text(), QStringLiteral("200.00B"));
        EXPECT_EQ(child<QLineEdit>(form, "sonBakiye")->text(), QStringLiteral("300.00B"));
        EXPECT_EQ(child<QListWidget>(form, "faturaList")->count(), 1);
        form->done(QDialog::Rejected);
        vl::test::settle();
    }
}

TEST_F(FaturaFormWindow, AStoredCashSaleOpensForEditingWithPesinTickedAndTotalsThatAddUp)
{
    world.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = 200 WHERE KARTNO = 13"), false);
    QPointer<TfaturaForm> sale = show({TFaturaType::ftSatis, 13});
    child<QLineEdit>(sale, "miktar")->setText(QStringLiteral("3"));
    type(child<QLineEdit>(sale, "barkod"), QString::fromLatin1(kArmut));
    type(child<QLineEdit>(sale, "miktar"), QStringLiteral("3"));
    // Ticked before saving, this makes it a cash sale, so the customer's balance is still 200
    // afterwards.
    child<QCheckBox>(sale, "pesinCB")->setChecked(true);
    child<QToolButton>(sale, "SpeedButton5")->click();
    vl::test::settle();
    ASSERT_TRUE(sale.isNull());
    const int kartNo = int(world.number(QStringLiteral("SELECT MAX(KARTNO) FROM TBLSATFATBASLIK")));
    ASSERT_EQ(world.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 13")), 200);

    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 0, TEditType::edtEdit, kartNo});
    EXPECT_TRUE(child<QCheckBox>(form, "pesinCB")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(form, "KKKapat")->isChecked());
    EXPECT_EQ(child<QLineEdit>(form, "bakiye")->text(), QStringLiteral("200.00B"));
    auto amount = [&](const char* label) {
        return child<QLabel>(form, label)->text().remove(QLatin1Char(',')).toDouble();
    };
    // A VAT above zero gives the sum below something to prove; with zero it would hold even if VAT
    // were left out.
    EXPECT_GT(amount("KDV"), 0);
    // The tolerance is a tenth of a cent, so totals that are off by one cent fail.
    EXPECT_NEAR(amount("araToplam") + amount("KDV") + amount("OTV"), amount("genelToplam"), 0.001);
    vl::test::grabWindow(form, QStringLiteral("TfaturaForm-SATFAT-duzelt-pesin"));
    child<QTabWidget>(form, "tabCOntrol1")->setCurrentWidget(child<QWidget>(form, "odemeTab"));
    vl::test::settle();
    vl::test::grabWindow(form, QStringLiteral("TfaturaForm-SATFAT-duzelt-pesin-odemeler"));
}

TEST_F(FaturaFormWindow, EscapeClosesOnlyAViewedDocumentWhoseControlsAreLocked)
{
    const int kartNo = storeSale();
    QPointer<TfaturaForm> adding = show({TFaturaType::ftSatis, 13});
    // While a document is being added, Escape must not throw away what was entered: the form stays
    // open with its controls usable.
    pressKey(adding, Qt::Key_Escape);
    ASSERT_FALSE(adding.isNull());
    EXPECT_TRUE(adding->isVisible());
    EXPECT_TRUE(child<QWidget>(adding, "ToolBar1")->isVisible());
    EXPECT_TRUE(child<QWidget>(adding, "Layout3")->isVisible());
    EXPECT_TRUE(child<QLineEdit>(adding, "belgeNo")->isEnabled());
    // Closed by hand, as Escape did not do it, so that the next form stands alone.
    adding->done(QDialog::Rejected);
    vl::test::settle();

    QPointer<TfaturaForm> viewing = show({TFaturaType::ftSatis, 0, TEditType::edtView, kartNo});
    // Of the commands under the lines only the prices and the camera stay.
    for (const ToolbarCommand& c : toolbarCommands())
        EXPECT_FALSE(child<QToolButton>(viewing, c.button)->isVisible()) << c.button;
    for (const char* name : {"SpeedButton11", "SpeedButton12"})
        EXPECT_TRUE(child<QToolButton>(viewing, name)->isVisible()) << name;
    EXPECT_FALSE(child<QWidget>(viewing, "Layout3")->isVisible());
    EXPECT_FALSE(child<QToolButton>(viewing, "SpeedButton1")->isVisible());
    // The side menu is emptied as well as its button hidden, so no editing command is left to
    // choose there.
    EXPECT_EQ(child<QListWidget>(viewing, "menuListBox")->count(), 0);
    for (const char* name : {"ok1", "ok2", "isky1", "isky2", "iskt1", "iskt2", "belgeNo"})
        EXPECT_FALSE(child<QWidget>(viewing, name)->isEnabled()) << name;
    EXPECT_FALSE(child<QWidget>(viewing, "tarih")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(viewing, "SpeedButton10")->isVisible());
    pressKey(viewing, Qt::Key_Escape);
    // The same key that left the first form open closes this one, as a viewed document has nothing
    // to lose.
    EXPECT_TRUE(viewing.isNull());
}

TEST_F(FaturaFormWindow, TheSideMenuListsItsCommandsInOrderAndRunsTheChosenOne)
{
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
    auto* menu = child<QListWidget>(form, "menuListBox");
    QStringList titles;
    for (int i = 0; i < menu->count(); ++i)
        titles.append(menu->item(i)->text());
    // The order matters beyond its looks: the test picks a command by its row, and row 1 has to be
    // "İptal".
    EXPECT_EQ(titles,
              (QStringList{"Sakla", "İptal", "Stok Ekle", "Listeden Stok Ekle", "Satır Bilgileri", "Satır Sil",
                           "Cari Kart Bilgileri", "Fiyat Gör"}));
    // The second and third lines of an entry travel in item roles, from which ListRowDelegate
    // takes them for drawing.
    EXPECT_EQ(menu->item(0)->data(ListRowDelegate::kLine2Role).toString(),
              QStringLiteral("Belgeyi Database'te Saklar"));
    EXPECT_EQ(menu->item(0)->data(ListRowDelegate::kLine3Role).toString(), QStringLiteral("Ve Yazıcıya Gönderir"));

    child<QToolButton>(form, "SpeedButton1")->click();
    vl::test::settle();
    EXPECT_TRUE(child<QWidget>(form, "MultiView1")->isVisible());
    // Selecting a row runs nothing yet; the command starts with the click on Button2.
    menu->setCurrentRow(1);
    child<QPushButton>(form, "Button2")->click();
    vl::test::settle();
    // "İptal" on an empty document closes it without asking.
    EXPECT_TRUE(form.isNull());
}

TEST_F(FaturaFormWindow, ADoubleTapFillsTheQuantityFromTheNumberPadAndScansAddRows)
{
    // Set before the form opens; with the detailed list on, a row also carries the third line
    // checked below.
    world.settings([](TActiveUser& u) { u.FFaturaListDetay = true; });
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
    auto* miktar = child<QLineEdit>(form, "miktar");
    // A touch device of the test's own, declared ahead of the event that points to it so that it
    // outlives the event.
    const QPointingDevice finger(QStringLiteral("test finger"), 2, QInputDevice::DeviceType::TouchScreen,
                                 QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
    QMouseEvent tap(QEvent::MouseButtonDblClick, QPointF(5, 5), miktar->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier, &finger);
    // The double tap goes straight to the form's event filter, which watches the quantity box. As
    // in pressKey, the call goes through QObject, where the method is public.
    static_cast<QObject*>(form.data())->eventFilter(miktar, &tap);
    vl::test::settle();
    const QList<TreadMiktarFrm*> pads = vl::test::visibleWindows<TreadMiktarFrm>();
    // Guards pads[0] below: with no pad open the index would be out of range.
    ASSERT_EQ(pads.size(), 1);
    // Button2 puts in the decimal point and Button6 confirms, so the keys spell 1234.5; the box
    // then shows three decimals and no comma for the thousands.
    for (const char* key : {"digit1", "digit2", "digit3", "digit4", "Button2", "digit5", "Button6"})
        child<QPushButton>(pads[0], key)->click();
    vl::test::settle();
    EXPECT_EQ(miktar->text(), QStringLiteral("1234.500"));

    miktar->setText(QStringLiteral("3"));
    type(child<QLineEdit>(form, "barkod"), QString::fromLatin1(kArmut));
    type(miktar, QStringLiteral("3"));
    auto* list = child<QListWidget>(form, "faturaList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("ARMUT"));
    EXPECT_EQ(list->item(0)->data(ListRowDelegate::kLine2Role).toString(), QStringLiteral("12345"));
    EXPECT_FALSE(list->item(0)->data(ListRowDelegate::kRightRole).toString().isEmpty());
    EXPECT_FALSE(list->item(0)->data(ListRowDelegate::kLine3Role).toString().isEmpty());
    // At least the detailed row's height, and as high as its three lines.
    EXPECT_GE(list->itemDelegate()->sizeHint(QStyleOptionViewItem(), list->model()->index(0, 0)).height(), 65);
    EXPECT_EQ(child<QLabel>(form, "sonOkunan")->text(), QStringLiteral("ARMUT"));
    // Once the line is in, the quantity returns to 1, so the next scan does not inherit the 3.
    EXPECT_EQ(child<QLineEdit>(form, "miktar")->text(), QStringLiteral("1"));
}

TEST_F(FaturaFormWindow, EveryKindAndModeFitsAPhoneAndDraws)
{
    const int kartNo = storeSale();
    std::vector<FaturaFormRequest> requests;
    // Walks the enumeration by number from ftSatis to ftStokCikis and skips what isTradeKind()
    // refuses. A kind placed outside these two ends would go untested.
    for (int kind = int(TFaturaType::ftSatis); kind <= int(TFaturaType::ftStokCikis); ++kind) {
        if (isTradeKind(TFaturaType(kind)))
            requests.push_back({TFaturaType(kind), 13});
    }
    // Editing and viewing are covered with the one stored sale; the other kinds are opened as new
    // documents.
    requests.push_back({TFaturaType::ftSatis, 0, TEditType::edtEdit, kartNo});
    requests.push_back({TFaturaType::ftSatis, 0, TEditType::edtView, kartNo});
    for (const FaturaFormRequest& request : requests) {
        // The kind and the mode are both in the name, which keeps the pictures of one sale in
        // three modes apart.
        const QString name =
            QStringLiteral("TfaturaForm-%1-%2").arg(faturaStem(request.faturaType)).arg(int(request.editType));
        SCOPED_TRACE(name.toStdString());
        QPointer<TfaturaForm> form = show(request);
        // A coarse check that something was drawn; the saved picture is there to be looked at.
        EXPECT_GT(vl::test::grabWindow(form, name).height(), 100);
        form->done(QDialog::Rejected);
        vl::test::settle();
    }
}

TEST_F(FaturaFormWindow, TheLinesListShowsThreeDetailedLinesOnAPhoneInEveryMode)
{
    // Detailed rows are the tall ones, so three of them are the harder case for the space on a
    // phone.
    world.settings([](TActiveUser& u) { u.FFaturaListDetay = true; });
    const int kartNo = storeSale();
    for (const TEditType mode : {TEditType::edtEdit, TEditType::edtView}) {
        SCOPED_TRACE(int(mode));
        QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 0, mode, kartNo});
        auto* list = child<QListWidget>(form, "faturaList");
        ASSERT_EQ(list->count(), 1);
        EXPECT_FALSE(list->item(0)->data(ListRowDelegate::kLine3Role).toString().isEmpty());
        // The viewport leaves out the list's frame, so it measures what the rows really get; one
        // stored line is enough to learn the height of a row.
        EXPECT_GE(list->viewport()->height(), 3 * list->sizeHintForRow(0));
        form->done(QDialog::Rejected);
        vl::test::settle();
    }
}

TEST_F(FaturaFormWindow, TheCampaignPickerShowsItsOffersAndChoosingNoRowAddsNothing)
{
    // Customer 10 is used here, where other tests take 13: for this one, ten ARMUT bring up the
    // campaign picker.
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 10});
    auto* miktar = child<QLineEdit>(form, "miktar");
    miktar->setText(QStringLiteral("10"));
    type(child<QLineEdit>(form, "barkod"), QString::fromLatin1(kArmut));
    type(miktar, QStringLiteral("10"));
    const QList<TkampanyaSecForm*> pickers = vl::test::visibleWindows<TkampanyaSecForm>();
    ASSERT_EQ(pickers.size(), 1);
    TkampanyaSecForm* picker = pickers[0];
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Kampanyalı Ürünler"));
    auto* rows = child<QListWidget>(picker, "ListBox1");
    ASSERT_EQ(rows->count(), 1);
    // The labels are searched inside the row's own widget, since the form has a control named
    // "miktar" too.
    QWidget* row = rows->itemWidget(rows->item(0));
    EXPECT_EQ(child<QLabel>(row, "cinsi")->text(), QStringLiteral("ELMA"));
    EXPECT_EQ(child<QLabel>(row, "fiat")->text(), QStringLiteral("60.00 TL"));
    EXPECT_EQ(child<QLabel>(row, "miktar")->text(), QStringLiteral("1.00 ADET"));
    EXPECT_EQ(child<QLabel>(row, "stokKodu")->text(), QStringLiteral("ELM-1"));
    EXPECT_TRUE(child<QLabel>(row, "iskonto")->text().startsWith(QStringLiteral("İskonto: ")));
    EXPECT_TRUE(child<QLabel>(row, "opsiyon")->text().startsWith(QStringLiteral("Opsiyon: ")));
    vl::test::grabWindow(picker, QStringLiteral("TkampanyaSecForm"));

    // Qt keeps the selection and the current item apart, so both are cleared to make sure that no
    // row is chosen.
    rows->clearSelection();
    rows->setCurrentItem(nullptr);
    child<QPushButton>(picker, "Button1")->click();
    vl::test::settle();
    EXPECT_TRUE(vl::test::visibleWindows<TkampanyaSecForm>().isEmpty());
    // The list still holds the ARMUT line alone: confirming without a row closes the picker and
    // adds no offer.
    EXPECT_EQ(child<QListWidget>(form, "faturaList")->count(), 1);
}

TEST_F(FaturaFormWindow, TheCommandsShowAndWorkOnEveryTab)
{
    std::optional<QVariantMap> printed;
    // Stands in for the print dialog: it keeps the arguments and reports acceptance at once, so no
    // real dialog has to be answered. It has to be registered before the form asks for it.
    registry.add(ShellScreen::PrintDialog, [&](QWidget*, const QVariantMap& args, ScreenRegistry::Done done) {
        printed = args;
        done(QDialog::Accepted, {});
    });
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
    child<QLineEdit>(form, "miktar")->setText(QStringLiteral("2"));
    type(child<QLineEdit>(form, "barkod"), QString::fromLatin1(kArmut));
    type(child<QLineEdit>(form, "miktar"), QStringLiteral("2"));
    ASSERT_EQ(child<QListWidget>(form, "faturaList")->count(), 1);
    auto* tabs = child<QTabWidget>(form, "tabCOntrol1");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // A hidden tab cannot be reached by a user, so it is left out.
        if (!tabs->isTabVisible(tab))
            continue;
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        vl::test::settle();
        for (const char* name : {"SpeedButton2", "SpeedButton4", "SpeedButton5", "SpeedButton3"})
            EXPECT_TRUE(child<QToolButton>(form, name)->isVisible()) << name;
    }

    // "Yazdır" from the document's details saves it and prints it at once.
    tabs->setCurrentWidget(child<QWidget>(form, "TabItem2"));
    vl::test::settle();
    child<QToolButton>(form, "SpeedButton4")->click();
    vl::test::settle();
    // Stops here if printing was not asked for, because the optional is dereferenced next.
    ASSERT_TRUE(printed.has_value());
    // The key handed to the print dialog is the highest in the table, which shows that the sale
    // was stored and that this very document is printed.
    EXPECT_EQ(PrintDialogRequest::fromArgs(*printed).kartNo,
              int(world.number(QStringLiteral("SELECT MAX(KARTNO) FROM TBLSATFATBASLIK"))));
    EXPECT_TRUE(form.isNull());
}

TEST_F(FaturaFormWindow, TheRegistryOpensTheFormAndItsNeighbours)
{
    registerShellScreens(registry);
    // Stays empty until the form reports its end, so a form that never reports is told apart from
    // a rejected one.
    std::optional<int> result;
    registry.open(ShellScreen::FaturaForm, FaturaFormRequest{TFaturaType::ftAlis, 13}.toArgs(), nullptr,
                  [&](int r, const QVariantMap&) { result = r; });
    vl::test::settle();
    const QList<TfaturaForm*> forms = vl::test::visibleWindows<TfaturaForm>();
    ASSERT_EQ(forms.size(), 1);
    TfaturaForm* form = forms[0];
    EXPECT_EQ(child<QLabel>(form, "faturaLabel")->text(), QStringLiteral("Alım Faturası"));

    // The customer card is asked of the registry by name.
    child<QToolButton>(form, "SpeedButton7")->click();
    vl::test::settle();
    // The card is looked up among the open dialogs by its window title; the form itself is a
    // dialog too and must not be taken for it.
    QDialog* card = nullptr;
    for (QDialog* d : vl::test::visibleWindows<QDialog>())
        if (d->windowTitle() == QStringLiteral("Cari Kart Bilgileri"))
            card = d;
    ASSERT_NE(card, nullptr);
    card->accept();
    vl::test::settle();

    // With no lines entered, the form closes without a question and passes Rejected to the
    // callback given at opening.
    child<QToolButton>(form, "SpeedButton3")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
}

TEST_F(FaturaFormWindow, CashTypedOnTheDocumentCompletesTheCardAmountAndBanksListTheirCards)
{
    world.settings([](TActiveUser& u) { u.FFaturaTahsilatTamamla = true; });
    world.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = 100 WHERE KARTNO = 13"), false);
    // ZIRAAT goes in first, yet AKBANK is expected as the first choice, so the box does not simply
    // follow the order of insertion.
    for (const char* bank : {"ZIRAAT", "AKBANK"})
        world.home.insert(QStringLiteral("TBLBANKALAR"), {{QStringLiteral("BANKAKODU"), QString::fromLatin1(bank)}});
    // One card for each bank, so a list that was not refilled after a change of bank would show at
    // once.
    for (const auto& [bank, card] : {std::pair{"AKBANK", "AXESS"}, std::pair{"ZIRAAT", "BANKKART"}}) {
        world.home.insert(QStringLiteral("TBLKARTANLASMA"),
                          {{QStringLiteral("BANKA"), QString::fromLatin1(bank)},
                           {QStringLiteral("ANLASMAADI"), QStringLiteral("PESIN")},
                           {QStringLiteral("KARTADI"), QString::fromLatin1(card)}});
    }
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
    child<QCheckBox>(form, "KDVCheck")->setChecked(false);
    auto* miktar = child<QLineEdit>(form, "miktar");
    miktar->setText(QStringLiteral("5"));
    type(child<QLineEdit>(form, "barkod"), QString::fromLatin1(kArmut));
    type(miktar, QStringLiteral("5"));
    EXPECT_EQ(child<QLabel>(form, "genelToplam")->text(), QStringLiteral("50.00"));

    auto* tabs = child<QTabWidget>(form, "tabCOntrol1");
    tabs->setCurrentWidget(child<QWidget>(form, "odemeTab"));
    vl::test::settle();
    auto* banka = child<QComboBox>(form, "banka");
    auto* kartAdi = child<QComboBox>(form, "kartAdi");
    EXPECT_EQ(banka->currentText(), QStringLiteral("AKBANK"));
    EXPECT_EQ(kartAdi->currentText(), QStringLiteral("AXESS"));
    banka->setCurrentText(QStringLiteral("ZIRAAT"));
    vl::test::settle();
    EXPECT_EQ(kartAdi->currentText(), QStringLiteral("BANKKART"));
    // A count of one proves that the card of the bank chosen before was removed.
    EXPECT_EQ(kartAdi->count(), 1);

    // The old balance of 100 and the sale of 50 make 150 to pay. Cash of 120 leaves 30 for the
    // card; cash of 200 is more than is due and gives 0.00, not -50.
    for (const auto& [cash, card] : {std::pair{"120", "30.00"}, std::pair{"200", "0.00"}}) {
        SCOPED_TRACE(cash);
        type(child<QLineEdit>(form, "nakitEdit"), QString::fromLatin1(cash));
        EXPECT_EQ(child<QLineEdit>(form, "krediKartEdit")->text(), QString::fromLatin1(card));
    }
    EXPECT_FALSE(child<QComboBox>(form, "dovizCB")->isVisibleTo(form));
    EXPECT_EQ(child<QComboBox>(form, "dovizCB")->currentText(), QStringLiteral("TL - TÜRK LİRASI"));
    vl::test::grabWindow(form, QStringLiteral("TfaturaForm-SATFAT-odemeler"));
}

TEST_F(FaturaFormWindow, AQuantityInDoubtIsTakenByNoScanOrCommand)
{
    QPointer<TfaturaForm> form = show({TFaturaType::ftSatis, 13});
    auto* miktar = child<QLineEdit>(form, "miktar");
    auto* barkod = child<QLineEdit>(form, "barkod");
    auto* list = child<QListWidget>(form, "faturaList");
    // Sends real key presses after clearing the box, because setText() does not count as editing
    // by the user in Qt.
    const auto keyIn = [miktar](const QString& text) {
        miktar->clear();
        vl::test::typeKeys(miktar, text);
        vl::test::settle();
    };
    const auto hint = [&form] { return vl::test::shownNumberHint(form); };
    // A scale barcode is looked up at once, with the quantity typed.
    const QString scale = QStringLiteral("2712345012503");
    // The first text mixes a point and a comma, the second has two commas; neither can be read as
    // one certain number.
    for (const char* typed : {"1.234,5", "12,5,3"}) {
        SCOPED_TRACE(typed);
        keyIn(QString::fromLatin1(typed));
        ASSERT_NE(hint(), nullptr);
        type(barkod, scale);
        // Return is tried in both boxes, since a line could be entered from either one.
        pressReturn(miktar);
        EXPECT_EQ(list->count(), 0);
        // The hint must outlast the refused attempts, so the user still sees why nothing was
        // added.
        EXPECT_NE(hint(), nullptr);
    }
    vl::test::grabWindow(form, QStringLiteral("TfaturaForm-MiktarInDoubt"));

    // The counter-check: a clear quantity removes the hint, and the same barcode now adds its
    // line, so the refusals above were due to the quantity.
    keyIn(QStringLiteral("2"));
    EXPECT_EQ(hint(), nullptr);
    type(barkod, scale);
    EXPECT_EQ(list->count(), 1);
}
