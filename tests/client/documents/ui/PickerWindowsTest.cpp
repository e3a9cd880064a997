// The stock windows on the picker fixture, offscreen: each opens within a
// phone's 480x800 screen and draws; then what the salesperson does in them
// reaches the caller through OnOkClick, or, on "İptal", does not.

#include "ChildByName.h"
#include "NumberFieldKeys.h"
#include "PickerFixture.h"
#include "RowFitCheck.h"
#include "WindowTestSupport.h"

#include "client/core/db/TvlDM.h"
#include "client/core/ui/TAskForm.h"
#include "client/documents/ui/ProductRowDelegate.h"
#include "client/documents/ui/TbasitTopluGirisForm.h"
#include "client/documents/ui/TdepoDagilimForm.h"
#include "client/documents/ui/TextStokEkleFrm.h"
#include "client/documents/ui/TfiyatGrubuForm.h"
#include "client/documents/ui/TsatirBilgiFrm.h"
#include "client/documents/ui/TstokListFrm.h"
#include "client/documents/ui/TstokSecFrm.h"
#include "client/documents/ui/TviewPictureForm.h"
#include "client/documents/ui/TyeniStokForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace vl::client;
using vl::test::child;

namespace {

// Taps a part of a product row, as a finger would: a press and a release
// from the window system, which move the focus as they land.
void tapPart(QListWidget* list, int row, ProductRowDelegate::Part part)
{
    // An ASSERT inside this helper returns from the helper alone; the calling test goes on with no
    // tap made, so callers check for the effect of the tap themselves.
    const auto* rows = qobject_cast<const ProductRowDelegate*>(list->itemDelegate());
    ASSERT_NE(rows, nullptr);
    // Scrolled first, because visualItemRect depends on the scroll position: the rectangle of a
    // row out of view lies outside the viewport, and a click there would miss it.
    list->scrollToItem(list->item(row));
    const QPoint at = rows->partRect(part, list->visualItemRect(list->item(row)), list->font()).center();
    // The click goes to the viewport, not the list, as an item view receives its mouse events
    // there and the rectangles above are in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    vl::test::settle();
}

// Keys text into field one key at a time, as a person types it.
void keyIntoPicker(QLineEdit* field, const QString& text)
{
    vl::test::typeKeys(field, text);
    vl::test::settle();
}

// The typed numbers whose second separator is refused and leaves them in doubt.
const char* const kDoubtedQuantities[] = {"1.234,5", "12,5,3"};

// Public: the tables of windows below make their windows with its helpers.
class PickerWindows : public ::testing::Test {
public:
    void SetUp() override
    {
        vl::test::documentsApp();
        setVlDM(&fixture.dm());
    }

    // The dialogs are closed while the data module is still set, so a window that reads it on
    // closing still finds it. The pointer is cleared before the fixture member, which owns what it
    // points to, is destroyed with the test object. Windows left open by a failed ASSERT are
    // closed here too.
    void TearDown() override
    {
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Shows the dialog with open(), which returns at once where exec() would block the test. The
    // QPointer turns null when the dialog is deleted, and the tests use that to see that a window
    // has gone after its closing button. Tests that need the concrete type hold a QPointer of
    // their own and drop this result.
    static QPointer<QDialog> opened(QDialog* form)
    {
        form->open();
        vl::test::settle();
        return form;
    }

    // Gives null when no message is showing, so the tests assert on it before they read its labels
    // or answer it.
    static TAskForm* messageBox() { return vl::test::lastVisibleWindow<TAskForm>(); }

    // A sales line of 2 packets at 100, with the current and the original price equal. The line
    // editor test relies on these numbers: it changes the price to 50 and expects the quantity 2
    // to come back untouched.
    static TFaturaSatirObject cayLine()
    {
        TFaturaSatirObject line;
        line.Cinsi = QStringLiteral("Çay 1 kg");
        line.BirimAdi = QStringLiteral("PAKET");
        line.stokID = 20;
        line.BirimID = 200;
        line.Miktari = 2;
        line.Fiyati = line.OrgFiyat = 100;
        line.KDV = 18;
        return line;
    }

    static StokListOptions basketOptions()
    {
        StokListOptions o;
        o.pricing.FiyatGrubu = 1;
        o.pricing.KDVDahil = true;
        return o;
    }

    // googletest builds a new PickerWindows for each test, so this member is constructed before
    // SetUp hands out its data module and outlives TearDown.
    vl::test::PickerHome fixture;
};

// Holds a factory in place of a window, because the table below is initialised before main, when
// neither the QApplication nor the data module is there. The widget is built when a test calls
// make(), and each call gives a new one.
struct WindowCase {
    const char* name;
    std::function<QDialog*()> make;
};

// The three pick lists of stock cards.
const WindowCase kStockPickLists[] = {
    {"TstokSecFrm", [] { return new TstokSecFrm(StockPricing()); }},
    {"TstokListFrm", [] { return new TstokListFrm(PickerWindows::basketOptions()); }},
    {"TbasitTopluGirisForm", [] { return new TbasitTopluGirisForm(PickerWindows::basketOptions()); }},
};

// The pick list w opened with every stock card listed.
QPointer<QDialog> openedWithEveryStock(const WindowCase& w)
{
    QPointer<QDialog> form = PickerWindows::opened(w.make());
    // Looked up with findChild because a window without this button is no error here: such a pick
    // list is returned just as it opened.
    if (auto* all = form->findChild<QPushButton*>(QStringLiteral("searchAllButton"))) {
        all->click();
        vl::test::settle();
    }
    return form;
}

} // namespace

TEST_F(PickerWindows, EveryWindowFitsAPhoneAndDraws)
{
    // Far larger than the 480x800 screen, so a picture window that took the picture's own size
    // would not fit. It is filled because a new QImage starts with undefined pixels.
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Qt::blue);
    const WindowCase windows[] = {
        {"TstokSecFrm", [] { return new TstokSecFrm(StockPricing()); }},
        {"TsatirBilgiFrm", [] { return new TsatirBilgiFrm(cayLine(), {TFaturaType::ftSatis}); }},
        {"TfiyatGrubuForm", [] { return new TfiyatGrubuForm(cayLine(), TFaturaType::ftSatis, true); }},
        {"TextStokEkleFrm", [] { return new TextStokEkleFrm(StockPricing()); }},
        {"TstokListFrm", [] { return new TstokListFrm(basketOptions()); }},
        {"TbasitTopluGirisForm", [] { return new TbasitTopluGirisForm(basketOptions()); }},
        {"TyeniStokForm", [] { return new TyeniStokForm; }},
        {"TdepoDagilimForm", [] { return new TdepoDagilimForm(10); }},
        {"TviewPictureForm", [large] { return new TviewPictureForm(large); }},
    };
    for (const WindowCase& w : windows) {
        SCOPED_TRACE(w.name);
        QPointer<QDialog> form = opened(w.make());
        // Ends the test if the window has already deleted itself, as the lines below dereference
        // the pointer.
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->windowTitle().isEmpty());
        EXPECT_GT(vl::test::grabWindow(form, QString::fromLatin1(w.name)).height(), 100);
        form->close();
        vl::test::settle();
        // Closing must delete the window, not just hide it. The settle before this check lets a
        // deletion that waits for the event loop take place.
        EXPECT_TRUE(form.isNull());
    }
}

TEST_F(PickerWindows, ListRowsHoldWhatTheyDrawWithLongNamesAndLargeAmounts)
{
    // A 40-character name, a price in the millions, a stock in the hundred thousands.
    fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET CINSI = 'Çok Uzun Ürün Adı Tam Kırk Karakter Olan', "
                                      "STOKKODU = 'KOD-UZUN-0123456789', GIREN = 987654.32 WHERE KARTNO = 10"),
                       false);
    // The condition names the card and no unit, so every unit of card 10 gets the price in the
    // millions. Both updates run before a window is opened, so its queries read the long values.
    fixture.dm().ExecQ(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = 1234567.89 WHERE STOKID = 10"), false);
    for (const WindowCase& w : kStockPickLists) {
        SCOPED_TRACE(w.name);
        QPointer<QDialog> form = openedWithEveryStock(w);
        ASSERT_TRUE(form);
        int rows = 0;
        // Hidden lists are left out, since their rows are not drawn. Any visible list counts, a
        // list of groups as well as one of products.
        for (const QListWidget* list : form->findChildren<QListWidget*>())
            rows += list->isVisible() ? list->count() : 0;
        // Guards the check below, which would have nothing to find fault with in an empty window.
        EXPECT_GT(rows, 1);
        const QStringList problems = vl::test::rowFitProblems(form);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        vl::test::grabWindow(form, QString::fromLatin1(w.name) + QStringLiteral("-rows"));
        form->close();
        vl::test::settle();
    }
}

TEST_F(PickerWindows, ProductsWhoseNamesShareALongBeginningReadApart)
{
    // Three products, 40 characters each, alike up to the 17th and the 25th
    // character, in the one group there is: each row shows enough of its
    // name to tell it from the others.
    const struct {
        // The first two names part after 24 shared characters, at "Pilavlık" against "Çuvalda";
        // the third leaves both after 17, at "Gazoz" against "Bulgur".
        int kartNo;
        const char* name;
    } products[] = {{20, "Ağaçlı Köy Usulü Bulgur Pilavlık 1 Kg Pk"},
                    {30, "Ağaçlı Köy Usulü Bulgur Çuvalda 25 Kg Pk"},
                    {40, "Ağaçlı Köy Usulü Gazoz Sade Cam Şişe 1L"}};
    // A name goes straight into the SQL text and then through a second arg() call, so a name added
    // to the table must hold neither a single quote nor a marker such as %2.
    for (const auto& p : products)
        fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET CINSI = '%1' WHERE KARTNO = %2")
                               .arg(QString::fromUtf8(p.name))
                               .arg(p.kartNo),
                           false);
    // With no WHERE, this puts every card in one group, so a window that lists one group at a time
    // still shows the three names together.
    fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET ETKENMADDE = 'GIDA'"), false);
    for (const WindowCase& w : kStockPickLists) {
        SCOPED_TRACE(w.name);
        QPointer<QDialog> form = openedWithEveryStock(w);
        ASSERT_TRUE(form);
        if (auto* groups = form->findChild<QListWidget*>(QStringLiteral("grupLB"))) {
            // Selecting a row from code does not send itemClicked, so the signal is emitted by
            // hand. Item 0 is the one group left by the update above.
            emit groups->itemClicked(groups->item(0));
            vl::test::settle();
        }
        auto* list = child<QListWidget>(form, "stokLB");
        // At least three and not exactly three, so a product that takes more than one row does not
        // break the check.
        EXPECT_GE(list->findItems(QStringLiteral("Ağaçlı Köy Usulü"), Qt::MatchStartsWith).size(), 3);
        const QStringList problems = vl::test::rowFitProblems(form);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        vl::test::grabWindow(form, QString::fromLatin1(w.name) + QStringLiteral("-alike"));
        form->close();
        vl::test::settle();
    }
}

TEST_F(PickerWindows, PickListsShowAtLeastFiveRowsOnAPhone)
{
    for (const WindowCase& w : kStockPickLists) {
        SCOPED_TRACE(w.name);
        QPointer<QDialog> form = openedWithEveryStock(w);
        ASSERT_TRUE(form);
        auto* products = child<QListWidget>(form, "stokLB");
        // Must come before the height check: sizeHintForRow gives -1 for a row that does not
        // exist, and an empty list would then pass with any height, as 5 * -1 is -5.
        ASSERT_GT(products->count(), 0);
        EXPECT_GE(products->viewport()->height(), 5 * products->sizeHintForRow(0));
        form->close();
        vl::test::settle();
    }
}

TEST_F(PickerWindows, PictureViewShowsALargePictureAtTheVisibleSize)
{
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Qt::blue);
    QPointer<TviewPictureForm> view = PictureView(large);
    vl::test::settle();
    auto* scroll = child<QScrollArea>(view, "scrollBox");
    auto* imV = child<QLabel>(view, "imV");
    EXPECT_LE(imV->width(), scroll->viewport()->width());
    EXPECT_LE(imV->height(), scroll->viewport()->height());
    // The picture keeps its shape, 3000 / 2000 = 1.5. The tolerance is for rounding to whole
    // pixels: at a width of 460 the height is 306 or 307, which gives 1.503 or 1.498. The cast
    // avoids an integer division, which would give 1.
    EXPECT_NEAR(double(imV->width()) / imV->height(), 1.5, 0.02);

    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    QPointer<TviewPictureForm> smallView = PictureView(small);
    vl::test::settle();
    // A picture smaller than the view keeps its own size and is not stretched to fill it.
    EXPECT_EQ(child<QLabel>(smallView, "imV")->size(), QSize(40, 30));
}

TEST_F(PickerWindows, StokSecRefusesShortTextsAndHandsBackTheChosenUnit)
{
    QPointer<QDialog> form = opened(new TstokSecFrm(StockPricing()));
    // Shared by both windows of this test, so the second one's answer is appended after the first
    // one's.
    QList<std::pair<int, int>> chosen;
    QObject::connect(qobject_cast<TstokSecFrm*>(form.data()), &TstokSecFrm::OnOkClick, [&](int stok, int birim) {
        chosen.append({stok, birim});
    });
    // Two characters, one below the minimum of three, so the search is answered with a message and
    // the window stays open for the next try.
    child<QLineEdit>(form, "stokAdi")->setText(QStringLiteral("SU"));
    child<QPushButton>(form, "searchButton")->click();
    vl::test::settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(child<QLabel>(messageBox(), "mainLabel")->text(), QStringLiteral("Ürün Adı\nEn az 3 Karekter\nOlmalı"));
    messageBox()->accept();
    vl::test::settle();

    child<QLineEdit>(form, "stokAdi")->setText(QStringLiteral("Kahve"));
    child<QPushButton>(form, "searchButton")->click();
    auto* list = child<QListWidget>(form, "stokLB");
    // Read with no settle after the click: the search fills the list before click() returns. The
    // exact count also makes row 0 certain to be the coffee.
    ASSERT_EQ(list->count(), 1);
    vl::test::grabWindow(form, QStringLiteral("TstokSecFrm-Kahve"));
    list->setCurrentRow(0);
    child<QPushButton>(form, "Button1")->click();
    vl::test::settle();
    // The pair is the stock id and then the unit id, in the order of the signal's arguments.
    EXPECT_EQ(chosen, (QList<std::pair<int, int>>{{30, 300}}));
    EXPECT_TRUE(form.isNull());

    QPointer<QDialog> none = opened(new TstokSecFrm(StockPricing()));
    QObject::connect(qobject_cast<TstokSecFrm*>(none.data()), &TstokSecFrm::OnOkClick, [&](int stok, int birim) {
        chosen.append({stok, birim});
    });
    child<QPushButton>(none, "Button1")->click();
    vl::test::settle();
    // Pressing the button with no row chosen still reports, with -1 for both ids. The list already
    // holds {30, 300}, so a window that sent nothing would fail here as well.
    EXPECT_EQ(chosen.last(), std::make_pair(-1, -1));
}

TEST_F(PickerWindows, TheLineEditorHandsBackItsCopyOnlyOnTamam)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "Tamam" : "İptal");
        QPointer<TsatirBilgiFrm> form = new TsatirBilgiFrm(cayLine(), {TFaturaType::ftSatis});
        QList<TFaturaSatirObject> handed;
        QObject::connect(form, &TsatirBilgiFrm::OnOkClick, [&](const TFaturaSatirObject& l) { handed.append(l); });
        opened(form);
        child<QPushButton>(form, "Button3")->click();
        vl::test::settle();
        const QList<TfiyatGrubuForm*> groups = vl::test::visibleWindows<TfiyatGrubuForm>();
        // Button3 opens the price group window on top of the editor. Exactly one must be showing,
        // since its button is pressed next.
        ASSERT_EQ(groups.size(), 1);
        child<QPushButton>(groups.first(), "F2Btn")->click();
        vl::test::settle();
        // The price has gone from 100 to 50.00 inside the editor before either closing button is
        // pressed. The İptal pass therefore has a real change to discard, and is not just closing
        // an untouched line.
        EXPECT_EQ(child<QLineEdit>(form, "fiyati")->text(), QStringLiteral("50.00"));
        child<QPushButton>(form, confirm ? "Button1" : "Button2")->click();
        vl::test::settle();
        EXPECT_TRUE(form.isNull());
        ASSERT_EQ(handed.size(), confirm ? 1 : 0);
        if (confirm) {
            EXPECT_NEAR(handed.first().Fiyati, 50, 1e-9);
            EXPECT_DOUBLE_EQ(handed.first().Miktari, 2);
        }
    }
}

TEST_F(PickerWindows, TheAdvancedDialogLoadsAScannedUnitAndHandsItBack)
{
    QPointer<TextStokEkleFrm> form = new TextStokEkleFrm(StockPricing());
    QList<TFaturaSatirObject> handed;
    QObject::connect(form, &TextStokEkleFrm::OnOkClick, [&](const TFaturaSatirObject& l) { handed.append(l); });
    opened(form);
    auto* sec = child<QPushButton>(form, "Button1");
    // Nothing can be handed back until a product is loaded; the scan below is what enables the
    // button.
    EXPECT_FALSE(sec->isEnabled());
    auto* barkod = child<QLineEdit>(form, "barkod");
    barkod->setText(QStringLiteral("2712345012508"));
    // setText does not send returnPressed, so the Enter that ends a scan is emitted by hand.
    emit barkod->returnPressed();
    vl::test::settle();
    EXPECT_EQ(child<QLineEdit>(form, "cinsi")->text(), QStringLiteral("Beyaz Peynir"));
    EXPECT_EQ(child<QLineEdit>(form, "Miktari")->text(), QStringLiteral("1.25"));
    EXPECT_EQ(child<QLineEdit>(form, "depoEdit")->text(), QStringLiteral("30.00 KG"));
    EXPECT_TRUE(sec->isEnabled());
    child<QLineEdit>(form, "tutarEdit")->setText(QStringLiteral("100"));
    child<QPushButton>(form, "Button5")->click();
    // The unit price is worked out from the typed total and the scanned quantity: 100 / 1.25 = 80,
    // shown with four decimals.
    EXPECT_EQ(child<QLineEdit>(form, "Fiyati")->text(), QStringLiteral("80.0000"));
    sec->click();
    vl::test::settle();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first().BirimID, 400);
    EXPECT_DOUBLE_EQ(handed.first().Miktari, 1.25);
    EXPECT_DOUBLE_EQ(handed.first().Fiyati, 80);
    EXPECT_TRUE(form.isNull());
}

TEST_F(PickerWindows, NewStockCardPresetsAndIptal)
{
    QList<TStokKart> cards;
    QPointer<TyeniStokForm> form = new TyeniStokForm;
    QObject::connect(form, &TyeniStokForm::OnOkClick, [&](const TStokKart& k) { cards.append(k); });
    opened(form);
    // One press sends a finished card with preset values and nothing typed, hence the price of 0
    // below.
    child<QToolButton>(form, "Button4")->click();
    vl::test::settle();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().FBirimAdi, QStringLiteral("Ad"));
    EXPECT_EQ(cards.first().FKDV, 18);
    EXPECT_DOUBLE_EQ(cards.first().FSatisFiyati, 0);

    QPointer<TyeniStokForm> cancelled = new TyeniStokForm;
    QObject::connect(cancelled, &TyeniStokForm::OnOkClick, [&](const TStokKart& k) { cards.append(k); });
    opened(cancelled);
    child<QLineEdit>(cancelled, "stokKodu")->setText(QStringLiteral("X"));
    child<QToolButton>(cancelled, "Button2")->click();
    vl::test::settle();
    // The second window is connected to the same list, so a card sent on cancelling would make
    // this 2.
    EXPECT_EQ(cards.size(), 1);
    EXPECT_TRUE(cancelled.isNull());
}

TEST_F(PickerWindows, TheBulkEntryCommitsTypedQuantitiesWhenTheGroupChanges)
{
    QPointer<TbasitTopluGirisForm> form = new TbasitTopluGirisForm(basketOptions());
    QList<QList<TSiparisObject>> baskets;
    QObject::connect(form, &TbasitTopluGirisForm::OnOkClick,
                     [&](const QList<TSiparisObject>& b) { baskets.append(b); });
    opened(form);
    auto* groups = child<QComboBox>(form, "grupCB");
    auto* products = child<QListWidget>(form, "stokLB");
    // The groups in Turkish order: GIDA (4 units), then İÇECEK (3).
    ASSERT_EQ(groups->currentText(), QStringLiteral("GIDA"));
    // The exact count is asserted because the steps below address rows 0 to 2 by index.
    ASSERT_EQ(products->count(), 4);
    // Typed into the first row's field, set straight into the next two.
    tapPart(products, 0, ProductRowDelegate::Part::Adet);
    auto* field = child<QLineEdit>(products->viewport(), "ADET");
    // Set in the open editor and not committed: when the group changes, the window has to fetch
    // this 3 from the field itself. Rows 1 and 2 get their 3 through the item's role, as if
    // already committed.
    field->setText(QStringLiteral("3"));
    for (int row = 1; row < 3; ++row)
        products->item(row)->setData(ProductRowDelegate::kAdetRole, QStringLiteral("3"));
    groups->setCurrentIndex(1);
    // setCurrentIndex does not send activated, which a person's choice would, so it is emitted by
    // hand.
    emit groups->activated(1);
    vl::test::settle();
    // Three basket lines, one for each filled row of the first group; two would mean that the text
    // in the open field was lost. The list of products now shows the second group.
    EXPECT_EQ(child<QListWidget>(form, "sipList")->count(), 3);
    EXPECT_EQ(products->count(), 3);
    vl::test::grabWindow(form, QStringLiteral("TbasitTopluGirisForm-Icecek"));
    child<QPushButton>(form, "okBtn")->click();
    vl::test::settle();
    ASSERT_EQ(baskets.size(), 1);
    EXPECT_EQ(baskets.first().size(), 3);
    EXPECT_DOUBLE_EQ(baskets.first().first().FMiktar, 3);
}

TEST_F(PickerWindows, TheCatalogueAddsTheRowOfItsEkleKeyAndAsksBeforeDeleting)
{
    QPointer<TstokListFrm> form = new TstokListFrm(basketOptions());
    QList<QList<TSiparisObject>> baskets;
    QObject::connect(form, &TstokListFrm::OnOkClick, [&](const QList<TSiparisObject>& b) { baskets.append(b); });
    opened(form);
    auto* groups = child<QListWidget>(form, "grupLB");
    ASSERT_EQ(groups->count(), 2);
    ASSERT_EQ(groups->item(1)->text(), QStringLiteral("İÇECEK"));
    emit groups->itemClicked(groups->item(1));
    vl::test::settle();
    auto* products = child<QListWidget>(form, "stokLB");
    ASSERT_EQ(products->count(), 3);
    vl::test::grabWindow(form, QStringLiteral("TstokListFrm-Urunler"));
    // The second row's key, while no row is selected.
    products->item(1)->setData(ProductRowDelegate::kAdetRole, QStringLiteral("2"));
    // Since no row is current, the window must take the row from the signal's argument; going by
    // the selection, it would add nothing or the wrong product.
    emit qobject_cast<ProductRowDelegate*>(products->itemDelegate())->ekleClicked(1);
    vl::test::settle();
    vl::test::settle();
    auto* basket = child<QListWidget>(form, "sipList");
    ASSERT_EQ(basket->count(), 1);
    EXPECT_EQ(child<QLabel>(form, "toplamLabel")->text().isEmpty(), false);

    basket->setCurrentRow(0);
    child<QPushButton>(form, "SpeedButton1")->click();
    vl::test::settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(child<QLabel>(messageBox(), "baslikLabel")->text(), QStringLiteral("Danışma"));
    // Answering no must leave the line in the basket. The order sent afterwards shows that it also
    // kept its quantity of 2.
    messageBox()->reject();
    vl::test::settle();
    EXPECT_EQ(basket->count(), 1);

    child<QPushButton>(form, "Button1")->click();
    vl::test::settle();
    ASSERT_EQ(baskets.size(), 1);
    ASSERT_EQ(baskets.first().size(), 1);
    EXPECT_DOUBLE_EQ(baskets.first().first().FMiktar, 2);
}

TEST_F(PickerWindows, OneTapOnTheCatalogueEkleKeyAddsTheQuantityJustTyped)
{
    QPointer<TstokListFrm> form = new TstokListFrm(basketOptions());
    QList<QList<TSiparisObject>> baskets;
    QObject::connect(form, &TstokListFrm::OnOkClick, [&](const QList<TSiparisObject>& b) { baskets.append(b); });
    opened(form);
    auto* groups = child<QListWidget>(form, "grupLB");
    emit groups->itemClicked(groups->item(1));
    vl::test::settle();
    auto* products = child<QListWidget>(form, "stokLB");
    auto* basket = child<QListWidget>(form, "sipList");
    ASSERT_EQ(products->count(), 3);

    // The row's box, then 7 on the keyboard, then the row's key: once.
    tapPart(products, 1, ProductRowDelegate::Part::Adet);
    auto* field = products->viewport()->findChild<QLineEdit*>(QStringLiteral("ADET"));
    ASSERT_NE(field, nullptr);
    // The tap must leave the focus in the editor, as the keys that follow go to whichever widget
    // has it, just as those of a keyboard do.
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    tapPart(products, 1, ProductRowDelegate::Part::Ekle);
    // The press on the key has two effects: it takes the 7 from the still open editor and adds the
    // row. Were the press used up by closing the editor, the basket would be empty here.
    ASSERT_EQ(basket->count(), 1);

    child<QPushButton>(form, "Button1")->click();
    vl::test::settle();
    ASSERT_EQ(baskets.size(), 1);
    ASSERT_EQ(baskets.first().size(), 1);
    EXPECT_DOUBLE_EQ(baskets.first().first().FMiktar, 7);
}

TEST_F(PickerWindows, TheLineEditorsHintLeavesTheProductItsUnitAndTheCaptionInSight)
{
    TFaturaSatirObject line = cayLine();
    line.Cinsi = QStringLiteral("Çaykur Rize Turist Çayı Dökme Siyah Çay 1000 g Karton Kutu");
    QPointer<TsatirBilgiFrm> form = new TsatirBilgiFrm(line, {TFaturaType::ftSatis});
    opened(form);
    auto* miktar = child<QLineEdit>(form, "miktar");
    miktar->setFocus();
    // The field already shows the line's quantity, which would otherwise mix with the typed text.
    miktar->clear();
    keyIntoPicker(miktar, QStringLiteral("1.234,5"));
    const QLabel* hint = vl::test::shownNumberHint(form);
    ASSERT_NE(hint, nullptr);
    // The hint and the fields may have different parents, so each rectangle is mapped to the form
    // before they are compared.
    const QRect hintRect(hint->mapTo(form, QPoint(0, 0)), hint->size());
    const auto* fields = form->findChild<QFormLayout*>();
    ASSERT_NE(fields, nullptr);
    const QList<const QWidget*> named = {child<QLabel>(form, "cinsi"), child<QLabel>(form, "birimAdi"),
                                         fields->labelForField(miktar), miktar};
    for (const QWidget* widget : named) {
        ASSERT_NE(widget, nullptr);
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_FALSE(hintRect.intersects(QRect(widget->mapTo(form, QPoint(0, 0)), widget->size())));
    }
    vl::test::grabWindow(form, QStringLiteral("TsatirBilgiFrm-MiktarInDoubt"));
}

TEST_F(PickerWindows, TheAdvancedDialogTakesNoQuantityInDoubt)
{
    QPointer<TextStokEkleFrm> form = new TextStokEkleFrm(StockPricing());
    QList<TFaturaSatirObject> handed;
    QObject::connect(form, &TextStokEkleFrm::OnOkClick, [&](const TFaturaSatirObject& l) { handed.append(l); });
    opened(form);
    auto* barkod = child<QLineEdit>(form, "barkod");
    barkod->setText(QStringLiteral("2712345012508"));
    emit barkod->returnPressed();
    vl::test::settle();
    auto* miktar = child<QLineEdit>(form, "Miktari");
    auto* fiyati = child<QLineEdit>(form, "Fiyati");
    child<QLineEdit>(form, "tutarEdit")->setText(QStringLiteral("100"));
    // Kept as the reference for the loop. With a total of 100 in place, "Hesapla" has something to
    // divide, so a doubted quantity that was taken would show as a changed price.
    const QString price = fiyati->text();
    for (const char* typed : kDoubtedQuantities) {
        SCOPED_TRACE(typed);
        miktar->clear();
        keyIntoPicker(miktar, QString::fromLatin1(typed));
        ASSERT_NE(vl::test::shownNumberHint(form), nullptr);
        // Neither "Hesapla", nor a scan, nor "Seç" takes it.
        child<QPushButton>(form, "Button5")->click();
        EXPECT_EQ(fiyati->text(), price);
        emit barkod->returnPressed();
        child<QPushButton>(form, "Button1")->click();
        vl::test::settle();
        EXPECT_TRUE(handed.isEmpty());
        // An ASSERT, because the next round types into the same window and needs it alive.
        ASSERT_FALSE(form.isNull());
        EXPECT_NE(vl::test::shownNumberHint(form), nullptr);
    }
    vl::test::grabWindow(form, QStringLiteral("TextStokEkleFrm-MiktarInDoubt"));

    miktar->clear();
    keyIntoPicker(miktar, QStringLiteral("1234,5"));
    // A single comma is the decimal separator, so 1234,5 is read as 1234.5 and the hint goes away.
    // The same window then hands its line back, which shows that the refusals did not block it for
    // good.
    EXPECT_EQ(vl::test::shownNumberHint(form), nullptr);
    child<QPushButton>(form, "Button1")->click();
    vl::test::settle();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_DOUBLE_EQ(handed.first().Miktari, 1234.5);
}

TEST_F(PickerWindows, TheCatalogueAndTheBulkEntryTakeNoQuantityInDoubt)
{
    struct Case {
        const char* name;
        std::function<QDialog*()> make;
        // Runs the window's command that takes the row's quantity.
        std::function<void(QDialog*)> take;
    };
    const Case cases[] = {
        {"TstokListFrm", [] { return new TstokListFrm(basketOptions()); },
         [](QDialog* form) { tapPart(child<QListWidget>(form, "stokLB"), 0, ProductRowDelegate::Part::Ekle); }},
        {"TbasitTopluGirisForm", [] { return new TbasitTopluGirisForm(basketOptions()); },
         [](QDialog* form) {
             child<QPushButton>(form, "okBtn")->click();
             vl::test::settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each window starts with no baskets; the lambdas
        // connected below write to it by reference.
        QList<QList<TSiparisObject>> baskets;
        QPointer<QDialog> form = opened(c.make());
        // The two signals belong to different classes, so the connection depends on the window.
        // The else branch takes anything else for the bulk entry, and a third window in the table
        // would need a branch of its own. The catalogue also needs a group clicked before its
        // product list is used.
        if (auto* catalogue = qobject_cast<TstokListFrm*>(form.data())) {
            QObject::connect(catalogue, &TstokListFrm::OnOkClick,
                             [&](const QList<TSiparisObject>& b) { baskets.append(b); });
            emit child<QListWidget>(form, "grupLB")->itemClicked(child<QListWidget>(form, "grupLB")->item(0));
            vl::test::settle();
        } else {
            QObject::connect(qobject_cast<TbasitTopluGirisForm*>(form.data()), &TbasitTopluGirisForm::OnOkClick,
                             [&](const QList<TSiparisObject>& b) { baskets.append(b); });
        }
        auto* products = child<QListWidget>(form, "stokLB");
        auto* basket = child<QListWidget>(form, "sipList");
        ASSERT_GT(products->count(), 0);
        tapPart(products, 0, ProductRowDelegate::Part::Adet);
        for (const char* typed : kDoubtedQuantities) {
            SCOPED_TRACE(typed);
            // Looked up again in each round, though the row is tapped just once: the editor has to
            // survive the refusal of the first text to receive the second.
            auto* field = child<QLineEdit>(products->viewport(), "ADET");
            field->clear();
            keyIntoPicker(field, QString::fromLatin1(typed));
            c.take(form);
            // The bulk entry's next group would take it too.
            if (auto* groups = form->findChild<QComboBox*>(QStringLiteral("grupCB"))) {
                groups->setCurrentIndex(1);
                emit groups->activated(1);
                vl::test::settle();
                // The window must put the combo box back on the first group, or it would name a
                // group whose products are not the ones listed.
                EXPECT_EQ(groups->currentIndex(), 0);
            }
            // Nothing taken; the field stays open, marked and told.
            ASSERT_FALSE(form.isNull());
            EXPECT_EQ(basket->count(), 0);
            EXPECT_TRUE(baskets.isEmpty());
            // Compares the pointers, so an editor that was closed and replaced by a new one would
            // fail too.
            EXPECT_EQ(products->viewport()->findChild<QLineEdit*>(QStringLiteral("ADET")), field);
            EXPECT_NE(vl::test::shownNumberHint(form), nullptr);
        }
        vl::test::grabWindow(form, QString::fromLatin1(c.name) + QStringLiteral("-AdetInDoubt"));

        auto* field = child<QLineEdit>(products->viewport(), "ADET");
        field->clear();
        keyIntoPicker(field, QStringLiteral("1234,5"));
        c.take(form);
        // The bulk entry's command sends the basket at once, so the quantity is checked in what
        // arrived. The catalogue's key just fills the basket on the form, and Button1 has to send
        // it.
        if (!baskets.isEmpty()) {
            ASSERT_EQ(baskets.first().size(), 1);
            EXPECT_DOUBLE_EQ(baskets.first().first().FMiktar, 1234.5);
        } else {
            ASSERT_EQ(basket->count(), 1);
            child<QPushButton>(form, "Button1")->click();
            vl::test::settle();
            ASSERT_EQ(baskets.size(), 1);
            ASSERT_EQ(baskets.first().size(), 1);
            EXPECT_DOUBLE_EQ(baskets.first().first().FMiktar, 1234.5);
        }
        // Closed before the round ends, while the list that the connected lambda refers to still
        // exists, and so that the next window opens alone.
        vl::test::closeAllDialogs();
    }
}
