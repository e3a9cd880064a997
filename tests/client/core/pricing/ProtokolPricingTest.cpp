/*
 * Checks protocol pricing in three stages: a stored condition becomes an SQL fragment with bound
 * values, a customer and the current day select a protocol, and that protocol's stock rule
 * rewrites the price and discounts of a line. The last two tests share one set of protocols,
 * customers, stocks and rates, which fillProtocols writes into a fresh ClientHome. The order of
 * its inserts matters, because where two protocols fit a customer the expected answer is the one
 * whose condition row was written first. The tables of cases depend on the exact numbers in that
 * data, so the two have to be changed together.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/pricing/ProtokolPricing.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vl::client::ApplyProtokolPrice;
using vl::client::FilterOpToSql;
using vl::client::FindCariProtokol;
using vl::client::TFaturaSatirObject;
using vl::client::TFaturaType;
using vl::test::ClientHome;
using vl::test::ClockAt;

// FilterOpToSql returns the SQL text and its parameters apart. A value with an apostrophe such as
// O'Neil therefore appears only among the bound parameters and never in the SQL itself.
TEST(ProtokolPricing, FilterConditionsBindTheirValues)
{
    struct Case {
        int op;
        const char* value;
        const char* sql;
        const char* bound; // nullptr: nothing bound
    };
    // Operators 0 to 3 place the wildcard: ECZ becomes ECZ% for a prefix, %ECZ for a suffix and
    // %ECZ% for a match anywhere, which 3 negates. The last cases show values that switch the
    // condition off: a star, or a text starting with x in either case, yields 1=1 whatever the
    // operator shown.
    const Case cases[] = {
        {0, "ECZ", "C LIKE :V", "ECZ%"},   {1, "ECZ", "C LIKE :V", "%ECZ"},
        {2, "ECZ", "C LIKE :V", "%ECZ%"},  {3, "ECZ", "NOT C LIKE :V", "%ECZ%"},
        {4, "O'Neil", "C = :V", "O'Neil"}, {5, "A", "C <> :V", "A"},
        {6, "A", "C IS NULL", nullptr},    {7, "A", "C IS NOT NULL", nullptr},
        {8, "5", "C > :V", "5"},           {9, "5", "C < :V", "5"},
        {4, "", "1=1", nullptr},           {4, "*", "1=1", nullptr},
        {0, "x-ray", "1=1", nullptr},      {5, "Xyz", "1=1", nullptr},
    };
    for (const Case& c : cases) {
        const auto cond = FilterOpToSql(c.op, QStringLiteral("C"), QString::fromUtf8(c.value), QStringLiteral("V"));
        EXPECT_EQ(cond.sql, QLatin1String(c.sql)) << c.op << ' ' << c.value;
        // Fragments without a placeholder must leave the parameters empty, not merely lack V.
        if (c.bound)
            EXPECT_EQ(cond.params.value(QStringLiteral("V")).toString(), QString::fromUtf8(c.bound));
        else
            EXPECT_TRUE(cond.params.isEmpty());
    }
    // 10 is the first number past the operators 0 to 9 above, and it is refused instead of being
    // read as a condition that matches everything.
    EXPECT_THROW(FilterOpToSql(10, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("V")),
                 std::invalid_argument);
    EXPECT_EQ(vl::client::protokolCariColumn(12), QStringLiteral("SEHIR"));
    EXPECT_EQ(vl::client::protokolStokColumn(2), QStringLiteral("ETKENMADDE"));
    // A field number without a column gives a null name and no exception, so a caller has to test
    // for it before building SQL.
    EXPECT_EQ(vl::client::protokolStokColumn(9), QString());
}

namespace {

// The table is a parameter because the condition columns do not depend on it. Several rows with
// one PROTOKOLID are alternatives: a customer needs to meet only one of them.
void addCondition(ClientHome& home, const char* table, int protokol, int field, int op, const char* value)
{
    home.insert(QString::fromLatin1(table),
                {{QStringLiteral("PROTOKOLID"), protokol},
                 {QStringLiteral("FIELDNAME"), field},
                 {QStringLiteral("OPERAND"), op},
                 {QStringLiteral("FLDVALUE"), QString::fromUtf8(value)}});
}

// The dates go in as text exactly as given, which lets the data mix days with and without a time
// of day.
void addProtocol(ClientHome& home, int id, const char* from, const char* to, int vatIncluded)
{
    home.insert(QStringLiteral("TBLPROTOKOLBASLIK"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("BASLAMA"), QString::fromLatin1(from)},
                 {QStringLiteral("BITIS"), QString::fromLatin1(to)},
                 {QStringLiteral("KDVDAHIL"), vatIncluded}});
}

// fiyatTip decides how fiyat is read: with 1 it is the price itself, with 0 it is the number of a
// price list. The four discounts are fixed at 1 to 4, so a line that took the rule can be
// recognised by them.
void addRule(ClientHome& home, int protokol, int field, int op, const char* value, int fiyatTip, double fiyat)
{
    home.insert(QStringLiteral("TBLPROTOKOLSTOK"),
                {{QStringLiteral("PROTOKOLID"), protokol},
                 {QStringLiteral("FIELDNAME"), field},
                 {QStringLiteral("OPERAND"), op},
                 {QStringLiteral("FLDVALUE"), QString::fromLatin1(value)},
                 {QStringLiteral("FIYATTIP"), fiyatTip},
                 {QStringLiteral("FIYAT"), fiyat},
                 {QStringLiteral("ISKONTO1"), 1},
                 {QStringLiteral("ISKONTO2"), 2},
                 {QStringLiteral("ISKONTO3"), 3},
                 {QStringLiteral("ISKONTO4"), 4}});
}

// Writes a stock card and one unit that points back to it by STOKID. Lists 1, 2 and 4 hold prices
// that differ from list 3, so reading the wrong list shows up as a wrong price.
void addStock(ClientHome& home, int kartNo, const char* code, const char* group, int kdv, int unit, double salePrice3,
              double buyPrice3, double saleDiscount)
{
    home.insert(QStringLiteral("TBLSTOKLAR"),
                {{QStringLiteral("KARTNO"), kartNo},
                 {QStringLiteral("STOKKODU"), QString::fromLatin1(code)},
                 {QStringLiteral("GRUPADI"), QString::fromLatin1(group)},
                 {QStringLiteral("KDV"), kdv}});
    home.insert(QStringLiteral("TBLBIRIMLEREX"),
                {{QStringLiteral("KARTNO"), unit},
                 {QStringLiteral("STOKID"), kartNo},
                 {QStringLiteral("SATISFIYATI1"), 10},
                 {QStringLiteral("SATISFIYATI2"), 20},
                 {QStringLiteral("SATISFIYATI3"), salePrice3},
                 {QStringLiteral("SATISFIYATI4"), 40},
                 {QStringLiteral("ALISFIYATI1"), 1},
                 {QStringLiteral("ALISFIYATI2"), 2},
                 {QStringLiteral("ALISFIYATI3"), buyPrice3},
                 {QStringLiteral("ALISFIYATI4"), 4},
                 {QStringLiteral("SATISINDIRIM"), saleDiscount}});
}

// Protocol 10 from 15 June to 30 June (VAT-included prices) for customers
// whose name begins with ECZ or who are in IZMIR; protocol 20 for everyone
// until 14 June; protocol 30 for BURSA until 15 June; protocol 40 for
// everyone from 16 June; protocol 50 with a field this program does not know.
void fillProtocols(ClientHome& home)
{
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 1},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("ECZANE ALFA")},
                 {QStringLiteral("SEHIR"), QStringLiteral("ANKARA")}});
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 2},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("MARKET")},
                 {QStringLiteral("SEHIR"), QStringLiteral("IZMIR")}});
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 3},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("BAKKAL")},
                 {QStringLiteral("SEHIR"), QStringLiteral("BURSA")}});
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), 4},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("KIOSK")},
                 {QStringLiteral("SEHIR"), QStringLiteral("VAN")}});
    // Protocol 50 covers the whole year, so only its unknown field 99 keeps it from being chosen
    // for customer 4 on 15 June.
    addProtocol(home, 50, "2024-01-01 00:00:00", "2024-12-31 00:00:00", 0);
    addCondition(home, "TBLPROTOKOLCARI", 50, 99, 4, "KIOSK");
    addProtocol(home, 10, "2024-06-15 00:00:00", "2024-06-30 00:00:00", 1);
    addCondition(home, "TBLPROTOKOLCARI", 10, 1, 0, "ECZ");
    addCondition(home, "TBLPROTOKOLCARI", 10, 12, 4, "IZMIR");
    // The end is the last second of 14 June, while protocol 10 ends at midnight at the start of
    // its last day. Both forms have to count the whole last day as valid.
    addProtocol(home, 20, "2024-01-01 00:00:00", "2024-06-14 23:59:59", 0);
    // This row has to stay ahead of protocol 30's condition. On 14 June customer 3 fits both
    // protocols, and the expected answer is 20.
    addCondition(home, "TBLPROTOKOLCARI", 20, 1, 4, "*");
    addProtocol(home, 30, "2024-06-01", "2024-06-15 00:00:00", 0);
    addCondition(home, "TBLPROTOKOLCARI", 30, 12, 4, "BURSA");
    addProtocol(home, 40, "2024-06-16 00:00:00", "2024-07-31 00:00:00", 0);
    addCondition(home, "TBLPROTOKOLCARI", 40, 1, 0, "");

    // Rules of protocol 10: a fixed 118 for codes ILC..., price list 3 for group GIDA.
    addRule(home, 10, 0, 0, "ILC", 1, 118);
    addRule(home, 10, 3, 4, "GIDA", 0, 3);
    // The star matches every stock. Protocol 30 is not VAT-included, so its 118 must reach the
    // line unchanged even for a stock with 18 % VAT.
    addRule(home, 30, 0, 0, "*", 1, 118);
    // The unit discount 7 differs from the rule's fourth discount 4, which shows which of the two
    // ended up in Isk4.
    addStock(home, 5, "ILC-001", "ILAC", 18, 100, 30, 3, 7);
    addStock(home, 6, "GID-002", "GIDA", 0, 101, 33, 3.3, 0);
    addStock(home, 7, "ILC-003", "ILAC", 0, 102, 30, 3, 0);
    // Neither rule of protocol 10 fits this stock: the code does not begin with ILC and the group
    // is not GIDA.
    addStock(home, 8, "XYZ-004", "DIGER", 18, 103, 30, 3, 0);
    // A unit whose third sale price is 4 US dollars (rate 30) and third purchase price 2 dollars (rate 29).
    addStock(home, 9, "GID-005", "GIDA", 0, 104, 4, 2, 0);
    home.insert(QStringLiteral("TBLDOVIZLER"),
                {{QStringLiteral("EXTERNALID"), 2},
                 {QStringLiteral("SEMBOL"), QStringLiteral("USD")},
                 {QStringLiteral("SATISKUR"), 30},
                 {QStringLiteral("ALISKUR"), 29}});
    // addStock writes no currency columns, so the dollar currency is set afterwards, for list 3 of
    // this unit only. The other units keep lira prices.
    home.dm().ExecQ(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATIPB3 = 2, ALISFIYATIPB3 = 2 WHERE KARTNO = 104"),
                    false);
}

} // namespace

// Both ends of a validity period belong to it, and the day is judged by the local date. Dates on
// either side of each change of protocol are tried, so a comparison that is off by one day fails.
TEST(ProtokolPricing, ProtocolIsValidFromItsFirstToItsLastDay)
{
    ClientHome home;
    fillProtocols(home);
    struct Case {
        QDate today;
        int customer;
        int protocol; // -1: none
    };
    const Case cases[] = {
        {QDate(2024, 6, 15), 1, 10}, // first day of 10, name begins with ECZ
        {QDate(2024, 6, 15), 2, 10}, // the alternative condition: IZMIR
        {QDate(2024, 6, 15), 3, 30}, // last day of 30
        {QDate(2024, 6, 15), 4, -1}, // the unknown field never matches
        {QDate(2024, 6, 14), 1, 20}, // before 10 starts; last day of 20
        {QDate(2024, 6, 14), 3, 20}, // 20's condition row comes first
        {QDate(2024, 6, 16), 3, 40}, // 30 has ended; the empty value matches all
        {QDate(2024, 6, 30), 2, 10}, {QDate(2024, 7, 1), 2, 40}, {QDate(2024, 8, 1), 1, -1},
    };
    for (const Case& c : cases) {
        // Late in the evening, when the UTC date is already the next day east of Greenwich.
        ClockAt clock(QDateTime(c.today, QTime(23, 30)));
        // Starts at 0 although the cases without a protocol expect -1, so FindCariProtokol has to
        // write the id itself when it finds nothing.
        int id = 0;
        const bool found = FindCariProtokol(home.dm(), c.customer, id);
        EXPECT_EQ(found, c.protocol > 0) << c.today.toString().toStdString() << " customer " << c.customer;
        EXPECT_EQ(id, c.protocol) << c.today.toString().toStdString() << " customer " << c.customer;
    }
}

// A fixed 118 with 18 % VAT becomes 118 / 1.18 = 100 when the protocol's prices include VAT. List
// prices are converted to lira first: 4 dollars at the sale rate 30 give 120, and 2 dollars at the
// purchase rate 29 give 58.
TEST(ProtokolPricing, StockRuleGivesPriceAndDiscounts)
{
    ClientHome home;
    fillProtocols(home);
    struct Case {
        int protocol;
        TFaturaType kind;
        int stock;
        int unit;
        bool unitDiscount; // ActiveUser.FFaturaStokIndirimYuzde
        bool applies;
        double price;
        double isk4;
        bool vatTakenOut;
    };
    // The list side here is not the priceSide of the kind table: a sales return takes the purchase
    // price 3.3 and a purchase return the sale price 33. Isk4 takes the unit's own discount only
    // when the user's switch is on and the kind is ftSatis or ftAlinanSiparis. It then replaces
    // the rule's 4 even if it is 0, as for stock 7.
    const Case cases[] = {
        // Fixed 118 in a VAT-included protocol: without the 18 % VAT, as is for 0 %.
        {10, TFaturaType::ftSatis, 5, 100, true, true, 100, 7, true},
        {10, TFaturaType::ftSatis, 7, 102, true, true, 118, 0, false},
        {10, TFaturaType::ftSatis, 5, 100, false, true, 100, 4, true},
        {10, TFaturaType::ftAlis, 5, 100, true, true, 100, 4, true},
        // Price list 3 from the sale or purchase lists by kind.
        {10, TFaturaType::ftSatis, 6, 101, true, true, 33, 0, false},
        {10, TFaturaType::ftAlis, 6, 101, true, true, 3.3, 4, false},
        {10, TFaturaType::ftSatisIade, 6, 101, true, true, 3.3, 4, false},
        {10, TFaturaType::ftAlisIade, 6, 101, true, true, 33, 4, false},
        {10, TFaturaType::ftVerilenSiparis, 6, 101, true, true, 3.3, 4, false},
        {10, TFaturaType::ftAlinanSiparis, 6, 101, true, true, 33, 0, false},
        // A list priced in dollars, at the rate of its own side.
        {10, TFaturaType::ftSatis, 9, 104, true, true, 120, 0, false},
        {10, TFaturaType::ftAlis, 9, 104, true, true, 58, 4, false},
        // Not VAT-included.
        {30, TFaturaType::ftSatis, 5, 100, false, true, 118, 4, false},
        // No rule matches, or no trade document: the line stays as it was.
        {10, TFaturaType::ftSatis, 8, 103, true, false, 999, 9, false},
        {10, TFaturaType::ftNone, 5, 100, true, false, 999, 9, false},
    };
    for (const Case& c : cases) {
        // The switch belongs to the active user and would carry over from the case before, so it
        // is set for each case.
        home.dm().updateActiveUser([&](vl::client::TActiveUser& u) { u.FFaturaStokIndirimYuzde = c.unitDiscount; });
        TFaturaSatirObject line;
        line.stokID = c.stock;
        line.BirimID = c.unit;
        // 999 and 9 are values no rule produces, so a line that should be left alone can be told
        // from one that was priced.
        line.Fiyati = 999;
        line.Isk1 = line.Isk4 = 9;
        // Begins as the opposite of what is expected, so the call has to write the flag in every
        // case, also when no rule applies.
        bool vatTakenOut = !c.vatTakenOut;
        const bool applied = ApplyProtokolPrice(home.dm(), c.kind, c.protocol, line, &vatTakenOut);
        const std::string trace = "protocol " + std::to_string(c.protocol) + " kind " + std::to_string(int(c.kind))
            + " stock " + std::to_string(c.stock);
        EXPECT_EQ(applied, c.applies) << trace;
        EXPECT_NEAR(line.Fiyati, c.price, 1e-9) << trace;
        EXPECT_DOUBLE_EQ(line.Isk4, c.isk4) << trace;
        // The first discount comes from the rule alone. It is 1 on each priced line, also where
        // the unit's discount has replaced the fourth.
        EXPECT_DOUBLE_EQ(line.Isk1, c.applies ? 1 : 9) << trace;
        EXPECT_EQ(vatTakenOut, c.vatTakenOut) << trace;
    }
}
