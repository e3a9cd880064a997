// The collection's logic on a real client database with a fixed clock:
// lines and totals, the refusals, numbering, loading a stored collection,
// and a save that fails part-way.

#include "client/accounts/TahsilatLogic.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/db/DbError.h"
#include "client/core/settings/ClientSettings.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

using vl::test::ClientHome;
using vl::test::ClockAt;

// Due dates are counted from this day, which is also the day of the fixed clock. The clock stands
// at 09:30 and the lines' dates at midnight, so whole days come out only if dates are compared
// without their time.
const QDate kToday(2024, 5, 10);

class TahsilatLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 10},
                     {QStringLiteral("FIRMAADI"), QStringLiteral("Ali Market")},
                     {QStringLiteral("BAKIYE"), 500},
                     {QStringLiteral("DELETED"), 0}});
        home.dm().updateActiveUser([](TActiveUser& u) {
            u.FBelgeBaslik = QStringLiteral("AB");
            u.FPersonel = 3;
        });
    }

    // Opens customer 10, the one SetUp inserts. A new collection passes -1 as its stored key; an
    // edit passes the key of an existing one. The 29.5 is found again as LONGITUDE in the log when
    // a collection is saved.
    TahsilatLogic opened(TEditType mode = TEditType::edtAdd, int stored = -1)
    {
        TahsilatLogic logic(home.dm());
        logic.open({10, mode, stored, 29.5, 40.25});
        return logic;
    }

    // Builds a line with just its cheque part filled. A negative dueInDays gives a cheque that was
    // due before today.
    static TTahsilatSatir cek(double amount, int dueInDays)
    {
        TTahsilatSatir line;
        line.Cek = TCekData{};
        line.Cek->Banka = QStringLiteral("Ziraat");
        line.Cek->Vade = QDateTime(kToday.addDays(dueInDays), QTime(0, 0));
        line.Cek->Tutari = amount;
        return line;
    }

    static TTahsilatSatir visa(double amount, int dateInDays)
    {
        TTahsilatSatir line;
        line.Visa = TVISAData{};
        line.Visa->Banka = QStringLiteral("Garanti");
        line.Visa->Tarih = QDateTime(kToday.addDays(dateInDays), QTime(0, 0));
        line.Visa->Tutari = amount;
        return line;
    }

    QString text(const QString& sql) { return home.dm().GetDBValue(sql, QString()).toString(); }

    // Declared before home, so the time is already fixed while the database is being set up.
    ClockAt clock{QDateTime(kToday, QTime(9, 30))};
    ClientHome home;
};

// Cash added after the cheque still goes to the first line, making it 100 + 50 = 150, and the
// cheque keeps its place. The total of 160 leaves 500 - 160 = 340 of the balance.
TEST_F(TahsilatLogicTest, CashIsAddedToTheOneCashLine)
{
    TahsilatLogic logic = opened();
    EXPECT_EQ(logic.AddNakitTutar(100), 0);
    logic.addLine(cek(10, 5));
    EXPECT_EQ(logic.AddNakitTutar(50), 0);
    ASSERT_EQ(logic.lines().size(), 2);
    EXPECT_EQ(logic.lines()[0].DisplayText(), QStringLiteral("NAKİT"));
    EXPECT_EQ(TahsilatLogic::amountText(logic.lines()[0]), QStringLiteral("150.00 TL"));
    EXPECT_EQ(logic.TahsilatToplam().toplam, QStringLiteral("160.00"));
    EXPECT_EQ(logic.TahsilatToplam().sonBakiye, QStringLiteral("340.00B"));
}

// The average is the sum of amount times days, divided by the sum of amounts. A cheque of 1000 in
// 30 days with 1000 in cash gives 30000 / 2000 = 15; two past cheques give (-3000 - 200) / 400 =
// -8; 200 in 7 days with 1000 in cash gives 1400 / 1200, cut to 1. Without lines the sum of
// amounts is zero, and the result must be 0 days.
TEST_F(TahsilatLogicTest, TheAverageDueDateWeighsEachLineByItsAmount)
{
    struct Case {
        const char* name;
        std::vector<TTahsilatSatir> lines;
        int days;
    };
    TTahsilatSatir cash;
    cash.AddNakit(1000);
    const Case cases[] = {
        {"cheque in 30 days and cash", {cek(1000, 30), cash}, 15},
        {"only lines before today", {cek(300, -10), cek(100, -2)}, -8},
        {"a card counts as today whatever its date", {visa(500, 40), cek(500, 10)}, 5},
        {"the whole part of the days", {cek(200, 7), cash}, 1},
        {"no lines", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TahsilatLogic logic = opened();
        for (const TTahsilatSatir& l : c.lines)
            logic.addLine(l);
        const TahsilatLogic::Totals t = logic.TahsilatToplam();
        EXPECT_EQ(t.days, c.days);
        EXPECT_EQ(t.vadeLabel,
                  QStringLiteral("Ortalama Vade: %1 ( %2 Gün )")
                      .arg(kToday.addDays(c.days).toString(QStringLiteral("dd.MM.yyyy")))
                      .arg(c.days));
    }
    TahsilatLogic logic = opened();
    logic.addLine(cek(1000, 30));
    logic.addLine(cash);
    EXPECT_EQ(logic.TahsilatToplam().toplam, QStringLiteral("2,000.00"));
}

TEST_F(TahsilatLogicTest, ACollectionThatMustCloseTheBalanceLeavesAtMostTen)
{
    struct Case {
        bool kapat;
        double cash; // 0: no line
        const char* refusal;
    };
    // The customer owes 500. Paying 489.99 leaves 10.01 and is refused, while 490 leaves exactly
    // 10 and passes. With the switch off, even 1 is enough, but a collection without lines is not.
    // An empty refusal means it may be saved.
    const Case cases[] = {
        {false, 0, "Boş Tahsilat Saklanamaz"},
        {true, 489.99, "Eksik Ödeme Aldınız\r\nTahsilat Saklanamaz"},
        {true, 490, ""},
        {false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        home.dm().updateActiveUser([&c](TActiveUser& u) { u.FTahsilatKapat = c.kapat; });
        TahsilatLogic logic = opened();
        if (c.cash > 0)
            logic.AddNakitTutar(c.cash);
        EXPECT_EQ(logic.refusal(), QString::fromUtf8(c.refusal));
    }
}

TEST_F(TahsilatLogicTest, ASaveNumbersAfterTheSalespersonsMinimumAndLowersTheBalance)
{
    struct Case {
        int minimum;
        const char* number;
    };
    const Case cases[] = {{0, "AB0000001"}, {500, "AB0000501"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Removes the previous case's collection so that its number cannot influence the next one.
        // The deletion goes past the logic, so the balance is not given back and the log row
        // stays.
        home.dm().ExecQ(QStringLiteral("DELETE FROM TBLCARIGIRIS"), false);
        home.dm().updateActiveUser([&c](TActiveUser& u) { u.FTahsilatNo = c.minimum; });
        TahsilatLogic logic = opened();
        logic.AddNakitTutar(120.5);
        LocalDocuments::Tahsilat header;
        header.tarih = kToday;
        // The apostrophe has to reach the table unchanged, without ending the text inside the
        // statement.
        header.aciklama = QStringLiteral("O'Neil");
        const int key = logic.save(header);
        EXPECT_EQ(text(QStringLiteral("SELECT BELGENO FROM TBLCARIGIRIS WHERE KARTNO = %1").arg(key)),
                  QString::fromLatin1(c.number));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM TBLCARIGIRIS")), QStringLiteral("O'Neil"));
    // Both saves count, although one collection is left in the table: 500 - 241 = 259.
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 500 - 2 * 120.5);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 10 AND LONGITUDE = 29.5")), 2);
}

// Six stored rows become three lines. The cash rows 100, 50 and one without an amount merge into
// 150 at the place of the first, the cheque follows with 250, and the row of kind 2 becomes a
// note. The row of kind 9 makes no line, and its 5 is not part of the total.
TEST_F(TahsilatLogicTest, AStoredCollectionLoadsWithItsCashRowsAsOneLine)
{
    home.insert(QStringLiteral("TBLCARIGIRIS"),
                {{QStringLiteral("KARTNO"), 7},
                 {QStringLiteral("CARIID"), 10},
                 {QStringLiteral("TUTARI"), 400},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("eski")},
                 {QStringLiteral("OZELKOD1"), QStringLiteral("K1")},
                 {QStringLiteral("TARIH"), QStringLiteral("2024-05-02")}});
    const auto item = [this](int sira, int islem, const QVariant& tutar) {
        home.insert(QStringLiteral("TBLCARIGIRISDETAY"),
                    {{QStringLiteral("BASLIKID"), 7},
                     {QStringLiteral("SIRANO"), sira},
                     {QStringLiteral("ISLEM"), islem},
                     {QStringLiteral("TUTAR"), tutar}});
    };
    item(1, 0, 100);
    item(2, 1, 250);
    item(3, 0, 50);
    item(4, 9, 5);
    item(5, 0, QVariant());
    item(6, 2, 0);
    // Belongs to the second row above through BASLIKID and SIRANO together; the cheque's bank and
    // due date come from here.
    home.insert(QStringLiteral("TBLCEKGIRIS"),
                {{QStringLiteral("BASLIKID"), 7},
                 {QStringLiteral("SIRANO"), 2},
                 {QStringLiteral("BANKA"), QStringLiteral("Ziraat")},
                 {QStringLiteral("TUTARI"), 250},
                 {QStringLiteral("VADE"), QStringLiteral("2024-06-09")}});

    TahsilatLogic logic = opened(TEditType::edtEdit, 7);
    ASSERT_TRUE(logic.stored().found);
    EXPECT_EQ(logic.stored().aciklama, QStringLiteral("eski"));
    EXPECT_EQ(logic.stored().tarih.date(), QDate(2024, 5, 2));
    ASSERT_EQ(logic.lines().size(), 3);
    EXPECT_DOUBLE_EQ(logic.lines()[0].Tutari(), 150);
    ASSERT_TRUE(logic.lines()[1].Cek);
    EXPECT_EQ(logic.lines()[1].Cek->Banka, QStringLiteral("Ziraat"));
    EXPECT_EQ(logic.lines()[1].Cek->Vade.date(), QDate(2024, 6, 9));
    // The note's detail row is missing: the line is there, empty.
    ASSERT_TRUE(logic.lines()[2].Senet);
    EXPECT_DOUBLE_EQ(logic.lines()[2].Tutari(), 0);
    // The balance before this collection: 500 today plus its 400.
    EXPECT_DOUBLE_EQ(logic.cariKart().FBakiye, 900);
    EXPECT_EQ(logic.bakiyeText(), QStringLiteral("900.00"));
    // The loaded lines make 150 + 250 = 400, so 900 goes back to the 500 stored today, and opening
    // an edit changes nothing by itself.
    EXPECT_EQ(logic.TahsilatToplam().sonBakiye, QStringLiteral("500.00B"));
}

// The trigger rejects any card row, so the edit fails on a statement inside the save. By then
// other parts of the collection may already have been replaced, and all of that has to be undone
// together, with the error reaching the caller.
TEST_F(TahsilatLogicTest, AnEditThatFailsKeepsTheOldCollectionBalanceAndLog)
{
    TahsilatLogic first = opened();
    first.AddNakitTutar(100);
    LocalDocuments::Tahsilat header;
    header.tarih = kToday;
    const int key = first.save(header);
    const qint64 logRows = home.count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG"));
    home.dm().ExecQ(QStringLiteral("CREATE TRIGGER NOCARDS BEFORE INSERT ON TBLVISAGIRIS "
                                   "BEGIN SELECT RAISE(ABORT, 'kart kaydedilemez'); END"),
                    false);

    TahsilatLogic edit = opened(TEditType::edtEdit, key);
    // The edit already holds the stored 100 in cash; this card line is what sets off the trigger.
    edit.addLine(visa(50, 0));
    EXPECT_THROW(edit.save(header), DbError);

    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT KARTNO FROM TBLCARIGIRIS")), key);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE BASLIKID = %1").arg(key)), 1);
    // Still 500 - 100. Taking back the old collection alone would leave 500, and a completed edit
    // 350.
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 400);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), logRows);
}

TEST_F(TahsilatLogicTest, SwitchesEnableTheActions)
{
    // The settings are written before the logic is opened. \"0\" switches an action off and \"1\"
    // on; SaklaYazdir, for which nothing is written here, is expected to be enabled. A text that
    // is neither, as for the card agreement, counts as off.
    ClientSettings::modify(home.dm().settingsPath(), [](ClientSettings& s) {
        s.setValue(QStringLiteral("TAHSILATSILBUTTON"), QStringLiteral("0"));
        s.setValue(QStringLiteral("TAHSILATNAKITBUTTON"), QStringLiteral("1"));
        s.setValue(QStringLiteral("TAHSILATKARTANLASMA"), QStringLiteral("hayır"));
    });
    TahsilatLogic logic = opened();
    EXPECT_FALSE(logic.actionEnabled(TahsilatLogic::SatirSil));
    EXPECT_TRUE(logic.actionEnabled(TahsilatLogic::NakitEkle));
    EXPECT_TRUE(logic.actionEnabled(TahsilatLogic::SaklaYazdir));
    EXPECT_FALSE(logic.kartAnlasmaEnabled());
    EXPECT_EQ(logic.cariKart().FFirmaAdi, QStringLiteral("Ali Market"));
}

} // namespace
} // namespace vl::client
