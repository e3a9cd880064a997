// The collection form and its payment dialogs, offscreen on a real client
// database: what "Kaydet" lets through, how a part is read into a dialog and
// written back, the card dialog's lists, and the save that hands the new
// collection's key to the print dialog.

#include "WindowTestSupport.h"

#include "client/accounts/ui/TcekFrm.h"
#include "client/accounts/ui/TsenetFrm.h"
#include "client/accounts/ui/TtahsilatForm.h"
#include "client/accounts/ui/TvisaFrm.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/TAskForm.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "fixtures/CalendarTexts.h"
#include "fixtures/ChildByName.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::child;

namespace {

// The day the fixture's clock is set to. Dialogs opened without data must show it in their date
// fields.
const QDate kToday(2024, 5, 10);

// Gives each test its own client database with one customer, number 10, who owes 500. The helpers
// open a dialog, press "Kaydet" and read the message shown, so that the tests hold little more
// than the values.
class CollectionWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::test::documentsApp();
        // Screens and dialogs reach the database through this global pointer and not through a
        // constructor argument, so it must be set before the first one is built.
        setVlDM(&home.dm());
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 10},
                     {QStringLiteral("FIRMAADI"), QStringLiteral("Ali Market")},
                     {QStringLiteral("BAKIYE"), 500},
                     {QStringLiteral("DELETED"), 0}});
    }

    void TearDown() override
    {
        // Windows are closed while the database pointer still holds. The pointer is cleared here
        // because home is destroyed after TearDown, and a pointer left behind would refer to a
        // dead object.
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Opens the dialog and lets pending events run before handing it back. open() returns at once,
    // unlike exec(), so the test can go on to fill in the fields.
    template <class Dialog>
    static Dialog* shown(Dialog* dialog)
    {
        dialog->open();
        vl::test::settle();
        return dialog;
    }

    // Gives the text of the last visible message box, or an empty string when none is open, which
    // the tests read as "no complaint".
    static QString messageText()
    {
        const QList<TAskForm*> boxes = vl::test::visibleWindows<TAskForm>();
        return boxes.isEmpty() ? QString() : child<QLabel>(boxes.last(), "mainLabel")->text();
    }

    // Types the amount, presses "Kaydet"; true when the dialog closed with OK.
    static bool saved(PaymentDialog* dialog, const QString& amount)
    {
        // The dialog deletes itself after closing, and the QPointer turns null when that happens.
        // After a true result the caller must not touch the dialog again.
        QPointer<PaymentDialog> alive(dialog);
        bool accepted = false;
        QObject::connect(dialog, &QDialog::accepted, [&accepted] { accepted = true; });
        child<QLineEdit>(dialog, "tutari")->setText(amount);
        child<QPushButton>(dialog, "Button1")->click();
        // Deletion is deferred to the event loop, so the pointer can be judged only after events
        // have run.
        vl::test::settle();
        return accepted && !alive;
    }

    // Stores GAR before AKB, so that a list starting with AKB shows sorting and not the order of
    // storing. AKB has two card agreements, Axess and Wings; GAR has one, Bonus.
    void addBanks()
    {
        home.insert(QStringLiteral("TBLBANKALAR"), {{QStringLiteral("BANKAKODU"), QStringLiteral("GAR")}});
        home.insert(QStringLiteral("TBLBANKALAR"), {{QStringLiteral("BANKAKODU"), QStringLiteral("AKB")}});
        // Writing out the first pair fixes the element type; the bare braces after it could not be
        // deduced by themselves.
        for (const auto& [bank, card] : {std::pair{"AKB", "Axess"}, {"GAR", "Bonus"}, {"AKB", "Wings"}})
            home.insert(QStringLiteral("TBLKARTANLASMA"),
                        {{QStringLiteral("BANKA"), QString::fromLatin1(bank)},
                         {QStringLiteral("KARTADI"), QString::fromLatin1(card)}});
    }

    // Declared before home, so the clock is already fixed when the database is set up and is
    // released after it is gone.
    vl::test::ClockAt clock{QDateTime(kToday, QTime(9, 0))};
    vl::test::ClientHome home;
};

TEST_F(CollectionWindows, KaydetLetsOnlyAnAmountAboveZeroThrough)
{
    struct Case {
        const char* amount;
        const char* message; // "" closes with OK
    };
    // Empty, zero and negative amounts share one message, while text that is no number is quoted
    // back in its own. A point and a comma both count as the decimal sign.
    const Case cases[] = {
        {"", "Tutar Boş Olamaz"},
        {"0", "Tutar Boş Olamaz"},
        {"-5", "Tutar Boş Olamaz"},
        {"abc", "Tutarı: \"abc\" geçerli bir sayı değil."},
        {"12.5", ""},
        {"12,5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        auto* dialog = shown(new TcekFrm);
        // An empty expected message stands for success: the dialog must close exactly when nothing
        // is complained about.
        EXPECT_EQ(saved(dialog, QString::fromUtf8(c.amount)), *c.message == '\0');
        EXPECT_EQ(messageText(), QString::fromUtf8(c.message));
        // A refused amount leaves the dialog and its message box open. Left there, the box would
        // be the one messageText() finds in the next case.
        vl::test::closeAllDialogs();
    }
}

TEST_F(CollectionWindows, ANoteIsReadIntoTheDialogAndWrittenBack)
{
    // With no part read into it, the dialog starts with both dates on the clock's day and an empty
    // amount, not 0.00.
    auto* fresh = shown(new TsenetFrm);
    EXPECT_EQ(child<QDateEdit>(fresh, "kesideTarihi")->date(), kToday);
    EXPECT_EQ(child<QDateEdit>(fresh, "Vade")->date(), kToday);
    EXPECT_EQ(child<QLineEdit>(fresh, "tutari")->text(), QString());
    fresh->reject();

    TSenetData part;
    auto* dialog = shown(new TsenetFrm);
    child<QLineEdit>(dialog, "senetNo")->setText(QStringLiteral("S-1"));
    child<QLineEdit>(dialog, "ciroEden")->setText(QStringLiteral("O'Brien"));
    child<QDateEdit>(dialog, "Vade")->setDate(kToday.addDays(30));
    // The part is filled while accepted is being emitted, because the dialog no longer exists once
    // saved() returns true.
    QObject::connect(dialog, &QDialog::accepted, [&part, dialog] { dialog->UpdateSenetData(part); });
    ASSERT_TRUE(saved(dialog, QStringLiteral("12.5")));
    EXPECT_DOUBLE_EQ(part.Tutari, 12.5);
    EXPECT_EQ(part.SenetNosu, QStringLiteral("S-1"));
    EXPECT_EQ(part.CiroEden, QStringLiteral("O'Brien"));
    EXPECT_EQ(part.Vade.date(), kToday.addDays(30));
    // The test chooses no currency, yet the part holds TL.
    EXPECT_EQ(part.ParaBirimi, QStringLiteral("TL"));

    // A second dialog reads the part back, which proves that the values live in the part and not
    // in the first dialog. The amount 12.5 comes back with two decimals, as 12.50.
    auto* again = shown(new TsenetFrm);
    again->ReadSenetData(part);
    EXPECT_EQ(child<QLineEdit>(again, "tutari")->text(), QStringLiteral("12.50"));
    EXPECT_EQ(child<QDateEdit>(again, "Vade")->date(), kToday.addDays(30));
}

// The Turkish locale of the calendar must not spread to the amount field: a comma is accepted on
// typing, but a stored amount is shown with a point.
TEST_F(CollectionWindows, ItsCalendarsReadTurkishWhileAmountsKeepTheirPoint)
{
    auto* dialog = shown(new TsenetFrm);
    QCalendarWidget* calendar = vl::test::openCalendar(child<QDateEdit>(dialog, "Vade"));
    ASSERT_NE(calendar, nullptr);
    const vl::test::CalendarTexts texts = vl::test::calendarTexts(calendar);
    // The page opens on the field's date, 10 May 2024, and the week begins on Monday.
    EXPECT_EQ(texts.month, QStringLiteral("Mayıs"));
    EXPECT_EQ(texts.days,
              (QStringList{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                           QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz")}));
    calendar->window()->close();

    TSenetData part;
    QObject::connect(dialog, &QDialog::accepted, [&part, dialog] { dialog->UpdateSenetData(part); });
    // Were the comma dropped or taken as a thousands separator, 12,5 would give 125 or 12 instead
    // of 12.5.
    ASSERT_TRUE(saved(dialog, QStringLiteral("12,5")));
    EXPECT_DOUBLE_EQ(part.Tutari, 12.5);
    auto* again = shown(new TsenetFrm);
    again->ReadSenetData(part);
    EXPECT_EQ(child<QLineEdit>(again, "tutari")->text(), QStringLiteral("12.50"));
}

TEST_F(CollectionWindows, AChequeDateIsAFingerHighAndItsCalendarStaysOnTheScreenAsMonthsPage)
{
    auto* dialog = shown(new TcekFrm);
    auto* vade = child<QDateEdit>(dialog, "Vade");
    EXPECT_GE(vade->height(), 44);
    // A date field with a popup calendar is drawn as a combo box, so the style is asked where the
    // arrow of such a box lies. That gives the area a finger has to hit, which the widget itself
    // does not report.
    QStyleOptionComboBox box;
    box.initFrom(vade);
    box.rect = vade->rect();
    box.editable = true;
    box.subControls = QStyle::SC_ComboBoxArrow | QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField;
    const QRect key = vade->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, vade);
    EXPECT_GE(key.width(), 40);
    EXPECT_GE(key.height(), 40);

    // Opened by a tap on its key, then paged a year and more ahead by taps.
    QTest::mouseClick(vade, Qt::LeftButton, Qt::NoModifier, key.center());
    vl::test::settle();
    QCalendarWidget* calendar = vade->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    // This is the object name Qt gives the button inside its calendar. The assert after it stops
    // the test should Qt use another one.
    auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(next, nullptr);
    const QRect screen = vade->screen()->availableGeometry();
    // Fourteen taps lead from May 2024 to July 2025, across a change of year. The popup is
    // measured after each of them, because its size can change with the month shown.
    for (int month = 0; month < 14; ++month) {
        SCOPED_TRACE(calendar->monthShown());
        QTest::mouseClick(next, Qt::LeftButton);
        vl::test::settle();
        const QRect popup = calendar->window()->geometry();
        EXPECT_LE(popup.width(), 480);
        EXPECT_TRUE(screen.contains(popup));
        // Moves the button's corner into the popup's coordinates to check that the whole button
        // lies inside. If it slid out, the next tap could not reach it.
        EXPECT_TRUE(
            calendar->window()->rect().contains(QRect(next->mapTo(calendar->window(), QPoint(0, 0)), next->size())));
    }
    // Month 7 is expected, which also shows that none of the fourteen taps was lost.
    EXPECT_EQ(calendar->monthShown(), kToday.addMonths(14).month());
    vl::test::grabWindow(calendar->window(), QStringLiteral("TcekFrm-VadeCalendar"));
}

TEST_F(CollectionWindows, WithoutBanksTheCardListsStayEmpty)
{
    TVISAData part;
    auto* dialog = shown(new TvisaFrm);
    EXPECT_EQ(child<QComboBox>(dialog, "banka")->count(), 0);
    EXPECT_EQ(child<QComboBox>(dialog, "kartAdi")->count(), 0);
    EXPECT_EQ(child<QDateEdit>(dialog, "tarih")->date(), kToday);
    QObject::connect(dialog, &QDialog::accepted, [&part, dialog] { dialog->UpdateVISAData(part); });
    // Having no bank to choose does not block the save: the part gets an empty bank name and the
    // amount.
    ASSERT_TRUE(saved(dialog, QStringLiteral("40")));
    EXPECT_EQ(part.Banka, QString());
    EXPECT_DOUBLE_EQ(part.Tutari, 40);
}

TEST_F(CollectionWindows, TheCardDialogOffersTheSelectedBanksAgreements)
{
    addBanks();
    TVISAData part;
    auto* dialog = shown(new TvisaFrm);
    // Switching this off only greys out the card list. It is still filled and still follows the
    // chosen bank, as the change to GAR below shows.
    dialog->setKartAnlasmaEnabled(false);
    auto* banka = child<QComboBox>(dialog, "banka");
    auto* kartAdi = child<QComboBox>(dialog, "kartAdi");
    EXPECT_EQ(banka->currentText(), QStringLiteral("AKB"));
    // Axess and Wings belong to AKB; Bonus must not be offered before GAR is chosen.
    EXPECT_EQ(kartAdi->count(), 2);
    EXPECT_FALSE(kartAdi->isEnabled());
    banka->setCurrentText(QStringLiteral("GAR"));
    EXPECT_EQ(kartAdi->currentText(), QStringLiteral("Bonus"));
    QObject::connect(dialog, &QDialog::accepted, [&part, dialog] { dialog->UpdateVISAData(part); });
    ASSERT_TRUE(saved(dialog, QStringLiteral("75")));
    EXPECT_EQ(part.Banka, QStringLiteral("GAR"));
    EXPECT_EQ(part.KartAdi, QStringLiteral("Bonus"));
    // No instalment count was typed, and the part holds 1.
    EXPECT_EQ(part.TaksitSayisi, 1);
}

TEST_F(CollectionWindows, AStoredCardWhoseBankIsGoneKeepsItsBank)
{
    addBanks();
    TVISAData part;
    // Neither this bank nor its card is among those added above, as when a bank is removed after
    // the payment was taken.
    part.Banka = QStringLiteral("ESKİBANKA");
    part.KartAdi = QStringLiteral("Eski Kart");
    part.TaksitSayisi = 4;
    part.Tutari = 90;
    auto* dialog = shown(new TvisaFrm);
    dialog->ReadVISAData(part);
    // Nothing is selected in the bank list and the card list has no entries, yet the stored card
    // name is still shown as text. Falling back to the first bank would quietly turn the payment
    // into one of AKB.
    EXPECT_EQ(child<QComboBox>(dialog, "banka")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(dialog, "kartAdi")->count(), 0);
    EXPECT_EQ(child<QComboBox>(dialog, "kartAdi")->currentText(), QStringLiteral("Eski Kart"));
    QObject::connect(dialog, &QDialog::accepted, [&part, dialog] { dialog->UpdateVISAData(part); });
    ASSERT_TRUE(saved(dialog, QStringLiteral("90.00")));
    // The bank has to come from the part that was read, since an index of -1 offers no text to
    // write back.
    EXPECT_EQ(part.Banka, QStringLiteral("ESKİBANKA"));
    EXPECT_EQ(part.KartAdi, QStringLiteral("Eski Kart"));
    EXPECT_EQ(part.TaksitSayisi, 4);
}

TEST_F(CollectionWindows, InstalmentsMustBeEmptyOrWholeBeforeTheDialogCloses)
{
    struct Case {
        const char* text;
        bool closes;
        int taksit; // the part held 3
    };
    // An empty field leaves the stored 3 as it is, "2" replaces it, and "2.5" keeps the dialog
    // open. In the last case accepted is not emitted, so the part is not written at all.
    const Case cases[] = {{"", true, 3}, {"2", true, 2}, {"2.5", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TVISAData part;
        part.TaksitSayisi = 3;
        part.Tutari = 10;
        auto* dialog = shown(new TvisaFrm);
        dialog->ReadVISAData(part);
        child<QLineEdit>(dialog, "taksitSayisi")->setText(QString::fromUtf8(c.text));
        QObject::connect(dialog, &QDialog::accepted, [&part, dialog] { dialog->UpdateVISAData(part); });
        // The amount is valid in every case, so the instalment text alone decides whether the
        // dialog closes.
        EXPECT_EQ(saved(dialog, QStringLiteral("10")), c.closes);
        EXPECT_EQ(part.TaksitSayisi, c.taksit);
        EXPECT_EQ(messageText().isEmpty(), c.closes);
        vl::test::closeAllDialogs();
    }
}

// Edits a stored collection and follows it through the save: a row under a new key replaces the
// old one, the print dialog receives that key, and the form waits for the print dialog before it
// goes away.
TEST_F(CollectionWindows, SavingWithPrintingHandsTheNewKeyToThePrintDialog)
{
    home.insert(QStringLiteral("TBLCARIGIRIS"),
                {{QStringLiteral("KARTNO"), 4},
                 {QStringLiteral("CARIID"), 10},
                 {QStringLiteral("TUTARI"), 80},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("ilk")}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"),
                {{QStringLiteral("BASLIKID"), 4},
                 {QStringLiteral("SIRANO"), 1},
                 {QStringLiteral("ISLEM"), 0},
                 {QStringLiteral("TUTAR"), 80}});
    // A row of another customer that raises the highest key to 9. The new key must be 10, one
    // above every row in the table, and not one above the edited row's 4.
    home.insert(QStringLiteral("TBLCARIGIRIS"), {{QStringLiteral("KARTNO"), 9}, {QStringLiteral("CARIID"), 77}});

    ScreenRegistry registry;
    QVariantMap printArgs;
    ScreenRegistry::Done printDone;
    // Stands in for the print dialog: it opens no window but keeps the arguments and the callback,
    // so the test decides when printing ends.
    registry.add(ShellScreen::PrintDialog, [&](QWidget*, const QVariantMap& args, ScreenRegistry::Done done) {
        printArgs = args;
        printDone = done;
    });
    CariScreenRequest request;
    request.editType = TEditType::edtEdit;
    // The request names only the document; the customer and the values come from the stored row.
    request.belgeNo = 4;
    QPointer<TtahsilatForm> form = shown(new TtahsilatForm(registry, request));
    bool okClicked = false;
    QObject::connect(form, &TtahsilatForm::OnOkClick, [&okClicked] { okClicked = true; });
    EXPECT_EQ(child<QLineEdit>(form, "aciklama")->text(), QStringLiteral("ilk"));
    EXPECT_EQ(child<QLineEdit>(form, "toplam")->text(), QStringLiteral("80.00"));
    // The 500 in TBLCARI already takes the collection of 80 into account, so it is shown as the
    // balance after it.
    EXPECT_EQ(child<QLineEdit>(form, "sonBakiye")->text(), QStringLiteral("500.00B"));
    child<QLineEdit>(form, "aciklama")->setText(QStringLiteral("düzeltildi"));

    child<QToolButton>(form, "SpeedButton4")->click();
    vl::test::settle();
    EXPECT_TRUE(okClicked);
    const int newKey = int(home.count(QStringLiteral("SELECT MAX(KARTNO) FROM TBLCARIGIRIS")));
    EXPECT_EQ(newKey, 10);
    const PrintDialogRequest print = PrintDialogRequest::fromArgs(printArgs);
    EXPECT_EQ(print.printType, TPrintType::ptTahsilat);
    EXPECT_EQ(print.kartNo, newKey);
    // The edited row is gone after the save, so the collection is not counted twice.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE KARTNO = 4")), 0);
    // The amount is still 80, so taking the old row back and booking the new one must cancel out:
    // 500 + 80 - 80 = 500.
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 500);
    // The save alone does not close the form. It stays until the print dialog reports back, and
    // then it deletes itself.
    ASSERT_TRUE(form);
    printDone(QDialog::Accepted, {});
    vl::test::settle();
    EXPECT_FALSE(form);
}

TEST_F(CollectionWindows, AViewedCollectionCannotBeChanged)
{
    home.insert(QStringLiteral("TBLCARIGIRIS"),
                {{QStringLiteral("KARTNO"), 4}, {QStringLiteral("CARIID"), 10}, {QStringLiteral("TUTARI"), 80}});
    // Left empty, because viewing a collection opens no further screen in this test.
    ScreenRegistry registry;
    CariScreenRequest request;
    request.editType = TEditType::edtView;
    request.belgeNo = 4;
    QPointer<TtahsilatForm> form = shown(new TtahsilatForm(registry, request));
    // Viewing hides the whole toolbar, the save button with it, and disables the text field as
    // well.
    EXPECT_FALSE(child<QWidget>(form, "ToolBar1")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(form, "aciklama")->isEnabled());
    // The balance before the collection is worked out backwards: 500 now plus the 80 collected
    // gives 580.
    EXPECT_EQ(child<QLineEdit>(form, "bakiye")->text(), QStringLiteral("580.00"));
    // Closing without a save must delete the form too.
    form->reject();
    vl::test::settle();
    EXPECT_FALSE(form);
}

} // namespace
