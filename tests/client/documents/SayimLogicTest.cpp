// The stock count without its window: every road a scan takes (quick mode,
// scale barcodes, short codes, the quantity field's range), merging, the
// hooks the dispatch, transfer and request forms use, loading a stored count
// merged, and saving it in one transaction (new, same name, edit, empty
// edit, no name, a failure half-way).

#include "PickerFixture.h"
#include "ScriptedSayimUi.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/SayimLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;
using vl::test::ScriptedSayimUi;

namespace {

// The scripted window records a message as its title and text joined by a bar, so the comparison
// covers both, line break included.
const QString kNotFound = QStringLiteral("Hata|Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin");

// GoogleTest builds a new fixture for each test, so every test starts with its own database and an
// empty message log. Tests that loop over cases share both and have to reset what the case before
// left behind.
class SayimTest : public ::testing::Test {
protected:
    SayimTest()
    {
        // Short barcodes and a code that begins like a scale code of an unknown flag.
        home.home().insert(QStringLiteral("TBLBIRIMLEREX"),
                           {{QStringLiteral("KARTNO"), 102},
                            {QStringLiteral("STOKID"), 10},
                            {QStringLiteral("BIRIMADI"), QStringLiteral("PAKET")},
                            {QStringLiteral("CARPAN"), 6},
                            {QStringLiteral("BARKOD"), QStringLiteral("777")}});
        // The digits 54321 after the flag are also those in the barcode of unit 500. If 28 were
        // wrongly taken for a scale flag, a scan could end at unit 500 with a weight of 1.25
        // instead of at this unit.
        home.home().insert(QStringLiteral("TBLBIRIMLEREX"),
                           {{QStringLiteral("KARTNO"), 501},
                            {QStringLiteral("STOKID"), 50},
                            {QStringLiteral("BIRIMADI"), QStringLiteral("KUTU")},
                            {QStringLiteral("CARPAN"), 1},
                            {QStringLiteral("BARKOD"), QStringLiteral("2854321012503")}});
    }

    // The mode and the name must be set before FormShow, which uses them to load the stored count.
    // The logic refers to the fixture's database and window, so it must not outlive the test.
    std::unique_ptr<SayimLogic> open(TEditType mode = TEditType::edtAdd, const QString& name = {})
    {
        auto logic = std::make_unique<SayimLogic>(home.dm(), ui);
        logic->FEditType = mode;
        logic->FSayimAdi = name;
        logic->FormShow();
        return logic;
    }

    // Enter in the barcode field, then in the quantity field when it takes the focus.
    static void scan(SayimLogic& logic, const QString& code, const QString& miktar = QStringLiteral("1"))
    {
        logic.fields.barkod = code;
        logic.fields.miktar = miktar;
        // A true result means that the focus moved to the quantity field. The quantity is then
        // entered again, as the user would do there, because handling the barcode may have changed
        // the field. When the result is false, the scan is already finished.
        if (logic.barkodKeyUp()) {
            logic.fields.miktar = miktar;
            logic.miktarKeyUp();
        }
    }

    // Writes the row directly, past the logic, so the same unit can be stored several times under
    // one name. That is what the loading test needs.
    void storeCount(const QString& name, int stokID, int birimID, double miktar)
    {
        home.home().insert(QStringLiteral("TBLSAYIM"),
                           {{QStringLiteral("SAYIMADI"), name},
                            {QStringLiteral("STOKID"), stokID},
                            {QStringLiteral("BIRIMID"), birimID},
                            {QStringLiteral("MIKTAR"), miktar},
                            {QStringLiteral("ENTEGRE"), 0}});
    }

    // Gives each row as name, stock/unit, quantity and ENTEGRE, in the order of insertion. The
    // order matters: rows that were deleted and written again move behind those left alone.
    // Quantities appear without trailing zeros, 2 rather than 2.00.
    std::string storedRows()
    {
        Query q;
        home.dm().openQ(QStringLiteral("SELECT SAYIMADI, STOKID, BIRIMID, MIKTAR, ENTEGRE FROM TBLSAYIM ORDER BY ID"),
                        &q);
        QStringList rows;
        for (; !q.eof(); q.next())
            rows.append(QStringLiteral("%1 %2/%3 %4 %5")
                            .arg(q.asString(QStringLiteral("SAYIMADI")))
                            .arg(q.asInteger(QStringLiteral("STOKID")))
                            .arg(q.asInteger(QStringLiteral("BIRIMID")))
                            .arg(q.asDouble(QStringLiteral("MIKTAR")))
                            .arg(q.asInteger(QStringLiteral("ENTEGRE"))));
        return rows.join(QStringLiteral("; ")).toStdString();
    }

    PickerHome home;
    ScriptedSayimUi ui;
};

} // namespace

// Runs one scan per case and checks the line it leaves, the message and the state of the fields.
// The typed quantity counts except for scale barcodes, which bring their own.
TEST_F(SayimTest, EachRoadOfAScanAddsTheUnitWithItsQuantityOrRefuses)
{
    struct Case {
        const char* what;
        const char* code;
        const char* miktar;
        bool hizli;
        int birimID; // 0: nothing added
        double quantity;
        QString message;
    };
    // In 2712345012503 the flag 27 is followed by 12345 for the article and 01250 for the weight
    // in thousandths, which makes 1.25; the last digit is no part of the weight, and the typed 9
    // is ignored. Text that is no number counts as 0, hence the same message as for too small a
    // quantity. The code with quotes must be looked up as plain text: pasted into the statement,
    // its condition would be true for all units.
    const Case cases[] = {
        {"quick mode adds at once", "8690000000101", "1", true, 100, 1, {}},
        {"Enter moves to the quantity, which is taken", "8690000000118", "3", false, 101, 3, {}},
        {"a scale barcode adds its weight at once", "2712345012503", "9", false, 400, 1.25, {}},
        {"an unknown flag is looked up whole with the typed quantity", "2854321012503", "4", false, 501, 4, {}},
        {"a short code in quick mode is added at once", "777", "1", true, 102, 1, {}},
        {"a short code waits for the quantity", "777", "2.5", false, 102, 2.5, {}},
        {"a quantity above 999999 is refused", "777", "1000000", false, 0, 0,
         QStringLiteral("Hata|Ürün Miktarı Çok Fazla")},
        {"a quantity below 0.0001 is refused", "777", "0", false, 0, 0, QStringLiteral("Hata|Ürün Miktarı Çok Az")},
        {"a quantity that is no number is refused", "777", "abc", false, 0, 0,
         QStringLiteral("Hata|Ürün Miktarı Çok Az")},
        {"an unknown code is reported", "999", "1", true, 0, 0, kNotFound},
        {"a hostile code is bound, never SQL", "%' OR '1'='1", "1", true, 0, 0, kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is shared by all cases, while the logic is opened anew for each so that its
        // list starts empty.
        ui.messages.clear();
        auto logic = open();
        logic->hizliSayimChange(c.hizli);
        scan(*logic, QString::fromUtf8(c.code), QString::fromUtf8(c.miktar));
        if (c.birimID == 0) {
            EXPECT_TRUE(logic->lines().isEmpty());
        } else {
            ASSERT_EQ(logic->lines().size(), 1);
            EXPECT_EQ(logic->lines()[0].BirimID, c.birimID);
            EXPECT_DOUBLE_EQ(logic->lines()[0].Miktari, c.quantity);
        }
        // Joining the list catches a surplus message as well as a missing one; an empty list gives
        // the empty text that the successful cases expect.
        EXPECT_EQ(ui.messages.join('/').toStdString(), c.message.toStdString());
        // Every scan that reached the lookup starts the next one afresh.
        if (c.message.isEmpty() || c.message == kNotFound) {
            EXPECT_TRUE(logic->fields.barkod.isEmpty());
            EXPECT_EQ(logic->fields.miktar, QStringLiteral("1"));
        }
    }
}

// Quick mode sets the quantity to 1 by itself, and a repeated unit raises its line instead of
// adding another.
TEST_F(SayimTest, TheSameCodeTwiceInQuickModeIsOneLineOfTwo)
{
    auto logic = open();
    logic->hizliSayimChange(true);
    EXPECT_EQ(logic->fields.miktar, QStringLiteral("1"));
    logic->fields.hizliSayim = true;
    scan(*logic, QStringLiteral("8690000000101"));
    scan(*logic, QStringLiteral("8690000000101"));
    ASSERT_EQ(logic->lines().size(), 1);
    // The first number counts lines, the second sums their quantities as they stand. After the box
    // below the sum is 2 + 1 = 3.00; in pieces it would have been 2 + 12 = 14.
    EXPECT_EQ(logic->toplamText(), QStringLiteral("Toplam: 1 Kalem, 2.00"));
    EXPECT_EQ(logic->rightText(0), QStringLiteral("2.00 ADET"));
    // Units are not converted in the total.
    scan(*logic, QStringLiteral("8690000000118"));
    EXPECT_EQ(logic->toplamText(), QStringLiteral("Toplam: 2 Kalem, 3.00"));
}

// The expected quantities are sums over all three ways in: unit 100 gets 1 from the picker and 4
// from the basket, 5 in all, and unit 200 gets 2 from the basket, then 3 and 1 from the camera, 6
// in all. The code 000 is reported without undoing the codes before it.
TEST_F(SayimTest, PickerBasketAndCameraAddThroughTheSameMerge)
{
    auto logic = open();
    // The pair -1, -1 means that no choice was made and adds no line, even though the fixture has
    // a card and a unit with these keys.
    logic->stokSecTamam(-1, -1);
    EXPECT_TRUE(logic->lines().isEmpty());
    logic->stokSecTamam(10, 100);
    logic->AddBasket({TSiparisObject{.FStokKartNo = 10, .FBirimKartNo = 100, .FMiktar = 4},
                      TSiparisObject{.FStokKartNo = 20, .FBirimKartNo = 200, .FMiktar = 2}});
    logic->fields.miktar = QStringLiteral("3");
    // The first code takes the typed quantity, the next ones 1.
    logic->AddBarcodes({QStringLiteral("8690000000200"), QStringLiteral("8690000000200"), QStringLiteral("000")});
    ASSERT_EQ(logic->lines().size(), 2);
    EXPECT_DOUBLE_EQ(logic->lines()[0].Miktari, 5);
    EXPECT_DOUBLE_EQ(logic->lines()[1].Miktari, 6);
    // The order of the arguments differs between the calls: stokSecTamam takes the stock first,
    // AddByUnit the unit first. Here unit 100 belongs to stock 10 and is asked for under stock 20,
    // so a second message follows.
    EXPECT_EQ(ui.messages, QStringList{kNotFound});
    // A unit of another stock card is not found under that card.
    logic->AddByUnit(100, 20, 1);
    EXPECT_EQ(ui.messages.size(), 2);
}

TEST_F(SayimTest, HooksSeeEveryTotalRemovalAndQuantity)
{
    // Stands in for the forms that build on the count: it records what the hooks report and caps a
    // line at 5. FormShow is called after construction, so the overrides already receive the first
    // total of 0.
    struct Limited : SayimLogic {
        using SayimLogic::SayimLogic;
        void TotalChanged(double total) override { totals.append(total); }
        void LineRemoved(const TFaturaSatirObject& line) override { removed.append(line.BirimID); }
        // Receives the quantity the line would end up with, not the amount added: 4 on top of 4
        // arrives as 8 and is refused.
        bool CanSetQuantity(const TFaturaSatirObject&, double quantity) override { return quantity <= 5; }
        QList<double> totals;
        QList<int> removed;
    };
    Limited logic(home.dm(), ui);
    logic.FormShow();
    logic.AddByUnit(100, 10, 4);
    logic.AddByUnit(100, 10, 4); // 8 refused: the line keeps 4
    logic.AddByUnit(200, 20, 6); // refused: no line
    logic.setQuantity(0, 9);     // refused
    logic.setQuantity(0, 5);
    ASSERT_EQ(logic.lines().size(), 1);
    EXPECT_DOUBLE_EQ(logic.lines()[0].Miktari, 5);
    logic.OnDelete(0);
    EXPECT_EQ(logic.removed, QList<int>{100});
    // Seven steps give six totals, so a refused step doesn't always report one. Where it does, the
    // total is the unchanged 4.
    EXPECT_EQ(logic.totals, (QList<double>{0, 4, 4, 4, 5, 0}));
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Danışma|Su 0.5 L\r\nSilinecek\r\nEmin misiniz?")});
}

// The closed value has three states: unset while the window stays open, false when it was left
// without saving and true after a save.
TEST_F(SayimTest, LeavingAsksOnlyWhileThereAreLines)
{
    auto logic = open();
    logic->AddByUnit(100, 10, 1);
    ui.answerOk = false;
    logic->OnIptal();
    EXPECT_FALSE(ui.closed.has_value());
    // The answer has to be yes again before the delete, because removing a line asks a question
    // too.
    ui.answerOk = true;
    logic->OnDelete(0);
    EXPECT_EQ(logic->toplamText(), QStringLiteral("Toplam: 0 Kalem, 0.00"));
    // Drops the question asked by the delete, so that the check below sees only what leaving the
    // empty list asks.
    ui.questions.clear();
    logic->OnIptal();
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(ui.closed, false);
}

// The two rows of unit 100 under the name are not adjacent and still become one line of 2 + 3 = 5,
// at the place of the first. The 50 stored under the other name must not be counted in. Viewing
// loads the same lines as editing but hides the entry fields.
TEST_F(SayimTest, AStoredCountLoadsWithRepeatedUnitsMerged)
{
    storeCount(QStringLiteral("Raf 1"), 10, 100, 2);
    storeCount(QStringLiteral("Raf 2"), 10, 100, 50);
    storeCount(QStringLiteral("Raf 1"), 40, 400, 1.5);
    storeCount(QStringLiteral("Raf 1"), 10, 100, 3);
    for (const TEditType mode : {TEditType::edtEdit, TEditType::edtView}) {
        auto logic = open(mode, QStringLiteral("Raf 1"));
        EXPECT_EQ(logic->fields.sayimAdi, QStringLiteral("Raf 1"));
        ASSERT_EQ(logic->lines().size(), 2);
        EXPECT_DOUBLE_EQ(logic->lines()[0].Miktari, 5);
        EXPECT_DOUBLE_EQ(logic->lines()[1].Miktari, 1.5);
        EXPECT_EQ(logic->entryShown(), mode == TEditType::edtEdit);
    }
}

// Each case starts from the same three stored rows, adds two units, types a name and saves. The
// expected text lists the whole table, so it also shows that other counts are left alone.
TEST_F(SayimTest, SavesStoreReplaceOrRefuse)
{
    struct Case {
        const char* what;
        TEditType mode;
        const char* nameTyped;
        bool emptyTheList;
        const char* rows;
        std::optional<bool> closed;
        QStringList messages;
    };
    // Quantities end up with three decimals: 1.2344 is stored as 1.234, and added to the loaded 1
    // it gives 2.234. A new count under an existing name only appends its rows, so unit 400 then
    // has two. An edited count is deleted and written again, which puts it behind Raf 2. An empty
    // list needs no name, whereas a name of blanks is refused and the window stays open.
    const Case cases[] = {
        {"a new count is stored under its name",
         TEditType::edtAdd,
         "Raf 9",
         false,
         "Raf 1 10/100 2 0; Raf 2 10/100 50 0; Raf 1 40/400 1 0; Raf 9 10/101 2 0; Raf 9 40/400 1.234 0",
         true,
         {}},
        {"a new count under an existing name joins it",
         TEditType::edtAdd,
         "Raf 1",
         false,
         "Raf 1 10/100 2 0; Raf 2 10/100 50 0; Raf 1 40/400 1 0; Raf 1 10/101 2 0; Raf 1 40/400 1.234 0",
         true,
         {}},
        {"an edited count replaces the stored one",
         TEditType::edtEdit,
         "Raf 1",
         false,
         "Raf 2 10/100 50 0; Raf 1 10/100 2 0; Raf 1 40/400 2.234 0; Raf 1 10/101 2 0",
         true,
         {}},
        {"an edited count may be renamed",
         TEditType::edtEdit,
         "Raf 1b",
         false,
         "Raf 2 10/100 50 0; Raf 1b 10/100 2 0; Raf 1b 40/400 2.234 0; Raf 1b 10/101 2 0",
         true,
         {}},
        {"an edited count emptied is removed", TEditType::edtEdit, "Raf 1", true, "Raf 2 10/100 50 0", true, {}},
        {"an empty new count stores nothing",
         TEditType::edtAdd,
         "",
         true,
         "Raf 1 10/100 2 0; Raf 2 10/100 50 0; Raf 1 40/400 1 0",
         true,
         {}},
        {"a count without a name is refused",
         TEditType::edtAdd,
         "  ",
         false,
         "Raf 1 10/100 2 0; Raf 2 10/100 50 0; Raf 1 40/400 1 0",
         std::nullopt,
         {QStringLiteral("Hata|Sayım Adını Girin")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.dm().ExecQ(QStringLiteral("DELETE FROM TBLSAYIM"), false);
        storeCount(QStringLiteral("Raf 1"), 10, 100, 2);
        storeCount(QStringLiteral("Raf 2"), 10, 100, 50);
        storeCount(QStringLiteral("Raf 1"), 40, 400, 1);
        // Assigning a new value clears messages, questions, answer and closed state while keeping
        // the same object, which the next logic is given.
        ui = ScriptedSayimUi();
        // An edit is opened under the stored name even when another one is typed later; the logic
        // needs the old name to know which rows to replace.
        auto logic = open(c.mode, c.mode == TEditType::edtEdit ? QStringLiteral("Raf 1") : QString());
        logic->AddByUnit(101, 10, 2);
        logic->AddByUnit(400, 40, 1.2344);
        if (c.emptyTheList) {
            // Each removal asks first, so this loop ends only because the freshly reset window
            // answers yes.
            while (!logic->lines().isEmpty())
                logic->OnDelete(0);
        }
        // Set after opening, since FormShow fills this field with the name of the loaded count.
        logic->fields.sayimAdi = QString::fromUtf8(c.nameTyped);
        logic->OnSave();
        EXPECT_EQ(storedRows(), c.rows);
        EXPECT_EQ(ui.closed, c.closed);
        EXPECT_EQ(ui.messages.join('/').toStdString(), c.messages.join('/').toStdString());
    }
}

// In SQLite, RAISE(ABORT) takes back only the statement that failed. The stored count survives
// because the delete and the inserts before it lie in one transaction that is rolled back as a
// whole.
TEST_F(SayimTest, ASaveFailingHalfWayKeepsTheStoredCount)
{
    storeCount(QStringLiteral("Raf 1"), 10, 100, 2);
    // Fires for stock 20 alone, so the row stored above and the first line of the save pass, and
    // the failure comes in the middle of writing.
    home.dm().ExecQ(QStringLiteral("CREATE TRIGGER FAIL_TEA BEFORE INSERT ON TBLSAYIM WHEN NEW.STOKID = 20 "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                    false);
    auto logic = open(TEditType::edtEdit, QStringLiteral("Raf 1"));
    logic->AddByUnit(200, 20, 1);
    logic->OnSave();
    EXPECT_EQ(storedRows(), "Raf 1 10/100 2 0");
    // After the failure the window stays open and both lines are still in the list, so the entered
    // work is not lost.
    EXPECT_FALSE(ui.closed.has_value());
    EXPECT_EQ(logic->lines().size(), 2);
}
