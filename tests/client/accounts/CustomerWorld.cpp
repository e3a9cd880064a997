/*
 * Builds the database the customer tests run on: two regions, six customers with one route row
 * each, and one sales document for customer 1. The constructor loads everything and then makes
 * salesperson 7 the active user. Tests change the starting state through setUser, addVisit and
 * addDocument before they ask the logic under test for rows.
 */
#include "CustomerWorld.h"

#include "client/core/db/TvlDM.h"

namespace vl::test {

namespace {

struct Customer {
    int kartNo;
    const char* code;
    const char* name;
    int bolge;
    int gun;
    double sirano;
    double bakiye;
    double risk;
    int blocked;
};

// Both Ali rows match a search for "ali", but C4 is blocked, so a list that leaves blocked
// customers out finds only C1. The quote in C3's name reaches SQL texts, and the balances cover
// above, below and exactly zero.
const Customer kCustomers[] = {
    {1, "C1", "Ali Market", 1, 1, 1, 250, 1000, 0}, {2, "C2", "Bora Gıda", 1, 1, 2, -40, 0, 0},
    {3, "C3", "Can'ın Yeri", 1, 1, 3, 0, 0, 0},     {4, "C4", "Ali Kapalı", 1, 1, 4, 0, 0, 1},
    {5, "C5", "Deniz Ltd", 1, 0, 1, 10, 0, 0},      {6, "C6", "Ela Ticaret", 2, 1, 1, 0, 0, 0},
};

} // namespace

CustomerWorld::CustomerWorld(const QDate& today)
    : m_clock(std::make_unique<ClockAt>(QDateTime(today, QTime(9, 30))))
{
    m_home.insert(QStringLiteral("TBLBOLGELER"), {{"ID", 1}, {"PERSONEL", 7}, {"PERSONELADI", "Yedi"}});
    m_home.insert(QStringLiteral("TBLBOLGELER"), {{"ID", 2}, {"PERSONEL", 8}, {"PERSONELADI", "Sekiz"}});
    for (const Customer& c : kCustomers) {
        const QString name = QString::fromUtf8(c.name);
        m_home.insert(QStringLiteral("TBLCARI"),
                      {{"KARTNO", c.kartNo},
                       {"FIRMAKODU", c.code},
                       {"FIRMAADI", name},
                       {"FIRMAUNVANI", name + QStringLiteral(" A.Ş.")},
                       {"YETKILI", QStringLiteral("Yetkili %1").arg(c.kartNo)},
                       {"BAKIYE", c.bakiye},
                       {"RISKLIMITI", c.risk},
                       {"SATISYAPILMASIN", c.blocked},
                       {"DELETED", 0},
                       {"FIYATGRUBU", 1},
                       {"TELEFON1", "555 0101"},
                       {"ADRES", "Çarşı Cad. 1"},
                       {"KOD1", "K1"},
                       {"OPSIYONGUN", 30}});
        m_home.insert(QStringLiteral("TBLBOLGELERDETAY"),
                      {{"GUN", c.gun}, {"SIRANO", c.sirano}, {"BOLGEID", c.bolge}, {"CARIID", c.kartNo}});
    }
    // The date is fixed text and does not follow today: a world built for 2024-06-02 holds a
    // document of the day after.
    addDocument(QStringLiteral("TBLSATFATBASLIK"), 1, 1, 118, QStringLiteral("2024-06-03 09:00"));
    setUser([](vl::client::TActiveUser& u) {
        u.FPersonel = 7;
        u.FCariSirala = 1;
    });
}

void CustomerWorld::setUser(const std::function<void(vl::client::TActiveUser&)>& change)
{
    dm().updateActiveUser(change);
}

void CustomerWorld::addVisit(int cariID)
{
    m_home.insert(QStringLiteral("TBLZIYARET"),
                  {{"TARIH", "2024-06-03 10:00"}, {"PLASIYER", 7}, {"CARIID", cariID}, {"ACIKLAMA", "ziyaret"}});
}

// headerTable must have all the columns set here. The document number comes from kartNo alone, so
// kartNo 1 gives "B1" in every table.
void CustomerWorld::addDocument(const QString& headerTable, int kartNo, int cariID, double tutari, const QString& tarih)
{
    m_home.insert(headerTable,
                  {{"KARTNO", kartNo},
                   {"CARIID", cariID},
                   {"TUTARI", tutari},
                   {"TARIH", tarih},
                   {"BELGENO", QStringLiteral("B%1").arg(kartNo)},
                   {"ENTEGRE", 0},
                   {"DELETED", 0}});
}

} // namespace vl::test
