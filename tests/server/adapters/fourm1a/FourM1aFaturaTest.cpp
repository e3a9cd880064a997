// Trade documents sent to the 4M1A adapter over HTTP: the rows each kind
// writes, with their stock and balance effects; a resend; a document the
// database refuses half-way; commission.

#include "FourM1aUploads.h"

#include "adapters/base/AdapterKinds.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace vl::test;
using vl::server::TFaturaTip;

namespace {

// A quote, a closing bracket, a statement end and a comment start, followed by Turkish letters.
// header() puts it in OZELKOD1, and reading back exactly this text shows that it was stored as
// plain data and that no letter was lost on the way.
const QString kHostile = QStringLiteral("O'Neil'); DROP TABLE FIRMALAR; -- İıŞşĞğ");

// How the customer's balance must move: Borc raises it by kTutari, Alacak lowers it by the same
// amount, None leaves it alone.
enum class Side { Alacak, Borc, None };
enum class Stock { Giren, Cikan, None };
// Which price of the unit the line's SATISFIYATI must hold; None expects 0.
enum class Price { Satis, Alis, None };

// What one document kind must leave in the database. The order kinds are checked only up to stock,
// because the test leaves the loop early for them, so their later fields are just fillers.
struct Kind {
    const char* name;
    TFaturaTip tip;
    // MODUL of the row in TBLVLONLINEDATA. It does not identify a kind by itself: sales invoice
    // and stock issue both use 12.
    int modul;
    Side side;
    Stock stock;
    // IDISLEM of the CARIHAREKETLER row. The ALISSATIS row has a column of the same name, which is
    // 3 for each kind that is kept.
    int idIslem;
    int alisSatisDurumu, hizliSatis, iadeAlisSatis, satisIade, status;
    const char* ozelKod5; // nullptr: the header's
    // Text put before the description in CARIHAREKETLER; a sales invoice reads "( Satis ) Deneme".
    const char* prefix;
    Price price;
};

// Each kind as 4M1A books it.
const Kind kKinds[] = {
    {"purchase invoice", TFaturaTip::ftAlis, 13, Side::Alacak, Stock::Giren, 5, 0, 0, 2, 0, 1, nullptr, "( Alis ) ",
     Price::Satis},
    {"sales invoice", TFaturaTip::ftSatis, 12, Side::Borc, Stock::Cikan, 4, 1, 1, 2, 0, 3, nullptr, "( Satis ) ",
     Price::Alis},
    {"purchase return", TFaturaTip::ftAlisIade, 15, Side::Borc, Stock::Cikan, 4, 1, 1, 0, 0, 2, "ALIS IADE",
     "( İade ) ", Price::None},
    {"sales return", TFaturaTip::ftSatisIade, 14, Side::Alacak, Stock::Giren, 5, 0, 0, 1, 1, 4, "SATIS IADE",
     "( İade ) ", Price::None},
    {"purchase waybill", TFaturaTip::ftAlisIrsaliye, 73, Side::Alacak, Stock::Giren, 5, 1, 0, 2, 0, 1, nullptr,
     "( Alis ) ", Price::None},
    {"sales waybill", TFaturaTip::ftSatisIrsaliye, 72, Side::Borc, Stock::Cikan, 4, 0, 1, 2, 0, 3, nullptr,
     "( Satis ) ", Price::None},
    {"order received", TFaturaTip::ftAlinanSiparis, 43, Side::None, Stock::None, 0, 0, 0, 0, 0, 0, nullptr, "",
     Price::None},
    {"order given", TFaturaTip::ftVerilenSiparis, 44, Side::None, Stock::None, 0, 0, 0, 0, 0, 0, nullptr, "",
     Price::None},
    {"stock issue", TFaturaTip::ftStokCikis, 12, Side::None, Stock::Cikan, 0, 0, 0, 0, 0, 0, nullptr, "", Price::None},
};

// The total given in the header, deliberately not the sum of the lines: with 10 % off, they come
// to 81 + 27 = 108 net, or 124.74 with VAT. A balance that moves by exactly 120 therefore comes
// from the header.
constexpr double kTutari = 120;

// Two lines: 2 x 100 less 50 % and 10 % at 18 % VAT (net 45, line 90,
// after the footer's 10 %: 81), and 3 x 10 at 8 %.
std::vector<vl::records::TFaturaSatirRecord> twoLines()
{
    // The last argument of faturaSatir is the line number, which ends up in SIRANO. The refusal
    // test depends on the second line having number 2.
    const BackOffice& b = BackOffice::get();
    auto first = faturaSatir(b.units[0], 2, 100, 18, 1);
    // The discounts apply one after the other, not added up: 100 becomes 50, then 45. Adding them
    // to 60 % would give 40.
    first.ISKONTO1 = 50;
    first.ISKONTO2 = 10;
    return {first, faturaSatir(b.units[1], 3, 10, 8, 2)};
}

// The header shared by all tests here. Date, customer and document number vary; the footer
// discount and the special codes are fixed, and the expected values in the first test rely on
// them.
vl::records::TFaturaBaslikRecord header(const QDateTime& at, qint32 cari, const QString& belgeNo)
{
    auto h = faturaBaslik(at, cari, kTutari, belgeNo);
    h.ALTISKONTO1Y = 10;
    h.KDV = 10.2;
    vl::records::StrToWideArray(kHostile, h.OZELKOD1);
    vl::records::StrToWideArray(QStringLiteral("BAŞLIK5"), h.OZELKOD5);
    return h;
}

// The kind travels beside the stream as a decimal number, not inside what header() and twoLines()
// build, so the same contents can be sent as any kind.
QByteArray tip(TFaturaTip t)
{
    return QByteArray::number(static_cast<int>(t));
}

// Meant for SELECT COUNT(*), which gives one row even when nothing matches. A query that returns
// no row would throw at at(0).
int count(FourM1aTestServer& s, const QString& sql)
{
    return s.rows(sql).at(0).value(0).toInt();
}

FourM1aTestServer::Setup imports(QByteArray settings = {})
{
    FourM1aTestServer::Setup setup;
    setup.extraTables = true;
    setup.settings = std::move(settings);
    return setup;
}

} // namespace

// All kinds go to one server and one customer, so effects add up from kind to kind. Balance and
// stock are therefore compared as differences from the values read just before each upload, and
// rows are found by a document number of their own.
TEST(FourM1aFatura, EachKindWritesItsRowsAndMovesStockAndBalance)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(imports());
    const qint32 cari = b.cariler[0];
    const Unit& u1 = b.units[0];
    const Unit& u2 = b.units[1];

    int minute = 0;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Unique per kind, which keeps the queries below apart even where MODUL is the same. The
        // names contain no apostrophe, so they can stand between the SQL quotes as they are.
        const QString belgeNo = QStringLiteral("F-%1").arg(k.name);
        // A new minute for each kind gives each document its own time, which is checked again in
        // SAATI.
        const QDateTime at = moment(10, ++minute, 7, 237);
        const double balanceBefore = bakiye(server, cari);
        const double stock1Before = stokMiktari(server, u1.stokId, b.depo);
        const double stock2Before = stokMiktari(server, u2.stokId, b.depo);

        const HttpResult r = server.post("ReadFatura", tip(k.tip), faturaStream(header(at, cari, belgeNo), twoLines()));
        ASSERT_EQ(r.status, 200) << r.body.constData();

        // The lines carry quantities 2 and 3, so a purchase invoice must give +2 and +3, a sales
        // invoice -2 and -3, and an order no change.
        const double sign = k.stock == Stock::Giren ? 1 : k.stock == Stock::Cikan ? -1 : 0;
        EXPECT_DOUBLE_EQ(stokMiktari(server, u1.stokId, b.depo) - stock1Before, 2 * sign);
        EXPECT_DOUBLE_EQ(stokMiktari(server, u2.stokId, b.depo) - stock2Before, 3 * sign);
        const double owes = k.side == Side::Borc ? kTutari : k.side == Side::Alacak ? -kTutari : 0;
        EXPECT_DOUBLE_EQ(bakiye(server, cari) - balanceBefore, owes);
        // Checked before the orders leave the loop: they too must be noted here, although they get
        // no ALISSATIS row.
        EXPECT_EQ(count(server,
                        QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = %1 AND BELGENO = '%2'")
                            .arg(k.modul)
                            .arg(belgeNo)),
                  1);

        const auto docs = server.rows(QStringLiteral("SELECT * FROM ALISSATIS WHERE BELGENO = '%1'").arg(belgeNo));
        if (k.tip == TFaturaTip::ftAlinanSiparis || k.tip == TFaturaTip::ftVerilenSiparis) {
            EXPECT_TRUE(docs.empty()) << "4M1A keeps no orders";
            continue;
        }
        // Has to be an ASSERT, since front() on an empty result is undefined.
        ASSERT_EQ(docs.size(), 1u);
        const QSqlRecord& doc = docs.front();
        const qint64 key = integer(doc, "IDALISSATIS");
        EXPECT_EQ(integer(doc, "IDFIRMA"), cari);
        EXPECT_EQ(integer(doc, "ALISSATISDURUMU"), k.alisSatisDurumu);
        EXPECT_EQ(integer(doc, "HIZLISATIS"), k.hizliSatis);
        EXPECT_EQ(integer(doc, "IADEALISSATIS"), k.iadeAlisSatis);
        EXPECT_EQ(integer(doc, "SATISIADE"), k.satisIade);
        EXPECT_EQ(integer(doc, "IDALISSATISSTATUS"), k.status);
        EXPECT_EQ(integer(doc, "IDISLEM"), 3);
        // Hour, minute and milliseconds, without the seconds: the first kind gives 10:01:237, and
        // the 7 passed to moment() does not appear.
        EXPECT_EQ(text(doc, "SAATI"), QStringLiteral("10:%1:237").arg(minute, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(text(doc, "TARIH"), QStringLiteral("2024-03-05"));
        EXPECT_EQ(text(doc, "OZELKOD1"), kHostile);
        // The two returns write a fixed text of their own over the header's OZELKOD5; the other
        // kinds keep BAŞLIK5.
        EXPECT_EQ(text(doc, "OZELKOD5"), k.ozelKod5 ? QString::fromUtf8(k.ozelKod5) : QStringLiteral("BAŞLIK5"));
        EXPECT_DOUBLE_EQ(number(doc, "TUTAR"), kTutari);
        EXPECT_EQ(integer(doc, "IDDEPO"), b.depo);
        EXPECT_EQ(integer(doc, "IDPLASIYER"), b.personel);

        // One row is expected even for a stock issue, which does not change the balance.
        const auto movements =
            server.rows(QStringLiteral("SELECT * FROM CARIHAREKETLER WHERE IDALISSATIS = %1").arg(key));
        ASSERT_EQ(movements.size(), 1u);
        const QSqlRecord& m = movements.front();
        EXPECT_EQ(integer(m, "IDISLEM"), k.idIslem);
        EXPECT_EQ(text(m, "ACIKLAMA"), QString::fromUtf8(k.prefix) + QStringLiteral("Deneme"));
        EXPECT_EQ(text(m, "SAAT"), text(doc, "SAATI"));
        EXPECT_EQ(text(m, "BELGENO"), belgeNo);
        EXPECT_TRUE(m.isNull(QStringLiteral("PRIM"))) << "no PRIMTIPI, no commission";

        // The join brings in the card's name to compare with ACIKLAMA. Sorting by SIRANO makes
        // front() the discounted line and back() the second one.
        const auto lines =
            server.rows(QStringLiteral("SELECT H.*, S.URUNADI FROM STOKHAREKET H JOIN STOKLAR S ON S.IDSTOK = H.IDSTOK "
                                       "WHERE H.IDALISSATIS = %1 ORDER BY H.SIRANO")
                            .arg(key));
        ASSERT_EQ(lines.size(), 2u);
        const QSqlRecord& l = lines.front();
        EXPECT_EQ(text(l, "BIRIM"), u1.birimAdi);
        EXPECT_EQ(text(l, "ACIKLAMA"), text(l, "URUNADI"));
        // The line refers to itself: IDSATISSIRANO repeats its own key.
        EXPECT_EQ(integer(l, "IDSATISSIRANO"), integer(l, "IDSTOKHAREKET"));
        EXPECT_EQ(integer(l, "IDDEPO"), b.depo);
        EXPECT_DOUBLE_EQ(number(l, "KDV"), 18);
        // Unit price with VAT and before discounts: 100 x 1.18.
        EXPECT_DOUBLE_EQ(number(l, "BIRIMFIYATI"), 118);
        // Discount per unit, not per line: 100 - 45.
        EXPECT_DOUBLE_EQ(number(l, "SATIRISKONTOSUBIRIMISKONTO"), 55);
        EXPECT_DOUBLE_EQ(number(l, "SATIRISKONTOSONRASITUTAR"), 90);
        // VAT on the line after its own discounts but before the footer's: 90 x 0.18.
        EXPECT_DOUBLE_EQ(number(l, "SATIRISKONTOSONRASIKDV"), 16.2);
        EXPECT_DOUBLE_EQ(number(l, "BELGEISKONTOSONRASITUTAR"), 81);
        // Net price of one unit after the line discounts; the next value also takes off the
        // footer's 10 %, 45 x 0.9.
        EXPECT_DOUBLE_EQ(number(l, "DVZKDVHARICBIRIMFIYAT"), 45);
        EXPECT_DOUBLE_EQ(number(l, "DVZSATIRISKONTOSUSONRASIBF"), 40.5);
        // The opposite price is expected: a purchase invoice records the unit's sales price, a
        // sales invoice its purchase price.
        const double reference = k.price == Price::Satis ? u1.satisFiyati : k.price == Price::Alis ? u1.alisFiyati : 0;
        EXPECT_NEAR(number(l, "SATISFIYATI"), reference, 1e-4);
        EXPECT_EQ(integer(lines.back(), "SIRANO"), 2);
    }
    // One script file per document that 4M1A keeps.
    EXPECT_EQ(scriptFiles(server, "RUN").size(), 7);
    // Nine kinds less the two orders make the seven scripts above; the orders must not show up as
    // failures either.
    EXPECT_TRUE(scriptFiles(server, "HATA").isEmpty());
}

TEST(FourM1aFatura, TheSameDocumentSentTwiceIsImportedOnce)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(imports());
    // Built once, so both sends carry identical bytes, including the time.
    const QByteArray stream =
        faturaStream(header(moment(11, 0, 0, 5), b.cariler[1], QStringLiteral("TEKRAR")), twoLines());
    const double balanceBefore = bakiye(server, b.cariler[1]);

    for (int send = 0; send < 2; ++send) {
        const HttpResult r = server.post("ReadFatura", tip(TFaturaTip::ftSatis), stream);
        // The repeat must be answered with 200 as well, not reported as an error.
        ASSERT_EQ(r.status, 200) << r.body.constData();
    }
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM ALISSATIS WHERE BELGENO = 'TEKRAR'")), 1);
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM CARIHAREKETLER WHERE BELGENO = 'TEKRAR'")), 1);
    // Lines have no document number, so they are reached through their ALISSATIS row. Two means
    // one set of lines; a second import would give four.
    EXPECT_EQ(count(server,
                    QStringLiteral("SELECT COUNT(*) FROM STOKHAREKET H JOIN ALISSATIS A "
                                   "ON A.IDALISSATIS = H.IDALISSATIS WHERE A.BELGENO = 'TEKRAR'")),
              2);
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE BELGENO = 'TEKRAR'")), 1);
    EXPECT_DOUBLE_EQ(bakiye(server, b.cariler[1]) - balanceBefore, kTutari);
    EXPECT_EQ(scriptFiles(server, "RUN").size(), 1);
}

TEST(FourM1aFatura, ADocumentRefusedHalfWayLeavesNothingAndGoesInWhenSentAgain)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer::Setup setup = imports();
    // The database refuses stock movements of the line numbers listed in REDDEDILEN.
    setup.prepare = [](QSqlDatabase& db) {
        // The order matters: the table is created and committed before the constraint names it,
        // and the refused number goes in last. As the check reads REDDEDILEN whenever a movement
        // is written, emptying that table later lifts the refusal without touching the schema.
        for (const char* sql : {"CREATE TABLE REDDEDILEN (SIRANO INTEGER)", "COMMIT",
                                "ALTER TABLE STOKHAREKET ADD CONSTRAINT SATIR_REDDI CHECK "
                                "(NOT EXISTS (SELECT 1 FROM REDDEDILEN R WHERE R.SIRANO = STOKHAREKET.SIRANO))",
                                "INSERT INTO REDDEDILEN (SIRANO) VALUES (2)"}) {
            QSqlQuery q(db);
            // A failed ASSERT returns only from this lambda; the test body goes on, though the
            // test is marked as failed.
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ": " << q.lastError().text().toStdString();
        }
    };
    FourM1aTestServer server(setup);
    const qint32 cari = b.cariler[2];
    const double balanceBefore = bakiye(server, cari);
    const double stockBefore = stokMiktari(server, b.units[0].stokId, b.depo);
    const QByteArray stream = faturaStream(header(moment(12, 30, 0, 42), cari, QStringLiteral("YARIM")), twoLines());

    const HttpResult refused = server.post("ReadFatura", tip(TFaturaTip::ftSatis), stream);
    EXPECT_EQ(refused.status, 500) << refused.body.constData();
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM ALISSATIS WHERE BELGENO = 'YARIM'")), 0);
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM CARIHAREKETLER WHERE BELGENO = 'YARIM'")), 0);
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE BELGENO = 'YARIM'")), 0);
    EXPECT_DOUBLE_EQ(bakiye(server, cari), balanceBefore);
    EXPECT_DOUBLE_EQ(stokMiktari(server, b.units[0].stokId, b.depo), stockBefore);

    // The failed document must leave exactly one script, holding the INSERT and the document
    // number although the database kept neither.
    const QStringList hata = scriptFiles(server, "HATA");
    ASSERT_EQ(hata.size(), 1);
    EXPECT_TRUE(QFileInfo(hata.front()).fileName().startsWith(QStringLiteral("EXEC_")));
    QFile f(hata.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(saved.startsWith(QStringLiteral("-- "))) << saved.left(200).toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("INSERT INTO ALISSATIS")));
    EXPECT_TRUE(saved.contains(QStringLiteral("'YARIM'")));

    // The device keeps the document and sends it again once the cause is gone.
    server.exec(QStringLiteral("DELETE FROM REDDEDILEN"));
    // The same bytes as in the refused attempt; now they must have their full effect, once.
    const HttpResult accepted = server.post("ReadFatura", tip(TFaturaTip::ftSatis), stream);
    EXPECT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_EQ(count(server, QStringLiteral("SELECT COUNT(*) FROM ALISSATIS WHERE BELGENO = 'YARIM'")), 1);
    EXPECT_DOUBLE_EQ(bakiye(server, cari) - balanceBefore, kTutari);
    EXPECT_DOUBLE_EQ(stokMiktari(server, b.units[0].stokId, b.depo) - stockBefore, -2);
}

// Commission needs three things together: PRIMTIPI in the settings, a sales invoice, and a
// customer whose field does not match PRIMDISICARI. The first case meets them all, and each other
// case breaks one.
TEST(FourM1aFatura, CommissionGoesOnSalesInvoicesOfCustomersNotLeftOut)
{
    const BackOffice& b = BackOffice::get();
    const qint32 primli = b.cariler[0];
    const qint32 primsiz = b.cariler[1];
    FourM1aTestServer::Setup setup =
        imports("[GENEL]\r\nPRIMTIPI=2\r\n[PRIMDISICARI]\r\nFIELD=OZELKOD1\r\nVALUE=PRİMSİZ\r\n");
    // The exclusion looks at OZELKOD1 of the customer in FIRMALAR, not at the document's OZELKOD1,
    // which header() fills with kHostile for all cases.
    setup.prepare = [primsiz](QSqlDatabase& db) {
        QSqlQuery q(db);
        ASSERT_TRUE(
            q.exec(QStringLiteral("UPDATE FIRMALAR SET OZELKOD1 = 'PRİMSİZ' WHERE IDFIRMALAR = %1").arg(primsiz)));
    };
    FourM1aTestServer server(setup);

    struct Case {
        const char* belgeNo;
        TFaturaTip tip;
        qint32 cari;
        bool prim;
    };
    const Case cases[] = {
        {"P-SATIS", TFaturaTip::ftSatis, primli, true},
        {"P-DISI", TFaturaTip::ftSatis, primsiz, false},
        {"P-ALIS", TFaturaTip::ftAlis, primli, false},
        {"P-IRSALIYE", TFaturaTip::ftSatisIrsaliye, primli, false},
    };
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.belgeNo);
        const QString belgeNo = QString::fromLatin1(c.belgeNo);
        const HttpResult r = server.post("ReadFatura", tip(c.tip),
                                         faturaStream(header(moment(13, 0, ++second, 1), c.cari, belgeNo), twoLines()));
        ASSERT_EQ(r.status, 200) << r.body.constData();
        // The movement must exist in each case; without commission only its PRIM is NULL, which is
        // different from 0.
        const auto m = server.rows(QStringLiteral("SELECT PRIM FROM CARIHAREKETLER WHERE BELGENO = '%1'").arg(belgeNo));
        ASSERT_EQ(m.size(), 1u);
        if (c.prim)
            EXPECT_DOUBLE_EQ(number(m.front(), "PRIM"), b.personelPrim);
        else
            EXPECT_TRUE(m.front().isNull(0));
    }
}
