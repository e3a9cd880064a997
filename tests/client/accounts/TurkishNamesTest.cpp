// Names on the device order and match as Turkish text, through the real
// database and the lists' own queries (the stock picker and catalogue, the
// customer picker and list): "Çay" between "C" and "D", "Işık" before
// "İnci", "Ş" after "S", and a search for "GIDA" finds "Gıda".

#include "client/core/TurkishNames.h"
#include "client/accounts/CariSecLogic.h"
#include "client/accounts/MusteriListLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/ListFilter.h"
#include "client/documents/StokListLogic.h"
#include "client/documents/StokSecLogic.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::client;
using vl::test::kTurkishOrder;
using vl::test::turkishOrder;

namespace {

// Every name a customer, and a stock card with one unit and a group of the
// same name, stored backwards so that neither the keys nor the bytes give
// the Turkish order.
class TurkishNames : public ::testing::Test {
protected:
    // Fills three tables from one list of names, so that the customer and the stock queries can be
    // held against the same expected order.
    TurkishNames()
    {
        for (int i = int(kTurkishOrder.size()) - 1; i >= 0; --i) {
            const QString name = QString::fromUtf8(kTurkishOrder[i]);
            m_home.insert(QStringLiteral("TBLCARI"),
                          {{QStringLiteral("KARTNO"), 10 + i},
                           {QStringLiteral("FIRMAKODU"), QStringLiteral("C%1").arg(i)},
                           {QStringLiteral("FIRMAADI"), name},
                           {QStringLiteral("BAKIYE"), 0}});
            m_home.insert(QStringLiteral("TBLSTOKLAR"),
                          {{QStringLiteral("KARTNO"), 10 + i},
                           {QStringLiteral("STOKKODU"), QStringLiteral("K%1").arg(i)},
                           {QStringLiteral("CINSI"), name},
                           {QStringLiteral("ETKENMADDE"), name},
                           {QStringLiteral("KDV"), 8}});
            // The unit row belongs to its card through STOKID. For i = 0 the card has KARTNO 10
            // and the unit has KARTNO 100 with STOKID 10; change the card's key and this link must
            // change with it.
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

// Takes the name field as a member pointer, because stock rows keep the name in cinsi and customer
// rows in firmaAdi. The order of the rows is kept, so the result can be compared with
// turkishOrder() directly.
template <class Row, class Name>
QStringList namesOf(const QList<Row>& rows, Name Row::*name)
{
    QStringList names;
    for (const Row& row : rows)
        names.append(row.*name);
    return names;
}

} // namespace

TEST_F(TurkishNames, EveryListOrdersByNameInTurkishOrder)
{
    // The expected order holds for sorting by name only. These two checks stop the test early if
    // the active user's sort setting is another one, instead of letting each list below fail with
    // a puzzling order.
    ASSERT_EQ(dm().activeUser().FStokSirala, 1); // by CINSI
    ASSERT_EQ(dm().activeUser().FCariSirala, 1); // by FIRMAADI
    EXPECT_EQ(namesOf(StokSecLogic(dm(), {}).SearchStock(std::nullopt), &StokSecRow::cinsi), turkishOrder());
    // Each name is also a group, so the group list must give every name once, in the same order as
    // the cards.
    EXPECT_EQ(StokListLogic(dm(), {}, false).groups(), turkishOrder());
    EXPECT_EQ(namesOf(CariSecLogic(dm()).SearchCustomers(QString(), false), &CariSecRow::firmaAdi), turkishOrder());
    EXPECT_EQ(namesOf(MusteriListLogic(dm()).ListCustomers(std::nullopt), &CariSecRow::firmaAdi), turkishOrder());
}

TEST_F(TurkishNames, EverySearchMatchesWithoutRegardToTurkishCase)
{
    StokSecLogic stockPicker(dm(), {});
    CariSecLogic customerPicker(dm());
    MusteriListLogic customerList(dm());
    // Wraps the three searches in one signature, text in and names out, so that every case runs
    // against each of them. The lambdas hold references to the logic objects above, which
    // therefore have to be declared first.
    const struct {
        const char* what;
        std::function<QStringList(const QString&)> search;
    } searches[] = {
        {"stock picker", [&](const QString& t) { return namesOf(stockPicker.SearchStock(t), &StokSecRow::cinsi); }},
        {"customer picker",
         [&](const QString& t) { return namesOf(customerPicker.SearchCustomers(t, false), &CariSecRow::firmaAdi); }},
        {"customer list",
         [&](const QString& t) { return namesOf(customerList.ListCustomers(t), &CariSecRow::firmaAdi); }},
    };
    struct Case {
        const char* text;
        QStringList found;
    };
    // Upper and lower case forms must find the same row, and part of a name is enough: "IŞI" finds
    // "Işık" and "inc" finds "İnci".
    const Case cases[] = {
        {"GIDA", {QStringLiteral("Gıda")}},
        {"gıda", {QStringLiteral("Gıda")}},
        {"IŞI", {QStringLiteral("Işık")}},
        {"IŞIK", {QStringLiteral("Işık")}},
        {"İNCİ", {QStringLiteral("İnci")}},
        {"inci", {QStringLiteral("İnci")}},
        {"inc", {QStringLiteral("İnci")}},
        {"ŞEK", {QStringLiteral("Şeker")}},
        {"şeker", {QStringLiteral("Şeker")}},
        {"ÇAY", {QStringLiteral("Çay")}},
        // The dotted and the dotless i are two letters.
        {"ışı", {QStringLiteral("Işık")}},
        {"işı", {}},
        {"işık", {}},
        {"ınc", {}},
    };
    for (const auto& s : searches) {
        // The two traces name the search and the text in a failure message, since one line checks
        // every combination.
        SCOPED_TRACE(s.what);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(s.search(QString::fromUtf8(c.text)), c.found);
        }
    }
}

// The filter works on the texts of one row and needs no database, hence a plain TEST without the
// fixture.
TEST(TurkishNamesFilter, TheFilterBoxOverAListFoldsTurkishCase)
{
    // One matching cell is enough: "K4" does not contain the text, "Gıda" does.
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("K4"), QStringLiteral("Gıda")}, QStringLiteral("GIDA")));
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("İnci")}, QStringLiteral("inci")));
    // The spaces around the typed text are ignored; taken literally, " ŞEKER " would not occur in
    // "Şeker".
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("Şeker")}, QStringLiteral(" ŞEKER ")));
    EXPECT_FALSE(rowMatchesFilter({QStringLiteral("Işık")}, QStringLiteral("işık")));
    // An empty filter box hides nothing.
    EXPECT_TRUE(rowMatchesFilter({QStringLiteral("Işık")}, QString()));
}
