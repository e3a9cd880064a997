// Saving the open document: the refusals, the rows of an unchanged edit, a
// save that fails part-way, and the key the print hand-off gets.

#include "DocumentWorld.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using vl::test::DocumentWorld;

// Documents opened in one test share the world's database, settings and recorded messages, so a
// test that runs several cases has to reset them itself.
class DocumentSave : public ::testing::Test {
protected:
    // A sale of one ELMA: 100 and 20 % VAT, 120 in all.
    std::unique_ptr<DocumentSession> sale(int customer = 13)
    {
        auto s = world.open(TFaturaType::ftSatis, customer);
        s->fields.barkod = QStringLiteral("8690000000011");
        s->BarkodAra();
        return s;
    }

    // Reads a single value as text, so that several columns joined in SQL can be compared in one
    // go.
    QString text(const QString& sql) { return world.dm().GetDBValue(sql, QString()).toString(); }

    DocumentWorld world;
};

TEST_F(DocumentSave, RefusalsLeaveTheFormOpenAndNothingWritten)
{
    // messages is the exact list in order, each as "title|text", counted from the opening of the
    // document on. saved is the result of FaturaSakla() and also decides whether one header and
    // one hand-off are expected or none.
    struct Case {
        const char* name;
        std::function<void(TActiveUser&)> settings;
        std::function<void(DocumentSession&)> document;
        QStringList messages;
        bool saved;
    };
    // This warning comes while the discount is being typed, and the longer one for the document's
    // total comes from the save. Typing 15 and saving therefore gives both, while going back to 10
    // before the save leaves just this one.
    const QString limit =
        QStringLiteral("Hatalı İşlem|FATURA T\r\n\r\nÇOK FAZLA İSKONTO YAPILMIŞ\r\n\r\nLÜTFEN KONTROL EDİN");
    const QString open = QStringLiteral("Hata|Müşteri Bakiyesi Kapanmamış\r\n\r\nSatış Yapılamaz");
    const QString region = QStringLiteral("Hata|Bölge Bakiyesi Çok Fazla\r\n\r\nSatış Yapılamaz");
    const QString risk = QStringLiteral("Bilgi|Müşteri Risk Limiti Aşıldı");
    // Enters n as cash on the sale of 120 and recalculates, so the open balance is up to date
    // before the save: 109.99 leaves 10.01.
    const auto cash = [](double n) {
        return [n](DocumentSession& s) {
            s.fields.nakitEdit = n;
            s.ToplamHesapla(true);
        };
    };
    // The cases sit on both sides of each limit. With FFaturaKapat set, an open balance of 10.004
    // still passes and 10.01 is refused.
    const Case cases[] = {
        {"no line",
         {},
         [](DocumentSession& s) { s.removeLine(0); },
         {QStringLiteral("Hata|Boş Fatura Sasklanamaz")},
         false},
        {"too much discount",
         [](TActiveUser& u) { u.FMaxIskonto = 10; },
         [](DocumentSession& s) {
             s.fields.isky1 = QStringLiteral("15");
             s.OnIskChange();
         },
         {limit,
          QStringLiteral(
              "Hatalı İşlem|FATURA TOPLAMINDA\r\n\r\nÇOK FAZLA İSKONTO YAPILMIŞ\r\n\r\nLÜTFEN KONTROL EDİN")},
         false},
        {"discount back within the limit",
         [](TActiveUser& u) { u.FMaxIskonto = 10; },
         [](DocumentSession& s) {
             s.fields.isky1 = QStringLiteral("15");
             s.OnIskChange();
             s.fields.isky1 = QStringLiteral("10");
             s.OnIskChange();
         },
         {limit},
         true},
        {"balance left open", [](TActiveUser& u) { u.FFaturaKapat = true; }, {}, {open}, false},
        {"balance of 10.004", [](TActiveUser& u) { u.FFaturaKapat = true; }, cash(109.996), {}, true},
        {"balance of 10.01", [](TActiveUser& u) { u.FFaturaKapat = true; }, cash(109.99), {open}, false},
        {"balance left open, closed by both boxes",
         [](TActiveUser& u) { u.FFaturaKapat = true; },
         [](DocumentSession& s) { s.fields.pesinCB = s.fields.KKKapat = true; },
         {},
         true},
        {"region: 900 and 20 left open",
         [](TActiveUser& u) {
             // 900 and the 20 left after paying 100 make 920, within the limit of 1000.
             u.FSatisLimiti = 1000;
             u.FBolgeBakiye = 900;
         },
         cash(100),
         {},
         true},
        {"region: 900 and 120 left open",
         [](TActiveUser& u) {
             // The whole 120 stays open, and 900 + 120 = 1020 goes over 1000.
             u.FSatisLimiti = 1000;
             u.FBolgeBakiye = 900;
         },
         {},
         {region},
         false},
        {"region: paid at once",
         [](TActiveUser& u) {
             // Paid at once, the 120 isn't added to the region's 900.
             u.FSatisLimiti = 1000;
             u.FBolgeBakiye = 900;
         },
         [](DocumentSession& s) { s.fields.pesinCB = true; },
         {},
         true},
        {"risk limit reached",
         {},
         [](DocumentSession& s) {
             // 380 and the sale's 120 make exactly 500, so reaching the limit is enough for the
             // warning. The card is changed after the document was opened, so the totals must be
             // recalculated. Without FRiskLimitiSatisIptal the document is still saved.
             s.FCariKart.FRiskLimiti = 500;
             s.FCariKart.FBakiye = 380;
             s.ToplamHesapla(true);
         },
         {risk},
         true},
        {"risk limit reached, sales stopped",
         [](TActiveUser& u) { u.FRiskLimitiSatisIptal = true; },
         [](DocumentSession& s) {
             // The same 500 as above, but with sales stopped at the limit the message gets a
             // second line and the save is refused.
             s.FCariKart.FRiskLimiti = 500;
             s.FCariKart.FBakiye = 380;
             s.ToplamHesapla(true);
         },
         {risk + QStringLiteral("\r\nSatış Yapılamaz")},
         false},
        {"risk limit not reached",
         [](TActiveUser& u) { u.FRiskLimitiSatisIptal = true; },
         [](DocumentSession& s) {
             // 379.99 + 120 = 499.99 stays one kuruş short of the limit, so there is no message
             // even with sales stopped.
             s.FCariKart.FRiskLimiti = 500;
             s.FCariKart.FBakiye = 379.99;
             s.ToplamHesapla(true);
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive a case, so each one used by the table goes back to its neutral
        // value before the case sets its own.
        world.settings([&](TActiveUser& u) {
            u.FMaxIskonto = 0;
            u.FFaturaKapat = false;
            u.FSatisLimiti = 0;
            u.FBolgeBakiye = 0;
            u.FRiskLimitiSatisIptal = false;
            if (c.settings)
                c.settings(u);
        });
        world.dm().ExecQ(QStringLiteral("DELETE FROM TBLSATFATBASLIK"), false);
        // A saved sale raises the customer's balance. Left alone, the 120 of one case would enter
        // the open balance and the risk check of the next. This has to come before sale() opens
        // the customer's document.
        world.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = 0"), false);
        // Cleared before the sale is opened and not just before the save, because messages raised
        // while editing belong to the expected list.
        world.ui.messages.clear();
        world.ui.saves.clear();
        auto s = sale();
        // An empty function means the case leaves the sale as it is; calling it would throw.
        if (c.document)
            c.document(*s);
        EXPECT_EQ(s->FaturaSakla(false), c.saved);
        EXPECT_EQ(world.ui.messages, c.messages);
        EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), c.saved ? 1 : 0);
        EXPECT_EQ(world.ui.saves.size(), c.saved ? 1 : 0);
    }
}

TEST_F(DocumentSave, AnUnchangedEditStoresTheSameAmountsUnderANewKey)
{
    // Another document is stored after the one edited, so the replacement's
    // key is not the old one.
    auto other = sale(10);
    // A different customer from the other document's, so the queries by CARIID = 13 below find
    // this document alone.
    auto s = world.open(TFaturaType::ftSatis);
    TFaturaSatirObject l;
    l.Cinsi = QStringLiteral("ARMUT");
    l.stokID = 2;
    l.BirimID = 201;
    // 1.234 x 8.474576 is about 10.4576 before discounts: amounts with more than two decimals,
    // where rounding again on loading or saving would change what is stored.
    l.Miktari = 1.234;
    l.Fiyati = 8.474576;
    l.KDV = 10;
    l.Isk1 = 2.5;
    l.OkumaSayisi = 1;
    s->GelismisStokEkleTamam(l);
    s->fields.isky1 = QStringLiteral("10");
    s->fields.isky2 = QStringLiteral("5");
    s->OnIskChange();
    ASSERT_TRUE(s->FaturaSakla(true));
    ASSERT_TRUE(other->FaturaSakla(false));
    ASSERT_EQ(world.ui.saves.size(), 2);
    const int first = world.ui.saves[0].first;
    // The keys are consecutive, which is why the edit below is expected under first + 2.
    ASSERT_EQ(world.ui.saves[1].first, first + 1);

    // The key is left out because it changes with an edit; the amounts, discounts and document
    // number must not.
    const QString header = QStringLiteral("SELECT TUTARI || ' ' || KDV || ' ' || ALTISKONTO1Y || ' ' || ALTISKONTO2Y "
                                          "|| ' ' || ALTISKONTO1 || ' ' || ALTISKONTO2 || ' ' || SATIRISKONTOSU "
                                          "|| ' ' || CARIDOVIZTUTARI || ' ' || BELGENO FROM TBLSATFATBASLIK "
                                          "WHERE CARIID = 13");
    const QString lines = QStringLiteral("SELECT MIKTARI || ' ' || FIYATI || ' ' || KDV || ' ' || KDVTUTARI || ' ' "
                                         "|| ISKONTO1 || ' ' || ISKONTOTOPLAMI FROM TBLSATFATHAREKET WHERE STOKID = 2");
    // Stock and balance are running sums. The edit has to take the old version out before it adds
    // the new one, or this document would count twice.
    const QString stock = QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 2");
    const QString balance = QStringLiteral("SELECT BAKIYE || ' ' || TLBAKIYE FROM TBLCARI WHERE KARTNO = 13");
    const QString storedHeader = text(header);
    const QString storedLines = text(lines);
    const double storedStock = world.number(stock);
    const QString storedBalance = text(balance);
    // Pins the stored line itself, quantity and price unrounded, so that two empty texts can't
    // pass as equal further down.
    EXPECT_TRUE(storedLines.startsWith(QStringLiteral("1.234 8.474576 10 ")));

    auto edit = world.open(TFaturaType::ftSatis);
    // The mode and the key go in before FaturaOku(), which reads the document they name.
    edit->FEditType = TEditType::edtEdit;
    edit->FKartNo = first;
    edit->FaturaOku();
    EXPECT_FALSE(edit->FLoading());
    ASSERT_EQ(edit->lines().size(), 1);
    // Typed as "10", the percent comes back in the two-decimal form, and this must still store the
    // same amounts.
    EXPECT_EQ(edit->fields.isky1, QStringLiteral("10.00"));
    EXPECT_EQ(edit->fields.belgeNo, QStringLiteral("AB0000001"));
    EXPECT_EQ(edit->FCariKart.FKartNo, 13);
    ASSERT_TRUE(edit->FaturaSakla(true));
    ASSERT_EQ(world.ui.saves.size(), 3);
    // The print hand-off gets the replacement's key.
    EXPECT_EQ(world.ui.saves[2], std::make_pair(first + 2, true));
    // The other document and the replacement; the old version is gone.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 2);
    EXPECT_EQ(world.number(QStringLiteral("SELECT KARTNO FROM TBLSATFATBASLIK WHERE CARIID = 13")), first + 2);
    EXPECT_EQ(text(header), storedHeader);
    EXPECT_EQ(text(lines), storedLines);
    EXPECT_EQ(world.number(stock), storedStock);
    EXPECT_EQ(text(balance), storedBalance);
}

TEST_F(DocumentSave, ASaveThatFailsPartWayLeavesTheStoredVersion)
{
    auto s = sale(10);
    ASSERT_TRUE(s->FaturaSakla(false));
    // saves holds a pair for each successful save: the document's key and the flag given to
    // FaturaSakla().
    const int first = world.ui.saves[0].first;
    const double stock = world.number(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 1"));
    const double balance = world.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 10"));
    const double logs = world.number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG"));
    EXPECT_EQ(stock, 1);
    EXPECT_EQ(balance, 120);

    // Created after the first save, so that one goes through, while from here on inserting a
    // document line aborts.
    world.dm().ExecQ(QStringLiteral("CREATE TRIGGER NOLINES BEFORE INSERT ON TBLSATFATHAREKET "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                     false);
    auto edit = world.open(TFaturaType::ftSatis, 10);
    edit->FEditType = TEditType::edtEdit;
    edit->FKartNo = first;
    edit->FaturaOku();
    // A second ELMA makes the edit differ from the stored version, so a part of it left behind
    // would show in the stock or the balance.
    edit->fields.barkod = QStringLiteral("8690000000011");
    edit->BarkodAra();
    // Drops what opening and scanning may have said; the one message expected is the save's.
    world.ui.messages.clear();
    EXPECT_FALSE(edit->FaturaSakla(false));
    ASSERT_EQ(world.ui.messages.size(), 1);
    EXPECT_TRUE(world.ui.messages[0].startsWith(QStringLiteral("Hata|Belge Saklanırken Hata Oluştu\r\r")));
    EXPECT_TRUE(world.ui.messages[0].contains(QStringLiteral("disk full")));
    // Still the single entry of the first save: a failed one hands nothing over.
    EXPECT_EQ(world.ui.saves.size(), 1);
    EXPECT_EQ(world.number(QStringLiteral("SELECT KARTNO FROM TBLSATFATBASLIK")), first);
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = %1").arg(first)), 1);
    EXPECT_EQ(world.number(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 1")), stock);
    EXPECT_EQ(world.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 10")), balance);
    // Log rows written during the failed save must be undone along with the rest.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), logs);
}

TEST_F(DocumentSave, TheNumberProposedAndTheScratchTable)
{
    auto s = sale();
    // With nothing stored yet, this is the first number of the series.
    EXPECT_EQ(s->YeniBelgeNo(), QStringLiteral("AB0000001"));
    // The scan alone puts the line into the scratch table, before any save, and removing the line
    // takes it out again.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP WHERE STOKID = 1")), 1);
    s->removeLine(0);
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP")), 0);
}

} // namespace
