// One unit, one price: a unit priced in a foreign currency, one stored with
// VAT and a plain one get the same price from the stock picker, the advanced
// dialog's scan and picker load, a price group and the basket, with and
// without a protocol that has a rule for it.

#include "PickerFixture.h"

#include "client/documents/ExtStokEkleLogic.h"
#include "client/documents/SatirBilgiLogic.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/StokSecLogic.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::client;
using vl::test::PickerHome;

namespace {

// Each road finds the unit in its own way: the stock picker by unit key, the scan by barcode, the
// picker load by stock and unit key, and the basket by the group's text and then the unit key.
struct UnitCase {
    int stock;
    int unit;
    const char* barcode;
    const char* group;
};

// Price group 1 is also what the price group road asks for, so the roads stay comparable.
StockPricing pricingWith(int protokol)
{
    StockPricing pricing;
    pricing.FiyatGrubu = 1;
    pricing.ProtokolID = protokol;
    return pricing;
}

struct Road {
    const char* name;
    // Price groups ignore protocols.
    bool withProtocol;
    // Builds a fresh logic object on each call, so one road's lines and entries don't reach the
    // next; only the fixture is shared.
    std::function<double(PickerHome&, const UnitCase&, int protokol)> price;
};

const Road kRoads[] = {
    {"stock picker", true,
     [](PickerHome& f, const UnitCase& u, int p) {
         StokSecLogic logic(f.dm(), pricingWith(p));
         // The search has no filter, so the unit is picked out by its key. A unit that isn't
         // listed gives -1, which equals no expected price and so fails the test.
         for (const StokSecRow& row : logic.SearchStock(std::nullopt)) {
             if (row.birimID == u.unit)
                 return row.fiyati;
         }
         return -1.0;
     }},
    {"advanced dialog scan", true,
     [](PickerHome& f, const UnitCase& u, int p) {
         ExtStokEkleLogic logic(f.dm(), pricingWith(p));
         logic.barkodAra(QString::fromLatin1(u.barcode), QStringLiteral("1"));
         return logic.Stok().Fiyati;
     }},
    {"advanced dialog picker load", true,
     [](PickerHome& f, const UnitCase& u, int p) {
         ExtStokEkleLogic logic(f.dm(), pricingWith(p));
         logic.loadChosen(u.stock, u.unit);
         return logic.Stok().Fiyati;
     }},
    {"price group", false,
     [](PickerHome& f, const UnitCase& u, int) {
         TFaturaSatirObject line;
         line.stokID = u.stock;
         line.BirimID = u.unit;
         SatirBilgiLogic logic(f.dm(), line, {TFaturaType::ftSatis});
         // The line starts with its keys alone; its price comes from this call.
         logic.OnFiyatFrubu(1);
         return logic.line().Fiyati;
     }},
    {"basket", true,
     [](PickerHome& f, const UnitCase& u, int p) {
         StokListOptions o;
         o.pricing = pricingWith(p);
         StokListLogic logic(f.dm(), o, false);
         const QList<StokListRow> rows = logic.fillGroup(QString::fromUtf8(u.group));
         // add() takes the row's position in the list fillGroup() returned, so the loop runs by
         // index. If the unit isn't in the group, nothing is added and -1 is returned.
         for (int i = 0; i < rows.size(); ++i) {
             if (rows.at(i).birimID == u.unit)
                 logic.add(i, QStringLiteral("1"));
         }
         return logic.siparis().isEmpty() ? -1.0 : logic.siparis().first().Fiyati;
     }},
};

} // namespace

TEST(CrossRoadPrice, EveryRoadGivesTheUnitOnePrice)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        UnitCase unit;
        int protokol;
        double price;
    };
    // A protocol of -1 stands for none. The fixed price of 118 includes VAT, so the expected 100
    // is 118 / 1.18; 2 USD at 30 make 60.
    const Case cases[] = {
        {"plain", {10, 100, "8690000000101", "İÇECEK"}, -1, 10},
        {"stored with VAT", {20, 200, "8690000000200", "GIDA"}, -1, 100},
        {"2 USD at 30", {30, 300, "8690000000309", "GIDA"}, -1, 60},
        {"fixed 118 in a protocol with VAT", {20, 200, "8690000000200", "GIDA"}, 2, 100},
        {"protocol without a rule", {30, 300, "8690000000309", "GIDA"}, 2, 60},
    };
    for (const Case& c : cases) {
        for (const Road& road : kRoads) {
            // Only the cases with protocol 2 skip the price group road; the first three cases run
            // on all five.
            if (c.protokol > 0 && !road.withProtocol)
                continue;
            SCOPED_TRACE(std::string(c.name) + " by " + road.name);
            EXPECT_NEAR(road.price(fixture, c.unit, c.protokol), c.price, 1e-9);
        }
    }
}
