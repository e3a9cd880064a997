// New customers and stock cards from devices (and from the operations
// without a caller), price changes and stock requests, on the double and,
// when VL_TEST_MSSQL names one, on a real SQL Server.

#include "SampleUploads.h"
#include "VelmoraWorldTest.h"

#include "SqliteErpServer.h"

#include "adapters/base/ScriptRejected.h"
#include "core/Clock.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vl::test;
using namespace vl::records;
using vl::server::ScriptRejected;

namespace {

// The suite needs a fixture name of its own, so that the INSTANTIATE lines further down can run
// its cases once for each kind of server.
class VelmoraCards : public VelmoraWorldTest {};

// The upload as a device sends it: the bytes of one record with nothing around them.
QByteArray bytesOf(const TYeniCariRecord& r)
{
    QByteArray b;
    appendRecord(b, r);
    return b;
}

// The stock card's counterpart, used whole and cut short by the tests.
QByteArray bytesOf(const TYeniStokRecord& r)
{
    QByteArray b;
    appendRecord(b, r);
    return b;
}

} // namespace

// Follows a customer from the uploaded bytes to the stored row and back to the key in the answer,
// in three states of the table: empty, with a higher key, and with negative keys.
TEST_P(VelmoraCards, ANewCustomerIsAnsweredWithTheKeyItsInsertGave)
{
    auto a = world().adapter();
    QByteArray answer;
    a->ReadYeniCari(bytesOf(sampleYeniCari()), answer);
    EXPECT_EQ(readNewCustomerKey(answer), 1) << "the first customer";
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARI WHERE KARTNO = 1 AND FIRMATIPI = 2 AND FIYATGRUBU = 1")), 1);
    // The N'...' literal is T-SQL and not SQLite, so the stored text is compared on the real
    // server only.
    if (m_server->isLive()) {
        EXPECT_EQ(count(*a, QStringLiteral("TBLCARI WHERE KARTNO = 1 AND KOD3 = '' AND FIRMAADI = N'Çınar Market'")),
                  1);
    }

    // The next key follows the highest one in the table, not the number of rows: after 41 comes
    // 42.
    world().insert(QStringLiteral("TBLCARI"), {{"KARTNO", 41}, {"DELETED", 0}});
    // Text left in the buffer shows that the answer is replaced and not appended to; with
    // appending, the comparison below would fail.
    answer = QByteArrayLiteral("left over");
    a->ReadYeniCari(bytesOf(sampleYeniCari()), answer);
    EXPECT_EQ(answer, newCustomerKeyAnswer(42));

    // Cards without a key of the back office get negative ones, below every other.
    vl::server::TCariKart card;
    // The table holds 1, 41 and 42 at this point, so the first such card gets -1. With -5 added
    // the next one is -6 and not -2, one below the lowest key.
    card.FFirmaKodu = QStringLiteral("YENİ");
    a->addNewCari(card, true);
    world().insert(QStringLiteral("TBLCARI"), {{"KARTNO", -5}, {"DELETED", 0}});
    a->addNewCari(card, true);
    EXPECT_EQ(count(*a, QStringLiteral("TBLCARI WHERE KARTNO IN (-1, -6)")), 2);
}

// The refusal of the INSERT has to reach the caller as ScriptRejected. The answer stays empty, or
// the device would take a key for a customer that was not stored.
TEST_P(VelmoraCards, ARefusedCustomerFailsTheCallWithoutAKey)
{
    world().refuseLines(QStringLiteral("TBLCARI"));
    auto a = world().adapter();
    QByteArray answer;
    EXPECT_THROW(a->ReadYeniCari(bytesOf(sampleYeniCari()), answer), ScriptRejected);
    EXPECT_TRUE(answer.isEmpty());
}

// Card and unit are numbered apart, each from its own table: 9 leads to 10 and 30 to 31. The card
// then names the unit in ANABIRIM and the unit names the card in STOKID, which is why one batch
// has to give both keys.
TEST_P(VelmoraCards, ANewStockCardIsAnsweredWithBothKeysOfItsBatch)
{
    world().insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 9}, {"DELETED", 0}});
    world().insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 30}, {"STOKID", 9}});
    auto a = world().adapter();
    TYeniStokRecord r = sampleYeniStok();
    // Longer than the column takes: of the 60 letters 50 are stored, and the card is cut to fit,
    // not refused.
    StrToShortWideArray(QString(60, QLatin1Char('F')), r.CINSI);
    QByteArray answer;
    a->ReadYeniStok(bytesOf(r), answer);
    EXPECT_EQ(answer, newStockKeyAnswer(10, 31));
    if (m_server->isLive()) {
        EXPECT_EQ(count(*a,
                        QStringLiteral("TBLSTOKLAR WHERE KARTNO = 10 AND ANABIRIM = 31 AND LEN(CINSI) = 50"
                                       " AND ETKENMADDE = N'Kuruyemiş' AND GRUPADI = N'Fındık'")),
                  1);
        EXPECT_EQ(count(*a, QStringLiteral("TBLBIRIMLEREX WHERE KARTNO = 31 AND STOKID = 10 AND CARPAN = 1")), 1);
    }
    // No bytes at all is not an error and leaves the answer as it was, whereas a record cut to
    // 1447 bytes raises WireError.
    QByteArray untouched;
    a->ReadYeniStok(QByteArray(), untouched);
    EXPECT_TRUE(untouched.isEmpty());
    EXPECT_THROW(a->ReadYeniStok(bytesOf(r).left(1447), untouched), WireError);
}

// The prices are written with four decimals, so 12.34567 is stored as 12.3457; the small tolerance
// allows for the floating-point column.
TEST_P(VelmoraCards, APriceChangeSetsTheFourPricesInTheLocalCurrency)
{
    // The currencies start as 2 and 3, so finding 0 in them afterwards proves that the price
    // change wrote them.
    world().insert(
        QStringLiteral("TBLBIRIMLEREX"),
        {{"KARTNO", 44}, {"STOKID", 3}, {"SATISFIYATI1", 1.0}, {"SATISFIYATIPB1", 2}, {"SATISFIYATIPB4", 3}});
    auto a = world().adapter();
    auto prices = zeroed<TStokFiyatRecord>();
    prices.SATISFIYATI1 = 12.34567;
    prices.SATISFIYATI2 = 11;
    prices.SATISFIYATI3 = 10.5;
    prices.SATISFIYATI4 = 9.25;
    QByteArray in;
    appendRecord(in, prices);
    a->stokFiyatDegistir(3, 44, in);
    EXPECT_EQ(count(*a,
                    QStringLiteral("TBLBIRIMLEREX WHERE KARTNO = 44 AND ABS(SATISFIYATI1 - 12.3457) < 0.000001"
                                   " AND SATISFIYATI4 = 9.25 AND SATISFIYATIPB1 = 0 AND SATISFIYATIPB4 = 0")),
              1);
    EXPECT_THROW(a->stokFiyatDegistir(3, 44, in.left(63)), WireError);
}

// The card is a block of 936 bytes read by position, so the test writes each value at its offset:
// the tax rate at 0, the two prices at 8 and 16, and the texts from 24 on. The values are copied
// in the byte order of the machine.
TEST_P(VelmoraCards, ALocalStockCardGetsItsKeys)
{
    QByteArray card(936, '\0');
    const qint32 kdv = 18;
    const double alis = 7.5;
    const double satis = 9.99;
    std::memcpy(card.data(), &kdv, sizeof kdv);
    std::memcpy(card.data() + 8, &alis, sizeof alis);
    std::memcpy(card.data() + 16, &satis, sizeof satis);
    // The array is cleared before the text goes in, so the bytes behind a short text are zero and
    // not whatever was on the stack.
    const auto putText = [&card](int offset, const char* s) {
        TString64 t;
        std::memset(&t, 0, sizeof t);
        StrToShortWideArray(QString::fromUtf8(s), t);
        std::memcpy(card.data() + offset, &t, sizeof t);
    };
    putText(24, "Çay 1 kg");
    putText(154, "CAY1");
    putText(414, "ADET");
    auto a = world().adapter();
    // Making the adapter already sends statements, so the log is emptied after it; the single
    // statement expected below is then the batch of the call itself.
    m_server->clearLog();
    qint64 stok = 0;
    qint64 birim = 0;
    a->ReadYeniStokLocal(card, stok, birim);
    EXPECT_EQ(stok, 1);
    EXPECT_EQ(birim, 1);
    const QStringList sql = m_server->statementsOn(world().period());
    ASSERT_EQ(sql.size(), 1);
    // The values one a line, read as one list.
    const QString values = QString(sql.front()).replace(QStringLiteral("\r\n  "), QStringLiteral(" "));
    // Names go in as N'...' literals, which keeps letters such as Ç, and prices are written with
    // four decimals: 9.99 as 9.9900 and 7.5 as 7.5000.
    EXPECT_TRUE(values.contains(QStringLiteral("CONVERT(NVARCHAR(50), N'Çay 1 kg'), N'CAY1'")));
    EXPECT_TRUE(values.contains(QStringLiteral("N'ADET', 1, 0, 0, 0, 9.9900, 0, 0, 0, 0, 0, 0, 0, 7.5000,")));
    EXPECT_THROW(a->ReadYeniStokLocal(card.left(900), stok, birim), WireError);
}

// Two requests are stored, 5 with one line and 6 with none. Only the first may lead to a transfer,
// whose target warehouse 6 comes from the salesperson's row.
TEST_P(VelmoraCards, AStoredRequestBecomesATransferToTheSalespersonsWarehouse)
{
    world().insert(QStringLiteral("TBLPERSONEL"), {{"KARTNO", kPersonel}, {"DEPO", 6}});
    world().insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 4}, {"STOKID", 3}, {"SATISFIYATI1", 2.5}});
    world().insert(QStringLiteral("TBLTALEPBASLIK"),
                   {{"ID", 5}, {"TARIH", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}, {"PLASIYER", kPersonel}});
    // The line names stock card 99 while unit 4 belongs to card 3, so the 3 expected in the
    // transfer can only come from the unit.
    world().insert(QStringLiteral("TBLTALEPDETAY"), {{"BASLIKID", 5}, {"BIRIMID", 4}, {"MIKTAR", 7.5}, {"STOKID", 99}});
    world().insert(QStringLiteral("TBLTALEPBASLIK"),
                   {{"ID", 6}, {"TARIH", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}, {"PLASIYER", kPersonel}});
    if (!m_server->isLive()) {
        auto& s = *m_server;
        s.runAsIs(world().period(), QStringLiteral("Select  B.ID, B.TARIH, B.PLASIYER, P.DEPO AS DEPO"));
        s.runAsIs(world().period(), QStringLiteral("Select T.BIRIMID, T.MIKTAR, B.STOKID AS STOKID"));
    }
    auto a = world().adapter();
    m_server->clearLog();
    a->talepToDepoHareket(6);
    // The piece without a bracket is the start of both the header and the line table's name, so it
    // rules out a header written for an empty request too.
    EXPECT_EQ(m_server->statementsOn(world().period()).filter(QStringLiteral("INSERT INTO TBLDEPOHAREKET")).size(), 0)
        << "a request without lines";
    a->talepToDepoHareket(5);
    const QStringList run =
        m_server->statementsOn(world().period()).filter(QStringLiteral("INSERT INTO TBLDEPOHAREKETHAREKET("));
    ASSERT_EQ(run.size(), 1);
    // From warehouse 1 to the salesperson's 6; the stock card is the unit's.
    EXPECT_TRUE(
        run.front().contains(QStringLiteral("VALUES(\r\n  0,\r\n  0.0,\r\n  @BelgeNo,\r\n  N'',\r\n  '01.03.2024',")));
    EXPECT_TRUE(run.front().contains(QStringLiteral(",\r\n  1,\r\n  1,\r\n  6,\r\n  17,\r\n")));
    EXPECT_TRUE(run.front().contains(QStringLiteral("  SELECT @KartNo, 3, 4, 7.5000,")));
    EXPECT_EQ(count(*a, QStringLiteral("TBLDEPOHAREKETBASLIK WHERE PERSONELID = 17")), 1);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VelmoraCards, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VelmoraCards, ::testing::Values(ErpServerKind::Live));

// The proposal looks at the server's own "today", so its rows are checked
// on the double only.
TEST(VelmoraTalep, TheProposalLooksBackToLastWeeksSameDay)
{
    // back is the date expression the statement has to hold for that day.
    struct Case {
        QDate today;
        const char* back;
    };
    // Six days back from Wednesday 6 March is Thursday 29 February. From Saturday 2 March six days
    // would land on Sunday 25 February, so five are expected, which gives Monday the 26th.
    const Case cases[] = {
        {QDate(2024, 3, 2), "GETDATE() - 5"}, // Saturday: Monday
        {QDate(2024, 3, 3), "GETDATE() - 6"}, // Sunday: Monday
        {QDate(2024, 3, 6), "GETDATE() - 6"}, // Wednesday: Thursday
    };
    for (const Case& c : cases) {
        SqliteErpServer server;
        VelmoraWorld world(server);
        // The adapter takes the weekday from vl::Clock but leaves the date itself to the server's
        // GETDATE(), so the clock is fixed here and the rows are given ready-made.
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(c.today, QTime(9, 0))));
        server.answer(world.period(), QStringLiteral("SUM(MIKTARI) AS MIKTAR"),
                      QStringLiteral("SELECT 4 AS BIRIMID, 3 AS STOKID, 7.5 AS MIKTAR UNION ALL SELECT 9, 3, 2"));
        auto a = world.adapter();
        server.clearLog();
        QByteArray S;
        a->createTalepFatura(2, 17, S);
        const QStringList sql = server.statementsOn(world.period());
        ASSERT_EQ(sql.size(), 1);
        // The whole statement is compared, double spaces included, so a change of its layout has
        // to be made here as well. The 2 and the 17 are the arguments of the call.
        EXPECT_EQ(
            sql.front(),
            QStringLiteral("SET DATEFORMAT DMY Select BIRIMID, STOKID, SUM(MIKTARI) AS MIKTAR  from TBLSATFATHAREKET H"
                           "  LEFT OUTER JOIN TBLSATFATBASLIK B WITH(INDEX=TBLSATFATBASLIK_KARTNO) ON B.KARTNO ="
                           " H.FATURAID  WHERE TARIH = CONVERT(VARCHAR, %1, 104) AND H.DEPOID = 2 AND H.PERSONEL"
                           " = 17 GROUP BY BIRIMID,  STOKID ")
                .arg(QLatin1String(c.back)));
        const auto lines = readRecords<TTalepSatirRecord>(S);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].BIRIMID, 4);
        EXPECT_EQ(lines[0].STOKID, 3);
        EXPECT_DOUBLE_EQ(lines[0].MIKTAR, 7.5);
        EXPECT_EQ(lines[1].BIRIMID, 9);
    }
}

// Unlike a refused customer, a refused proposal does not reach the caller: the error is held back
// and the stream stays empty.
TEST(VelmoraTalep, AFailingProposalAnswersNothing)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    server.refuse(world.period(), QStringLiteral("SUM(MIKTARI) AS MIKTAR"), QStringLiteral("Deadlock victim."));
    auto a = world.adapter();
    QByteArray S;
    EXPECT_NO_THROW(a->createTalepFatura(2, 17, S));
    EXPECT_TRUE(S.isEmpty());
}
