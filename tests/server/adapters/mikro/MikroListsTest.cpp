// The list texts of the administration windows: the customer keys a window
// hands in are integers or the text is refused, customers are keyed by VLID
// whatever the schema form, and on a live server every text runs and gives
// the columns its caller reads.

#include "MikroWorldTest.h"
#include "SqliteErpServer.h"

#include <gtest/gtest.h>

using namespace vl::test;
using vl::server::AdapterError;

// Checks the list queries first as text on the SQLite double, then by running them. Customer keys
// arrive as free text and are parsed to integers before they reach the SQL, so a list with one bad
// entry throws as a whole. The same keys serve two opposite lists: SelectCariSQL leaves the named
// customers out, ReadCariSQL gives only them. Without keys both texts end at the table name and
// cover all customers.
TEST(MikroLists, CustomerKeysAreIntegersOrTheListIsRefused)
{
    SqliteErpServer server;
    MikroWorld world(server);
    auto adapter = world.adapter(false);
    // An empty keys text and nullptr mean different things: the first is a valid empty list, the
    // second an AdapterError.
    struct Case {
        const char* eid;
        const char* keys; // as the text lists them; nullptr: refused
    };
    // Blanks around a key are dropped and the list is joined anew with a comma and a space, so
    // "3,7" comes out as "3, 7". An empty entry between commas is refused, as is 99999999999,
    // which does not fit a 32-bit integer.
    const Case cases[] = {
        {"3,7", "3, 7"},   {" 12 ", "12"},           {"", ""},         {"3;DROP", nullptr}, {"1) OR (1=1", nullptr},
        {"1,,2", nullptr}, {"99999999999", nullptr}, {"7,x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("EID '") + c.eid + "'");
        const QString eid = QString::fromLatin1(c.eid);
        if (!c.keys) {
            // Both methods must refuse the text, since each builds its own condition from it.
            EXPECT_THROW(adapter->SelectCariSQL(eid, true), AdapterError);
            EXPECT_THROW(adapter->ReadCariSQL(eid), AdapterError);
            continue;
        }
        const QString keys = QLatin1String(c.keys);
        const QString select = adapter->SelectCariSQL(eid, false);
        const QString read = adapter->ReadCariSQL(eid);
        if (keys.isEmpty()) {
            EXPECT_TRUE(select.endsWith(QStringLiteral(" FROM CARI_HESAPLAR CARD"))) << "all customers";
            EXPECT_TRUE(read.endsWith(QStringLiteral(" FROM CARI_HESAPLAR CARD")));
        } else {
            // Only the end of the text is compared, so the column list may change without breaking
            // this test. "3,7" has to end in NOT IN (3, 7) here and in IN (3, 7) below.
            EXPECT_TRUE(select.endsWith(QStringLiteral(" WHERE CARD.VLID NOT IN (%1)").arg(keys)));
            EXPECT_TRUE(read.endsWith(QStringLiteral(" WHERE CARD.VLID IN (%1)").arg(keys)));
        }
    }
}

TEST(MikroLists, BothSchemaFormsKeyCustomersByVlid)
{
    SqliteErpServer server;
    MikroWorld world(server);
    QStringList texts;
    for (const char* mikro16 : {"1", "0"}) {
        world.setSettings({{QStringLiteral("DATABASE/MIKRO16"), QLatin1String(mikro16)}});
        // Made inside the loop, after the setting is written, so that each adapter takes the form
        // under test; the assertion stops the test if it did not.
        auto adapter = world.adapter();
        ASSERT_EQ(adapter->mikro16(), mikro16[0] == '1');
        // Both lists are joined into one string per form, so a single comparison covers the two of
        // them.
        texts << adapter->SelectCariSQL(QStringLiteral("3"), true) + adapter->ReadCariSQL(QStringLiteral("3"));
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("SELECT CARD.VLID AS KARTNO")));
    // The two texts are equal at this point, so looking for the record key in the first is enough.
    EXPECT_FALSE(texts[0].contains(QStringLiteral("RECid")));
}

namespace {

// Adds nothing to the base fixture, but gives the test a suite of its own that can be instantiated
// for the live server alone.
class MikroListsLive : public MikroWorldTest {};

} // namespace

TEST_P(MikroListsLive, EveryTextRunsAndGivesItsCallersColumns)
{
    // The balance row is tied to the customer by code, not by VLID, so kod and cari_kod must stay
    // the same text.
    world().insert(QStringLiteral("CARI_HESAPLAR"), {{"VLID", 3}, {"cari_kod", QStringLiteral("120.3")}});
    world().insert(QStringLiteral("VLT_BAKIYE"), {{"kod", QStringLiteral("120.3")}, {"A", 150.0}, {"B", 50.0}});
    // The key 1000000 is repeated in the log and the visit below; the names in those lists are
    // found through it.
    world().insert(QStringLiteral("PERSONELLER"),
                   {{"VLID", 1000000}, {"per_adi", QStringLiteral("Ömer")}, {"per_soyadi", QStringLiteral("Şahin")}});
    world().insert(QStringLiteral("TBLLOG"),
                   {{"ID", 1},
                    {"MODUL", 14},
                    {"PLASIYER", 1000000},
                    {"CARIID", 3},
                    {"TARIH", QDateTime(QDate(2024, 3, 25), QTime(9, 30))}});
    world().insert(
        QStringLiteral("TBLVLZIYARET"),
        {{"ID", 1}, {"PERSONEL", 1000000}, {"CARIID", 3}, {"TARIH", QDateTime(QDate(2024, 3, 25), QTime(9, 30))}});
    auto adapter = world().adapter();
    const struct {
        const char* name;
        QString sql;
        QStringList columns;
    } cases[] = {
        {"customers",
         adapter->SelectCariSQL(QStringLiteral("7"), true),
         {"KARTNO", "ISSEL", "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "BAKIYE"}},
        {"chosen customers",
         adapter->ReadCariSQL(QStringLiteral("3")),
         {"KARTNO", "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI"}},
        {"salespeople", adapter->SelectPersonelSQL(), {"KARTNO", "ADSOYAD"}},
        {"depots", adapter->SelectDepoSQL(), {"IND", "DEPOKODU", "DEPOADI"}},
        {"cash boxes", adapter->SelectKasaSQL(), {"IND", "SUBEADI", "KASAADI", "ACIKLAMA"}},
        {"stock requests", adapter->talepBaslikSQL(), {"ID", "SENDSERVER", "TARIH", "ADSOYAD"}},
        {"stock request lines", adapter->talepDetaySQL(), {"CINSI", "BIRIMADI", "MIKTAR"}},
        {"visits", adapter->ziyaretSQL(), {"ID", "PERSONEL", "ADSOYAD", "FIRMAADI", "ACIKLAMA", "TARIH", "SAAT"}},
        {"GPS points", adapter->GPSDataSQL(), {"ID", "TARIH", "ADSOYAD", "LONGITUDE", "LATITUDE", "FIRMAADI", "SAAT"}},
        {"activity log",
         adapter->LOGDataSQL(),
         {"ISLEMADI", "ID", "ADSOYAD", "FIRMAADI", "LONGITUDE", "LATITUDE", "TOPLAMMIKTAR", "TARIH", "SAAT",
          "ISLEMTUTARI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vl::server::QueryRows rows = adapter->openQ(c.sql);
        // Columns are looked up on the first row, so for a list without rows the test shows only
        // that its text runs.
        if (rows.empty())
            continue;
        for (const QString& column : c.columns)
            EXPECT_GE(rows.front().indexOf(column), 0) << column.toStdString();
    }
    // An empty key list leaves nobody out, so the one customer inserted above must come back.
    const vl::server::QueryRows customers = adapter->openQ(adapter->SelectCariSQL(QString(), true));
    ASSERT_EQ(customers.size(), 1u);
    // The balance is A less B: 150 - 50 = 100.
    EXPECT_DOUBLE_EQ(customers.front().value(QStringLiteral("BAKIYE")).toDouble(), 100.0);
    const vl::server::QueryRows log = adapter->openQ(adapter->LOGDataSQL());
    // One row is expected even though the visit table holds a visit of the same person, customer
    // and time.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front().value(QStringLiteral("ISLEMADI")).toString(), QStringLiteral("MÜŞTERİ ZİYARETİ"));
    // The log gives the first name alone, without the surname Şahin.
    EXPECT_EQ(log.front().value(QStringLiteral("ADSOYAD")).toString(), QStringLiteral("Ömer"));
}

// There is no instance for the double, as the texts are meant for SQL Server itself.
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, MikroListsLive, ::testing::Values(ErpServerKind::Live));
