// The other uploads of the 4M1A adapter over HTTP: warehouse transfers,
// visits, GPS points and activity-log rows, cards made on a device and new
// sale prices.

#include "FourM1aUploads.h"

#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vl::test;
using namespace vl::records;

namespace {

// Shared by the tests of this file: extraTables is switched on and the other settings keep their
// defaults.
FourM1aTestServer::Setup uploadImports()
{
    FourM1aTestServer::Setup setup;
    setup.extraTables = true;
    return setup;
}

// Meant for COUNT(*) queries, which give one row even over an empty table.
int uploadRowCount(FourM1aTestServer& s, const QString& sql)
{
    return s.rows(sql).at(0).value(0).toInt();
}

} // namespace

// Sends a two-line transfer twice and expects two stock movements per line, one into the receiving
// warehouse and one out of the sending one, with the second send adding nothing.
TEST(FourM1aUploads, ATransferMovesEachLineOutOfOneWarehouseIntoTheOther)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(uploadImports());
    const Unit& u1 = b.units[0];
    const Unit& u2 = b.units[1];
    // BackOffice holds the name of the central warehouse but not the vehicle's, and the outgoing
    // rows mention the latter.
    const QString aracAdi =
        server.rows(QStringLiteral("SELECT DEPOADI FROM DEPO WHERE IDDEPO = %1").arg(b.depo)).at(0).value(0).toString();

    // DEPOID is the warehouse the goods leave and GIRDEPOID the one they enter, as the expected
    // rows below show.
    auto h = zeroed<TDepoHareketBaslikRecord>();
    h.DEPOID = b.merkezDepo;
    h.GIRDEPOID = b.depo;
    h.PERSONELID = b.personel;
    h.TARIH = dayNumber(moment(8, 30, 0, 0));
    h.KAYITTARIHI = dayNumber(moment(8, 30, 12, 345));
    StrToWideArray(QStringLiteral("D-1"), h.BELGENO);
    std::vector<TDepoHareketSatirRecord> lines;
    // Different quantities, 5 and 7, keep the two lines apart in the checks. No price or unit name
    // is filled in, so whatever the stored rows hold of these comes from the server's side.
    for (const auto& [unit, miktar] : {std::pair{u1, 5.0}, std::pair{u2, 7.0}}) {
        auto l = zeroed<TDepoHareketSatirRecord>();
        l.STOKID = unit.stokId;
        l.BIRIMID = unit.birimId;
        l.MIKTARI = miktar;
        l.KDV = 18;
        lines.push_back(l);
    }
    const QByteArray stream = writeDocument(h, lines);
    // Taken before sending, because the generated data may already hold movements of these cards;
    // the test compares differences, not totals.
    const double merkez1 = stokMiktari(server, u1.stokId, b.merkezDepo);
    const double arac2 = stokMiktari(server, u2.stokId, b.depo);

    // The repeat carries identical bytes and must also be answered with 200, as a device that
    // missed the first answer would send it again.
    for (int send = 0; send < 2; ++send) {
        const HttpResult r = server.post("ReadDepoHareket", "0", stream);
        ASSERT_EQ(r.status, 200) << r.body.constData();
    }

    // Ordered by key, so the rows come in the order of their keys and can be compared by position.
    const auto rows = server.rows(QStringLiteral(
        "SELECT * FROM STOKHAREKET WHERE DEPOTRANSFER = 1 AND TARIH = '2024-03-05' ORDER BY IDSTOKHAREKET"));
    ASSERT_EQ(rows.size(), 4u) << "written once, though sent twice";
    struct Expected {
        const Unit& unit;
        double giren, cikan;
        qint32 depo;
        QString aciklama;
    };
    // Each text names the opposite warehouse: the incoming row says where the goods came from, the
    // outgoing row where they went.
    const QString gelen = QStringLiteral("( %1 ) Depodan Transfer Gelen Miktar").arg(b.merkezDepoAdi);
    const QString giden = QStringLiteral("( %1 ) Depoya Transfer Edilen Miktar").arg(aracAdi);
    // For each line the incoming row precedes the outgoing one. Line one gives +5 on the vehicle
    // and then -5 in the central warehouse; line two does the same with 7.
    const Expected expected[] = {{u1, 5, 0, b.depo, gelen},
                                 {u1, 0, 5, b.merkezDepo, giden},
                                 {u2, 7, 0, b.depo, gelen},
                                 {u2, 0, 7, b.merkezDepo, giden}};
    // Collects the sequence numbers; a set of size 4 at the end proves that no two rows share one.
    QSet<qint64> siraNo;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QSqlRecord& r = rows[i];
        // The number itself is not fixed by the test, just that the four rows agree on it.
        EXPECT_EQ(integer(r, "DEPOTRANSFERNO"), integer(rows[0], "DEPOTRANSFERNO"));
        EXPECT_EQ(integer(r, "IDSTOK"), expected[i].unit.stokId);
        EXPECT_DOUBLE_EQ(number(r, "GIREN"), expected[i].giren);
        EXPECT_DOUBLE_EQ(number(r, "CIKAN"), expected[i].cikan);
        EXPECT_EQ(integer(r, "IDDEPO"), expected[i].depo);
        EXPECT_EQ(text(r, "ACIKLAMA"), expected[i].aciklama);
        EXPECT_EQ(text(r, "BIRIM"), expected[i].unit.birimAdi);
        // The stream carries no price, so this must be the purchase price of the unit, compared
        // within 0.0001.
        EXPECT_NEAR(number(r, "BIRIMFIYATI"), expected[i].unit.alisFiyati, 1e-4);
        // 0 marks an incoming row and 1 an outgoing one.
        EXPECT_EQ(integer(r, "ALISSATISDURUMU"), expected[i].giren > 0 ? 0 : 1);
        EXPECT_TRUE(r.isNull(QStringLiteral("BARKODAGIRLIK"))) << "the device sends no unit name";
        EXPECT_TRUE(r.isNull(QStringLiteral("SATISFIYATI")));
        siraNo.insert(integer(r, "IDSATISSIRANO"));
    }
    EXPECT_EQ(siraNo.size(), 4);
    // One side of each line is checked: the first leaves the central warehouse, the second reaches
    // the vehicle. Had the repeat been booked, the differences would be -10 and 14.
    EXPECT_DOUBLE_EQ(stokMiktari(server, u1.stokId, b.merkezDepo) - merkez1, -5);
    EXPECT_DOUBLE_EQ(stokMiktari(server, u2.stokId, b.depo) - arac2, 7);
    // Two sends leave one log row, in step with the single set of movements.
    EXPECT_EQ(uploadRowCount(server, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 18")), 1);
}

// Three single-record uploads are each sent twice and must leave one data row and one log row
// apiece.
TEST(FourM1aUploads, VisitGpsPointAndLogRowAreStoredAndLoggedOnce)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(uploadImports());

    auto ziyaret = zeroed<TZiyaretRecord>();
    ziyaret.PLASIYER = b.personel;
    ziyaret.CARIID = b.cariler[0];
    ziyaret.TARIH = dayNumber(moment(9, 0, 1, 500));
    // Carries a CR LF pair, an apostrophe and Turkish letters, so the stored text shows how line
    // breaks, quoting and encoding are handled.
    StrToWideArray(QStringLiteral("İlk satır\r\nO'Neil ikinci"), ziyaret.ACIKLAMA);

    auto gps = zeroed<TGPSDataRecord>();
    gps.PLASIYER = b.personel;
    gps.CARIID = b.cariler[0];
    gps.TARIH = dayNumber(moment(9, 0, 2, 0));
    gps.LONGITUDE = 29.1;
    gps.LATITUDE = 41.0123;
    StrToWideArray(QStringLiteral("Moda, Kadıköy"), gps.ADRES);

    auto log = zeroed<TLogRecord>();
    log.TARIH = dayNumber(moment(9, 0, 3, 0));
    log.ISLEM = 3;
    log.MODUL = 1;
    log.PLASIYER = b.personel;
    log.CARIID = b.cariler[0];
    log.ISLEMTUTARI = 12.5;
    log.TOPLAMMIKTAR = 4;

    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        // The body is the raw memory of the record, with no header or count, so its size and field
        // layout must match what the server expects.
        EXPECT_EQ(
            server.post("ReadZiyaret", {}, QByteArray(reinterpret_cast<const char*>(&ziyaret), sizeof ziyaret)).status,
            200);
        EXPECT_EQ(server.post("ReadGPSData", {}, QByteArray(reinterpret_cast<const char*>(&gps), sizeof gps)).status,
                  200);
        EXPECT_EQ(server.post("ReadLOG", {}, QByteArray(reinterpret_cast<const char*>(&log), sizeof log)).status, 200);
    }

    // No WHERE clause: the size check covers the whole table, so a second row from the repeat
    // would show up whatever its content.
    const auto visits = server.rows(QStringLiteral("SELECT * FROM TBLVLZIYARET"));
    ASSERT_EQ(visits.size(), 1u);
    // The CR LF is stored as a single CR, while the apostrophe comes back unchanged.
    EXPECT_EQ(text(visits.front(), "ACIKLAMA"), QStringLiteral("İlk satır\rO'Neil ikinci"));
    EXPECT_EQ(integer(visits.front(), "PERSONEL"), b.personel);
    const auto points = server.rows(QStringLiteral("SELECT * FROM TBLGPSDATA"));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(number(points.front(), "LONGITUDE"), 29.1);
    EXPECT_DOUBLE_EQ(number(points.front(), "LATITUDE"), 41.0123);
    EXPECT_EQ(text(points.front(), "ADRES"), QStringLiteral("Moda, Kadıköy"));
    const auto logs = server.rows(QStringLiteral("SELECT * FROM TBLLOG"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(integer(logs.front(), "MODUL"), 1);
    EXPECT_DOUBLE_EQ(number(logs.front(), "ISLEMTUTARI"), 12.5);
    // Each of the three module numbers must appear once in the log table after six requests.
    for (const int modul : {9999, 9998, 9997})
        EXPECT_EQ(
            uploadRowCount(server, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = %1").arg(modul)),
            1)
            << modul;
}

// Creates a customer and a stock card, then looks each up by the key in the answer, so a key that
// does not belong to the written row fails the test.
TEST(FourM1aUploads, NewCardsGetTheKeysOfTheRowsWritten)
{
    FourM1aTestServer server(uploadImports());

    // Fields left zeroed here let the test see which values the server fills in by itself.
    auto cari = zeroed<TYeniCariRecord>();
    StrToShortWideArray(QStringLiteral("YENİ-1"), cari.FIRMAKODU);
    StrToShortWideArray(QStringLiteral("O'Neil Gıda"), cari.FIRMAADI);
    StrToShortWideArray(QStringLiteral("İzmir"), cari.SEHIR);
    StrToShortWideArray(QStringLiteral("KOD-A"), cari.KOD1);
    const HttpResult c = server.post("readYeniCari", {}, QByteArray(reinterpret_cast<const char*>(&cari), sizeof cari));
    ASSERT_EQ(c.status, 200) << c.body.constData();
    // The size is asserted before decoding: 8 bytes for the customer key, against 16 below for the
    // answer with stock and unit key.
    ASSERT_EQ(c.body.size(), 8);
    const auto cariKey = readNewCustomerKey(c.body);
    ASSERT_TRUE(cariKey.has_value());
    const auto firma = server.rows(QStringLiteral("SELECT * FROM FIRMALAR WHERE IDFIRMALAR = %1").arg(*cariKey));
    ASSERT_EQ(firma.size(), 1u);
    EXPECT_EQ(text(firma.front(), "CARIKODU"), QStringLiteral("YENİ-1"));
    EXPECT_EQ(text(firma.front(), "FIRMAADI"), QStringLiteral("O'Neil Gıda"));
    // Column names differ from the record's: SEHIR is stored as IL and KOD1 as OZELKOD1.
    EXPECT_EQ(text(firma.front(), "IL"), QStringLiteral("İzmir"));
    EXPECT_EQ(text(firma.front(), "OZELKOD1"), QStringLiteral("KOD-A"));
    // The record names no salesperson and the row gets -1, a value the customer query of
    // BackOffice also treats as unassigned.
    EXPECT_EQ(integer(firma.front(), "IDPERSONEL"), -1);
    EXPECT_EQ(text(firma.front(), "KULLANILANFIYAT"), QStringLiteral("1"));

    // One record describes both the card and its first unit, so the server has to write two rows
    // and answer with two keys.
    auto stok = zeroed<TYeniStokRecord>();
    StrToShortWideArray(QStringLiteral("YENİ-S"), stok.STOKKODU);
    StrToShortWideArray(QStringLiteral("Çay 1 kg"), stok.CINSI);
    StrToShortWideArray(QStringLiteral("KOLİ"), stok.BIRIMADI);
    StrToShortWideArray(QStringLiteral("8690000000012"), stok.BARKOD);
    stok.SATISFIYATI1 = 12.5;
    stok.KDV = 8;
    stok.KDVDAHIL = 1;
    const HttpResult s = server.post("readYeniStok", {}, QByteArray(reinterpret_cast<const char*>(&stok), sizeof stok));
    ASSERT_EQ(s.status, 200) << s.body.constData();
    ASSERT_EQ(s.body.size(), 16);
    const auto keys = readNewStockKeys(s.body);
    ASSERT_TRUE(keys.has_value());
    const auto card = server.rows(QStringLiteral("SELECT * FROM STOKLAR WHERE IDSTOK = %1").arg(keys->stokKey));
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(text(card.front(), "URUNKODU"), QStringLiteral("YENİ-S"));
    EXPECT_EQ(text(card.front(), "BIRIMI"), QStringLiteral("KOLİ"));
    EXPECT_DOUBLE_EQ(number(card.front(), "SATISFIYATI"), 12.5);
    // KDVDAHIL of the record ends up in KDVDURUM.
    EXPECT_EQ(integer(card.front(), "KDVDURUM"), 1);
    EXPECT_EQ(integer(card.front(), "AKTIFSTOK"), 1);
    const auto unit =
        server.rows(QStringLiteral("SELECT * FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %1").arg(keys->birimKey));
    ASSERT_EQ(unit.size(), 1u);
    // Ties the two keys of the answer together: the unit row must point at the new card.
    EXPECT_EQ(integer(unit.front(), "IDSTOK"), keys->stokKey);
    EXPECT_EQ(text(unit.front(), "BIRIM"), QStringLiteral("KOLİ"));
    // The card's own unit has the factor 1.
    EXPECT_DOUBLE_EQ(number(unit.front(), "CARPANI"), 1);
    // The request carries no time, so a lower bound is checked instead of an exact moment.
    EXPECT_GT(number(unit.front(), "ETTARIHSAAT"), 40000);

    // The new cards reach the devices with the keys they were answered.
    bool listed = false;
    // The new unit may be on any page, so the pages are all read. Both keys must match in the same
    // record; a unit listed under another card does not count.
    for (const TStokBirimRecord& r : server.allPages<TStokBirimRecord>("CreateBirimStream"))
        listed = listed || (r.KARTNO == keys->birimKey && r.STOKID == keys->stokKey);
    EXPECT_TRUE(listed);
}

// One request must change the card and its unit alike, and each price must land in its own column.
TEST(FourM1aUploads, APriceChangeSetsTheFourPricesOfCardAndUnit)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(uploadImports());
    const Unit& u = b.units[1];
    // Four distinct values, so swapped columns would be noticed. The last has five decimals to
    // show the rounding: 1.23456 is stored as 1.2346.
    auto fiyat = zeroed<TStokFiyatRecord>();
    fiyat.SATISFIYATI1 = 12.5;
    fiyat.SATISFIYATI2 = 3;
    fiyat.SATISFIYATI3 = 7.25;
    fiyat.SATISFIYATI4 = 1.23456;
    // The address part names the card first and the unit second, separated by a slash; the record
    // itself holds no key.
    const HttpResult r =
        server.post("stokFiyatDegistir", QByteArray::number(u.stokId) + '/' + QByteArray::number(u.birimId),
                    QByteArray(reinterpret_cast<const char*>(&fiyat), sizeof fiyat));
    ASSERT_EQ(r.status, 200) << r.body.constData();
    const QString prices = QStringLiteral("SATISFIYATI, SATISFIYATI2, SATISFIYATI3, SATISFIYATI4");
    // Both queries select the same columns in the same order, so one set of checks by position
    // serves the card and the unit.
    for (const QString& sql :
         {QStringLiteral("SELECT %1 FROM STOKLAR WHERE IDSTOK = %2").arg(prices).arg(u.stokId),
          QStringLiteral("SELECT %1 FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %2").arg(prices).arg(u.birimId)}) {
        SCOPED_TRACE(sql.toStdString());
        const QSqlRecord row = server.rows(sql).at(0);
        EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 3);
        EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 7.25);
        EXPECT_DOUBLE_EQ(row.value(3).toDouble(), 1.2346);
    }
}

// A refused request must leave no header, no detail row and no script, whether the fault is in its
// content or its length.
TEST(FourM1aUploads, AStockRequestNamingNoStockOrTooLongWritesNothingAndSavesNoScript)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(uploadImports());
    auto h = zeroed<TTalepBaslikRecord>();
    h.TARIH = dayNumber(moment(9, 0, 0, 0));
    h.PLASIYER = b.personel;
    // Quantity 1 throughout, so a line can be refused for its keys or its number but not for a
    // zero amount.
    const auto line = [](qint32 stok, qint32 birim) {
        auto l = zeroed<TTalepSatirRecord>();
        l.STOKID = stok;
        l.BIRIMID = birim;
        l.MIKTAR = 1;
        return l;
    };
    struct Case {
        const char* name;
        std::vector<TTalepSatirRecord> lines;
        int status;
    };
    // The first case starts with a good line before two with key 0, so a server that wrote line by
    // line would leave something behind. The second repeats one existing card 100000 times and is
    // refused for length, with 413 instead of 400.
    const Case cases[] = {
        {"lines of stock key 0", {line(b.units[0].stokId, b.units[0].birimId), line(0, 0), line(0, 0)}, 400},
        {"more lines than a request has", std::vector<TTalepSatirRecord>(100000, line(b.units[0].stokId, 1)), 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult r = server.post("ReadTalep", {}, writeDocument(h, c.lines));
        EXPECT_EQ(r.status, c.status) << r.body.constData();
    }
    // Counted once after both cases; a row left by either would show.
    EXPECT_EQ(uploadRowCount(server, QStringLiteral("SELECT COUNT(*) FROM TBLTALEPBASLIK")), 0);
    EXPECT_EQ(uploadRowCount(server, QStringLiteral("SELECT COUNT(*) FROM TBLTALEPDETAY")), 0);
    // RUN and HATA are both checked, so neither an executed nor a failed script may remain.
    EXPECT_TRUE(scriptFiles(server, "RUN").isEmpty());
    EXPECT_TRUE(scriptFiles(server, "HATA").isEmpty());

    // The same header with one line is accepted, which shows that the zeros above come from the
    // refusals and not from an unusable header or setup. It has to run last because it writes a
    // row.
    const HttpResult sound =
        server.post("ReadTalep", {}, writeDocument(h, std::vector<TTalepSatirRecord>{line(b.units[0].stokId, 1)}));
    EXPECT_EQ(sound.status, 200) << sound.body.constData();
    EXPECT_EQ(uploadRowCount(server, QStringLiteral("SELECT COUNT(*) FROM TBLTALEPDETAY")), 1);
}
