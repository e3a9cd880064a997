// Stock on hand in the line's unit, from the salesperson's warehouse or from
// the card's totals: the counted stock is not added twice, and base units
// are divided by the unit's multiplier in both cases.

#include "client/core/ClientTestSupport.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/StockOnHand.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::ClientHome;

namespace {

// Stock 5: pieces (unit 50, CARPAN 1) and boxes of 12 (unit 51); a unit 52
// with CARPAN 0 and a unit 53 with none. Warehouse 1 counted 24 pieces and
// sold 3; warehouse 2 counted 100. The card itself says 30 in and 10 out.
void fillStock(ClientHome& home)
{
    home.insert(QStringLiteral("TBLSTOKLAR"),
                {{QStringLiteral("KARTNO"), 5}, {QStringLiteral("GIREN"), 30}, {QStringLiteral("CIKAN"), 10}});
    const struct {
        int unit;
        QVariant carpan;
    } units[] = {{50, 1}, {51, 12}, {52, 0}, {53, QVariant()}};
    for (const auto& u : units)
        home.insert(
            QStringLiteral("TBLBIRIMLEREX"),
            {{QStringLiteral("KARTNO"), u.unit}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("CARPAN"), u.carpan}});
    home.insert(QStringLiteral("TBLDEPOENVANTER"),
                {{QStringLiteral("DEPOID"), 1}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("ENVANTER"), 24}});
    home.insert(QStringLiteral("TBLDEPOENVANTER"),
                {{QStringLiteral("DEPOID"), 2}, {QStringLiteral("STOKID"), 5}, {QStringLiteral("ENVANTER"), 100}});
    home.insert(QStringLiteral("TBLSATFATBASLIK"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("DEPOID"), 1}});
    home.insert(QStringLiteral("TBLSATFATHAREKET"),
                {{QStringLiteral("FATURAID"), 1},
                 {QStringLiteral("STOKID"), 5},
                 {QStringLiteral("BIRIMID"), 50},
                 {QStringLiteral("MIKTARI"), 3}});
}

} // namespace

TEST(StockOnHand, InTheLinesUnitFromTheWarehouseOrTheCard)
{
    ClientHome home;
    fillStock(home);
    struct Case {
        bool depot;
        int warehouse;
        int stock;
        int unit;
        double onHand;
    };
    const Case cases[] = {
        // Counted 24, sold 3: 21, never 45.
        {true, 1, 5, 50, 21},
        {true, 1, 5, 51, 21.0 / 12},
        {true, 2, 5, 50, 100},
        {true, 3, 5, 50, 0},
        // The card: 20 pieces are 20/12 boxes, so 2 boxes are more than there is.
        {false, 1, 5, 50, 20},
        {false, 1, 5, 51, 20.0 / 12},
        {false, 1, 5, 52, 20},
        {false, 1, 5, 53, 20},
        {false, 1, 5, 99, 20},
        {false, 1, 6, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depot " << c.depot << " warehouse " << c.warehouse << " unit " << c.unit);
        home.dm().updateActiveUser([&](TActiveUser& u) {
            u.FDepoStok = c.depot;
            u.FDepo = c.warehouse;
        });
        EXPECT_NEAR(StockOnHand(home.dm(), c.stock, c.unit), c.onHand, 1e-9);
    }
}

TEST(StockOnHand, ListsShowTheSameFigureForEveryUnit)
{
    ClientHome home;
    fillStock(home);
    for (const auto& [depot, warehouse] : {std::pair{true, 1}, std::pair{true, 2}, std::pair{false, 1}}) {
        SCOPED_TRACE(testing::Message() << "depot " << depot << " warehouse " << warehouse);
        home.dm().updateActiveUser([&](TActiveUser& u) {
            u.FDepoStok = depot;
            u.FDepo = warehouse;
        });
        const StockOnHandSql sql = stockOnHandSql(home.dm().activeUser());
        Query q;
        home.dm().openQ(QStringLiteral("SELECT B.KARTNO, %1 AS STOK FROM TBLBIRIMLEREX B "
                                       "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%2 WHERE %3")
                            .arg(sql.onHand, sql.join, sql.inDepot),
                        &q, sql.params);
        ASSERT_EQ(q.recordCount(), 4);
        for (; !q.eof(); q.next())
            EXPECT_NEAR(q.asDouble(QStringLiteral("STOK")),
                        StockOnHand(home.dm(), 5, q.asInteger(QStringLiteral("KARTNO"))), 1e-9);
    }
}
