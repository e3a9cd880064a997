// The customer windows offscreen on the customer fixture: the visit through
// the screen registry (picker, then menu), the picker alone, a new
// customer, the card and the visit note.

#include "CustomerScreens.h"
#include "RowFitCheck.h"
#include "fixtures/ChildByName.h"

#include "client/accounts/ui/TCariSecFrm.h"
#include "client/accounts/ui/TcariBilgiForm.h"
#include "client/accounts/ui/TmusteriMenuForm.h"
#include "client/accounts/ui/TyeniCariForm.h"
#include "client/accounts/ui/TziyaretForm.h"
#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/TAskForm.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <optional>

using namespace vl::client;
using vl::test::child;

namespace {

// Drives the customer windows the way a user would: child widgets are found by name, filled and
// clicked, then labels, lists and database rows are read back. Tests that go through the registry
// pass a callback and check what it receives when the screen ends; the others build a window and
// open it themselves. Windows react through the event loop, so a test calls shown or settle after
// an action before it looks for the outcome. The database belongs to the fixture object, so rows
// added by one test are not seen by the next.
class CustomerWindows : public vl::test::CustomerScreens {
protected:
    void SetUp() override
    {
        // The callback changes nothing, but the settings still pass through modify before the base
        // class publishes the data module.
        ClientSettings::modify(world.dm().settingsPath(), [](ClientSettings&) {});
        CustomerScreens::SetUp();
    }
};

TEST_F(CustomerWindows, VisitPicksACustomerThenOpensItsMenu)
{
    // Stays unset until the registry reports the end of the visit, which tells "still running"
    // apart from any dialog code.
    std::optional<int> result;
    registry.open(ShellScreen::CustomerVisit, nullptr, [&](int r, const QVariantMap&) { result = r; });
    auto* picker = shown<TCariSecFrm>();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(child<QPushButton>(picker, "Button1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(picker, "Button3")->isVisible());
    child<QLineEdit>(picker, "firmaAdi")->setText(QStringLiteral("Bora"));
    child<QPushButton>(picker, "searchButton")->click();
    auto* list = child<QListWidget>(picker, "cariLB");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Bora Gıda"));
    // No row was selected by hand: the search itself has to leave its single hit current and
    // Button1 enabled for this click to pick it.
    child<QPushButton>(picker, "Button1")->click();

    auto* menu = shown<TmusteriMenuForm>();
    ASSERT_NE(menu, nullptr);
    // Accepting the picker is only the middle of the visit, so the callback must not have run yet.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(child<QLabel>(menu, "musteriLabel")->text(), QStringLiteral("Bora Gıda"));
    EXPECT_EQ(child<QLabel>(menu, "bakiyeLabel")->text(), QStringLiteral("40.00A"));
    EXPECT_EQ(child<QLabel>(menu, "adresLabel")->text(), QStringLiteral("Adres Doğrulama KULLANILMIYOR"));
    child<QToolButton>(menu, "Button7")->click();
    auto* card = shown<TcariBilgiForm>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(child<QLabel>(card, "kod")->text(), QStringLiteral("C2"));
    // The card lies on top of the menu and is closed first; the visit's result is expected once
    // the menu has closed too.
    card->accept();
    menu->accept();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Accepted));
}

// A visit that stops at the picker must report Rejected and must not go on to the menu.
TEST_F(CustomerWindows, VisitEndsWhenThePickerClosesWithoutAPick)
{
    std::optional<int> result;
    registry.open(ShellScreen::CustomerVisit, nullptr, [&](int r, const QVariantMap&) { result = r; });
    auto* picker = shown<TCariSecFrm>();
    ASSERT_NE(picker, nullptr);
    // Two letters are answered with a message box instead of a search; the picker stays open
    // behind it and is still usable once the box is gone.
    child<QLineEdit>(picker, "firmaAdi")->setText(QStringLiteral("ab"));
    child<QPushButton>(picker, "searchButton")->click();
    auto* box = shown<TAskForm>();
    ASSERT_NE(box, nullptr);
    box->accept();
    child<QPushButton>(picker, "Button2")->click();
    vl::test::settle();
    EXPECT_EQ(result, std::optional<int>(QDialog::Rejected));
    EXPECT_EQ(shown<TmusteriMenuForm>(), nullptr);
}

// Runs the picker twice on one registry, which also shows that the screen can be opened again
// after it has closed.
TEST_F(CustomerWindows, PickerAloneAnswersTheKeyOrZero)
{
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick);
        // Declared inside the loop so that the key picked in the first pass cannot carry over into
        // the cancelled one.
        QVariantMap answer;
        registry.open(ShellScreen::CariSec, nullptr, [&](int, const QVariantMap& values) { answer = values; });
        auto* picker = shown<TCariSecFrm>();
        ASSERT_NE(picker, nullptr);
        child<QPushButton>(picker, "searchAllButton")->click();
        // Five is the number of customers the fixture holds, so adding one there changes this
        // count.
        EXPECT_EQ(child<QListWidget>(picker, "cariLB")->count(), 5);
        if (pick)
            child<QPushButton>(picker, "Button1")->click();
        else
            child<QPushButton>(picker, "Button2")->click();
        vl::test::settle();
        // The first row is current after listing all, so picking gives key 1. On cancel 0 is
        // expected, which is also what toInt gives when the map has no kartNo.
        EXPECT_EQ(answer.value(QStringLiteral("kartNo")).toInt(), pick ? 1 : 0);
    }
}

// The first search lays its rows out at the height they are drawn at. Its
// rows are measured before the list's scroll bar shows and drawn narrower
// once it does; a name that takes a second line only at the narrower width
// must not draw its contact lines under the next row's name.
TEST_F(CustomerWindows, TheFirstSearchLaysEveryRowOutAtItsHeight)
{
    // Names of every length, so that some take a second line within the
    // scroll bar's width.
    const QString longest = QStringLiteral("Barış Doğan Gıda Toptan Pazarlama ve Dağıtım Ticaret Limited Şirketi");
    QStringList names;
    // Length 16 is exactly "Barış Doğan Gıda", so each prefix contains the word searched for
    // below. A prefix that ends in a space trims to the one before it, as 17 does to 16, and is
    // dropped as a duplicate.
    for (int length = 16; length <= longest.size(); ++length) {
        const QString name = longest.left(length).trimmed();
        if (!names.contains(name))
            names.append(name);
    }
    // Keys start at 100 to stay clear of the low ones the fixture's customers use.
    int kartNo = 100;
    for (const QString& name : std::as_const(names)) {
        world.home().insert(QStringLiteral("TBLCARI"),
                            {{"KARTNO", kartNo},
                             {"FIRMAKODU", QStringLiteral("C%1").arg(kartNo)},
                             {"FIRMAADI", name},
                             {"YETKILI", QStringLiteral("Mustafa Kemal Şahinoğlu")},
                             {"BAKIYE", 1234567.89}});
        ++kartNo;
    }
    auto* picker = new TCariSecFrm;
    picker->open();
    vl::test::settle();
    child<QLineEdit>(picker, "firmaAdi")->setText(QStringLiteral("Gıda"));
    child<QPushButton>(picker, "searchButton")->click();
    vl::test::settle();
    auto* list = child<QListWidget>(picker, "cariLB");
    // At least, not exactly: the fixture has a customer of its own with this word in its name,
    // Bora Gıda.
    ASSERT_GE(list->count(), names.size());
    // Without a visible scroll bar the two widths would not differ in the way this test is about.
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    // Some row is higher within the scroll bar than without it.
    const auto rowHeight = [list](int row, int width) {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.font = list->font();
        // The width is what the delegate has to wrap the name in; the height is left at 0 because
        // it is the answer being asked for.
        option.rect = QRect(0, 0, width, 0);
        return list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).height();
    };
    // The bar is showing, so the viewport is already the narrower width; adding the bar's width
    // gives back the one the rows were first measured at.
    const int narrow = list->viewport()->width();
    const int wide = narrow + list->verticalScrollBar()->width();
    bool grows = false;
    for (int row = 0; row < list->count(); ++row)
        grows = grows || rowHeight(row, narrow) > rowHeight(row, wide);
    // If no name wrapped differently between the two widths, the fit check below would pass
    // without having tried the case.
    ASSERT_TRUE(grows);
    EXPECT_EQ(vl::test::rowFitProblems(picker).join(QLatin1Char('\n')).toStdString(), "");
    picker->close();
}

// Stores a customer through the form that the picker's Button3 opens.
TEST_F(CustomerWindows, NewCustomerIsStoredFromThePicker)
{
    // Set before the picker is built. With the fixture's own user Button3 is hidden, as the visit
    // test checks.
    world.setUser([](TActiveUser& u) { u.FYeniCari = true; });
    auto* picker = new TCariSecFrm;
    picker->open();
    vl::test::settle();
    child<QPushButton>(picker, "Button3")->click();
    auto* form = shown<TyeniCariForm>();
    ASSERT_NE(form, nullptr);
    child<QLineEdit>(form, "firmaAdi")->setText(QStringLiteral("Yeni Büfe"));
    child<QLineEdit>(form, "OK2")->setText(QStringLiteral("B"));
    child<QToolButton>(form, "Button4")->click();
    auto* box = shown<TAskForm>();
    ASSERT_NE(box, nullptr);
    // The first customer created on the device gets the key -1, apart from the positive keys of
    // the others. The box is left open for TearDown to close.
    EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = -1 AND FIRMAADI = 'Yeni Büfe' AND "
                                 "KOD2 = 'B'"),
              1);
}

// The first argument of the form is the customer's key: 3 gives the name in the label and the
// CARIID of the stored row.
TEST_F(CustomerWindows, VisitNoteStoresThePickedPhrases)
{
    auto* form = new TziyaretForm(3, 0, 0);
    form->open();
    vl::test::settle();
    EXPECT_EQ(child<QLabel>(form, "musteriLabel")->text(), QStringLiteral("Can'ın Yeri"));
    child<QComboBox>(form, "ComboBox1")->setCurrentIndex(1);
    child<QPushButton>(form, "Button7")->click();
    child<QPushButton>(form, "Button7")->click();
    // Adding a phrase twice repeats it; the line break goes between the two and none follows the
    // last.
    EXPECT_EQ(child<QPlainTextEdit>(form, "Memo1")->toPlainText(), QStringLiteral("SATIŞ YAPILDI\nSATIŞ YAPILDI"));
    child<QPushButton>(form, "Button3")->click();
    vl::test::settle();
    // Both phrases belong to one note, so saving adds a single visit row, along with one log row.
    EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLZIYARET WHERE CARIID = 3"), 1);
    EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 14"), 1);
}

} // namespace
