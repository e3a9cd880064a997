// The document entry form's logic on a device database, with a scripted
// window: the set-up (also without a settings file), the rights switches
// that stop commands from the side menu too, the stored document's own
// effect taken out of the balance, cancelling, deleting and editing lines,
// saving with and without printing, the payment completion, and the
// pricing the form hands its pickers.

#include "DocumentWorld.h"
#include "ScriptedFaturaFormUi.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/documents/FaturaFormLogic.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/StokSecLogic.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vl::client;

namespace {

using ScriptedFormUi = vl::test::ScriptedFaturaFormUi;

// Barcode of unit 201, which sells at 10 with 10 % VAT on top. It starts with 20, not with the
// scale flag 27, so it is looked up as an ordinary barcode.
constexpr char kArmut[] = "2000000012345";

// The tests drive a real FaturaFormLogic on the DocumentWorld database: show() opens a form,
// scan() adds lines, KomutCalistir() runs commands, and the results are read from the form, from
// the scripted window and from the tables.
class FaturaForm : public ::testing::Test {
protected:
    // Opens a form the way the window does. For a stored document the customer may be 0, because
    // the form then takes it from the document itself.
    std::unique_ptr<FaturaFormLogic> show(TFaturaType kind, int customer = 13, TEditType mode = TEditType::edtAdd,
                                          int kartNo = 0)
    {
        // Clears what earlier forms recorded, including their callbacks, so counts such as
        // okClicks start from zero for each form. A test that needs something from the old
        // recording must read it before the next show().
        ui = ScriptedFormUi();
        auto logic = std::make_unique<FaturaFormLogic>(world.dm(), ui, kind);
        logic->FCariKartNo = customer;
        logic->EditType = mode;
        logic->KartNo = kartNo;
        // Has to come after the customer, mode and key are set, since the set-up works from them.
        logic->FormShow();
        return logic;
    }

    // Fills the two input fields as typing would and then runs the lookup, so the line passes
    // through the session's own pricing and merging.
    static void scan(FaturaFormLogic& logic, const char* code, const QString& miktar = QStringLiteral("1"))
    {
        DocumentSession::Fields& f = logic.session().fields;
        f.barkod = QString::fromLatin1(code);
        f.miktar = miktar;
        logic.session().BarkodAra();
    }

    // A key holding 0 turns its command off; a key that is absent leaves it on, so just the listed
    // commands are affected.
    void switchOff(const QStringList& keys)
    {
        ClientSettings::modify(world.dm().settingsPath(), [&](ClientSettings& s) {
            for (const QString& key : keys)
                s.setValue(key, QStringLiteral("0"));
        });
    }

    // A stored document of 100 without VAT for customer 13 (ARMUT at 10 to
    // sell, 5 to buy); returns its key.
    int store(TFaturaType kind)
    {
        auto logic = show(kind);
        // Turned off before the scan, as the 10 % VAT of ARMUT would otherwise make the total 110
        // instead of 100.
        logic->session().fields.KDVCheck = false;
        // The quantity depends on the price side: 20 at the buying price of 5, or 10 at the
        // selling price of 10, are both 100.
        const bool buys = priceSideOf(kind) == PriceSide::Alis;
        scan(*logic, kArmut, buys ? QStringLiteral("20") : QStringLiteral("10"));
        logic->KomutCalistir(kSakla, -1);
        // faturaStem gives the middle of the table name, such as SATFAT in TBLSATFATBASLIK. The
        // highest key is taken as that of the document just saved.
        return int(world.number(QStringLiteral("SELECT MAX(KARTNO) FROM TBL%1BASLIK").arg(faturaStem(kind))));
    }

    // Writes the balance straight to the customer's row, overriding what documents saved by
    // earlier cases did to it. The tests call it before they show the form that reads it.
    void setBalance(double balance)
    {
        world.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = :B WHERE KARTNO = 13"), false, nullptr,
                         {{QStringLiteral("B"), balance}});
    }

    // The forms are locals of the tests and so are destroyed before these members. That order
    // matters, because a form still uses the database on its way out to empty the scratch table.
    vl::test::DocumentWorld world;
    ScriptedFormUi ui;
};

} // namespace

TEST_F(FaturaForm, WithoutASettingsFileTheSetUpStillRunsAndTheDocumentKeepsItsCustomer)
{
    // Guards the premise: if building the world ever wrote a settings file, the rest of this test
    // would no longer cover the case it is for.
    ASSERT_FALSE(QFile::exists(world.dm().settingsPath()));
    auto logic = show(TFaturaType::ftSatis);
    EXPECT_EQ(logic->session().FCariKart.FFirmaAdi, QStringLiteral("BAKKAL"));
    // The prefix AB comes from the user settings of DocumentWorld, followed by a seven-digit
    // number that starts at 1.
    EXPECT_EQ(logic->session().fields.belgeNo, QStringLiteral("AB0000001"));
    EXPECT_EQ(logic->caption(), QStringLiteral("Satış Faturası"));
    for (const ToolbarCommand& c : toolbarCommands())
        EXPECT_TRUE(logic->isEnabled(QString::fromLatin1(c.button))) << c.button;
    scan(*logic, kArmut);
    logic->KomutCalistir(kSakla, -1);
    // closed has three states: empty while the form is open, true after a save, and false when it
    // was left without saving.
    EXPECT_EQ(ui.closed, std::optional<bool>(true));
    EXPECT_EQ(ui.okClicks, 1);
    // Needs no WHERE, since this is the one sale stored in a new database.
    EXPECT_EQ(world.number(QStringLiteral("SELECT CARIID FROM TBLSATFATBASLIK")), 13);
}

TEST_F(FaturaForm, ASwitchedOffCommandDoesNothingFromTheSideMenuEither)
{
    switchOff({QStringLiteral("FATURAYAZDIRBUTTON"), QStringLiteral("FATURALISTEDENEKLEBUTTON"),
               QStringLiteral("FATURACIKISBUTTON"), QStringLiteral("FATURAEKLEBUTTON"),
               QStringLiteral("FATURACARIBILGIBUTTON"), QStringLiteral("FATURASILBUTTON")});
    // Shows that it is the value that counts and not the presence of the key: kSakla has a key in
    // the file and stays on.
    ClientSettings::modify(world.dm().settingsPath(),
                           [](ClientSettings& s) { s.setValue(QStringLiteral("FATURASAKLABUTTON"), "1"); });
    auto logic = show(TFaturaType::ftSatis);
    scan(*logic, kArmut);
    ASSERT_EQ(logic->session().lines().size(), 1);

    // Every item stays in the menu, in its order.
    QList<int> menu;
    for (const SideMenuItem& item : logic->sideMenu())
        menu.append(item.tag);
    // Switched-off commands are still listed, so the menu alone does not stop them; KomutCalistir
    // has to refuse them itself.
    EXPECT_EQ(menu,
              (QList<int>{kSaklaYazdir, kCikis, kStokEkle, kListedenEkle, kSatirBilgileri, kSatirSil, kCariBilgileri,
                          kFiyatGor}));
    for (const int tag : {kSaklaYazdir, kListedenEkle, kCikis, kStokEkle, kCariBilgileri, kSatirSil}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(logic->commandAllowed(tag));
        // Index 0 is a real line, so kSatirSil has something to delete and would ask its question
        // if the switch did not stop it.
        logic->KomutCalistir(tag, 0);
    }
    EXPECT_TRUE(ui.opened.isEmpty());
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(ui.prints.isEmpty());
    EXPECT_FALSE(ui.closed);
    EXPECT_EQ(logic->session().lines().size(), 1);
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 0);

    // A key holding "1", or missing, leaves its command on.
    EXPECT_TRUE(logic->commandAllowed(kSakla));
    EXPECT_TRUE(logic->commandAllowed(kFiyatGor));
    // The counterpart to the empty lists above: a command left on does reach the window, so the
    // silence before came from the switches.
    logic->KomutCalistir(kFiyatGor, -1);
    EXPECT_EQ(ui.opened, QStringList{QStringLiteral("TfiyatGorFrm")});
}

// A sale of 100 takes 200 to 300, so opening it again shows 200 now and 300 after. A purchase
// takes it to 100 and is added back in the same way. An order leaves the stored balance at 200,
// yet the projection still counts its 100.
TEST_F(FaturaForm, AStoredDocumentShowsTheBalanceWithoutItselfAndProjectsItBack)
{
    struct Case {
        TFaturaType kind;
        double storedBalance;
        const char* bakiye;
        const char* sonBakiye;
    };
    const Case cases[] = {
        {TFaturaType::ftSatis, 300, "200.00B", "300.00B"},
        {TFaturaType::ftAlis, 100, "200.00B", "100.00B"},
        {TFaturaType::ftAlinanSiparis, 200, "200.00B", "300.00B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(faturaStem(c.kind).toStdString());
        setBalance(200);
        const int kartNo = store(c.kind);
        EXPECT_EQ(world.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 13")), c.storedBalance);
        // Neither form is saved, so the second mode opens the same stored document with the
        // balance unchanged.
        for (const TEditType mode : {TEditType::edtEdit, TEditType::edtView}) {
            // Customer 0 is passed on purpose: the 13 expected next can come from nowhere but the
            // stored document.
            auto logic = show(c.kind, 0, mode, kartNo);
            EXPECT_EQ(logic->FCariKartNo, 13);
            EXPECT_EQ(logic->session().lines().size(), 1);
            EXPECT_EQ(logic->bakiyeText(), QString::fromLatin1(c.bakiye));
            EXPECT_EQ(logic->sonBakiyeText(), QString::fromLatin1(c.sonBakiye));
            EXPECT_EQ(logic->sideMenu().isEmpty(), mode == TEditType::edtView);
        }
    }
}

// The limits are met exactly at 328 (328 / 8 - 1 = 40) and at 488 (488 / 8 - 1 = 60). Between them
// 400 gives 49, and a width of 0 still gives 40.
TEST(FaturaFormToolbar, ButtonsTakeAnEighthOfTheWidthLessOneBetweenFortyAndSixty)
{
    for (const auto& [width, expected] : {std::pair{0, 40}, std::pair{300, 40}, std::pair{328, 40}, std::pair{400, 49},
                                          std::pair{480, 59}, std::pair{488, 60}, std::pair{1200, 60}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(FaturaFormLogic::toolbarButtonWidth(width), expected);
    }
}

// Walks one form after another through leaving without lines, leaving with a line, and leaving
// after the only line was deleted. In each the document table must stay empty, and a question
// appears just where there is something to lose.
TEST_F(FaturaForm, CancellingAsksOnlyWhenThereAreLinesAndWritesNothing)
{
    auto logic = show(TFaturaType::ftSatis);
    logic->KomutCalistir(kCikis, -1);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(ui.closed, std::optional<bool>(false));

    // The new form is set up before the assignment destroys the old one, so the old form's
    // clearing of the scratch table comes after the new set-up. Lines should be scanned after this
    // statement.
    logic = show(TFaturaType::ftSatis);
    scan(*logic, kArmut);
    logic->KomutCalistir(kCikis, -1);
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Belge Saklanmadı\r\r\nİptal Etmek İstediğinizden\rEmin misiniz?"));
    // Asking must not close the form by itself; it stays open until the answer is run.
    EXPECT_FALSE(ui.closed);
    // takeFirst removes the question before its callback runs, so the checks further down see just
    // the questions asked later.
    ui.questions.takeFirst().onOk();
    EXPECT_EQ(ui.closed, std::optional<bool>(false));
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 0);

    // Deleting the only line leaves nothing to ask about.
    logic = show(TFaturaType::ftSatis);
    scan(*logic, kArmut);
    // A scanned line is written to the scratch table at once, well before any save.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP")), 1);
    // -1 stands for no selected line, so there is nothing to delete and nothing to ask.
    logic->KomutCalistir(kSatirSil, -1);
    EXPECT_TRUE(ui.questions.isEmpty());
    logic->KomutCalistir(kSatirSil, 0);
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("ARMUT\r\nSilinecek\r\nEmin misiniz?"));
    ui.questions.takeFirst().onOk();
    EXPECT_TRUE(logic->session().lines().isEmpty());
    // The totals shown have to be worked out again after a deletion, not just after a scan.
    EXPECT_EQ(logic->shownTotals().genelToplam, QStringLiteral("0.00"));
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP")), 0);
    logic->KomutCalistir(kCikis, -1);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(ui.closed, std::optional<bool>(false));

    // The scratch table is emptied when the form goes.
    scan(*logic, kArmut);
    // The window merely recorded the close, so the form object still accepted the scan above and
    // has a row in the scratch table. Destroying the form has to remove that row.
    logic.reset();
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP")), 0);
}

// Two conditions must hold together: the kind is ftSatis or ftStokCikis, and an amount is entered
// for the card. The third row fails on the amount, the last two on the kind.
TEST_F(FaturaForm, TheLineEditorGetsTheCardPriceOnlyForCardSalesPaidByCard)
{
    struct Case {
        TFaturaType kind;
        double card;
        bool kkFiyat;
    };
    const Case cases[] = {
        {TFaturaType::ftSatis, 10, true}, {TFaturaType::ftStokCikis, 10, true},
        {TFaturaType::ftSatis, 0, false}, {TFaturaType::ftSatisIrsaliye, 10, false},
        {TFaturaType::ftAlis, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(faturaStem(c.kind).toStdString() + " card " + std::to_string(c.card));
        auto logic = show(c.kind);
        scan(*logic, kArmut, QStringLiteral("2"));
        // Set after the scan, because the choice is made when the editor opens and not when the
        // line is added.
        logic->session().fields.krediKartEdit = c.card;
        logic->KomutCalistir(kSatirBilgileri, -1);
        EXPECT_TRUE(ui.opened.isEmpty());
        logic->KomutCalistir(kSatirBilgileri, 0);
        ASSERT_EQ(ui.opened, QStringList{QStringLiteral("TsatirBilgiFrm")});
        EXPECT_EQ(ui.satirBilgi.FKKFiyat, c.kkFiyat);
        EXPECT_EQ(ui.satirBilgi.FFaturaType, c.kind);

        // Works on a copy of the line handed to the editor, so the session's own line changes only
        // when lineEdited gives the copy back.
        TFaturaSatirObject edited = ui.editedLine;
        edited.Miktari = 3;
        ui.lineEdited(edited);
        EXPECT_EQ(logic->session().lines()[0].Miktari, 3);
        // The edit must reach the scratch table as well as the line in memory. Reading without a
        // WHERE works because the form of the case before emptied the table when it was destroyed.
        EXPECT_EQ(world.number(QStringLiteral("SELECT MIKTARI FROM TBLFATURATEMP")), 3);
    }
}

TEST_F(FaturaForm, PrintingGetsTheKeyJustStoredAndTheFormClosesWithThePrintDialog)
{
    for (const TEditType mode : {TEditType::edtAdd, TEditType::edtEdit}) {
        SCOPED_TRACE(int(mode));
        // store() opens and saves a form of its own, but the show() that follows clears the
        // recording, so the single okClicks below belongs to the form under test.
        const int stored = mode == TEditType::edtEdit ? store(TFaturaType::ftSatis) : 0;
        auto logic = show(TFaturaType::ftSatis, 13, mode, stored);
        scan(*logic, kArmut);
        logic->KomutCalistir(kSaklaYazdir, -1);
        const int newest = int(world.number(QStringLiteral("SELECT MAX(KARTNO) FROM TBLSATFATBASLIK")));
        // The replacement of a stored document may take its old key back.
        EXPECT_GE(newest, stored);
        EXPECT_EQ(ui.okClicks, 1);
        ASSERT_EQ(ui.prints.size(), 1);
        // The key given to the print dialog is compared with the newest one in the table, so in
        // edit mode it must be that of the replacement as stored.
        EXPECT_EQ(ui.prints[0], std::make_pair(newest, TFaturaType::ftSatis));
        // Saving with printing leaves the form open behind the print dialog; it closes with true
        // once that dialog reports that it is closed.
        EXPECT_FALSE(ui.closed);
        ui.printClosed();
        EXPECT_EQ(ui.closed, std::optional<bool>(true));
    }
}

// The document balance is the customer's 100 plus 5 ARMUT at 10, so 150. Cash of 120 leaves 30 for
// the other box, or 30.00B when completion is off. Cash of 200 is 50 too much: the other box stays
// at 0, not below it, and the balance turns to 50.00A.
TEST_F(FaturaForm, CashAndCardCompleteTheDocumentBalance)
{
    struct Case {
        const char* name;
        bool tamamla;
        bool cash;
        double typed;
        double other;
        const char* sonBakiye;
    };
    const Case cases[] = {
        {"cash 120", true, true, 120, 30, "0.00"},
        {"cash 200", true, true, 200, 0, "50.00A"},
        {"card 120", true, false, 120, 30, "0.00"},
        {"cash 120 without the setting", false, true, 120, 0, "30.00B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.settings([&](TActiveUser& u) { u.FFaturaTahsilatTamamla = c.tamamla; });
        setBalance(100);
        auto logic = show(TFaturaType::ftSatis);
        // With VAT left on, the 50 of this line would be 55 and none of the expected amounts would
        // hold.
        logic->session().fields.KDVCheck = false;
        scan(*logic, kArmut, QStringLiteral("5"));
        EXPECT_EQ(logic->BelgeBakiyesi(), 150);
        DocumentSession::Fields& f = logic->session().fields;
        // Typing and leaving the field must give the same result. Both boxes are set again before
        // each event, so the second cannot pass on what the first filled in.
        for (const bool exit : {false, true}) {
            (c.cash ? f.nakitEdit : f.krediKartEdit) = c.typed;
            (c.cash ? f.krediKartEdit : f.nakitEdit) = 0;
            if (c.cash)
                exit ? logic->nakitEditExit() : logic->nakitEditChange();
            else
                exit ? logic->krediKartEditExit() : logic->krediKartEditChange();
            EXPECT_EQ(c.cash ? f.krediKartEdit : f.nakitEdit, c.other);
            EXPECT_EQ(logic->sonBakiyeText(), QString::fromLatin1(c.sonBakiye));
        }
    }
}

TEST_F(FaturaForm, PaymentListsFollowTheChosenBank)
{
    // Inserted in reverse alphabetical order, so the expected list shows that the form sorts the
    // banks and does not rely on the order of the rows.
    for (const char* bank : {"ZIRAAT", "AKBANK"})
        world.home.insert(QStringLiteral("TBLBANKALAR"), {{QStringLiteral("BANKAKODU"), QString::fromLatin1(bank)}});
    for (const auto& [bank, card] :
         {std::pair{"AKBANK", "AXESS"}, std::pair{"AKBANK", "WINGS"}, std::pair{"ZIRAAT", "BANKKART"}}) {
        world.home.insert(QStringLiteral("TBLKARTANLASMA"),
                          {{QStringLiteral("BANKA"), QString::fromLatin1(bank)},
                           {QStringLiteral("ANLASMAADI"), QStringLiteral("PESIN")},
                           {QStringLiteral("KARTADI"), QString::fromLatin1(card)}});
    }
    // The form is shown after the rows exist because its set-up already selects the first bank
    // and, from that bank's cards, the first card.
    auto logic = show(TFaturaType::ftSatis);
    EXPECT_EQ(logic->bankalar(), (QStringList{QStringLiteral("AKBANK"), QStringLiteral("ZIRAAT")}));
    EXPECT_EQ(logic->kartAdlari(), (QStringList{QStringLiteral("AXESS"), QStringLiteral("WINGS")}));
    EXPECT_EQ(logic->session().fields.kartAdi, QStringLiteral("AXESS"));
    logic->bankaChange(QStringLiteral("ZIRAAT"));
    EXPECT_EQ(logic->session().fields.banka, QStringLiteral("ZIRAAT"));
    // Changing the bank has to replace the chosen card too; otherwise AXESS would stay selected
    // for a bank that does not offer it.
    EXPECT_EQ(logic->session().fields.kartAdi, QStringLiteral("BANKKART"));
    // A bank with no agreements empties the card list and clears the chosen card. The quote in the
    // name would end a text literal if it were pasted into the SQL, so this also exercises how the
    // name is passed.
    logic->bankaChange(QStringLiteral("O'BANK"));
    EXPECT_TRUE(logic->kartAdlari().isEmpty());
    EXPECT_TRUE(logic->session().fields.kartAdi.isEmpty());
}

// A sale closed at once is stored with its own payment; opened again, the
// boxes show that payment and the balance shown is the customer's without
// the sale and without the payment, which saving the edit replaces
// together. A payment already sent stays with the customer and off the boxes.
TEST_F(FaturaForm, AStoredSaleShowsItsOwnUnsentClosingPayment)
{
    for (const char* bank : {"AKBANK", "ZIRAAT"})
        world.home.insert(QStringLiteral("TBLBANKALAR"), {{QStringLiteral("BANKAKODU"), QString::fromLatin1(bank)}});
    // Just ZIRAAT gets a card. AKBANK comes first in the list and is the default, so seeing ZIRAAT
    // with BANKKART in an opened sale means that they were read from its payment.
    world.home.insert(
        QStringLiteral("TBLKARTANLASMA"),
        {{QStringLiteral("BANKA"), QStringLiteral("ZIRAAT")}, {QStringLiteral("KARTADI"), QStringLiteral("BANKKART")}});
    struct Case {
        const char* name;
        bool pesin;
        bool kkKapat;
        bool paymentSent;
        bool shownPesin;
        bool shownKKKapat;
        const char* bakiye;
    };
    // The sale and its payment are 100 each, so the stored balance stays 200 and removing both
    // shows 200. Once the payment is sent, only the sale is removed, leaving 200 - 100 = 100. With
    // both boxes ticked the card one wins.
    const Case cases[] = {
        {"Peşin", true, false, false, true, false, "200.00B"},
        {"card", false, true, false, false, true, "200.00B"},
        {"both boxes", true, true, false, false, true, "200.00B"},
        {"payment sent", true, false, true, false, false, "100.00B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(200);
        auto logic = show(TFaturaType::ftSatis);
        logic->session().fields.KDVCheck = false;
        scan(*logic, kArmut, QStringLiteral("10"));
        DocumentSession::Fields& f = logic->session().fields;
        f.pesinCB = c.pesin;
        f.KKKapat = c.kkKapat;
        // ZIRAAT is chosen in the cash rows as well, where the opened sale must still show the
        // default AKBANK.
        logic->bankaChange(QStringLiteral("ZIRAAT"));
        logic->KomutCalistir(kSakla, -1);
        ASSERT_EQ(ui.closed, std::optional<bool>(true)) << ui.messages.join('\n').toStdString();
        const int kartNo = int(world.number(QStringLiteral("SELECT MAX(KARTNO) FROM TBLSATFATBASLIK")));
        if (c.paymentSent) {
            // Marks the payment as sent directly in the table; FATURAKARTNO is what ties a payment
            // to the sale it closed.
            world.home.dm().ExecQ(QStringLiteral("UPDATE TBLCARIGIRIS SET ENTEGRE = 1 WHERE FATURAKARTNO = :K"), false,
                                  nullptr, {{QStringLiteral("K"), kartNo}});
        }

        auto edit = show(TFaturaType::ftSatis, 0, TEditType::edtEdit, kartNo);
        const DocumentSession::Fields& shown = edit->session().fields;
        EXPECT_EQ(shown.pesinCB, c.shownPesin);
        EXPECT_EQ(shown.KKKapat, c.shownKKKapat);
        EXPECT_EQ(shown.banka, QString::fromLatin1(c.shownKKKapat ? "ZIRAAT" : "AKBANK"));
        EXPECT_EQ(shown.kartAdi, QString::fromLatin1(c.shownKKKapat ? "BANKKART" : ""));
        EXPECT_EQ(edit->bakiyeText(), QString::fromLatin1(c.bakiye));
    }
}

// The pickers price a unit for the document as the scan does: a unit priced
// in dollars, under a protocol whose fixed price includes VAT, comes in at
// one price however it is added.
TEST_F(FaturaForm, PickersGetTheDocumentsPricingAndAgreeWithTheScan)
{
    // Customer 10 has a protocol without price rules, so KAHVE is priced from its dollar list.
    // Customer 12 has the fixed 96 with VAT included, so both ways to a price are covered.
    for (const int customer : {10, 12}) {
        SCOPED_TRACE(customer);
        auto logic = show(TFaturaType::ftSatis, customer);
        scan(*logic, "8690000000035");
        ASSERT_EQ(logic->session().lines().size(), 1);
        // Taken as a plain number because the line itself changes later, when the basket is added.
        const double scanned = logic->session().lines()[0].Fiyati;

        // Switched off after the scan so that the pricing handed to the picker shows whether it
        // follows the form at that moment; the prices below still have to agree.
        logic->session().fields.KDVCheck = false;
        logic->KomutCalistir(kStokEkle, -1);
        ASSERT_EQ(ui.opened, QStringList{QStringLiteral("TstokSecFrm")});
        EXPECT_EQ(ui.pricing.FaturaType, TFaturaType::ftSatis);
        // This is the customer's own group, 1 for every customer in DocumentWorld.
        EXPECT_EQ(ui.pricing.FiyatGrubu, std::optional<int>(1));
        EXPECT_EQ(ui.pricing.ProtokolID, customer == 12 ? 2 : 1);
        EXPECT_FALSE(ui.pricing.KDVDahil);
        StokSecLogic picker(world.dm(), ui.pricing);
        for (const StokSecRow& row : picker.SearchStock(std::nullopt)) {
            if (row.birimID == 301) {
                EXPECT_NEAR(row.fiyati, scanned, 1e-9);
            }
        }

        logic->KomutCalistir(kListedenEkle, -1);
        ASSERT_EQ(ui.opened.last(), QStringLiteral("TstokListFrm"));
        EXPECT_EQ(ui.listOptions.FCariKart.FKartNo, customer);
        StokListLogic list(world.dm(), ui.listOptions, false);
        const QList<StokListRow>& rows = list.fillGroup(QString());
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].birimID == 301)
                list.add(i, QStringLiteral("1"));
        }
        ASSERT_EQ(list.siparis().size(), 1);
        ui.basket(list.siparis());
        ASSERT_EQ(logic->session().lines().size(), 1);
        // The basket's one piece joins the one already scanned because FSatirBirlestir is on,
        // giving a single line of 2 at the scanned price.
        EXPECT_EQ(logic->session().lines()[0].Miktari, 2);
        EXPECT_NEAR(logic->session().lines()[0].Fiyati, scanned, 1e-9);
    }
}

// Choosing unit 201 adds a line and opens the picker a second time. The -1 of a closed picker must
// not open it again, or the user could not get out of it.
TEST_F(FaturaForm, ContinuousEntryOpensThePickerAgainAfterAChoiceOnly)
{
    world.settings([](TActiveUser& u) { u.FSurekliGiris = true; });
    auto logic = show(TFaturaType::ftSatis);
    logic->KomutCalistir(kStokEkle, -1);
    ui.stokSec(201);
    EXPECT_EQ(logic->session().lines().size(), 1);
    EXPECT_EQ(ui.opened.size(), 2);
    ui.stokSec(-1);
    EXPECT_EQ(ui.opened.size(), 2);

    world.settings([](TActiveUser& u) { u.FExtStokEkle = true; });
    // A new form, with its own empty recording, which is why the list below holds a single entry.
    logic = show(TFaturaType::ftSatis);
    logic->KomutCalistir(kStokEkle, -1);
    EXPECT_EQ(ui.opened, QStringList{QStringLiteral("TextStokEkleFrm")});
}

TEST_F(FaturaForm, TheButtonsBesideTheFieldsOpenTheCustomersScreens)
{
    auto logic = show(TFaturaType::ftSatis);
    // There is no line at index 0 yet, so this click must open nothing; the final list has three
    // entries for four actions.
    logic->SpeedButton11Click(0);
    scan(*logic, kArmut);
    logic->SpeedButton10Click();
    // With a line present the same click passes on the customer, the unit and the name of that
    // line: 13, 201 and ARMUT.
    logic->SpeedButton11Click(0);
    logic->KomutCalistir(kCariBilgileri, -1);
    EXPECT_EQ(ui.opened,
              (QStringList{QStringLiteral("TtahsilatForm 13"), QStringLiteral("TstokSatisFiyatlariForm 13 201 ARMUT"),
                           QStringLiteral("TcariBilgiForm 13")}));
}
