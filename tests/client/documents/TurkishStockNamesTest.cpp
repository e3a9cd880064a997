// Stock names on the device order and match as Turkish text, through the
// real database and the pickers' own queries: "Çay" between "C" and "D",
// "Işık" before "İnci", "Ş" after "S", and a search for "GIDA" finds "Gıda".

#include "client/core/ClientTestSupport.h"
#include "client/core/TurkishNames.h"
#include "client/core/TvlDM.h"
#include "client/documents/ListFilter.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/StokSecLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::kTurkishOrder;
using vl::test::turkishOrder;

namespace {

// Every name a stock card with one unit and a group of the same name, stored
// backwards so that neither the keys nor the bytes give the Turkish order.
class TurkishStock {
public:
    TurkishStock()
    {
        for (int i = int(kTurkishOrder.size()) - 1; i >= 0; --i) {
            const QString name = QString::fromUtf8(kTurkishOrder[i]);
            m_home.insert(QStringLiteral("TBLSTOKLAR"),
                          {{QStringLiteral("KARTNO"), 10 + i},
                           {QStringLiteral("STOKKODU"), QStringLiteral("K%1").arg(i)},
                           {QStringLiteral("CINSI"), name},
                           {QStringLiteral("ETKENMADDE"), name},
                           {QStringLiteral("KDV"), 8}});
            m_home.insert(QStringLiteral("TBLBIRIMLEREX"),
                          {{QStringLiteral("KARTNO"), 100 + i},
                           {QStringLiteral("STOKID"), 10 + i},
                           {QStringLiteral("BIRIMADI"), QStringLiteral("ADET")},
                           {QStringLiteral("CARPAN"), 1},
                           {QStringLiteral("SATISFIYATI1"), 1}});
        }
    }

    TvlDM& dm() { return m_home.dm(); }

private:
    vl::test::ClientHome m_home;
};

QStringList namesOf(const QList<StokSecRow>& rows)
{
    QStringList names;
    for (const StokSecRow& row : rows)
        names.append(row.cinsi);
    return names;
}

} // namespace

TEST(TurkishStockNames, PickersListByNameInTurkishOrder)
{
    TurkishStock stock;
    ASSERT_EQ(stock.dm().activeUser().FStokSirala, 1); // by CINSI
    EXPECT_EQ(namesOf(StokSecLogic(stock.dm(), {}).SearchStock(std::nullopt)), turkishOrder());

    StokListLogic catalogue(stock.dm(), {}, false);
    EXPECT_EQ(catalogue.groups(), turkishOrder());
}

TEST(TurkishStockNames, ASearchMatchesWithoutRegardToTurkishCase)
{
    TurkishStock stock;
    StokSecLogic picker(stock.dm(), {});
    struct Case {
        const char* text;
        QStringList found;
    };
    const Case cases[] = {
        {"GIDA", {QStringLiteral("Gıda")}},
        {"gıda", {QStringLiteral("Gıda")}},
        {"IŞI", {QStringLiteral("Işık")}},
        {"İNCİ", {QStringLiteral("İnci")}},
        {"inc", {QStringLiteral("İnci")}},
        {"ŞEK", {QStringLiteral("Şeker")}},
        {"ÇAY", {QStringLiteral("Çay")}},
        // The dotted and the dotless i are two letters.
        {"ışı", {QStringLiteral("Işık")}},
        {"işı", {}},
        {"ınc", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(namesOf(picker.SearchStock(QString::fromUtf8(c.text))), c.found);
    }
}

TEST(TurkishStockNames, TheFilterBoxOverAListFoldsTurkishCase)
{
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("K4"), QStringLiteral("Gıda")}, QStringLiteral("GIDA")));
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("İnci")}, QStringLiteral("inci")));
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("Şeker")}, QStringLiteral(" ŞEKER ")));
    EXPECT_FALSE(rowMatchesFilter({QStringLiteral("Işık")}, QStringLiteral("işık")));
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("Işık")}, QString()));
}
