// Customers made elsewhere and the cash desk: a device's new customer gets
// the key its own insert gave (never the table's largest), a refused one no
// key at all; another operation's card is added only for a code VEGA lacks;
// a customer is found by code; a cash-desk expense is read from exactly 160
// bytes. On the double and, with VL_TEST_MSSQL, on a real SQL Server.

#include "SqliteErpServer.h"
#include "VegaScriptFixtures.h"
#include "VegaWorldTest.h"

#include "adapters/base/ScriptRejected.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace vl::test;
using namespace vl::records;

namespace {

// Hands the adapter packed records and cards, then looks at what reached the database and which
// key came back. The parameterised tests run on both kinds of server and read the customer table
// again through the adapter. The cash-desk test uses only the SQLite double, because it checks the
// text of the statement sent, taken from the double's log.
class VegaCards : public VegaWorldTest {};

QByteArray stream(const TYeniCariRecord& c)
{
    QByteArray s;
    appendRecord(s, c);
    return s;
}

} // namespace

// Customer 900 makes the largest key differ from the key the new insert gets. An adapter that
// asked for the maximum would answer 900 on the live server, where 201 is expected.
TEST_P(VegaCards, ANewCustomerIsAnsweredWithItsOwnKey)
{
    world().insert(QStringLiteral("F:TBLCARI"), {{"IND", 900}, {"FIRMAKODU", QStringLiteral("BIG")}});
    // An explicit key of 900 moves SQL Server's identity up to 900. Set back to 200, the next
    // insert gets 201, below the largest key. DBCC is T-SQL, so the exact key is checked only on
    // the live server.
    if (live())
        world().exec(QStringLiteral("DBCC CHECKIDENT ('F0012TBLCARI', RESEED, 200)"));
    auto adapter = world().adapter();
    // Filled beforehand to show that the answer is replaced, not appended to: exactly 8 bytes must
    // remain.
    QByteArray answer("left over");
    adapter->ReadYeniCari(stream(yeniCari()), answer);
    const auto key = readNewCustomerKey(answer);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(answer.size(), 8);
    if (live()) {
        EXPECT_EQ(*key, 201) << "not the table's largest key";
    }
    m_server->runAsIs(
        world().database(),
        QStringLiteral("SELECT FIRMAADI, UNVAN, SEHIR, IL, FIRMATIPI, ZIMFIYAT, STATUS FROM F0012TBLCARI"));
    const auto rows = adapter->openQ(
        QStringLiteral(
            "SELECT FIRMAADI, UNVAN, SEHIR, IL, FIRMATIPI, ZIMFIYAT, STATUS FROM F0012TBLCARI WHERE IND = %1")
            .arg(*key));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("FIRMAADI")).toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(rows[0].value(QStringLiteral("UNVAN")).toString(), QStringLiteral("X Ltd"));
    EXPECT_EQ(rows[0].value(QStringLiteral("SEHIR")).toString(), QStringLiteral("İstanbul"));
    EXPECT_EQ(rows[0].value(QStringLiteral("IL")).toString(), QStringLiteral("Moda")) << "the district goes into IL";
    EXPECT_EQ(rows[0].value(QStringLiteral("FIRMATIPI")).toInt(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("ZIMFIYAT")).toInt(), 1);
    EXPECT_FALSE(QDir(world().path(QStringLiteral("SQL/RUN"))).exists()) << "no script file for a new customer";
}

// One buffer goes through all three calls, and none may leave a key in it. Empty input returns
// quietly, a record cut to 1819 bytes raises WireError, and an insert refused by the server raises
// ScriptRejected.
TEST_P(VegaCards, ARefusedOrMalformedCustomerGetsNoKey)
{
    auto adapter = world().adapter();
    QByteArray answer;
    adapter->ReadYeniCari(QByteArray(), answer);
    EXPECT_TRUE(answer.isEmpty()) << "an empty stream does nothing";
    EXPECT_THROW(adapter->ReadYeniCari(stream(yeniCari()).left(1819), answer), WireError);
    world().refuseInserts(QStringLiteral("F0012TBLCARI"));
    EXPECT_THROW(adapter->ReadYeniCari(stream(yeniCari()), answer), vl::server::ScriptRejected);
    EXPECT_TRUE(answer.isEmpty());
}

// A deleted card counts as not found, so GONE gives -1 just like a code that was never there. The
// apostrophe in O'K tests the quoting both when searching and when adding.
TEST_P(VegaCards, CustomersByCodeAndCardsOfOtherOperations)
{
    world().insert(QStringLiteral("F:TBLCARI"), {{"IND", 150}, {"FIRMAKODU", QStringLiteral("O'K")}, {"STATUS", 1}});
    world().insert(QStringLiteral("F:TBLCARI"), {{"IND", 151}, {"FIRMAKODU", QStringLiteral("GONE")}, {"DELETED", 1}});
    auto adapter = world().adapter();
    EXPECT_EQ(adapter->FindCariKartWithFirmaKodu(QStringLiteral("O'K")), 150);
    EXPECT_EQ(adapter->FindCariKartWithFirmaKodu(QStringLiteral("GONE")), -1);
    EXPECT_EQ(adapter->FindCariKartWithFirmaKodu(QStringLiteral("NONE")), -1);

    vl::server::TCariKart card;
    card.FFirmaKodu = QStringLiteral("O'K");
    card.FFirmaAdi = QStringLiteral("İkinci");
    adapter->addNewCari(card, true);
    // The same card object is used again with only the code changed, so the code alone decides
    // between skipping and adding.
    card.FFirmaKodu = QStringLiteral("YENİ");
    adapter->addNewCari(card, false);
    EXPECT_EQ(VegaWorld::count(*adapter, QStringLiteral("F0012TBLCARI WHERE FIRMAKODU = 'O''K'")), 1)
        << "an existing code is skipped";
    EXPECT_GT(adapter->FindCariKartWithFirmaKodu(QStringLiteral("YENİ")), 151);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VegaCards, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaCards, ::testing::Values(ErpServerKind::Live));

// An empty stream is ignored, while 159 or 161 bytes raise WireError; in all three cases nothing
// may reach the database.
TEST(VegaCashDesk, AnExpenseIsReadFromExactly160Bytes)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    QByteArray s;
    appendRecord(s, kasaIslem());
    ASSERT_EQ(s.size(), 160);
    // Drops whatever was logged during the setup, so the checks below see only the statements of
    // ReadKasaIslem.
    server.clearLog();
    adapter->ReadKasaIslem(QByteArray());
    EXPECT_TRUE(server.statementsOn(world.database()).isEmpty());
    EXPECT_THROW(adapter->ReadKasaIslem(s.left(159)), WireError);
    EXPECT_THROW(adapter->ReadKasaIslem(s + 'x'), WireError);
    EXPECT_TRUE(server.statementsOn(world.database()).isEmpty());
    adapter->ReadKasaIslem(s);
    const QStringList sent = server.statementsOn(world.database());
    // T-SQL variables live only within their batch, so the Set lines and the INSERT that uses them
    // must go out as one statement.
    ASSERT_EQ(sent.size(), 1);
    for (const char* part :
         {"Set @KasaID = 2", "Set @IslemID = 7", "Set @Aciklama = N'Kırtasiye'", "Set @Tarih = '02.03.2024 14:05:09'",
          "Set @Tutar = 12.5", "INSERT INTO F0012D0003TBLKASA("})
        EXPECT_TRUE(sent.front().contains(QString::fromUtf8(part))) << part;
}
