// The 4M1A adapter on its own: how it connects (or does not) from its
// settings, settings it refuses, and the lists it gives the region and
// protocol editors, run on its connection as the editors run them.

#include "FourM1aTestServer.h"

#include "adapters/fourm1a/Tvl4m1ADM.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace vl::test;
using vl::server::AdapterError;
using vl::server::QueryRows;
using vl::server::Tvl4m1ADM;
using vl::server::TvlUniversalDataMod;

namespace {

// An adapter over a copy of the generated back office, made and used on
// the test's thread.
class Adapter {
public:
    // The test's settings are appended to the basic ones, so they may open new sections or name
    // [DATABASE] again to add a key. With withDatabase false neither the database file nor its
    // DATABASE key exists.
    explicit Adapter(const QByteArray& settings, bool withDatabase = true)
    {
        QByteArray ini = "[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\nUSER=SYSDBA\r\n";
        if (withDatabase) {
            const QString path = m_dir.filePath(QStringLiteral("4M1A.FDB"));
            // Each adapter gets its own copy, so what one test does to the database cannot reach
            // another.
            FourM1aTestServer::copyGenerated(path);
            ini += "DATABASE=" + path.toUtf8() + "\r\n";
        }
        QFile f(m_dir.filePath(QStringLiteral("VELMORA.DAT")));
        if (f.open(QIODevice::WriteOnly))
            f.write(ini + settings);
        f.close();
        // Created last, when the settings file is written and closed, because the folder is all
        // the adapter is given to find its settings.
        adapter = TvlUniversalDataMod::create<Tvl4m1ADM>(m_dir.path());
    }

    std::unique_ptr<Tvl4m1ADM> adapter;

private:
    QTemporaryDir m_dir;
};

// Comparing sets leaves the row order out of the test. Duplicates vanish too, and a row without a
// number counts as key 0.
QSet<int> rowKeys(const QueryRows& rows)
{
    QSet<int> out;
    for (const QSqlRecord& r : rows)
        out.insert(r.value(QStringLiteral("KARTNO")).toInt());
    return out;
}

} // namespace

// A missing database is not an error while connecting; it shows at the first request for data,
// which throws and leaves the output untouched.
TEST(FourM1aAdapter, WithoutADatabaseItStaysUnconnected)
{
    Adapter a({}, false);
    EXPECT_NO_THROW(a.adapter->ConnectToDB());
    QByteArray s;
    EXPECT_THROW(a.adapter->CreateDepoStream(s), AdapterError);
    EXPECT_TRUE(s.isEmpty());
}

TEST(FourM1aAdapter, ANamedServerIsAskedInsteadOfTheEmbeddedEngine)
{
    // Nothing listens on port 1: the attempt fails at once, naming the database.
    Adapter a("[DATABASE]\r\nSERVER=127.0.0.1/1\r\n");
    try {
        a.adapter->ConnectToDB();
        FAIL() << "connected without a server";
    } catch (const AdapterError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("4M1A.FDB"))) << e.message().toStdString();
    }
}

TEST(FourM1aAdapter, SettingsThatNameNoColumnAreRefused)
{
    // The settings to try, and the part of the error message that must lead the user to the wrong
    // entry.
    struct Case {
        const char* settings;
        const char* named;
    };
    // Each case needs its own adapter because the settings are fixed when it is made. A case that
    // connects is recorded with ADD_FAILURE, which lets the remaining cases still run.
    for (const Case& c : {Case{"[CARIFILTRE]\r\nOP=0\r\nFIELD=3\r\nVALUE=A\r\n", "[CARIFILTRE] FIELD=3"},
                          Case{"[CARIFILTRE]\r\nOP=4\r\nFIELD=13\r\nVALUE=TR\r\n", "[CARIFILTRE] FIELD=13"},
                          Case{"[STOKFILTRE]\r\nOP=2\r\nFIELD=2\r\nVALUE=x\r\n", "[STOKFILTRE] FIELD=2"},
                          Case{"[STOKFILTRE]\r\nOP=2\r\nFIELD=99\r\nVALUE=x\r\n", "[STOKFILTRE] FIELD=99"},
                          // The commission exclusion's column goes into a query: a name, nothing more.
                          Case{"[PRIMDISICARI]\r\nFIELD=OZELKOD1 = 1 OR 1\r\nVALUE=x\r\n", "[PRIMDISICARI] FIELD"}}) {
        Adapter a(c.settings);
        try {
            a.adapter->ConnectToDB();
            ADD_FAILURE() << c.settings;
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
        }
    }
    // Without a value the section sets no filter, whatever its FIELD.
    Adapter unset("[CARIFILTRE]\r\nOP=0\r\nFIELD=3\r\n");
    EXPECT_NO_THROW(unset.adapter->ConnectToDB());
}

TEST(FourM1aAdapter, EditorListsRunOnItsConnection)
{
    Adapter a({});
    a.adapter->ConnectToDB();
    Tvl4m1ADM& m = *a.adapter;

    const QueryRows all = m.openQ(m.SelectCariSQL(QString(), true));
    // Asserted and not just expected, since the next lines read the first two rows.
    ASSERT_EQ(int(all.size()), FourM1aTestServer::generated().customers);
    const int first = all[0].value(QStringLiteral("KARTNO")).toInt();
    const int second = all[1].value(QStringLiteral("KARTNO")).toInt();
    // The flag decides what the key list means: with true the listed customers are left out, with
    // false they are the only ones returned.
    const QString two = QStringLiteral("%1, %2").arg(first).arg(second);
    const QSet<int> without = rowKeys(m.openQ(m.SelectCariSQL(two, true)));
    EXPECT_EQ(int(without.size()), FourM1aTestServer::generated().customers - 2);
    EXPECT_FALSE(without.contains(first) || without.contains(second)) << "the region's customers are left out";
    EXPECT_EQ(rowKeys(m.openQ(m.SelectCariSQL(two, false))), (QSet<int>{first, second}));
    // indexOf gives -1 for an unknown column, so this checks that the names are there without
    // fixing their order.
    for (const char* column : {"ISSEL", "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "KOD1", "KOD5", "BAKIYE"})
        EXPECT_GE(all[0].indexOf(QLatin1String(column)), 0) << column;

    // Blanks around the numbers are accepted, so the list is written unevenly on purpose.
    EXPECT_EQ(rowKeys(m.openQ(m.ReadCariSQL(QStringLiteral(" %1 ,%2").arg(first).arg(second)))),
              (QSet<int>{first, second}));
    // The exception comes while the SQL text is built, before anything is run. Besides foreign
    // text the cases cover an empty element and 99999999999, which is beyond the 32-bit limit of
    // 2147483647.
    for (const char* bad : {"1;DELETE FROM FIRMALAR", "1, 2 OR 1=1", "1,,2", "99999999999", "abc"})
        EXPECT_THROW(m.ReadCariSQL(QLatin1String(bad)), AdapterError) << bad;
    EXPECT_THROW(m.SelectCariSQL(QStringLiteral("1) OR (1=1"), true), AdapterError);

    const QueryRows people = m.openQ(m.SelectPersonelSQL());
    ASSERT_EQ(people.size(), std::size_t(FourM1aTestServer::generated().salespeople.size()));
    const auto& p = FourM1aTestServer::generated().salespeople.front();
    // Comparing the first row with the first generated salesperson also ties down where the list
    // starts.
    EXPECT_EQ(people[0].value(QStringLiteral("ADSOYAD")).toString(), p.firstName + QLatin1Char(' ') + p.lastName);

    const QueryRows stock = m.openQ(m.SelectStokSQL(1));
    ASSERT_EQ(int(stock.size()), FourM1aTestServer::generated().stockCards);
    // A NULL would read as 0 here, so the check also catches a card whose main unit was not found.
    EXPECT_NE(stock[0].value(QStringLiteral("ANABIRIM")).toInt(), 0);
}
