// Customer names on the device order and match as Turkish text, through the
// real database and the customer picker's and list's own queries.

#include "client/accounts/CariSecLogic.h"
#include "client/accounts/MusteriListLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/TurkishNames.h"
#include "client/core/TvlDM.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::kTurkishOrder;
using vl::test::turkishOrder;

namespace {

// Every name a customer, stored backwards so that neither the keys nor the
// bytes give the Turkish order.
class TurkishCustomers {
public:
    // Gives each name a customer row of its own: for i = 0 that is KARTNO 10 and FIRMAKODU C0, so
    // no two rows share a key or a code.
    TurkishCustomers()
    {
        // The size is cast to int because i has to reach -1 to end the loop; an unsigned index
        // would wrap round instead.
        for (int i = int(kTurkishOrder.size()) - 1; i >= 0; --i)
            m_home.insert(QStringLiteral("TBLCARI"),
                          {{QStringLiteral("KARTNO"), 10 + i},
                           {QStringLiteral("FIRMAKODU"), QStringLiteral("C%1").arg(i)},
                           {QStringLiteral("FIRMAADI"), QString::fromUtf8(kTurkishOrder[i])},
                           {QStringLiteral("BAKIYE"), 0}});
    }

    TvlDM& dm() { return m_home.dm(); }

private:
    vl::test::ClientHome m_home;
};

// Keeps the order of the rows, so one comparison checks both which customers came back and in what
// order.
QStringList namesOf(const QList<CariSecRow>& rows)
{
    QStringList names;
    for (const CariSecRow& row : rows)
        names.append(row.firmaAdi);
    return names;
}

} // namespace

TEST(TurkishCustomerNames, PickerAndListOrderByNameInTurkishOrder)
{
    TurkishCustomers customers;
    ASSERT_EQ(customers.dm().activeUser().FCariSirala, 1); // by FIRMAADI
    // Empty text here and no text at all below both mean no filter, so every stored name has to
    // come back.
    EXPECT_EQ(namesOf(CariSecLogic(customers.dm()).SearchCustomers(QString(), false)), turkishOrder());
    EXPECT_EQ(namesOf(MusteriListLogic(customers.dm()).ListCustomers(std::nullopt)), turkishOrder());
}

TEST(TurkishCustomerNames, ASearchMatchesWithoutRegardToTurkishCase)
{
    TurkishCustomers customers;
    CariSecLogic picker(customers.dm());
    MusteriListLogic list(customers.dm());
    struct Case {
        const char* text;
        QStringList found;
    };
    // The last case has a dotted i where "Işık" starts with a dotless one. Folding the case keeps
    // the two letters apart, so nothing is found.
    const Case cases[] = {
        {"GIDA", {QStringLiteral("Gıda")}},   {"IŞIK", {QStringLiteral("Işık")}}, {"inci", {QStringLiteral("İnci")}},
        {"şeker", {QStringLiteral("Şeker")}}, {"ÇAY", {QStringLiteral("Çay")}},   {"işık", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The whole list is compared, so an extra match fails the case just as a missing one does.
        EXPECT_EQ(namesOf(picker.SearchCustomers(text, false)), c.found);
        EXPECT_EQ(namesOf(list.ListCustomers(text)), c.found);
    }
}
