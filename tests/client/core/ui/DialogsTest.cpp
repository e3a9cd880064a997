/*
 * Opens the client's dialogs and number fields, drives them through child widgets found by object
 * name, and checks both what is on screen and what the caller receives. The dialogs do not block:
 * a result arrives through a callback or a signal, so after each open or click the tests call
 * settle() before looking at the outcome. Dialogs are held in a QPointer, which turns null on
 * deletion and so shows whether a finished dialog has removed itself. All tests share one
 * application, so those that count open message boxes first close any left by earlier tests.
 */
#include "UiTestApp.h"

#include "ChildByName.h"
#include "NumberFieldKeys.h"
#include "client/core/texts/NumberTexts.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/GuiMessageSink.h"
#include "client/core/ui/NumberEntry.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/core/ui/TreadStringForm.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/core/ui/VlImageList.h"
#include "core/ui/NumberField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <thread>

using namespace vl::client;
using vl::test::child;
using vl::test::shownNumberHint;
using vl::test::typeKeys;

namespace {

// Deferred deletions are sent explicitly because processEvents() does not carry out deleteLater()
// when no event loop is running. The second pass handles whatever the deletions themselves posted.
void settle()
{
    vl::test::uiTestApp().processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vl::test::uiTestApp().processEvents();
}

// topLevelWidgets() also returns hidden windows, so the visibility test drops a box that is closed
// but not yet deleted.
QList<TAskForm*> openAskForms()
{
    QList<TAskForm*> forms;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<TAskForm*>(w); f && f->isVisible())
            forms.append(f);
    }
    return forms;
}

} // namespace

TEST(Dialogs, MessageBoxShowsOneOkAcrossThePanelAndReturnsAtOnce)
{
    vl::test::uiTestApp();
    QPointer<TAskForm> form = vlMessageBox(QStringLiteral("Bilgi"), QStringLiteral("Kaydedildi"));
    settle();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Danışma"));
    EXPECT_EQ(child<QLabel>(form, "baslikLabel")->text(), QStringLiteral("Bilgi"));
    EXPECT_EQ(child<QLabel>(form, "mainLabel")->text(), QStringLiteral("Kaydedildi"));
    EXPECT_EQ(child<QPushButton>(form, "Button1")->text(), QStringLiteral("Tamam"));
    EXPECT_FALSE(child<QPushButton>(form, "Button2")->isVisible());
    // A lone button takes the full panel width; with two buttons each gets half of it less 20, as
    // the question test checks.
    EXPECT_EQ(child<QPushButton>(form, "Button1")->width(), child<QWidget>(form, "bottomPanel")->width());
    EXPECT_FALSE(child<QPushButton>(form, "Button1")->icon().isNull());

    child<QPushButton>(form, "Button1")->click();
    settle();
    EXPECT_TRUE(form.isNull());
}

TEST(Dialogs, AMessageBoxShowsItsWholeTextWithinTheScreen)
{
    vl::test::uiTestApp();
    // One short text, one whose long lines have to wrap, and one made tall by blank lines, so both
    // width and height are put under pressure.
    const char* const texts[] = {
        "Kaydedildi",
        "Veri güncelleme tamamlanamadı.\r\nStok Kartları: Sunucuya bağlanılamadı (zaman aşımı 30 sn). Bağlantıyı "
        "ve sunucu adresini kontrol edip yeniden deneyin.\r\nHenüz yenilenmeyen tablolar eski verilerini korur; "
        "hiçbir ayar değişmedi.",
        "Bu Ürün İçin\r\n\r\nÇOK FAZLA İSKONTO YAPILMIŞ\r\n\r\nÜRÜN EKLENEMEZ\r\n\r\nLÜTFEN KONTROL EDİP TEKRAR "
        "DENEYİN",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        QPointer<TAskForm> form = vlMessageBox(QStringLiteral("Hata"), QString::fromUtf8(text));
        settle();
        ASSERT_TRUE(form);
        EXPECT_LE(form->width(), 480);
        EXPECT_LE(form->height(), 800);
        auto* area = child<QScrollArea>(form, "textArea");
        auto* label = child<QLabel>(form, "mainLabel");
        // Every line of the text lies in sight, with nothing to scroll.
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        // heightForWidth() gives the height the wrapped text needs at the label's present width. A
        // lower label would cut off its last lines even with the scroll bar hidden.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_TRUE(
            area->viewport()->rect().contains(QRect(label->mapTo(area->viewport(), QPoint(0, 0)), label->size())));
        form->accept();
        settle();
    }
}

TEST(Dialogs, QuestionRoutesOkAndCancel)
{
    vl::test::uiTestApp();
    TAskForm* okSender = nullptr;
    int cancels = 0;
    // The cancel callback comes before the OK callback. Both capture locals by reference, so the
    // form has to be finished before the test returns.
    QPointer<TAskForm> form = AskFor(
        QStringLiteral("Danışma"), QStringLiteral("Silinsin mi?"), [&](TAskForm*) { ++cancels; },
        [&](TAskForm* sender) { okSender = sender; });
    settle();
    ASSERT_TRUE(form);
    EXPECT_TRUE(child<QPushButton>(form, "Button2")->isVisible());
    EXPECT_EQ(child<QPushButton>(form, "Button2")->text(), QStringLiteral("İptal"));
    // In a panel 480 wide, for example, each button would be 480 / 2 - 20 = 220 wide.
    EXPECT_EQ(child<QPushButton>(form, "Button1")->width(), child<QWidget>(form, "bottomPanel")->width() / 2 - 20);
    EXPECT_EQ(child<QPushButton>(form, "Button2")->width(), child<QPushButton>(form, "Button1")->width());
    // The address is kept because the form is deleted after the click and the QPointer is null by
    // then. It is only compared with okSender, never dereferenced.
    TAskForm* shown = form.data();
    child<QPushButton>(form, "Button1")->click();
    settle();
    EXPECT_EQ(okSender, shown);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(form.isNull());

    okSender = nullptr;
    form = AskFor(
        QString(), QStringLiteral("Çıkılsın mı?"), [&](TAskForm*) { ++cancels; }, [&](TAskForm* s) { okSender = s; });
    settle();
    child<QPushButton>(form, "Button2")->click();
    settle();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(okSender, nullptr);
    EXPECT_TRUE(form.isNull());
}

TEST(Dialogs, ReadStringHandsBackTheTextOnOk)
{
    vl::test::uiTestApp();
    QPointer<TreadStringForm> form = new TreadStringForm;
    EXPECT_EQ(child<QLabel>(form, "baslik")->text(), QStringLiteral("Tutar"));
    form->setWindowTitle(QStringLiteral("Gün Sonu"));
    form->setPrompt(QStringLiteral("Yönetici Şifresini Girin"));
    form->setSecretInput();
    QString received;
    // FText is copied while accepted is being emitted, when the form still exists. After settle()
    // the form is gone and the member can no longer be read.
    QObject::connect(form.data(), &QDialog::accepted, [&] { received = form->FText; });
    form->open();
    settle();
    child<QLineEdit>(form, "uStr")->setText(QStringLiteral("s3cret"));
    child<QPushButton>(form, "Button1")->click();
    settle();
    EXPECT_EQ(received, QStringLiteral("s3cret"));
    EXPECT_TRUE(form.isNull());

    form = new TreadStringForm;
    bool accepted = false;
    QObject::connect(form.data(), &QDialog::accepted, [&] { accepted = true; });
    form->open();
    // Text is entered before leaving through Button3, so the test shows that a filled field does
    // not turn this button into an acceptance.
    child<QLineEdit>(form, "uStr")->setText(QStringLiteral("x"));
    child<QPushButton>(form, "Button3")->click();
    settle();
    EXPECT_FALSE(accepted);
}

namespace {

// Each character as a key of the system keyboard puts it in: through the
// field's validator, as an edit.
void typeInto(QLineEdit* edit, const QString& text)
{
    // Inserting one character at a time lets each be judged against what is already in the field.
    // Inserting the whole string would count as a paste, which has other results: "12,5,3" typed
    // leaves "12.53", pasted it leaves the field unchanged.
    for (const QChar ch : text)
        edit->insert(QString(ch));
}

// What the pad's callback reported. The value starts at -1 so that an expected 0 must have come
// from the callback, and calls tells a missing or repeated callback from a single one.
struct PadResult {
    int calls = 0;
    bool ok = false;
    double value = -1;
};

// The callback writes to r by reference, so r must outlive the pad. Callers declare it before
// opening one.
QPointer<TreadMiktarFrm> openPad(PadResult& r)
{
    QPointer<TreadMiktarFrm> pad =
        ReadAmount(42, QStringLiteral("Sayım"), QStringLiteral("Elma için Yeni Miktar"), [&r](bool ok, double value) {
            ++r.calls;
            r.ok = ok;
            r.value = value;
        });
    settle();
    return pad;
}

} // namespace

TEST(Dialogs, NumberPadHandsBackWhatItsKeysShow)
{
    vl::test::uiTestApp();
    PadResult r;
    QPointer<TreadMiktarFrm> pad = openPad(r);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->windowTitle(), QStringLiteral("Sayım"));
    EXPECT_EQ(child<QLabel>(pad, "Text2")->text(), QStringLiteral("Elma için Yeni Miktar"));
    auto* entry = child<QLineEdit>(pad, "uTutar");
    // The entry starts empty: the 42 passed to ReadAmount does not show up in it.
    EXPECT_EQ(entry->text(), QString());
    EXPECT_EQ(child<QPushButton>(pad, "Button2")->text(), QStringLiteral("."));
    for (const char* key : {"digit1", "Button2", "digit0", "digit5"})
        child<QPushButton>(pad, key)->click();
    EXPECT_EQ(entry->text(), QStringLiteral("1.05"));
    // This key empties the entry but reports nothing. The digits 0 and 7 that follow start a new
    // number, and its leading zero does not matter: the result is 7.
    child<QPushButton>(pad, "Button3")->click();
    EXPECT_EQ(entry->text(), QString());
    for (const char* key : {"digit0", "digit7"})
        child<QPushButton>(pad, key)->click();
    child<QPushButton>(pad, "Button6")->click();
    settle();
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 7);
    EXPECT_TRUE(pad.isNull());
}

// Both ways out call back exactly once, and both report 0 here. Only the ok flag tells an empty
// entry that was confirmed from a cancelled one, so a caller has to look at it before using the
// value.
TEST(Dialogs, NumberPadConfirmsEmptyAsZeroAndCancelsToZero)
{
    vl::test::uiTestApp();
    PadResult r;
    QPointer<TreadMiktarFrm> pad = openPad(r);
    child<QPushButton>(pad, "Button6")->click();
    settle();
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 0);

    // Assigned in place, so the call count starts again at 0 for the second pad.
    r = PadResult();
    pad = openPad(r);
    // A digit is keyed first to show that cancelling discards it: the callback gets 0, not 3.
    child<QPushButton>(pad, "digit3")->click();
    child<QPushButton>(pad, "Button1")->click();
    settle();
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.value, 0);
    EXPECT_TRUE(pad.isNull());
}

TEST(Dialogs, NumberPadConfirmsWhatWasTypedAsShown)
{
    vl::test::uiTestApp();
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    };
    // A comma is turned into a point as it is typed, and a number may begin with it: ",5" shows as
    // ".5" and reads as 0.5. These values are exact in binary, so comparing doubles with EXPECT_EQ
    // is sound.
    const Case cases[] = {{"12.5", "12.5", 12.5}, {"12,5", "12.5", 12.5}, {",5", ".5", 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PadResult r;
        QPointer<TreadMiktarFrm> pad = openPad(r);
        auto* entry = child<QLineEdit>(pad, "uTutar");
        typeInto(entry, QString::fromLatin1(c.typed));
        EXPECT_EQ(entry->text(), QString::fromLatin1(c.shown));
        child<QPushButton>(pad, "Button6")->click();
        settle();
        EXPECT_EQ(r.value, c.value);
    }
}

// After a second separator the digits no longer say which number was meant: 1 . 2 3 4 . 5 shows
// "1.2345" but may have been meant as 1234.5. The pad drops that separator, takes the digits after
// it, shows a hint and refuses to confirm until the entry is cleared.
TEST(Dialogs, NumberPadTakesNoNumberWhileASecondSeparatorLeavesItInDoubt)
{
    vl::test::uiTestApp();
    const QString prompt = QStringLiteral("Elma için Yeni Miktar");
    struct Case {
        const char* name;
        // Enters the number either by the pad's own keys or by typing into the field; both routes
        // must raise the same doubt.
        std::function<void(TreadMiktarFrm*)> enter;
        const char* shown;
    };
    const Case cases[] = {
        {"keys 1 . 2 3 4 . 5",
         [](TreadMiktarFrm* pad) {
             for (const char* key : {"digit1", "Button2", "digit2", "digit3", "digit4", "Button2", "digit5"})
                 child<QPushButton>(pad, key)->click();
         },
         "1.2345"},
        {"typed 12,5,3",
         [](TreadMiktarFrm* pad) { typeInto(child<QLineEdit>(pad, "uTutar"), QStringLiteral("12,5,3")); }, "12.53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadResult r;
        QPointer<TreadMiktarFrm> pad = openPad(r);
        // The pad gets a fixed size and settle() lets its layout apply it, so the overlap check
        // below does not depend on the size it opened with.
        pad->resize(480, 800);
        settle();
        c.enter(pad);
        settle();
        EXPECT_EQ(child<QLineEdit>(pad, "uTutar")->text(), QString::fromLatin1(c.shown));
        const QLabel* hint = shownNumberHint(pad);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), vl::TypedNumber::doubtHint(prompt));
        for (const QPushButton* key : pad->findChildren<QPushButton*>()) {
            SCOPED_TRACE(key->objectName().toStdString());
            // The key is mapped to the pad's coordinates while geometry() is relative to the
            // hint's parent, so the comparison relies on the hint lying directly in the pad.
            EXPECT_FALSE(hint->geometry().intersects(QRect(key->mapTo(pad, QPoint(0, 0)), key->size())));
        }
        // A refused confirmation neither calls back nor closes the pad, and the hint stays up so
        // the user can see why.
        child<QPushButton>(pad, "Button6")->click();
        settle();
        EXPECT_EQ(r.calls, 0);
        ASSERT_FALSE(pad.isNull());
        EXPECT_NE(shownNumberHint(pad), nullptr);

        // "C" ends the doubt; what is keyed after it stands.
        child<QPushButton>(pad, "Button3")->click();
        settle();
        EXPECT_EQ(shownNumberHint(pad), nullptr);
        // The same digits with a single separator now read as 1234.5. The count of 1 also shows
        // that the refused attempt was not delivered late.
        for (const char* key : {"digit1", "digit2", "digit3", "digit4", "Button2", "digit5"})
            child<QPushButton>(pad, key)->click();
        child<QPushButton>(pad, "Button6")->click();
        settle();
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.value, 1234.5);
    }
}

TEST(Dialogs, NumberPadKeysKeepTheirPlaceAndSizeWhetherAHintShowsOrNot)
{
    vl::test::uiTestApp();
    // A short prompt and one long enough to need several lines, since the text above the keys is
    // what could push them down.
    for (const char* prompt :
         {"Elma için Yeni Miktar",
          "Fındıklı Sütlü Çikolata 80 g x 24 Adet Karton Kutu Yılbaşı Kampanyası için Yeni Miktar"}) {
        SCOPED_TRACE(prompt);
        QPointer<TreadMiktarFrm> pad = ReadAmount(1, QStringLiteral("Sayım"), QString::fromUtf8(prompt), {});
        // As the program bounds every window it shows.
        keepToScreen(pad);
        settle();
        // Maps each key's object name to its rectangle in pad coordinates. Two such maps are equal
        // only if every key has kept both place and size, so one comparison covers the whole pad.
        const auto keys = [&pad] {
            QMap<QString, QRect> at;
            for (const QPushButton* key : pad->findChildren<QPushButton*>())
                at.insert(key->objectName(), QRect(key->mapTo(pad, QPoint(0, 0)), key->size()));
            return at;
        };
        const QMap<QString, QRect> plain = keys();
        // Keys sharing an object name would overwrite each other in the map and lower this count,
        // which guards the comparisons below against skipping a key.
        ASSERT_EQ(plain.size(), 14);
        // The whole pad is on the device's screen, each key whole and apart.
        EXPECT_LE(pad->width(), 480);
        EXPECT_LE(pad->height(), 800);
        for (auto key = plain.begin(); key != plain.end(); ++key) {
            SCOPED_TRACE(key.key().toStdString());
            EXPECT_TRUE(pad->rect().contains(key.value()));
            // Starting from the next entry checks each pair once: 14 keys make 14 * 13 / 2 = 91
            // pairs.
            for (auto other = std::next(key); other != plain.end(); ++other)
                EXPECT_FALSE(key.value().intersects(other.value())) << other.key().toStdString();
        }

        // A second separator: the hint comes; "C": it goes. No key moves.
        for (const char* key : {"digit1", "Button2", "digit2", "Button2"})
            child<QPushButton>(pad, key)->click();
        settle();
        ASSERT_NE(shownNumberHint(pad), nullptr);
        EXPECT_EQ(keys(), plain);
        EXPECT_LE(pad->height(), 800);
        child<QPushButton>(pad, "Button3")->click();
        settle();
        EXPECT_EQ(shownNumberHint(pad), nullptr);
        EXPECT_EQ(keys(), plain);
        pad->reject();
        settle();
    }
}

// Two kinds of refusal leave the text alone but differ in effect. A letter brings up the entry
// hint and the number stays acceptable; a second separator brings up the doubt hint and makes the
// input unacceptable, although the field still shows "12.5".
TEST(Dialogs, ANumberFieldTakesACommaForTheDecimalPointAndSaysWhatItRefuses)
{
    vl::test::uiTestApp();
    QLineEdit edit;
    setUpNumberEntry(&edit, 0);
    edit.show();
    typeKeys(&edit, QStringLiteral("12,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    EXPECT_EQ(SafeStrToFloat(edit.text()), 12.5);

    typeKeys(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    ASSERT_NE(shownNumberHint(&edit), nullptr);
    EXPECT_EQ(shownNumberHint(&edit)->text(), vl::TypedNumber::entryHint({}));
    EXPECT_TRUE(edit.hasAcceptableInput());
    typeKeys(&edit, QStringLiteral(","));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    EXPECT_EQ(shownNumberHint(&edit)->text(), vl::TypedNumber::doubtHint(QString()));
    EXPECT_FALSE(edit.hasAcceptableInput());

    // A paste: grouping beside a point goes, a ',' alone is the point, anything else leaves the field as it was.
    for (const auto& [pasted, shown] : {std::pair{"1,234.5", "1234.5"}, std::pair{"7,25", "7.25"},
                                        std::pair{"1.234,5", ""}, std::pair{"12,5,3", ""}}) {
        SCOPED_TRACE(pasted);
        // The field is emptied first, so a refused paste shows as an empty text: "1.234,5" has its
        // comma after the point, and "12,5,3" has two commas and no point.
        edit.clear();
        edit.insert(QString::fromLatin1(pasted));
        EXPECT_EQ(edit.text(), QString::fromLatin1(shown));
    }
}

TEST(Dialogs, ACommandRefusedForANumberInDoubtShowsTheTabTheFieldIsOn)
{
    vl::test::uiTestApp();
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    auto* lines = new QWidget;
    auto* payments = new QWidget;
    tabs->addTab(lines, QStringLiteral("Ürünler"));
    tabs->addTab(payments, QStringLiteral("Ödemeler"));
    auto* amount = new QLineEdit(payments);
    vl::setUpNumberField(amount);
    window.show();
    // The payments page is in front while the number is keyed, then hidden again. The second
    // separator in "1.234,5" puts the field in doubt, and the check must bring its page back or
    // the hint would be out of sight.
    tabs->setCurrentWidget(payments);
    typeKeys(amount, QStringLiteral("1.234,5"));
    tabs->setCurrentWidget(lines);
    settle();

    EXPECT_FALSE(vl::numberFieldsReady(&window));
    EXPECT_EQ(tabs->currentWidget(), payments);
    ASSERT_NE(shownNumberHint(&window), nullptr);
    EXPECT_EQ(shownNumberHint(&window)->text(), vl::TypedNumber::doubtHint(QString()));
}

TEST(Dialogs, MessagesFromAnotherThreadAreShownOnTheGuiThread)
{
    vl::test::uiTestApp();
    // Boxes left open by earlier tests would be counted below, so they are closed and deleted
    // first.
    for (TAskForm* f : openAskForms())
        f->close();
    settle();
    GuiMessageSink sink;
    std::thread worker([&] {
        sink.showMessageBox(QStringLiteral("Hatalı SQL Cümlesi"), QStringLiteral("SQL Cümlesinde Hata"));
        sink.showMessage(QStringLiteral("Hata !!! : disk full"));
    });
    // The GUI thread handles no events while it waits here, so the sink must not wait for the
    // boxes to be shown, or join() would never return. They appear once settle() runs.
    worker.join();
    settle();
    const QList<TAskForm*> forms = openAskForms();
    ASSERT_EQ(forms.size(), 2);
    QStringList texts;
    // Title and text are joined into one string so that each pair is checked together, without
    // relying on the order in which the windows are listed. A message sent without a title gets
    // the application's name.
    for (TAskForm* f : forms)
        texts.append(child<QLabel>(f, "baslikLabel")->text() + QLatin1Char('|')
                     + child<QLabel>(f, "mainLabel")->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Hatalı SQL Cümlesi|SQL Cümlesinde Hata")));
    EXPECT_TRUE(texts.contains(QCoreApplication::applicationName() + QStringLiteral("|Hata !!! : disk full")));
    for (TAskForm* f : forms)
        f->close();
    settle();
}

// A message asked for by a screen's work ("Yazdırıldı" from the print
// dialog) opens over that screen at once, not behind it to be found after it
// has closed; when the screen closed before the box could open, over the
// window then on top.
TEST(Dialogs, AMessageOpensOverTheScreenWhoseWorkAskedForIt)
{
    vl::test::uiTestApp();
    for (TAskForm* f : openAskForms())
        f->close();
    settle();
    GuiMessageSink sink;
    QDialog behind;
    behind.open();
    // In the first pass the screen stays open and must be the box's parent; in the second it
    // closes in the same click handler, and the parent must be the dialog behind it.
    for (const bool closesAtOnce : {false, true}) {
        SCOPED_TRACE(closesAtOnce);
        auto* screen = new QDialog(&behind);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        auto* work = new QPushButton(QStringLiteral("Yazdır"), screen);
        QObject::connect(work, &QPushButton::clicked, screen, [&sink, screen, closesAtOnce] {
            sink.showMessage(QStringLiteral("Yazdırıldı"));
            if (closesAtOnce)
                screen->close();
        });
        screen->open();
        settle();
        // Taken before the click because the screen deletes itself on closing; in the second pass
        // this pointer is null afterwards.
        const QPointer<QDialog> started(screen);
        work->click();
        settle();
        const QList<TAskForm*> forms = openAskForms();
        ASSERT_EQ(forms.size(), 1);
        EXPECT_EQ(child<QLabel>(forms.first(), "mainLabel")->text(), QStringLiteral("Yazdırıldı"));
        EXPECT_EQ(forms.first()->parentWidget(), closesAtOnce ? &behind : static_cast<QWidget*>(started.data()));
        // The box must also be the active modal window; otherwise the screen below it could still
        // take the input.
        EXPECT_EQ(QApplication::activeModalWidget(), forms.first());
        forms.first()->close();
        // Only the first pass gets here with a live screen. Left open, it would still lie over the
        // dialog behind during the next pass.
        if (started)
            started->close();
        settle();
    }
}

TEST(Dialogs, ButtonIconsAndKeyboard)
{
    vl::test::uiTestApp();
    // An index without a picture, such as 15, yields a null icon.
    EXPECT_FALSE(vlImageListIcon(2).isNull());
    EXPECT_TRUE(vlImageListIcon(15).isNull());
    QToolButton tool;
    // The size given is used for both sides of the icon, and the last argument 1 puts the text
    // under it on a tool button.
    SetButtonImage(&tool, 4, 32, 1);
    EXPECT_EQ(tool.iconSize(), QSize(32, 32));
    EXPECT_EQ(tool.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QPushButton push;
    SetButtonImage(&push, 3, 48, 2);
    EXPECT_EQ(push.iconSize(), QSize(48, 48));
    EXPECT_FALSE(push.icon().isNull());

    QLineEdit edit;
    // Hiding follows showing with no events handled in between, so a show request still pending
    // must not leave the keyboard visible.
    ShowVirtualKeyboard(&edit);
    HideVirtualKeyboard();
    EXPECT_FALSE(IsVirtualKeyboardVisible());
}
