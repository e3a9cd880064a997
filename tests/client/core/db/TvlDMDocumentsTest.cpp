/*
 * Exercises deletion of stored documents and collections, the reading of a customer's terms, the
 * activity log, and the balance and discount arithmetic against a temporary client database. The
 * deletion tests insert rows by hand, with the customer balance and stock counters already moved
 * as if the document had been stored, then delete and compare the counters with their starting
 * values. SQLite triggers that abort a delete show that a failure part of the way leaves every
 * checked row and counter as it was. Each test builds its own ClientHome, so the fixed card
 * numbers never collide between tests.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/db/DbError.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TMusteri.h"
#include "client/core/texts/ConvertError.h"

#include <gtest/gtest.h>

using vl::client::ConvertError;
using vl::client::DbError;
using vl::client::TFaturaType;
using vl::client::TMusteri;
using vl::client::TvlDM;
using vl::test::ClientHome;
using vl::test::ClockAt;

namespace {

// These are the counters before any document is stored, and so the values a deletion must come
// back to. They differ from one another, so a reversal that mixes up two columns shows as a
// mismatch.
constexpr double kBalance = 1000;
constexpr double kCikan = 100;
constexpr double kGiren = 200;

// Serves both as the change a document made to one stock card and as the counters read back from
// it.
struct Stock {
    double cikan;
    double giren;
};

// A customer, two stock cards sold by the box of 12 and by the unit, and document 7
// of a kind: 118 in total, 3 boxes and 2 units, stored as if the kind had
// changed balance and stock by balanceEffect and the stock effects.
class StoredDocument {
public:
    // Adds the given effects to the starting values and calculates nothing from the document
    // lines, so the caller must pass effects that match them. With box {36, 0}, card 5 is stored
    // with CIKAN 136 and GIREN 200.
    StoredDocument(ClientHome& home, TFaturaType kind, double balanceEffect, Stock box, Stock single)
        : m_home(home)
    {
        // The stem picks the header and line tables of the kind; for ftSatis the line table is
        // TBLSATFATHAREKET, the one the failure trigger below is set on.
        const QString stem = vl::client::faturaStem(kind);
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 1},
                     {QStringLiteral("BAKIYE"), kBalance + balanceEffect},
                     {QStringLiteral("TLBAKIYE"), kBalance + balanceEffect}});
        home.insert(QStringLiteral("TBLSTOKLAR"),
                    {{QStringLiteral("KARTNO"), 5},
                     {QStringLiteral("CIKAN"), kCikan + box.cikan},
                     {QStringLiteral("GIREN"), kGiren + box.giren}});
        home.insert(QStringLiteral("TBLSTOKLAR"),
                    {{QStringLiteral("KARTNO"), 6},
                     {QStringLiteral("CIKAN"), kCikan + single.cikan},
                     {QStringLiteral("GIREN"), kGiren + single.giren}});
        // CARPAN turns a line's quantity into base units: 3 boxes at 12 make 36 for card 5, and 2
        // units at 1 make 2 for card 6.
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{QStringLiteral("KARTNO"), 100}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("CARPAN"), 12}});
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{QStringLiteral("KARTNO"), 101}, {QStringLiteral("STOKID"), 6}, {QStringLiteral("CARPAN"), 1}});
        // Document 8 repeats document 7 under another key, but its effects are not in the
        // counters. It is there to show that deleting 7 leaves its neighbour's rows alone.
        for (int kartNo : {7, 8}) {
            home.insert(QStringLiteral("TBL%1BASLIK").arg(stem),
                        {{QStringLiteral("KARTNO"), kartNo},
                         {QStringLiteral("CARIID"), 1},
                         {QStringLiteral("TUTARI"), 118},
                         {QStringLiteral("CARIDOVIZTUTARI"), 118},
                         {QStringLiteral("KUR"), 1}});
            // Lines point at their header through FATURAID, which is why lines() counts by that
            // column and headers() by KARTNO.
            home.insert(QStringLiteral("TBL%1HAREKET").arg(stem),
                        {{QStringLiteral("FATURAID"), kartNo},
                         {QStringLiteral("STOKID"), 5},
                         {QStringLiteral("BIRIMID"), 100},
                         {QStringLiteral("MIKTARI"), 3}});
            home.insert(QStringLiteral("TBL%1HAREKET").arg(stem),
                        {{QStringLiteral("FATURAID"), kartNo},
                         {QStringLiteral("STOKID"), 6},
                         {QStringLiteral("BIRIMID"), 101},
                         {QStringLiteral("MIKTARI"), 2}});
        }
        m_stem = stem;
    }

    double balance() { return m_home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 1")); }
    double localBalance() { return m_home.number(QStringLiteral("SELECT TLBAKIYE FROM TBLCARI WHERE KARTNO = 1")); }
    Stock stock(int kartNo)
    {
        return {m_home.number(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = %1").arg(kartNo)),
                m_home.number(QStringLiteral("SELECT GIREN FROM TBLSTOKLAR WHERE KARTNO = %1").arg(kartNo))};
    }
    qint64 headers(int kartNo)
    {
        return m_home.count(
            QStringLiteral("SELECT COUNT(*) FROM TBL%1BASLIK WHERE KARTNO = %2").arg(m_stem).arg(kartNo));
    }
    qint64 lines(int kartNo)
    {
        return m_home.count(
            QStringLiteral("SELECT COUNT(*) FROM TBL%1HAREKET WHERE FATURAID = %2").arg(m_stem).arg(kartNo));
    }
    const QString& stem() const { return m_stem; }

private:
    // Held by reference, so the ClientHome must outlive this object; the tests declare it first
    // for that reason.
    ClientHome& m_home;
    QString m_stem;
};

} // namespace

// Runs the same store, delete and compare cycle for each kind, because the sign of the balance
// change and the stock counter involved depend on the kind.
TEST(TvlDMDocuments, DeletingADocumentPutsBalanceAndStockBack)
{
    // What storing each kind did to the customer's balance and to stock (in
    // base units: 3 boxes of 12 and 2 units); deleting must undo it exactly.
    struct Case {
        TFaturaType kind;
        double balanceEffect;
        // Has no influence when sign is 0, since both effects are then zero.
        bool out;    // CIKAN moved, else GIREN
        double sign; // +1 the document raised the counter, -1 lowered it
    };
    // For ftSatisIade the customer is stored at 1000 - 118 = 882 and card 5 with CIKAN 100 - 36 =
    // 64, so the deletion has to add to both. The two order kinds moved nothing, and deleting them
    // must not move anything either.
    const Case cases[] = {
        {TFaturaType::ftSatis, +118, true, +1},         {TFaturaType::ftSatisIrsaliye, +118, true, +1},
        {TFaturaType::ftStokCikis, +118, true, +1},     {TFaturaType::ftAlis, -118, false, +1},
        {TFaturaType::ftAlisIrsaliye, -118, false, +1}, {TFaturaType::ftSatisIade, -118, true, -1},
        {TFaturaType::ftAlisIade, +118, false, -1},     {TFaturaType::ftAlinanSiparis, 0, true, 0},
        {TFaturaType::ftVerilenSiparis, 0, true, 0},
    };
    for (const Case& c : cases) {
        // All kinds fail on the same lines, so the stem is added to the failure message to tell
        // them apart.
        SCOPED_TRACE(vl::client::faturaStem(c.kind).toStdString());
        // A new database for each kind keeps the card numbers free and the counters at their
        // starting values.
        ClientHome home;
        // 36 is 3 boxes times 12. For ftAlisIade this gives {0, -36}, so card 5 starts with GIREN
        // 164 and must return to 200.
        const Stock box = c.out ? Stock{c.sign * 36, 0} : Stock{0, c.sign * 36};
        const Stock single = c.out ? Stock{c.sign * 2, 0} : Stock{0, c.sign * 2};
        StoredDocument doc(home, c.kind, c.balanceEffect, box, single);

        EXPECT_TRUE(home.dm().deleteFatura(c.kind, 7));

        EXPECT_DOUBLE_EQ(doc.balance(), kBalance);
        EXPECT_DOUBLE_EQ(doc.localBalance(), kBalance);
        // Both counters of both cards are checked, so a reversal booked on the wrong side is
        // caught as well as a missing one.
        EXPECT_DOUBLE_EQ(doc.stock(5).cikan, kCikan);
        EXPECT_DOUBLE_EQ(doc.stock(5).giren, kGiren);
        EXPECT_DOUBLE_EQ(doc.stock(6).cikan, kCikan);
        EXPECT_DOUBLE_EQ(doc.stock(6).giren, kGiren);
        EXPECT_EQ(doc.headers(7), 0);
        EXPECT_EQ(doc.lines(7), 0);
        // Document 8 keeps its header and both lines, so the deletion went by key and did not
        // empty the tables.
        EXPECT_EQ(doc.headers(8), 1);
        EXPECT_EQ(doc.lines(8), 2);
    }
}

// A refusal is a false return without an exception, and it must come before anything is changed.
TEST(TvlDMDocuments, DeleteFaturaRefusesNoKeyAndNonTradeKinds)
{
    ClientHome home;
    StoredDocument doc(home, TFaturaType::ftSatis, 118, {36, 0}, {2, 0});
    EXPECT_FALSE(home.dm().deleteFatura(TFaturaType::ftSatis, 0));
    // Key 7 exists in the sales tables, so here it is the kind alone that causes the refusal.
    EXPECT_FALSE(home.dm().deleteFatura(TFaturaType::ftNone, 7));
    EXPECT_FALSE(home.dm().deleteFatura(TFaturaType::ftAracDeposu, 7));
    // The balance still holds the document's 118, so none of the three refused calls ran the
    // reversal.
    EXPECT_DOUBLE_EQ(doc.balance(), kBalance + 118);
    EXPECT_EQ(doc.headers(7), 1);
}

TEST(TvlDMDocuments, DeletionFailingHalfWayChangesNothing)
{
    ClientHome home;
    StoredDocument doc(home, TFaturaType::ftSatis, 118, {36, 0}, {2, 0});
    // The last step of the deletion fails after the reversal has run.
    home.dm().ExecQ(QStringLiteral("CREATE TRIGGER FAIL_LINES BEFORE DELETE ON TBLSATFATHAREKET "
                                   "BEGIN SELECT RAISE(ABORT, 'disk pulled'); END"),
                    false);
    // The trigger's abort reaches the caller as a DbError, not as a false return.
    EXPECT_THROW(home.dm().deleteFatura(TFaturaType::ftSatis, 7), DbError);
    // 1118 and not 1000: the reversal that had already run was rolled back with the rest. Without
    // one transaction around all steps, the customer would lose the debt while the document
    // stayed.
    EXPECT_DOUBLE_EQ(doc.balance(), kBalance + 118);
    EXPECT_DOUBLE_EQ(doc.localBalance(), kBalance + 118);
    EXPECT_DOUBLE_EQ(doc.stock(5).cikan, kCikan + 36);
    EXPECT_DOUBLE_EQ(doc.stock(6).cikan, kCikan + 2);
    EXPECT_EQ(doc.headers(7), 1);
    EXPECT_EQ(doc.lines(7), 2);
}

namespace {

// Writes one header and one row in each of the four part tables, tied to it by BASLIKID: five rows
// in all. It leaves TBLCARI alone, so the test sets the balance itself.
void storeCollection(ClientHome& home, int kartNo, double amount)
{
    home.insert(QStringLiteral("TBLCARIGIRIS"),
                {{QStringLiteral("KARTNO"), kartNo},
                 {QStringLiteral("CARIID"), 1},
                 {QStringLiteral("TUTARI"), amount},
                 {QStringLiteral("KUR"), 1}});
    for (const char* part : {"TBLCARIGIRISDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS"})
        home.insert(QString::fromLatin1(part), {{QStringLiteral("BASLIKID"), kartNo}});
}

// Adds up the header and its parts, so 5 means the collection is whole and 0 that it is gone; a
// number in between would reveal a partial deletion.
qint64 collectionRows(ClientHome& home, int kartNo)
{
    qint64 n = home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE KARTNO = %1").arg(kartNo));
    for (const char* part : {"TBLCARIGIRISDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS"})
        n += home.count(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BASLIKID = %2").arg(QLatin1String(part)).arg(kartNo));
    return n;
}

} // namespace

TEST(TvlDMDocuments, DeletingACollectionGivesItsAmountBack)
{
    ClientHome home;
    // 950 is 1000 less the 50 of collection 4. The 20 of collection 5 is not taken off, as only
    // its failed deletion is tested.
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("BAKIYE"), 950}, {QStringLiteral("TLBAKIYE"), 950}});
    storeCollection(home, 4, 50);
    storeCollection(home, 5, 20);

    // The deletion succeeds although the result is false, so the return value cannot be read as a
    // success flag. A failure arrives as a DbError, as the second half shows.
    EXPECT_FALSE(home.dm().deleteTahsilat(4));
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 1000);
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT TLBAKIYE FROM TBLCARI")), 1000);
    EXPECT_EQ(collectionRows(home, 4), 0);
    EXPECT_EQ(collectionRows(home, 5), 5);

    home.dm().ExecQ(QStringLiteral("CREATE TRIGGER FAIL_CARDS BEFORE DELETE ON TBLVISAGIRIS "
                                   "BEGIN SELECT RAISE(ABORT, 'disk pulled'); END"),
                    false);
    // Had the balance change outlived the failure, the customer would stand at 1020 with
    // collection 5 still stored.
    EXPECT_THROW(home.dm().deleteTahsilat(5), DbError);
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 1000);
    EXPECT_EQ(collectionRows(home, 5), 5);
}

TEST(TvlDMDocuments, CustomerSnapshot)
{
    // The time of day is deliberately not midnight, so the fallback due date below shows that only
    // the date is taken.
    ClockAt clock(QDateTime(QDate(2024, 3, 5), QTime(14, 35)));
    ClientHome home;
    auto& dm = home.dm();
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 1},
                 {QStringLiteral("DELETED"), 0},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("ECZANE")},
                 {QStringLiteral("FIYATGRUBU"), 3},
                 {QStringLiteral("SATISISKONTO"), QStringLiteral("10+5")},
                 {QStringLiteral("ALISISKONTO"), QStringLiteral("2.5+1+1+1+9")},
                 {QStringLiteral("DOVIZID"), 2},
                 {QStringLiteral("OPSIYONGUN"), 30},
                 {QStringLiteral("BAKIYE"), 12.345},
                 {QStringLiteral("RISKLIMITI"), 5000}});
    // This customer covers the awkward values: price group 0, a sales discount that is no number,
    // and no balance.
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 2},
                 {QStringLiteral("DELETED"), 0},
                 {QStringLiteral("FIYATGRUBU"), 0},
                 {QStringLiteral("SATISISKONTO"), QStringLiteral("abc")}});
    // Only customer 2 has a due date row; customer 1 has to fall back to the current day.
    home.insert(QStringLiteral("TBLBORCVADESI"),
                {{QStringLiteral("CARIID"), 2}, {QStringLiteral("VADE"), QStringLiteral("2024-01-15 00:00:00")}});

    TMusteri m;
    // FKartNo is the input that selects the customer, so it must be set before each read of
    // another one.
    m.FKartNo = 1;
    dm.ReadMusteriData(m, TFaturaType::ftSatis);
    EXPECT_EQ(m.FKartNo, 1);
    EXPECT_EQ(m.FFirmaAdi, QStringLiteral("ECZANE"));
    EXPECT_EQ(m.FFiyatGrubu, 3);
    EXPECT_EQ(m.FDovizID, 2);
    EXPECT_EQ(m.FOpsiyonGun, 30);
    // The stored 12.345 is rounded to two decimals.
    EXPECT_DOUBLE_EQ(m.FBakiye, 12.35);
    EXPECT_DOUBLE_EQ(m.FRiskLimiti, 5000);
    // "10+5" is split at the plus signs into successive discounts, and the steps not given become
    // 0.
    EXPECT_DOUBLE_EQ(m.FIskonto1, 10);
    EXPECT_DOUBLE_EQ(m.FIskonto2, 5);
    EXPECT_DOUBLE_EQ(m.FIskonto3, 0);
    EXPECT_DOUBLE_EQ(m.FIskonto4, 0);
    EXPECT_EQ(m.ortalamaVade, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));

    // A purchase kind reads ALISISKONTO instead. Its text has five steps but only four fields
    // exist, so the final 9 is dropped and FIskonto4 stays 1.
    dm.ReadMusteriData(m, TFaturaType::ftAlis);
    EXPECT_DOUBLE_EQ(m.FIskonto1, 2.5);
    EXPECT_DOUBLE_EQ(m.FIskonto4, 1);

    // Without the customer's own price list the salesperson's applies; 0 becomes 1.
    dm.updateActiveUser([](vl::client::TActiveUser& u) {
        u.FCariFiyatGrubu = false;
        u.FFiyatGrubu = 2;
    });
    // The customer's own group 3 is passed over while FCariFiyatGrubu is off.
    dm.ReadMusteriData(m, TFaturaType::ftSatis);
    EXPECT_EQ(m.FFiyatGrubu, 2);
    dm.updateActiveUser([](vl::client::TActiveUser& u) { u.FFiyatGrubu = 0; });
    dm.ReadMusteriData(m, TFaturaType::ftSatis);
    EXPECT_EQ(m.FFiyatGrubu, 1);

    m.FKartNo = 2;
    // The sales discount "abc" cannot be converted, and the read throws instead of taking it as no
    // discount.
    EXPECT_THROW(dm.ReadMusteriData(m, TFaturaType::ftSatis), ConvertError);
    dm.updateActiveUser([](vl::client::TActiveUser& u) { u.FCariFiyatGrubu = true; });
    m.FKartNo = 2;
    // The purchase kind does not touch the faulty sales discount, so the same customer can now be
    // read. The customer's own group 0 becomes 1, just as the salesperson's did.
    dm.ReadMusteriData(m, TFaturaType::ftAlis);
    EXPECT_EQ(m.FFiyatGrubu, 1);
    EXPECT_DOUBLE_EQ(m.FBakiye, 0);
    EXPECT_EQ(m.ortalamaVade, QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
}

TEST(TvlDMDocuments, ActivityLogRows)
{
    ClockAt clock(QDateTime(QDate(2024, 3, 5), QTime(14, 35, 20)));
    ClientHome home;
    auto& dm = home.dm();
    // The arguments land in ISLEM, MODUL, PLASIYER, CARIID, ISLEMTUTARI, LONGITUDE, LATITUDE and
    // MIKTAR, in that order; longitude comes before latitude.
    dm.saveLog(0, 998, 7, -999999, 123456.5, 0, 0, 0);
    dm.saveLog(1, 1, 7, 3, 12.345, 29.01234567, 41.1, 3);

    vl::client::Query q;
    dm.openQ(QStringLiteral("SELECT * FROM TBLLOG ORDER BY ID"), &q);
    ASSERT_EQ(q.recordCount(), 2);
    // The clock reads 14:35:20 for both rows, yet this one carries midnight while the second keeps
    // hours and minutes. Seconds are dropped.
    EXPECT_EQ(q.asString(QStringLiteral("TARIH")), QStringLiteral("2024-03-05 00:00"));
    EXPECT_EQ(q.asInteger(QStringLiteral("MODUL")), 998);
    EXPECT_EQ(q.asInteger(QStringLiteral("CARIID")), -999999);
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("ISLEMTUTARI")), 123456.5);
    EXPECT_EQ(q.asInteger(QStringLiteral("SENDSERVER")), 0);
    q.next();
    EXPECT_EQ(q.asString(QStringLiteral("TARIH")), QStringLiteral("2024-03-05 14:35"));
    EXPECT_EQ(q.asInteger(QStringLiteral("ISLEM")), 1);
    EXPECT_EQ(q.asInteger(QStringLiteral("PLASIYER")), 7);
    // Amounts are rounded to two decimals, 12.345 to 12.35, and coordinates to six, 29.01234567 to
    // 29.012346.
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("ISLEMTUTARI")), 12.35);
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("LONGITUDE")), 29.012346);
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("LATITUDE")), 41.1);
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("MIKTAR")), 3);
}

TEST(TvlDMDocuments, RegionBalanceAndDiscountStep)
{
    ClientHome home;
    auto& dm = home.dm();
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("BAKIYE"), 100.004}});
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 2}, {QStringLiteral("BAKIYE"), 50}});
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 3}, {QStringLiteral("BAKIYE"), 25}});
    home.insert(QStringLiteral("TBLBOLGELER"), {{QStringLiteral("ID"), 4}, {QStringLiteral("PERSONEL"), 7}});
    home.insert(QStringLiteral("TBLBOLGELERDETAY"), {{QStringLiteral("BOLGEID"), 4}, {QStringLiteral("CARIID"), 1}});
    home.insert(QStringLiteral("TBLBOLGELERDETAY"), {{QStringLiteral("BOLGEID"), 4}, {QStringLiteral("CARIID"), 3}});

    // Without the region restriction all customers count: 100.004 + 50 + 25 = 175.004, rounded to
    // 175.
    EXPECT_DOUBLE_EQ(dm.bolgeBakiyesi(), 175);
    dm.updateActiveUser([](vl::client::TActiveUser& u) {
        u.FBolgeCariler = true;
        u.FPersonel = 7;
    });
    // Person 7 has region 4, which holds customers 1 and 3, so the 50 of customer 2 drops out:
    // 125.004 becomes 125.
    EXPECT_DOUBLE_EQ(dm.bolgeBakiyesi(), 125);
    dm.updateActiveUser([](vl::client::TActiveUser& u) { u.FPersonel = 8; });
    // A person without a region gets 0, not the total of all customers.
    EXPECT_DOUBLE_EQ(dm.bolgeBakiyesi(), 0);

    double t = 200;
    // Discounts apply one after the other to the reduced amount: 200 less 10% is 180, and 180 less
    // 5% is 171. A single 15% would give 170.
    TvlDM::IskontoDus(t, 10);
    TvlDM::IskontoDus(t, 5);
    EXPECT_DOUBLE_EQ(t, 171);
    // Zero and negative rates leave the amount as it is, so a negative discount cannot raise a
    // price.
    TvlDM::IskontoDus(t, 0);
    TvlDM::IskontoDus(t, -5);
    EXPECT_DOUBLE_EQ(t, 171);
}
