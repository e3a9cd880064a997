// The download filters of the settings on a real 4M1A database, through
// the server over HTTP: the customer filter on the customers, the stock
// filter on the stock cards and their units, StartSend counting the same
// rows, and a filter value that tries to break out of its quotes.

#include "FourM1aTestServer.h"

#include "records/RecordLayouts.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSqlQuery>

using namespace vl::test;
using namespace vl::records;

namespace {

// Builds one settings section in INI form. The value is written as it is, only encoded as UTF-8,
// so a line break in it would end the entry.
QByteArray filter(const char* section, int op, int field, const QString& value)
{
    return QByteArray("[") + section + "]\r\nOP=" + QByteArray::number(op) + "\r\nFIELD=" + QByteArray::number(field)
        + "\r\nVALUE=" + value.toUtf8() + "\r\n";
}

// Takes the key from the first column, so queries must select it first. A set ignores order and
// repeats, which lets pages from the server be compared with an unsorted query.
QSet<int> keys(const std::vector<QSqlRecord>& rows)
{
    QSet<int> out;
    for (const QSqlRecord& r : rows)
        out.insert(r.value(0).toInt());
    return out;
}

// The same for downloaded records that carry their key in KARTNO. Unit records are compared by
// STOKID instead and are collected by hand in the stock test.
template <class Rec>
QSet<int> keys(const std::vector<Rec>& records)
{
    QSet<int> out;
    for (const Rec& r : records)
        out.insert(r.KARTNO);
    return out;
}

// A reply of any size other than 80 bytes gives a record of zeros. The callers expect counts above
// zero, so a bad reply shows up as a failed comparison and is not read as a record.
TSendData startFilteredSend(FourM1aTestServer& server)
{
    const QByteArray reply = server.download("StartSend");
    return reply.size() == 80 ? recordAt<TSendData>(reply, 0) : zeroed<TSendData>();
}

} // namespace

// The value comes from the generated data itself, so at least one customer must match. The
// expected keys are then read with plain SQL from the same database and compared with the
// download.
TEST(FourM1aFilters, CustomerFilterOnTheCityRestrictsCustomersAndTheirCount)
{
    // FIELD 12 is the city: customers whose IL begins with the value.
    const auto cities = FourM1aTestServer::generatedRows(
        QStringLiteral("SELECT FIRST 1 F.IL FROM FIRMALAR F WHERE COALESCE(F.IDPERSONEL, "
                       "-1) < 1 AND COALESCE(F.DURUMU, 0) = 0 ORDER BY F.IDFIRMALAR"));
    ASSERT_EQ(cities.size(), 1u);
    // Three letters are enough to test "begins with"; left() returns the whole name if it is
    // shorter.
    const QString prefix = cities[0].value(0).toString().left(3);

    FourM1aTestServer::Setup setup;
    setup.settings = filter("CARIFILTRE", 0, 12, prefix);
    FourM1aTestServer server(setup);
    const auto cards = server.allPages<TCariRecord>("CreateCariStream");
    const auto expected =
        server.rows(QStringLiteral("SELECT F.IDFIRMALAR FROM FIRMALAR F WHERE COALESCE(F.IDPERSONEL, "
                                   "-1) < 1 AND COALESCE(F.DURUMU, 0) = 0 AND F.IL STARTING WITH '%1'")
                        .arg(prefix));
    ASSERT_FALSE(cards.empty());
    // Fewer than all customers: without this, a filter that was ignored could pass if each city
    // began with the prefix.
    EXPECT_LT(int(cards.size()), FourM1aTestServer::generated().customers);
    EXPECT_EQ(keys(cards), keys(expected));
    for (const TCariRecord& c : cards)
        EXPECT_TRUE(ShortWideArrayToStr(c.SEHIR).startsWith(prefix));
    const TSendData counts = startFilteredSend(server);
    // The announced count is compared with the number of records sent, not with the set of keys,
    // so a repeated record would be noticed.
    EXPECT_EQ(std::size_t(counts.FCari), cards.size());
    EXPECT_EQ(counts.FStok, FourM1aTestServer::generated().stockCards) << "the stock is not filtered";
}

TEST(FourM1aFilters, StockFilterOnTheNameRestrictsStockUnitsAndTheirCounts)
{
    // FIELD 1 is the item name: names that contain the value.
    const auto names = FourM1aTestServer::generatedRows(
        QStringLiteral("SELECT FIRST 1 S.URUNADI FROM STOKLAR S WHERE COALESCE(S.AKTIFSTOK, "
                       "1) = 1 ORDER BY S.IDSTOK"));
    ASSERT_EQ(names.size(), 1u);
    // The first word of an existing item name, so the search finds at least that card.
    const QString word = names[0].value(0).toString().section(QLatin1Char(' '), 0, 0);

    FourM1aTestServer::Setup setup;
    setup.settings = filter("STOKFILTRE", 2, 1, word);
    FourM1aTestServer server(setup);
    const auto cards = server.allPages<TStokRecord>("CreateStokStream");
    const auto units = server.allPages<TStokBirimRecord>("CreateBirimStream");
    // arg() replaces only the %1 inside '%%1%', leaving the outer percent signs as LIKE wildcards:
    // a word ABC gives '%ABC%'.
    const auto expected = server.rows(QStringLiteral("SELECT S.IDSTOK FROM STOKLAR S WHERE COALESCE(S.AKTIFSTOK, 1) "
                                                     "= 1 AND S.URUNADI LIKE '%%1%'")
                                          .arg(word));
    ASSERT_FALSE(cards.empty());
    EXPECT_LT(int(cards.size()), FourM1aTestServer::generated().stockCards);
    EXPECT_EQ(keys(cards), keys(expected));
    // A card can have several units, so their stock ids are reduced to a set before comparing.
    // Equality works both ways: no unit of a card left out, and no sent card without a unit.
    QSet<int> stockOfUnits;
    for (const TStokBirimRecord& u : units)
        stockOfUnits.insert(u.STOKID);
    EXPECT_EQ(stockOfUnits, keys(cards)) << "units only of the stock cards sent";
    const TSendData counts = startFilteredSend(server);
    EXPECT_EQ(std::size_t(counts.FStok), cards.size());
    EXPECT_EQ(std::size_t(counts.FBirim), units.size());
    EXPECT_EQ(counts.FCari, FourM1aTestServer::generated().customers) << "the customers are not filtered";
}

// If the quote in the value ended the SQL text, the OR part would be true for every row and bring
// in other customers. One customer really bears this name, so the right answer is exactly one
// record, and an empty download fails too.
TEST(FourM1aFilters, AFilterValueStaysOneQuotedText)
{
    const QString hostile = QStringLiteral("O'Brien') OR (1=1");
    FourM1aTestServer::Setup setup;
    setup.settings = filter("CARIFILTRE", 4, 1, hostile);
    setup.prepare = [&hostile](QSqlDatabase& db) {
        QSqlQuery q(db);
        QString quoted = hostile;
        // The test's own INSERT needs the quote doubled to store the name; the settings above get
        // it undoubled.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO FIRMALAR (IDFIRMALAR, CARIKODU, FIRMAADI) VALUES (800000, "
                                          "'H-1', '%1')")
                               .arg(quoted)));
    };
    FourM1aTestServer server(setup);
    const auto cards = server.allPages<TCariRecord>("CreateCariStream");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].KARTNO, 800000);
    // The count must treat the value the same way as the download does.
    EXPECT_EQ(startFilteredSend(server).FCari, 1);
}
