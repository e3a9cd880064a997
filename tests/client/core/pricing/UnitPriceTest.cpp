// The price columns of a side and group, and the one rule by which a unit
// gets its price: list price times its own currency's rate to 4 decimals,
// the customer's protocol, and VAT out exactly once (for the card price too).

#include "client/core/ClientTestSupport.h"

#include "client/core/db/Query.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/core/pricing/UnitPrice.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::ClientHome;
using vl::test::ClockAt;

// The table gives the price column, its currency column and the rate column together. The rate
// depends on the side only, so groups 1 and 4 of the sale side share SATISKUR.
TEST(UnitPrice, ColumnsComeFromTheFixedTable)
{
    struct Case {
        PriceSide side;
        int group;
        const char* fiyati;
        const char* fiyatiPb;
        const char* kur;
    };
    const Case cases[] = {
        {PriceSide::Satis, 1, "SATISFIYATI1", "SATISFIYATIPB1", "SATISKUR"},
        {PriceSide::Satis, 4, "SATISFIYATI4", "SATISFIYATIPB4", "SATISKUR"},
        {PriceSide::Alis, 2, "ALISFIYATI2", "ALISFIYATIPB2", "ALISKUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fiyati);
        const PriceColumns p = priceColumns(c.side, c.group);
        EXPECT_EQ(p.fiyati, QLatin1String(c.fiyati));
        EXPECT_EQ(p.fiyatiPb, QLatin1String(c.fiyatiPb));
        EXPECT_EQ(p.kur, QLatin1String(c.kur));
    }
    // Columns exist for groups 1 to 4, so 0 and 5 lie just outside on either side.
    for (const int group : {0, 5, 10, -1}) {
        SCOPED_TRACE(group);
        // Caught by hand and not with EXPECT_THROW, because the message has to name the refused
        // group as well.
        try {
            priceColumns(PriceSide::Satis, group);
            ADD_FAILURE() << "no error";
        } catch (const PriceGroupError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Geçersiz Fiyat Grubu: %1").arg(group)));
        }
        // The SQL builder must refuse the same groups, so that no query is built on a column that
        // does not exist.
        EXPECT_THROW(listPriceSql(PriceSide::Alis, group, QStringLiteral("D")), PriceGroupError);
    }
}

// VAT is taken out by division: 120 / 1.20 = 100. A price that does not include VAT, or a rate of
// 0, leaves the 120 as it is.
TEST(UnitPrice, VatComesOutOnlyOfPricesThatHoldIt)
{
    EXPECT_DOUBLE_EQ(vatOut(120, true, 20), 100);
    EXPECT_DOUBLE_EQ(vatOut(120, false, 20), 120);
    EXPECT_DOUBLE_EQ(vatOut(120, true, 0), 120);
}

namespace {

// Units: 1 in TL with VAT 20 included (120 in group 1, 144 in group 2); 2 in
// dollars (rate 30) with VAT 20 included (4 in group 1, 4.8 in group 2, the
// card's group in euros at 33); 3 in TL without VAT included. Protocol 7
// (VAT-included prices) gives stock 10 a fixed 120.
void fillUnits(ClientHome& home)
{
    // The two rates of a currency differ so that a mix-up shows: 4 dollars are 120 at the sale
    // rate but 116 at the purchase rate.
    home.insert(QStringLiteral("TBLDOVIZLER"),
                {{QStringLiteral("EXTERNALID"), 2}, {QStringLiteral("SATISKUR"), 30}, {QStringLiteral("ALISKUR"), 29}});
    home.insert(QStringLiteral("TBLDOVIZLER"),
                {{QStringLiteral("EXTERNALID"), 3}, {QStringLiteral("SATISKUR"), 33}, {QStringLiteral("ALISKUR"), 32}});
    // Currency 0 has no row among the rates. The expected prices treat it as lira, at a rate of 1.
    const struct {
        int stock;
        int unit;
        int kdvDahil;
        double price1;
        int currency1;
        double price2;
        int currency2;
        const char* code;
    } units[] = {
        {10, 1, 1, 120, 0, 144, 0, "A-1"},
        {20, 2, 1, 4, 2, 4.8, 3, "B-2"},
        {30, 3, 0, 50, 0, 60, 0, "C-3"},
    };
    for (const auto& u : units) {
        home.insert(QStringLiteral("TBLSTOKLAR"),
                    {{QStringLiteral("KARTNO"), u.stock},
                     {QStringLiteral("STOKKODU"), QString::fromLatin1(u.code)},
                     {QStringLiteral("KDV"), 20},
                     {QStringLiteral("KDVDAHIL"), u.kdvDahil}});
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{QStringLiteral("KARTNO"), u.unit},
                     {QStringLiteral("STOKID"), u.stock},
                     {QStringLiteral("SATISFIYATI1"), u.price1},
                     {QStringLiteral("SATISFIYATIPB1"), u.currency1},
                     {QStringLiteral("SATISFIYATI2"), u.price2},
                     {QStringLiteral("SATISFIYATIPB2"), u.currency2}});
    }
    // No customer condition is written for this protocol. The test hands its id straight to
    // priceLine and never looks it up by customer.
    home.insert(QStringLiteral("TBLPROTOKOLBASLIK"),
                {{QStringLiteral("ID"), 7},
                 {QStringLiteral("BASLAMA"), QStringLiteral("2024-01-01")},
                 {QStringLiteral("BITIS"), QStringLiteral("2024-12-31")},
                 {QStringLiteral("KDVDAHIL"), 1}});
    // The rule asks for the code A-1 exactly, so stock 20 has no rule and has to fall back to its
    // list price under the same protocol.
    home.insert(QStringLiteral("TBLPROTOKOLSTOK"),
                {{QStringLiteral("PROTOKOLID"), 7},
                 {QStringLiteral("FIELDNAME"), 0},
                 {QStringLiteral("OPERAND"), 4},
                 {QStringLiteral("FLDVALUE"), QStringLiteral("A-1")},
                 {QStringLiteral("FIYATTIP"), 1},
                 {QStringLiteral("FIYAT"), 120}});
}

} // namespace

// Follows a unit the way a caller would: the query gives list prices in lira, the line takes them,
// and priceLine finishes the line in place. For unit 2 that is 4 x 30 = 120, less 20 % VAT 100,
// and for the card 4.8 x 33 = 158.4, less VAT 132.
TEST(UnitPrice, LinePriceIsTheListPriceInLiraWithoutVat)
{
    ClientHome home;
    ClockAt clock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    fillUnits(home);
    struct Case {
        int unit;
        int protocol;
        double fiyati;
        double kkFiyat;
    };
    // The protocol replaces Fiyati only. With protocol 7 the card price of unit 1 still comes from
    // group 2, as 144 / 1.2 = 120.
    const Case cases[] = {
        {1, -1, 100, 120},
        {2, -1, 100, 132},
        {3, -1, 50, 60},
        // The protocol's VAT-included 120 loses its VAT once, not twice.
        {1, 7, 100, 120},
        // No rule for the stock: the list price.
        {2, 7, 100, 132},
    };
    // Each price joins the rates for its own currency, so the two need different aliases within
    // one query. Unit 2 has dollars in group 1 and euros in group 2, and one shared join could not
    // serve both.
    const ListPriceSql g = listPriceSql(PriceSide::Satis, 1, QStringLiteral("D"));
    const ListPriceSql k = listPriceSql(PriceSide::Satis, 2, QStringLiteral("DK"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " protocol " << c.protocol);
        Query q;
        // The joins follow STOKID without a space, so a join text has to bring its own. All four
        // pieces go into a single arg call, which does not search inserted text for further place
        // markers.
        home.dm().openQ(QStringLiteral("SELECT S.KARTNO, S.KDV, S.KDVDAHIL, %1 AS FIYATI, %2 AS KKFIYATI "
                                       "FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%3%4 "
                                       "WHERE B.KARTNO = :B")
                            .arg(g.price, k.price, g.join, k.join),
                        &q, {{QStringLiteral("B"), c.unit}});
        TFaturaSatirObject line;
        line.stokID = q.asInteger(QStringLiteral("KARTNO"));
        line.BirimID = c.unit;
        // Both prices enter priceLine still holding their VAT where KDVDAHIL is set. Taking it out
        // here as well would remove it twice.
        line.Fiyati = q.asDouble(QStringLiteral("FIYATI"));
        line.KKFiyat = q.asDouble(QStringLiteral("KKFIYATI"));
        priceLine(home.dm(), TFaturaType::ftSatis, c.protocol, q.asInteger(QStringLiteral("KDVDAHIL")) != 0,
                  q.asDouble(QStringLiteral("KDV")), line);
        EXPECT_NEAR(line.Fiyati, c.fiyati, 1e-9);
        EXPECT_NEAR(line.KKFiyat, c.kkFiyat, 1e-9);
    }
}
