// Every download of the 4M1A adapter through the server's remote methods
// over real HTTP, against a generated back office on embedded Firebird: the
// records decoded and checked against the rows they come from, the paged
// kinds page by page, and StartSend's counts against what the downloads
// deliver.

#include "FixedTime.h"
#include "FourM1aTestServer.h"

#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <cmath>

using namespace vl::test;
using namespace vl::records;

namespace {

// A NULL counts as no salesperson and as status 0, so such customers are active. The text relies
// on the alias F in the query around it.
const QString kActiveCari = QStringLiteral("COALESCE(F.IDPERSONEL, -1) < 1 AND COALESCE(F.DURUMU, 0) = 0");
// A NULL in AKTIFSTOK counts as active. The query must call the stock table S.
const QString kActiveStok = QStringLiteral("COALESCE(S.AKTIFSTOK, 1) = 1");

// The two overloads decode the two kinds of text field, so the tests can write text() without
// knowing which length a field has.
QString text(const TString255& t)
{
    return WideArrayToStr(t);
}
QString text(const TString64& t)
{
    return ShortWideArrayToStr(t);
}

// This and the next two read a column by name. A NULL becomes an empty text or 0, so it compares
// equal to an unset field of a record.
QString str(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}
int num(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toInt();
}
double amount(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

// Rounds up and adds one. With pages of 10, 25 records need 34 / 10 = 3 pages plus the empty one,
// 4 in all; 20 records need 3, and none need 1.
int pagesFor(std::size_t records, int pageSize)
{
    // Every page, then the empty reply that ends the paging.
    return int((records + std::size_t(pageSize) - 1) / std::size_t(pageSize)) + 1;
}

// ASSERT_TRUE leaves this function only. The caller goes on after a failed statement, though the
// test is already marked as failed.
void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

// Returns -1 both when the statement fails and when it finds no row.
int firstValue(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// A reply of the wrong size is reported and replaced by zeroes, so no record is read past its end.
// EXPECT is used because ASSERT needs a function that returns void.
TSendData startSend(FourM1aTestServer& server)
{
    const QByteArray reply = server.download("StartSend");
    EXPECT_EQ(reply.size(), 80);
    return reply.size() == 80 ? recordAt<TSendData>(reply, 0) : zeroed<TSendData>();
}

} // namespace

TEST(FourM1aDownloads, CustomersComePageByPageAsTheActiveCardsAre)
{
    FourM1aTestServer server;
    int pages = 0;
    const auto cards = server.allPages<TCariRecord>("CreateCariStream", &pages);
    // Sorted by the same key as the paging, so that card i and row i are the same customer. The
    // balance comes from the database's own FIRMABAKIYE procedure and is not computed here.
    const auto rows = server.rows(
        QStringLiteral("SELECT F.*, (SELECT BAKIYE FROM FIRMABAKIYE(F.IDFIRMALAR)) AS BALANCE FROM FIRMALAR F WHERE ")
        + kActiveCari + QStringLiteral(" ORDER BY F.IDFIRMALAR"));

    ASSERT_EQ(int(cards.size()), FourM1aTestServer::generated().customers);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(cards.size(), rows.size());
    EXPECT_EQ(pages, pagesFor(cards.size(), server.pageSize()));
    // Collects the price group delivered for each stored value. Comparing the whole map afterwards
    // also proves that all eight forms occur in the generated data, NULL and the empty text among
    // them.
    QMap<QString, int> priceGroups;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TCariRecord& c = cards[i];
        const QSqlRecord& r = rows[i];
        SCOPED_TRACE(c.KARTNO);
        EXPECT_EQ(c.KARTNO, num(r, "IDFIRMALAR"));
        EXPECT_EQ(text(c.FIRMAKODU), str(r, "CARIKODU"));
        // Both name fields come from the same column: this one holds its first 64 characters, the
        // next one the full text.
        EXPECT_EQ(text(c.FIRMAADI), str(r, "FIRMAADI").left(64));
        EXPECT_EQ(text(c.FIRMAUNVANI), str(r, "FIRMAADI"));
        EXPECT_EQ(text(c.TELEFON3), str(r, "CEPTEL1"));
        EXPECT_EQ(text(c.SEHIR), str(r, "IL"));
        // Street, district and city are joined without a separator. Both sides are cut to 63
        // characters before they are compared.
        EXPECT_EQ(text(c.ADRES).left(63), (str(r, "ADRESI") + str(r, "ILCE") + str(r, "IL")).left(63));
        EXPECT_EQ(c.FIRMATIPI, 2);
        EXPECT_EQ(c.OPSIYONGUN, num(r, "VADEGUNSAYISI"));
        EXPECT_DOUBLE_EQ(c.RISKLIMITI, amount(r, "RISKLIMITI"));
        EXPECT_DOUBLE_EQ(c.BAKIYE, amount(r, "BALANCE"));
        EXPECT_DOUBLE_EQ(c.TLBAKIYE, c.BAKIYE);
        EXPECT_GT(c.KAYITTARIHI, 0.0);
        // NULL gets a word of its own because str() would turn it into an empty text, which is a
        // separate case in the expected map.
        const QString kind =
            r.value(QStringLiteral("KULLANILANFIYAT")).isNull() ? QStringLiteral("NULL") : str(r, "KULLANILANFIYAT");
        priceGroups[kind] = c.FIYATGRUBU;
    }
    // '2' to '4' are groups 2 to 4; everything else is group 1.
    const QMap<QString, int> expected{{QStringLiteral("0"), 1}, {QStringLiteral("1"), 1},   {QStringLiteral("2"), 2},
                                      {QStringLiteral("3"), 3}, {QStringLiteral("4"), 4},   {QString(), 1},
                                      {QStringLiteral("9"), 1}, {QStringLiteral("NULL"), 1}};
    EXPECT_EQ(priceGroups, expected);

    // A page starts after the key passed, never at it; past the last key
    // the reply is empty and the device stops.
    const auto page = server.downloadRecords<TCariRecord>("CreateCariStream/" + QByteArray::number(cards[2].KARTNO));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front().KARTNO, cards[3].KARTNO);
    EXPECT_TRUE(server.download("CreateCariStream/" + QByteArray::number(cards.back().KARTNO)).isEmpty());
}

TEST(FourM1aDownloads, StockCardsCarryTheirMainUnitAndWhatIsOnHand)
{
    // One card far below zero: it goes out with nothing in and the shortage out.
    qint32 shortCard = 0;
    FourM1aTestServer::Setup setup;
    // The hook stores the chosen key through the reference, so the test knows it once the server
    // is built from this setup.
    setup.prepare = [&shortCard](QSqlDatabase& db) {
        // Picked with the same condition that the downloads are checked against, so the card is
        // certain to be among those expected.
        shortCard = firstValue(db, QStringLiteral("SELECT MIN(S.IDSTOK) FROM STOKLAR S WHERE ") + kActiveStok);
        // The key comes from the table's generator and so does not clash with generated movements.
        // Taking out 100000 with nothing in is meant to outweigh whatever stock the card has.
        run(db,
            QStringLiteral("INSERT INTO STOKHAREKET (IDSTOKHAREKET, IDSTOK, IDDEPO, GIREN, CIKAN) VALUES "
                           "(GEN_ID(STOKHAREKET_GEN, 1), %1, 1, 0, 100000)")
                .arg(shortCard));
    };
    FourM1aTestServer server(setup);
    int pages = 0;
    const auto cards = server.allPages<TStokRecord>("CreateStokStream", &pages);
    // The main unit is the unit row of the same card whose name equals the card's BIRIMI. The
    // subquery would fail if a card had two units of one name.
    const auto rows = server.rows(
        QStringLiteral("SELECT S.*, (SELECT STOKBAKIYE FROM STOKBAKIYE(S.IDSTOK)) AS ONHAND, (SELECT "
                       "B.IDSTOKBIRIMLERI FROM STOKBIRIMLERI B WHERE B.IDSTOK = S.IDSTOK AND B.BIRIM = S.BIRIMI) "
                       "AS MAINUNIT FROM STOKLAR S WHERE ")
        + kActiveStok + QStringLiteral(" ORDER BY S.IDSTOK"));

    ASSERT_EQ(int(cards.size()), FourM1aTestServer::generated().stockCards);
    ASSERT_EQ(cards.size(), rows.size());
    EXPECT_EQ(pages, pagesFor(cards.size(), server.pageSize()));
    bool sawShortCard = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TStokRecord& s = cards[i];
        const QSqlRecord& r = rows[i];
        SCOPED_TRACE(s.KARTNO);
        EXPECT_EQ(s.KARTNO, num(r, "IDSTOK"));
        EXPECT_EQ(text(s.STOKKODU), str(r, "URUNKODU"));
        EXPECT_EQ(text(s.CINSI), str(r, "URUNADI"));
        EXPECT_EQ(text(s.KOD1), str(r, "OZELKODU1"));
        EXPECT_EQ(s.ANABIRIM, num(r, "MAINUNIT"));
        // A card without a matching unit would read as 0 on both sides, and the line above would
        // still pass.
        EXPECT_NE(s.ANABIRIM, 0);
        EXPECT_EQ(s.KDV, num(r, "KDV"));
        EXPECT_EQ(s.KDVDAHIL, num(r, "KDVDURUM"));
        EXPECT_DOUBLE_EQ(s.MALIYET, amount(r, "KALANSTOKMALIYET"));
        // The balance is one signed number, but the record has two fields. A balance of 12 goes
        // out as GIREN 12 and CIKAN 0, one of -5 as GIREN 0 and CIKAN 5.
        const double onHand = amount(r, "ONHAND");
        EXPECT_DOUBLE_EQ(s.GIREN, onHand > 0 ? onHand : 0.0);
        EXPECT_DOUBLE_EQ(s.CIKAN, onHand < 0 ? -onHand : 0.0);
        if (s.KARTNO == shortCard) {
            sawShortCard = true;
            EXPECT_EQ(s.GIREN, 0.0);
            EXPECT_GT(s.CIKAN, 0.0);
        }
    }
    // Without this the checks inside the loop could be skipped unnoticed if the prepared card
    // never arrived.
    EXPECT_TRUE(sawShortCard);
}

TEST(FourM1aDownloads, UnitsOfActiveCardsCarryOneOfTheirBarcodes)
{
    FourM1aTestServer server;
    int pages = 0;
    const auto units = server.allPages<TStokBirimRecord>("CreateBirimStream", &pages);
    const auto rows = server.rows(QStringLiteral("SELECT B.*, S.AKTIFSTOK FROM STOKBIRIMLERI B JOIN STOKLAR S ON "
                                                 "S.IDSTOK = B.IDSTOK WHERE ")
                                  + kActiveStok + QStringLiteral(" ORDER BY B.IDSTOKBIRIMLERI"));
    // Maps a unit to all its barcodes, matched by stock card and unit name. A unit without a
    // barcode gets no entry and later reads as an empty set.
    QMap<int, QSet<QString>> barcodesOfUnit;
    for (const QSqlRecord& r :
         server.rows(QStringLiteral("SELECT B.IDSTOKBIRIMLERI, K.BARKOD FROM STOKBARKOD K JOIN "
                                    "STOKBIRIMLERI B ON B.IDSTOK = K.IDSTOK AND B.BIRIM = K.BIRIMI")))
        barcodesOfUnit[num(r, "IDSTOKBIRIMLERI")].insert(str(r, "BARKOD"));

    ASSERT_EQ(int(units.size()), FourM1aTestServer::generated().units);
    ASSERT_EQ(units.size(), rows.size());
    EXPECT_EQ(pages, pagesFor(units.size(), server.pageSize()));
    int withoutBarcode = 0;
    int withSeveral = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const TStokBirimRecord& u = units[i];
        const QSqlRecord& r = rows[i];
        SCOPED_TRACE(u.KARTNO);
        EXPECT_EQ(u.KARTNO, num(r, "IDSTOKBIRIMLERI"));
        // The external key repeats the unit's own key.
        EXPECT_EQ(u.EXTERNALDBIND, u.KARTNO);
        EXPECT_EQ(u.STOKID, num(r, "IDSTOK"));
        EXPECT_EQ(text(u.BIRIMADI), str(r, "BIRIM"));
        EXPECT_DOUBLE_EQ(u.CARPAN, amount(r, "CARPANI"));
        EXPECT_DOUBLE_EQ(u.SATISFIYATI1, amount(r, "SATISFIYATI"));
        EXPECT_DOUBLE_EQ(u.SATISFIYATI4, amount(r, "SATISFIYATI4"));
        EXPECT_DOUBLE_EQ(u.ALISFIYATI1, amount(r, "ALISFIYATI"));
        // No second purchase price is delivered, so the field stays at zero.
        EXPECT_EQ(u.ALISFIYATI2, 0.0);
        const QSet<QString> own = barcodesOfUnit.value(u.KARTNO);
        if (own.isEmpty()) {
            ++withoutBarcode;
            EXPECT_TRUE(text(u.BARKOD).isEmpty());
        } else {
            withSeveral += own.size() > 1 ? 1 : 0;
            // Which of several barcodes is delivered is left open; it must merely belong to this
            // very unit.
            EXPECT_TRUE(own.contains(text(u.BARKOD))) << text(u.BARKOD).toStdString();
        }
    }
    // Makes sure the generated data held units of both sorts, since otherwise one of the branches
    // above would have checked nothing.
    EXPECT_GT(withoutBarcode, 0);
    EXPECT_GT(withSeveral, 0);
}

TEST(FourM1aDownloads, ReferenceDataComesWhole)
{
    const QDateTime now(QDate(2025, 3, 14), QTime(15, 9, 26), Qt::UTC);
    // Made before the server, so the time is already fixed when it starts and, as locals are
    // destroyed in reverse order, stays fixed until the server is gone.
    const FixedTime fixed(now);
    FourM1aTestServer server;

    const auto depots = server.downloadRecords<TDepoRecord>("CreateDepoStream");
    const auto depotRows = server.rows(QStringLiteral("SELECT * FROM DEPO ORDER BY IDDEPO"));
    ASSERT_EQ(int(depots.size()), FourM1aTestServer::generated().depots);
    ASSERT_EQ(depots.size(), depotRows.size());
    for (std::size_t i = 0; i < depots.size(); ++i) {
        EXPECT_EQ(depots[i].KARTNO, num(depotRows[i], "IDDEPO"));
        EXPECT_EQ(text(depots[i].KOD), str(depotRows[i], "DEPOADI"));
        EXPECT_EQ(text(depots[i].ACIKLAMA), str(depotRows[i], "ACIKLAMA"));
    }
    // Compared with a literal because the loop reads both sides from the database, and a text
    // damaged in the same way on both would pass there.
    EXPECT_EQ(text(depots[1].ACIKLAMA), QStringLiteral("İade Deposu")) << "Turkish letters arrive as they are";

    const auto banks = server.downloadRecords<TBankaRecord>("CreateBankalarStream");
    const auto bankRows = server.rows(QStringLiteral("SELECT * FROM BANKA ORDER BY IDBANKA"));
    ASSERT_EQ(int(banks.size()), FourM1aTestServer::generated().banks);
    ASSERT_EQ(banks.size(), bankRows.size());
    for (std::size_t i = 0; i < banks.size(); ++i) {
        EXPECT_EQ(banks[i].KARTNO, num(bankRows[i], "IDBANKA"));
        EXPECT_EQ(text(banks[i].BANKAADI), str(bankRows[i], "BANKAADI"));
        EXPECT_EQ(text(banks[i].TELEFON), str(bankRows[i], "BANKATEL"));
        EXPECT_EQ(text(banks[i].SUBE), str(bankRows[i], "SUBE"));
    }

    const auto boxes = server.downloadRecords<TKasaRecord>("CreateKasalarStream");
    const auto boxRows = server.rows(QStringLiteral("SELECT * FROM KASALAR ORDER BY IDKASALAR"));
    ASSERT_EQ(int(boxes.size()), FourM1aTestServer::generated().cashBoxes);
    ASSERT_EQ(boxes.size(), boxRows.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].KARTNO, num(boxRows[i], "IDKASALAR"));
        EXPECT_EQ(text(boxes[i].KASAADI), str(boxRows[i], "KASAADI"));
        // The description field carries the code of the cash box.
        EXPECT_EQ(text(boxes[i].ACIKLAMA), str(boxRows[i], "KASAKODU"));
        // An exact comparison is possible only because the clock stands still.
        EXPECT_EQ(boxes[i].KAYITTARIHI, toDayNumber(now)) << "the server's own time";
    }

    const auto barcodes = server.downloadRecords<TMuadilKodRecord>("CreateMuadilKodStream");
    ASSERT_EQ(int(barcodes.size()), FourM1aTestServer::generated().barcodes);
    // Pairs of unit and barcode are compared as sets, so the order does not matter. The record
    // count checked above shows up a pair delivered twice.
    QSet<QPair<int, QString>> expected;
    for (const QSqlRecord& r :
         server.rows(QStringLiteral("SELECT B.IDSTOKBIRIMLERI, K.BARKOD FROM STOKBARKOD K JOIN "
                                    "STOKBIRIMLERI B ON B.IDSTOK = K.IDSTOK AND B.BIRIM = K.BIRIMI")))
        expected.insert({num(r, "IDSTOKBIRIMLERI"), str(r, "BARKOD")});
    QSet<QPair<int, QString>> delivered;
    for (const TMuadilKodRecord& m : barcodes) {
        delivered.insert({m.BIRIMKARTNO, text(m.BARKOD)});
        EXPECT_EQ(m.RENK + m.DESEN + m.BEDEN, 0);
    }
    EXPECT_EQ(delivered, expected);

    const auto onHand = server.downloadRecords<TEnvanterRecord>("CreateEnvanterStream");
    // Adds up the raw movements for each pair of card and depot in the test itself, so the result
    // does not depend on a sum made by the database. A new pair starts at 0.
    QMap<QPair<int, int>, double> sums;
    for (const QSqlRecord& r :
         server.rows(QStringLiteral("SELECT H.IDSTOK, H.IDDEPO, H.GIREN, H.CIKAN FROM STOKHAREKET H "
                                    "JOIN STOKLAR S ON S.IDSTOK = H.IDSTOK WHERE ")
                     + kActiveStok))
        sums[{num(r, "IDSTOK"), num(r, "IDDEPO")}] += amount(r, "GIREN") - amount(r, "CIKAN");
    ASSERT_EQ(onHand.size(), std::size_t(sums.size()));
    // A pair that has no movements falls back to 1e9 and so fails clearly. Together with the equal
    // sizes this shows that no pair is missing. The small tolerance allows for additions made in
    // another order.
    for (const TEnvanterRecord& e : onHand)
        EXPECT_NEAR(e.ENVANTER, sums.value({e.STOKID, e.DEPOID}, 1e9), 1e-6) << e.STOKID << "/" << e.DEPOID;
}

TEST(FourM1aDownloads, StatementKindsAndOrder)
{
    // A customer of our own with one movement of each operation number, the
    // dates running backwards so that the order is the statement's own.
    constexpr int kCustomer = 900000;
    FourM1aTestServer::Setup setup;
    // The constant kCustomer is constexpr, so the lambda can use it without a capture.
    setup.prepare = [](QSqlDatabase& db) {
        run(db,
            QStringLiteral("INSERT INTO FIRMALAR (IDFIRMALAR, CARIKODU, FIRMAADI) VALUES (%1, 'E-1', 'Ekstre')")
                .arg(kCustomer));
        for (int islem = 1; islem <= 15; ++islem) {
            // Operation 1 falls on 29 June and operation 15 on 15 June. Keys rise while dates
            // fall, so sorting by key would give the reverse of the expected order.
            const QDate day = QDate(2024, 6, 30).addDays(-islem);
            // %3 is used twice, as the operation number and in the document number, so operation 5
            // has document B5. Only operation 4 is marked as a cash movement.
            run(db,
                QStringLiteral("INSERT INTO CARIHAREKETLER (IDCARIHAREKET, IDFIRMA, IDISLEM, TARIH, SAAT, BELGENO, "
                               "BORC, ALACAK, KASAHAREKET) VALUES (%1, %2, %3, '%4', '10:00:00', 'B%3', %5, 0, %6)")
                    .arg(kCustomer + islem)
                    .arg(kCustomer)
                    .arg(islem)
                    .arg(day.toString(Qt::ISODate))
                    .arg(islem * 100.25, 0, 'f', 2)
                    .arg(islem == 4 ? 1 : 0));
        }
    };
    FourM1aTestServer server(setup);
    const auto lines = server.downloadRecords<TEkstreRecord>("CreateEkstreStream/" + QByteArray::number(kCustomer));
    ASSERT_EQ(lines.size(), 15u);
    // Operations missing from this map, 3, 6, 7, 11, 13 and 15, are expected as -1.
    const QMap<int, int> kinds{{1, 1}, {2, 1}, {8, 1}, {9, 1}, {12, 1}, {4, 2}, {5, 3}, {10, 20}, {14, 167}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TEkstreRecord& e = lines[i];
        const int islem = 15 - int(i); // oldest first
        SCOPED_TRACE(islem);
        EXPECT_EQ(e.KARTNO, kCustomer + islem);
        EXPECT_EQ(e.ISLEMTIPI, kinds.value(islem, -1));
        EXPECT_EQ(fromDayNumber(e.TARIH).date(), QDate(2024, 6, 30).addDays(-islem));
        // The amounts are multiples of a quarter, which a double holds exactly: operation 4 has
        // 401.00 and operation 15 has 1503.75.
        EXPECT_DOUBLE_EQ(e.BORC, islem * 100.25);
        EXPECT_EQ(e.ALACAK, 0.0);
    }
    // 4 is a cash movement: kept, without the operation's name.
    EXPECT_TRUE(text(lines[15 - 4].ISLEM).isEmpty());
    // The lines run from operation 15 down to 1, so operation 5 is at index 15 - 5 = 10.
    EXPECT_EQ(text(lines[15 - 5].ISLEM), QStringLiteral("Alış Faturası"));
    EXPECT_EQ(text(lines[15 - 7].ISLEM), QString()) << "no such operation";
    // A key that belongs to no customer gives an empty reply and not an error.
    EXPECT_TRUE(server.download("CreateEkstreStream/-5").isEmpty());
}

TEST(FourM1aDownloads, StartSendCountsWhatTheDownloadsDeliver)
{
    FourM1aTestServer::Setup setup;
    // The values differ from one another where they can, so a setting that ended up in the wrong
    // field would show in the checks below.
    setup.settings = "[GENEL]\r\nKREDIKARTKOMISYONYUZDESI=2.75\r\nKREDIKARTTAHSILATFIYATDEGISTIR=1\r\n"
                     "KREDIKARTTAHSILATFIYATGRUBU=3\r\nGPSDOGRULAMA=1\r\n";
    FourM1aTestServer server(setup);
    const TSendData counts = startSend(server);
    // The paged kinds are counted over all their pages, since a single request would return one
    // page at most.
    EXPECT_EQ(std::size_t(counts.FCari), server.allPages<TCariRecord>("CreateCariStream").size());
    EXPECT_EQ(std::size_t(counts.FStok), server.allPages<TStokRecord>("CreateStokStream").size());
    EXPECT_EQ(std::size_t(counts.FBirim), server.allPages<TStokBirimRecord>("CreateBirimStream").size());
    EXPECT_EQ(std::size_t(counts.FPersonel), server.downloadRecords<TPersonelRecord>("CreatePersonelStream").size());
    EXPECT_EQ(std::size_t(counts.FDepo), server.downloadRecords<TDepoRecord>("CreateDepoStream").size());
    EXPECT_EQ(std::size_t(counts.FKasa), server.downloadRecords<TKasaRecord>("CreateKasalarStream").size());
    EXPECT_EQ(std::size_t(counts.FBanka), server.downloadRecords<TBankaRecord>("CreateBankalarStream").size());
    // The counts are also held against the generator's own numbers, because the count and the
    // download could both leave out the same rows.
    EXPECT_EQ(counts.FCari, FourM1aTestServer::generated().customers);
    EXPECT_EQ(counts.FBirim, FourM1aTestServer::generated().units);
    EXPECT_EQ(counts.FPicture, 0);
    EXPECT_EQ(counts.FBayrak, 3) << "without BAYRAKKOD.TXT";
    EXPECT_EQ(counts.FDizayn, 0);
    EXPECT_EQ(counts.FKartAnlasma, 0);
    EXPECT_EQ(counts.FYeniKayit, 1);
    EXPECT_EQ(counts.FKrediKartTahsilatFiyatDegistir, 1);
    EXPECT_EQ(counts.FKrediKartTahsilatFiyatGrubu, 3);
    EXPECT_EQ(counts.FGPSDogrulama, 1);
    EXPECT_DOUBLE_EQ(counts.FKredKartKomisyonu, 2.75);

    // The file appears while the server is already running, so the checks below also show that it
    // is looked up again on a later request.
    QFile flags(server.programDir() + QStringLiteral("/BAYRAKKOD.TXT"));
    ASSERT_TRUE(flags.open(QIODevice::WriteOnly));
    flags.write("27\r\n28\r\n");
    // Closed before the next request so that the lines are on disk when the server reads them.
    flags.close();
    EXPECT_EQ(startSend(server).FBayrak, 2);
    EXPECT_EQ(server.downloadRecords<TKodAdRecord>("CreateBayrakKodStream").size(), 2u);
}

TEST(FourM1aDownloads, EmptyTablesAndTurkishTexts)
{
    const QString turkish = QStringLiteral("Çağrı Işık Ölçü Ürünleri Şişli İĞÜŞÖÇ ığüşöç");
    FourM1aTestServer::Setup setup;
    // Movements are deleted before the customers they belong to. With none left, the new
    // customer's balance must come out as 0.
    setup.prepare = [&turkish](QSqlDatabase& db) {
        run(db, QStringLiteral("DELETE FROM BANKA"));
        run(db, QStringLiteral("DELETE FROM CARIHAREKETLER"));
        run(db, QStringLiteral("DELETE FROM FIRMALAR"));
        // The name is placed straight into a quoted SQL text, which works because it holds no
        // apostrophe. ADRESI and ILCE are left out on purpose.
        run(db,
            QStringLiteral("INSERT INTO FIRMALAR (IDFIRMALAR, CARIKODU, FIRMAADI, IL, KULLANILANFIYAT) VALUES "
                           "(7, 'TR-1', '%1', 'Muğla', '3')")
                .arg(turkish));
    };
    FourM1aTestServer server(setup);
    // An empty table gives a reply without a single byte.
    EXPECT_TRUE(server.download("CreateBankalarStream").isEmpty());
    const auto cards = server.allPages<TCariRecord>("CreateCariStream");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(text(cards[0].FIRMAUNVANI), turkish);
    EXPECT_EQ(text(cards[0].SEHIR), QStringLiteral("Muğla"));
    // Neither street nor district was inserted, and the delivered address is then two blanks
    // followed by the city.
    EXPECT_EQ(text(cards[0].ADRES), QStringLiteral("  Muğla"));
    EXPECT_EQ(cards[0].BAKIYE, 0.0);
    // The stored text '3' arrives as the number 3.
    EXPECT_EQ(cards[0].FIYATGRUBU, 3);
    const TSendData counts = startSend(server);
    EXPECT_EQ(counts.FBanka, 0);
    EXPECT_EQ(counts.FCari, 1);

    // 4M1A has no pictures; card agreements come from KARTLAR.TXT.
    const HttpResult picture = server.get("CreatePictureStream/-1");
    // The status is checked as well, because an empty body alone could also come from a failed
    // request.
    EXPECT_EQ(picture.status, 200);
    EXPECT_TRUE(picture.body.isEmpty());
    QFile cardsFile(server.programDir() + QStringLiteral("/KARTLAR.TXT"));
    ASSERT_TRUE(cardsFile.open(QIODevice::WriteOnly));
    cardsFile.write("Bonus\r\nWorld\r\n");
    cardsFile.close();
    const auto agreements = server.downloadRecords<TKartAnlasmaRecord>("CreateKartAnlasmalariStream");
    // One record for each line of the file. Asserted because the next line reads the second one,
    // which also shows that the order of the file is kept.
    ASSERT_EQ(agreements.size(), 2u);
    EXPECT_EQ(text(agreements[1].KARTADI), QStringLiteral("World"));
}
