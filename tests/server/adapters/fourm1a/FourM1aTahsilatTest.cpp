// Collections sent to the 4M1A adapter over HTTP: the customer movements of
// cash, cheque, note and card items and the portfolio and card rows they
// link to; commission on collections.

#include "FourM1aUploads.h"

#include "adapters/base/AdapterKinds.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vl::test;
using namespace vl::records;

namespace {

// The settings text ends up last in VELMORA.DAT, so it has to be whole sections. The default adds
// nothing.
FourM1aTestServer::Setup tahsilatImports(QByteArray settings = {})
{
    FourM1aTestServer::Setup setup;
    setup.extraTables = true;
    setup.settings = std::move(settings);
    return setup;
}

// Zeroing first leaves the fields not set here at zero. VADE travels as a day number, so the time
// of day in vade is not what the tests compare.
TCekGirisRecord cek(const QString& belgeNo, double tutari, const QDateTime& vade)
{
    auto c = zeroed<TCekGirisRecord>();
    StrToWideArray(belgeNo, c.BELGENO);
    StrToWideArray(QStringLiteral("Ziraat"), c.BANKA);
    c.TUTARI = tutari;
    c.VADE = dayNumber(vade);
    return c;
}

// Unlike a cheque, a note also carries the debtor's tax office, tax number and address; the test
// looks for two of these on the portfolio row.
TSenetGirisRecord senet(const QString& belgeNo, double tutari, const QDateTime& vade)
{
    auto s = zeroed<TSenetGirisRecord>();
    StrToWideArray(belgeNo, s.BELGENO);
    StrToWideArray(QStringLiteral("Kadıköy"), s.VERGIDAIRESI);
    StrToWideArray(QStringLiteral("1234567890"), s.VERGINOSU);
    StrToWideArray(QStringLiteral("Moda Cad. 1"), s.ADRES1);
    StrToWideArray(QStringLiteral("İstanbul"), s.ADRES2);
    s.TUTARI = tutari;
    s.VADE = dayNumber(vade);
    return s;
}

// All cards share the document number FIS-9, so tests tell them apart by bank and amount.
TVisaGirisRecord kart(const QString& banka, double tutari)
{
    auto k = zeroed<TVisaGirisRecord>();
    StrToWideArray(banka, k.BANKA);
    StrToWideArray(QStringLiteral("FIS-9"), k.BELGENO);
    k.TUTARI = tutari;
    return k;
}

// A wrong row count fails the test without stopping it: with no rows the caller goes on with an
// empty record, with several it gets the first.
QSqlRecord one(FourM1aTestServer& s, const QString& sql)
{
    const auto rows = s.rows(sql);
    EXPECT_EQ(rows.size(), 1u) << sql.toStdString();
    return rows.empty() ? QSqlRecord() : rows.front();
}

} // namespace

// Posts one collection of six items, then follows the stored ids from each customer movement to
// its linked rows and back. The same bytes are posted again at the end to show that a repeat
// changes neither the rows nor the balance.
TEST(FourM1aTahsilat, CashChequeNoteAndCardsBookTheirMovementsAndLinkedRows)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer server(tahsilatImports());
    const qint32 cari = b.cariler[3];
    const QDateTime vade = moment(0, 0, 0, 0).addDays(30);

    CollectionStream c;
    // The time 14:20:05.321 is stored as '14:20:321', which the queries below use to find this
    // collection. The total 1450 is 100 + 200 + 300 + 400 + 450; the 50 of kItemDiger is not in
    // it.
    c.header = tahsilatBaslik(moment(14, 20, 5, 321), cari, 1450, QStringLiteral("T-1"));
    StrToWideArray(QStringLiteral("KOD2"), c.header.OZELKOD2);
    StrToWideArray(QStringLiteral("T5"), c.header.OZELKOD5);
    c.items = {tahsilatSatir(kItemNakit, 100), tahsilatSatir(kItemCek, 200),  tahsilatSatir(kItemSenet, 300),
               tahsilatSatir(kItemKart, 400),  tahsilatSatir(kItemDiger, 50), tahsilatSatir(kItemKart, 450)};
    // Details travel in lists of their own, one entry for each item of that kind and in the same
    // order: the first card entry belongs to the item of 400, the second to the item of 450. The
    // amounts must agree with the items above.
    c.cekler = {cek(QStringLiteral("CEK-1"), 200, vade)};
    c.senetler = {senet(QStringLiteral("SENET-1"), 300, vade)};
    c.kartlar = {kart(b.bankaAdi, 400), kart(QStringLiteral("Olmayan Bankası"), 450)};
    const QByteArray stream = writeCollection(c);
    // The customer may already have movements in the generated data, so only the change in balance
    // is compared.
    const double balanceBefore = bakiye(server, cari);

    const HttpResult r = server.post("ReadCariIslem", "0", stream);
    ASSERT_EQ(r.status, 200) << r.body.constData();

    // Ordering by id gives the movements in the order of the items, which the arrays and the fixed
    // indexes below rely on.
    const auto movements = server.rows(
        QStringLiteral("SELECT * FROM CARIHAREKETLER WHERE IDFIRMA = %1 AND SAAT = '14:20:321' ORDER BY IDCARIHAREKET")
            .arg(cari));
    // This has to stop the test when it fails, because the code below reads movements 0 to 4
    // without checking again.
    ASSERT_EQ(movements.size(), 5u) << "the item of kind 7 writes nothing";
    // IDISLEM by position: 1 for cash, 8 for the cheque, 9 for the note and 2 for each card.
    const int kinds[] = {1, 8, 9, 2, 2};
    const double amounts[] = {100, 200, 300, 400, 450};
    for (int i = 0; i < 5; ++i) {
        const QSqlRecord& m = movements[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(integer(m, "IDISLEM"), kinds[i]);
        EXPECT_DOUBLE_EQ(number(m, "ALACAK"), amounts[i]);
        EXPECT_DOUBLE_EQ(number(m, "BORC"), 0);
        // Three sources meet in these codes: OZELKOD1 is the salesperson's name, OZELKOD2 comes
        // from the header, and OZELKOD5 is a fixed text that takes the place of the header's T5.
        EXPECT_EQ(text(m, "OZELKOD1"), b.personelAdi);
        EXPECT_EQ(text(m, "OZELKOD2"), QStringLiteral("KOD2"));
        EXPECT_EQ(text(m, "OZELKOD5"), QStringLiteral("VELMORA TAHSİLAT"));
        EXPECT_EQ(text(m, "TARIH"), QStringLiteral("2024-03-05"));
        EXPECT_EQ(integer(m, "IDKASA"), 1);
        EXPECT_EQ(integer(m, "IDPLASIYER"), b.personel);
        // No PRIMTIPI is set for this server, so the commission stays null rather than 0.
        EXPECT_TRUE(m.isNull(QStringLiteral("PRIM")));
    }
    // Money collected is credited (ALACAK) and lowers what the customer owes. A change of -1500
    // would mean the skipped item of 50 had been booked.
    EXPECT_DOUBLE_EQ(bakiye(server, cari) - balanceBefore, -1450);
    EXPECT_EQ(text(movements[0], "ACIKLAMA"), QStringLiteral("Tahsilat"));
    EXPECT_EQ(text(movements[0], "BELGENO"), QStringLiteral("T-1"));

    // The cheque: movement -> portfolio card -> portfolio movement, all of this cheque.
    const QSqlRecord& mCek = movements[1];
    EXPECT_EQ(text(mCek, "BELGENO"), QStringLiteral("CEK-1"));
    EXPECT_EQ(text(mCek, "BANKACEKNO"), QStringLiteral("CEK-1"));
    EXPECT_EQ(text(mCek, "ACIKLAMA"), QStringLiteral("Portfoye Giris"));
    const QSqlRecord cekKart =
        one(server, QStringLiteral("SELECT * FROM CEKSENET WHERE IDCEKSENET = %1").arg(integer(mCek, "IDCEKSENET")));
    EXPECT_EQ(integer(cekKart, "IDCARIHAREKET"), integer(mCek, "IDCARIHAREKET"));
    // The card points to the same portfolio movement as the customer movement does, so the three
    // rows must agree on each other's ids.
    EXPECT_EQ(integer(cekKart, "IDCEKSENETONCEKI"), integer(mCek, "IDCEKSENETHAREKET"));
    EXPECT_EQ(integer(cekKart, "ISLEMTIPI"), 8);
    EXPECT_EQ(integer(cekKart, "FIRMAMUSTERI"), 1);
    EXPECT_EQ(text(cekKart, "DURUMU"), QStringLiteral("Portfoyde"));
    // The header's T5 is kept here, on the portfolio card, although the customer movement has the
    // fixed text.
    EXPECT_EQ(text(cekKart, "OZELKOD5"), QStringLiteral("T5"));
    // 30 days after 5 March: 26 days reach 31 March, and the other 4 reach 4 April.
    EXPECT_EQ(text(cekKart, "VADETARIHI"), QStringLiteral("2024-04-04"));
    EXPECT_DOUBLE_EQ(number(cekKart, "ALACAK"), 200);
    const QSqlRecord cekHareket = one(server,
                                      QStringLiteral("SELECT * FROM CEKSENETHAREKET WHERE IDCEKSENETHAREKET = %1")
                                          .arg(integer(mCek, "IDCEKSENETHAREKET")));
    EXPECT_EQ(integer(cekHareket, "IDCEKSENET"), integer(mCek, "IDCEKSENET"));
    EXPECT_EQ(integer(cekHareket, "IDISLEM"), 8);
    EXPECT_DOUBLE_EQ(number(cekHareket, "TUTAR"), 200);

    // The note: its movement names its card, not the card's movement.
    const QSqlRecord& mSenet = movements[2];
    EXPECT_EQ(text(mSenet, "EVRAKNO"), QStringLiteral("SENET-1"));
    // The note stores -1 here, while the card movements below leave the column null; a query on
    // this column has to allow for both.
    EXPECT_EQ(integer(mSenet, "IDCEKSENETHAREKET"), -1);
    const QSqlRecord senetKart =
        one(server, QStringLiteral("SELECT * FROM CEKSENET WHERE IDCEKSENET = %1").arg(integer(mSenet, "IDCEKSENET")));
    EXPECT_EQ(integer(senetKart, "IDCARIHAREKET"), integer(mSenet, "IDCARIHAREKET"));
    EXPECT_EQ(integer(senetKart, "ISLEMTIPI"), 9);
    EXPECT_EQ(integer(senetKart, "FIRMAMUSTERI"), 0);
    EXPECT_EQ(text(senetKart, "VERGIDAIRESI"), QStringLiteral("Kadıköy"));
    EXPECT_EQ(text(senetKart, "ADRES2"), QStringLiteral("İstanbul"));
    // With -1 in the customer movement, the portfolio movement can only be reached through the
    // card's id.
    const QSqlRecord senetHareket =
        one(server,
            QStringLiteral("SELECT * FROM CEKSENETHAREKET WHERE IDCEKSENET = %1").arg(integer(mSenet, "IDCEKSENET")));
    EXPECT_EQ(integer(senetHareket, "IDISLEM"), 9);
    // The link from card to portfolio movement is still set for a note, as it is for a cheque.
    EXPECT_EQ(integer(senetKart, "IDCEKSENETONCEKI"), integer(senetHareket, "IDCEKSENETHAREKET"));

    // Cards: the card movement names its own customer movement; an unknown bank is 0.
    const qint64 bankOf[] = {b.bankaId, 0};
    // The two cards are movements 3 and 4, after cash, cheque and note.
    for (int i = 0; i < 2; ++i) {
        const QSqlRecord& m = movements[size_t(3 + i)];
        EXPECT_TRUE(m.isNull(QStringLiteral("IDCEKSENETHAREKET")));
        const QSqlRecord k = one(server,
                                 QStringLiteral("SELECT * FROM KREDIKARTIHAREKET WHERE IDCARIHAREKET = %1")
                                     .arg(integer(m, "IDCARIHAREKET")));
        EXPECT_EQ(integer(k, "IDBANKA"), bankOf[i]);
        EXPECT_DOUBLE_EQ(number(k, "KREDIKARTITUTARI"), amounts[3 + i]);
        EXPECT_EQ(integer(k, "IDISLEM"), 2);
        EXPECT_EQ(text(k, "SAAT"), QStringLiteral("14:20:321"));
    }

    // One row for the whole collection, not one for each item.
    EXPECT_EQ(server.rows(QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 1 AND BELGENO = 'T-1'"))
                  .at(0)
                  .value(0)
                  .toInt(),
              1);
    // Cheque statements are also written to .SQL files in the program folder; the cheque's number
    // shows that the text is from this upload.
    QFile cekFile(server.programDir() + QStringLiteral("/_CEK_CARIHAREKETLER.SQL"));
    ASSERT_TRUE(cekFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cekFile.readAll().contains("'CEK-1'"));
    EXPECT_TRUE(QFile::exists(server.programDir() + QStringLiteral("/_CEK_CEKSENETHAREKET.SQL")));

    // Sent again (a lost reply): nothing more.
    const HttpResult again = server.post("ReadCariIslem", "0", stream);
    // The repeat must be answered with 200 too, although it stores nothing.
    EXPECT_EQ(again.status, 200) << again.body.constData();
    EXPECT_EQ(server
                  .rows(QStringLiteral("SELECT COUNT(*) FROM CARIHAREKETLER WHERE IDFIRMA = %1 AND SAAT = '14:20:321'")
                            .arg(cari))
                  .at(0)
                  .value(0)
                  .toInt(),
              5);
    EXPECT_DOUBLE_EQ(bakiye(server, cari) - balanceBefore, -1450);
}

// With PRIMTIPI=1 the salesperson's commission belongs on collection movements, while a sale to
// the same customer leaves it null.
TEST(FourM1aTahsilat, CommissionTypeOneGoesOnCollectionsOnly)
{
    const BackOffice& b = BackOffice::get();
    // VELMORA.DAT already starts with a [GENEL] section, so this is a second one of that name; the
    // test depends on its key being read as well.
    FourM1aTestServer server(tahsilatImports("[GENEL]\r\nPRIMTIPI=1\r\n"));
    const qint32 cari = b.cariler[0];
    CollectionStream c;
    c.header = tahsilatBaslik(moment(15, 0, 0, 11), cari, 300, QStringLiteral("T-PRIM"));
    c.items = {tahsilatSatir(kItemNakit, 100), tahsilatSatir(kItemCek, 200)};
    c.cekler = {cek(QStringLiteral("CEK-P"), 200, moment(0, 0, 0, 0))};
    ASSERT_EQ(server.post("ReadCariIslem", "0", writeCollection(c)).status, 200);

    // A sale one minute later on the same customer is the counterexample. Its own document number
    // keeps it apart from the collection.
    const auto invoice = faturaStream(faturaBaslik(moment(15, 1, 0, 12), cari, 50, QStringLiteral("F-PRIM")),
                                      {faturaSatir(b.units[0], 1, 50, 18, 1)});
    ASSERT_EQ(server.post("ReadFatura", QByteArray::number(int(vl::server::TFaturaTip::ftSatis)), invoice).status, 200);

    // 11 milliseconds after 15:00:00 is written as '15:00:11'. Both the cash and the cheque
    // movement are expected.
    const auto collection = server.rows(
        QStringLiteral("SELECT PRIM FROM CARIHAREKETLER WHERE SAAT = '15:00:11' AND IDFIRMA = %1").arg(cari));
    ASSERT_EQ(collection.size(), 2u);
    for (const QSqlRecord& m : collection)
        EXPECT_DOUBLE_EQ(number(m, "PRIM"), b.personelPrim);
    const auto sale = server.rows(QStringLiteral("SELECT PRIM FROM CARIHAREKETLER WHERE BELGENO = 'F-PRIM'"));
    ASSERT_EQ(sale.size(), 1u);
    // PRIM is the only column selected, hence index 0.
    EXPECT_TRUE(sale.front().isNull(0));
}
