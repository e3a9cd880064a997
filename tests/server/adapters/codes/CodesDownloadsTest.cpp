// The downloads of the Codes back office, on the SQL Server double and, when
// VL_TEST_MSSQL names one, on a real server: records filled from Codes rows,
// with what the adapter computes itself (net quantities, prices without
// VAT, the statement's kinds and order), passive rows neither sent nor
// counted, pictures only in the standard edition, and no password leaving.

#include "CodesWorldTest.h"

#include "codes/CodesEkstre.h"
#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

using namespace vl::test;
using namespace vl::records;

namespace {

class CodesDownloads : public CodesWorldTest {
protected:
    // Cuts a stream into records of sizeof(Rec) bytes. Leftover bytes too short for a record are
    // dropped silently, so a check on the number of records does not notice a broken tail. The
    // cast keeps the comparison signed.
    template <class Rec>
    static std::vector<Rec> read(const QByteArray& S)
    {
        std::vector<Rec> out;
        for (qsizetype off = 0; off + qsizetype(sizeof(Rec)) <= S.size(); off += sizeof(Rec))
            out.push_back(recordAt<Rec>(S, off));
        return out;
    }

    // A durum of 0 makes the card active and 1 passive. anaBirim is the Id of the card's main unit
    // in Birimler, through which the VAT rate is found; 0 leaves the card without one.
    void stok(int id, int durum, int anaBirim = 0)
    {
        world().insert(QStringLiteral("Stoklar"),
                       {{"Id", id},
                        {"Durum", durum},
                        {"StokKodu", QStringLiteral("STK%1").arg(id)},
                        {"StokAdi", QStringLiteral("Çay %1").arg(id)},
                        {"AnaBirim", anaBirim}});
    }
    // A row changes the stock by (giren - cikan) * carpan. For a transfer, belgeTipi 41, cari
    // holds the receiving branch instead of a customer.
    void movement(int stok, double giren, double cikan, double carpan, int belgeTipi, int sube = 3, int cari = 0)
    {
        world().insert(QStringLiteral("StokHareketleri"),
                       {{"StokId", stok},
                        {"Giren", giren},
                        {"Cikan", cikan},
                        {"Carpan", carpan},
                        {"BelgeTipi", belgeTipi},
                        {"SubeId", sube},
                        {"CariId", cari}});
    }
};

// The two text overloads hide that the two field widths need different conversion functions, so
// the tests can write text(field) for either.
QString text(const TString255& t)
{
    return WideArrayToStr(t);
}

QString text(const TString64& t)
{
    return ShortWideArrayToStr(t);
}

} // namespace

// The net of a card's movements goes into one of two fields: GIREN if positive, CIKAN with its
// minus sign if negative. Card 2 gets 10 * 1 - 3 * 5 = -5, so CIKAN is -5 and GIREN stays 0.
// Counting the order as well would give 95.
TEST_P(CodesDownloads, StockCardsCarryTheirNetQuantityAsInOrOut)
{
    world().insert(QStringLiteral("KDVGruplari"), {{"Id", 1}, {"Orani", 18}});
    world().insert(QStringLiteral("Birimler"), {{"Id", 30}, {"StokId", 2}, {"KDVGrubu", 1}, {"Carpan", 1}});
    stok(1, 0);
    stok(2, 0, 30);
    stok(3, 0);
    stok(4, 1); // passive
    movement(2, 10, 0, 1, 23);
    movement(2, 0, 3, 5, 22);   // -15
    movement(2, 100, 0, 1, 26); // an order moves no stock
    movement(2, 0, 0, 1, 41);   // a transfer's empty row
    movement(3, 0, 5, 1, 23);
    auto a = world().adapter();
    QByteArray S;
    a->CreateStokStream(S, -1);
    const auto cards = read<TStokRecord>(S);
    ASSERT_EQ(cards.size(), 3u) << "the passive card is not sent";
    struct Expect {
        qint32 kartNo;
        double giren, cikan;
    };
    // Card 1 has no movements yet and must still be sent, with both quantities 0. The loop
    // compares by position, so it also expects the cards in the order of their Ids.
    const Expect expected[] = {{1, 0, 0}, {2, 0, -5}, {3, 0, -5}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].KARTNO, expected[i].kartNo);
        EXPECT_DOUBLE_EQ(cards[i].GIREN, expected[i].giren);
        EXPECT_DOUBLE_EQ(cards[i].CIKAN, expected[i].cikan);
        EXPECT_EQ(fromDayNumber(cards[i].KAYITTARIHI), CodesWorld::kNow);
    }
    // The rate is reached in steps: card 2 names unit 30, the unit names VAT group 1, and the
    // group holds 18.
    EXPECT_EQ(cards[1].KDV, 18) << "the main unit's VAT rate";
    EXPECT_EQ(cards[1].ANABIRIM, 30);
    EXPECT_EQ(text(cards[1].CINSI), QStringLiteral("Çay 2"));
    // Added after the adapter has already sent its cards once. The second download must show the
    // 7, so quantities may not be kept from the first one. A positive net now lands in GIREN.
    movement(1, 7, 0, 1, 33);
    QByteArray more;
    a->CreateStokStream(more, 0);
    EXPECT_DOUBLE_EQ(read<TStokRecord>(more).front().GIREN, 7);
}

// A price that includes VAT is divided by 1 + rate / 100: 118 / 1.18 = 100 and, for the second
// price, 59 / 1.18 = 50.
TEST_P(CodesDownloads, UnitPricesLeaveWithoutVat)
{
    world().insert(QStringLiteral("KDVGruplari"), {{"Id", 1}, {"Orani", 18}});
    world().insert(QStringLiteral("KDVGruplari"), {{"Id", 2}, {"Orani", 0}});
    world().insert(QStringLiteral("Barkodlar"), {{"Id", 1}, {"Barkodu", QStringLiteral("8690001")}});
    struct Case {
        int id;
        int kdvDahil;
        // A QVariant rather than an int, so that a case can store NULL for a unit without a VAT
        // group.
        QVariant kdvGrubu;
        double satis1;
    };
    // In order: VAT included at 18 percent, included at 0 percent, included but without a group,
    // and not included. Just the first price changes; the other three stay at 118.
    const Case cases[] = {{1, 1, 1, 100}, {2, 1, 2, 118}, {3, 1, QVariant(), 118}, {4, 0, 1, 118}};
    for (const Case& c : cases)
        world().insert(QStringLiteral("Birimler"),
                       {{"Id", c.id},
                        {"StokId", 9},
                        {"BarkodId", 1},
                        {"Adi", QStringLiteral("ADET")},
                        {"Fiyat1", 118},
                        {"Fiyat2", 59},
                        {"KDVDahil", c.kdvDahil},
                        {"KDVGrubu", c.kdvGrubu},
                        {"AlisFiyati", 80},
                        {"Carpan", 12}});
    auto a = world().adapter();
    QByteArray S;
    a->CreateBirimStream(S, -1);
    const auto units = read<TStokBirimRecord>(S);
    // All four must arrive: a unit without a VAT group is sent with its price unchanged, not left
    // out.
    ASSERT_EQ(units.size(), 4u);
    for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(units[i].SATISFIYATI1, cases[i].satis1);
        EXPECT_EQ(units[i].KARTNO, cases[i].id);
        EXPECT_EQ(units[i].EXTERNALDBIND, cases[i].id);
    }
    EXPECT_DOUBLE_EQ(units[0].SATISFIYATI2, 50);
    // Unit 1 is marked as including VAT, but the mark applies to its sales prices alone; 80 is not
    // divided by 1.18.
    EXPECT_DOUBLE_EQ(units[0].ALISFIYATI1, 80) << "purchase prices are sent as they are";
    EXPECT_DOUBLE_EQ(units[0].CARPAN, 12);
    EXPECT_EQ(text(units[0].BARKOD), QStringLiteral("8690001"));
    EXPECT_EQ(units[0].STOKID, 9);
}

TEST_P(CodesDownloads, OnlyActiveCustomersAreSentAndCounted)
{
    // The row is inserted without an Id, so the server numbers it. Customers point to that number
    // in OzelKod1, and the download must turn it back into the text BAYİ.
    world().insert(QStringLiteral("OzelKodlar"),
                   {{"Durum", 0}, {"KodNo", 1}, {"Tip", 0}, {"Kod", QStringLiteral("BAYİ")}});
    const int kod = 1; // the first row the server numbers
    // The two customers differ in Durum, 0 for 5 and 1 for 6, and otherwise just in Id and code,
    // so nothing but the status can explain why 6 is missing.
    for (int id : {5, 6}) {
        world().insert(QStringLiteral("Cariler"),
                       {{"Id", id},
                        {"Durum", id == 5 ? 0 : 1},
                        {"Kodu", QStringLiteral("C-%1").arg(id)},
                        {"Adi", QStringLiteral("Çınar")},
                        {"OzelKod1", kod},
                        {"EMail", QStringLiteral("x@y.z")},
                        {"GSM", QStringLiteral("0555")},
                        {"KrediLimiti", 1500.5},
                        {"Iskonto", 5},
                        {"Opsiyon", 30}});
    }
    // The balance is kept in a separate table under the customer's Id, and the record carries it
    // in both BAKIYE and TLBAKIYE.
    world().insert(QStringLiteral("CariHesapListesiOzet"), {{"Id", 5}, {"Bakiye", -42.25}});
    auto a = world().adapter();
    QByteArray S;
    a->CreateCariStream(S, -1);
    const auto customers = read<TCariRecord>(S);
    ASSERT_EQ(customers.size(), 1u);
    const TCariRecord& c = customers.front();
    EXPECT_EQ(c.KARTNO, 5);
    EXPECT_DOUBLE_EQ(c.BAKIYE, -42.25);
    EXPECT_DOUBLE_EQ(c.TLBAKIYE, -42.25);
    EXPECT_EQ(text(c.KOD1), QStringLiteral("BAYİ"));
    EXPECT_EQ(text(c.TELEFON3), QStringLiteral("0555"));
    EXPECT_DOUBLE_EQ(c.RISKLIMITI, 1500.5);
    EXPECT_EQ(text(c.SATISISKONTO), QStringLiteral("5"));
    EXPECT_EQ(c.OPSIYONGUN, 30);
    // The test stores no value for this field or the next, so neither 2 nor 1 is copied from the
    // data inserted above.
    EXPECT_EQ(c.FIRMATIPI, 2);
    EXPECT_EQ(c.FIYATGRUBU, 1);

    QByteArray counts;
    a->StartSend(counts);
    const TSendData d = readSendData(counts).value();
    // The count announced by StartSend has to match the single record sent above, so both must
    // leave out passive customers.
    EXPECT_EQ(d.FCari, 1);
}

TEST_P(CodesDownloads, CountsAndPicturesFollowTheEdition)
{
    // Cards 1 and 3 are active and 2 is passive, so two cards are counted. Card 3 alone has a
    // picture, which makes the picture count 1 or 0 depending on the edition.
    stok(1, 0);
    stok(2, 1);
    world().insert(QStringLiteral("Stoklar"),
                   {{"Id", 3}, {"Durum", 0}, {"StokKodu", QStringLiteral("R")}, {"Resim", QByteArray("\x89PNG", 4)}});
    world().insertMaster(QStringLiteral("Kasalar"),
                         {{"Id", 2}, {"Kodu", QStringLiteral("K02")}, {"Adi", QStringLiteral("Ana Kasa")}});
    world().insert(QStringLiteral("KartAnlasmaBaslik"),
                   {{"Id", 1}, {"AnlasmaNo", QStringLiteral("A-1")}, {"BankaPosId", 1}});
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2.75")}});
    // Both passes use the same rows; only the setting changes, and a new adapter is created to
    // pick it up. A MARKET of 0 is the standard edition.
    for (const char* market : {"1", "0"}) {
        SCOPED_TRACE(market);
        world().setSettings({{QStringLiteral("CODES/MARKET"), QLatin1String(market)}});
        auto a = world().adapter();
        QByteArray S;
        a->StartSend(S);
        const TSendData d = readSendData(S).value();
        const bool standard = QLatin1String(market) == QLatin1String("0");
        EXPECT_EQ(d.FStok, 2);
        EXPECT_EQ(d.FPicture, standard ? 1 : 0);
        // Branches and salespeople are not inserted in this test; they come with the world, so
        // changing its basic data changes these counts.
        EXPECT_EQ(d.FDepo, 2);
        EXPECT_EQ(d.FKasa, 1);
        EXPECT_EQ(d.FPersonel, 1);
        EXPECT_EQ(d.FKartAnlasma, 1);
        EXPECT_EQ(d.FBayrak, 3) << "no BAYRAKKOD.TXT";
        EXPECT_EQ(d.FYeniKayit, 0);
        EXPECT_EQ(d.FBorcVadesi, 0);
        EXPECT_EQ(d.FIstenenVadeGunu, 0);
        EXPECT_DOUBLE_EQ(d.FKredKartKomisyonu, 2.75);
        QByteArray picture;
        a->CreatePictureStream(picture, -1);
        // Without pictures the stream is empty, in keeping with the count of 0 above.
        EXPECT_EQ(picture.isEmpty(), !standard);
        if (standard) {
            // A picture is preceded by its card number as four bytes, lowest first, so card 3
            // gives 03 00 00 00. The explicit length is needed because a C string would end at the
            // first zero byte. The image bytes follow directly and fill the rest of the stream.
            EXPECT_EQ(picture.left(4), QByteArray("\x03\x00\x00\x00", 4));
            EXPECT_EQ(picture.mid(4), QByteArray("\x89PNG", 4));
        }
    }
    // The decimal separator must be a point: 2.75 was accepted above, while 2,5 is refused.
    // Creating the adapter is inside EXPECT_THROW too, so an error raised at that moment would
    // also satisfy the check.
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2,5")}});
    QByteArray S;
    EXPECT_THROW(world().adapter()->StartSend(S), vl::server::AdapterError);
}

TEST_P(CodesDownloads, ReferenceDataOfTheMasterDatabase)
{
    world().insertMaster(QStringLiteral("Kasalar"),
                         {{"Id", 2}, {"Kodu", QStringLiteral("K02")}, {"Adi", QStringLiteral("Ana Kasa")}});
    world().insertMaster(QStringLiteral("Bankalar"),
                         {{"Kodu", QStringLiteral("0000000001")},
                          {"Adi", QStringLiteral("Ziraat")},
                          {"Telefon", QStringLiteral("444")}});
    world().insertMaster(QStringLiteral("BankaPoslari"), {{"Id", 1}, {"Aciklama", QStringLiteral("ZRT")}});
    world().insert(QStringLiteral("KartAnlasmaBaslik"),
                   {{"Id", 4}, {"AnlasmaNo", QStringLiteral("A-4")}, {"BankaPosId", 1}});
    world().insert(QStringLiteral("KartAnlasmaHareket"),
                   {{"Id", 9}, {"BaslikId", 4}, {"Aciklama", QStringLiteral("Bonus")}});
    auto a = world().adapter();
    QByteArray depo, kasa, banka, kart;
    a->CreateDepoStream(depo);
    a->CreateKasalarStream(kasa);
    a->CreateBankalarStream(banka);
    a->CreateVISAKartStream(kart);
    const auto depolar = read<TDepoRecord>(depo);
    ASSERT_EQ(depolar.size(), 2u);
    EXPECT_EQ(depolar[0].KARTNO, 3);
    EXPECT_EQ(text(depolar[0].KOD), QStringLiteral("S03"));
    EXPECT_EQ(text(depolar[0].ACIKLAMA), QStringLiteral("Merkez"));
    const auto kasalar = read<TKasaRecord>(kasa);
    ASSERT_EQ(kasalar.size(), 1u);
    // The name sent is built from code and name, joined by " - ".
    EXPECT_EQ(text(kasalar[0].KASAADI), QStringLiteral("K02 - Ana Kasa"));
    // Cash desks carry the current day at midnight, unlike stock cards, which carry the full time.
    EXPECT_EQ(fromDayNumber(kasalar[0].KAYITTARIHI), QDateTime(CodesWorld::kNow.date(), QTime(0, 0)));
    const auto bankalar = read<TBankaRecord>(banka);
    ASSERT_EQ(bankalar.size(), 1u);
    EXPECT_EQ(text(bankalar[0].BANKAADI), QStringLiteral("Ziraat"));
    EXPECT_EQ(text(bankalar[0].TELEFON), QStringLiteral("444"));
    const auto kartlar = read<TKartAnlasmaRecord>(kart);
    ASSERT_EQ(kartlar.size(), 1u);
    // BASLIKID is the agreement's header and KARTNO its line. BANKA takes the terminal's
    // description, ZRT, and not the bank name Ziraat from Bankalar.
    EXPECT_EQ(kartlar[0].BASLIKID, 4);
    EXPECT_EQ(kartlar[0].KARTNO, 9);
    EXPECT_EQ(text(kartlar[0].BANKA), QStringLiteral("ZRT"));
    EXPECT_EQ(text(kartlar[0].KARTADI), QStringLiteral("Bonus"));
}

TEST_P(CodesDownloads, SalespeopleLeaveWithALoginHashOfTheirSurname)
{
    auto a = world().adapter();
    QByteArray S;
    a->CreatePersonelStream(S);
    const auto people = read<TPersonelRecord>(S);
    ASSERT_EQ(people.size(), 1u);
    const TPersonelRecord& p = people.front();
    EXPECT_EQ(p.KARTNO, 17);
    EXPECT_EQ(text(p.KULLANICIADI), QStringLiteral("Ali"));
    // The first check shows that the surname is not sent as plain text, the second that it still
    // works as the login password. The hash is verified rather than compared with a fixed text, so
    // the test does not depend on its exact form.
    EXPECT_NE(text(p.PASSWORD), QStringLiteral("Yılmaz"));
    EXPECT_TRUE(vl::verifyLoginPassword(text(p.PASSWORD), QStringLiteral("Yılmaz")));
    EXPECT_EQ(p.DEPO, 3);
    EXPECT_EQ(p.DEPOKARTNO, 3);
    EXPECT_EQ(p.KASAKARTNO, 2);
    EXPECT_EQ(text(p.DINI), QStringLiteral("İSLAM"));
    EXPECT_EQ(ShortWideArrayToStr(p.BELGEBASLIK), QStringLiteral("B"));
    EXPECT_EQ(p.AKTIF, 1);
    EXPECT_EQ(p.SATISLIMITI, 0) << "no limit";
}

// The outgoing half of a transfer counts at SubeId, the incoming half at CariId. Branch 3 has 10 *
// 2 - 4 = 16 and branch 5 has 4. If both halves counted at SubeId, branch 3 would show 20 and
// branch 5 would be missing.
TEST_P(CodesDownloads, StockOnHandCountsTransfersAtTheReceivingBranch)
{
    movement(2, 10, 0, 2, 23, 3);   // 20 in at 3
    movement(2, 0, 4, 1, 41, 3, 5); // out of 3
    movement(2, 4, 0, 1, 41, 3, 5); // into 5
    movement(2, 100, 0, 1, 26, 3);  // an order
    movement(6, 1, 1, 1, 23, 3);    // nets to 0
    auto a = world().adapter();
    QByteArray S;
    a->CreateEnvanterStream(S);
    auto rows = read<TEnvanterRecord>(S);
    // The test does not rely on the order of the stream and sorts by branch before it compares by
    // position.
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.DEPOID < y.DEPOID; });
    // Item 6 nets to 0 and gets no row, so the two rows left are those of item 2.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DEPOID, 3);
    EXPECT_DOUBLE_EQ(rows[0].ENVANTER, 16);
    EXPECT_EQ(rows[1].DEPOID, 5);
    EXPECT_DOUBLE_EQ(rows[1].ENVANTER, 4);
}

TEST_P(CodesDownloads, TheStatementMergesActivitiesAndTransfersByDate)
{
    const auto at = [](int d) { return QDateTime(QDate(2024, 3, d), QTime(9, 0)); };
    world().insert(QStringLiteral("TumFaaliyetler"),
                   {{"CariId", 5}, {"Tarih", at(1)}, {"BelgeId", 11}, {"BelgeTipi", 23}, {"Borc", 118}, {"Alacak", 0}});
    world().insert(QStringLiteral("TumFaaliyetler"),
                   {{"CariId", 5}, {"Tarih", at(4)}, {"BelgeId", 12}, {"BelgeTipi", 77}, {"Borc", 0}, {"Alacak", 0}});
    // Belongs to customer 6 and must not appear in the statement of customer 5.
    world().insert(QStringLiteral("TumFaaliyetler"),
                   {{"CariId", 6}, {"Tarih", at(2)}, {"BelgeId", 13}, {"BelgeTipi", 23}, {"Borc", 5}, {"Alacak", 0}});
    // A payment header gets its Id from the server, 1 for the first and 2 for the second, and day
    // - 1 produces just these numbers for days 2 and 3. Another header inserted before this loop
    // would break the link to the lines.
    for (const auto& [tip, day] : {std::pair{111, 2}, std::pair{112, 3}}) {
        world().insert(QStringLiteral("OdemeBaslik"), {{"Tarih", at(day)}, {"BelgeTipi", tip}, {"CariId", 5}});
        world().insert(QStringLiteral("OdemeHareket"),
                       {{"BaslikId", day - 1}, {"OdemeTipi", 6}, {"BelgeId", 5}, {"Tutar", 40.5}});
    }
    auto a = world().adapter();
    QByteArray S;
    a->CreateEkstreStream(5, S);
    const auto rows = read<TEkstreRecord>(S);
    ASSERT_EQ(rows.size(), 4u);
    struct Expect {
        int day;
        qint32 islemTipi;
        const char* islem;
        double borc, alacak;
    };
    // The transfers of days 2 and 3 must stand between the activities of days 1 and 4; simply
    // appending them would give 1, 4, 2, 3. Type 111 is credited in ALACAK and 112 debited in
    // BORC. The unknown type 77 is kept as a row with kind -1, so no activity vanishes from the
    // statement.
    const Expect expected[] = {{1, 2, "SATIŞ FATURASI", 118, 0},
                               {2, 20, "GELEN HAVALE", 0, 40.5},
                               {3, 21, "GİDEN HAVALE", 40.5, 0},
                               {4, -1, "BİLİNMİYOR", 0, 0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fromDayNumber(rows[i].TARIH), at(expected[i].day));
        EXPECT_EQ(rows[i].ISLEMTIPI, expected[i].islemTipi);
        EXPECT_EQ(text(rows[i].ISLEM), QString::fromUtf8(expected[i].islem));
        EXPECT_DOUBLE_EQ(rows[i].BORC, expected[i].borc);
        EXPECT_DOUBLE_EQ(rows[i].ALACAK, expected[i].alacak);
    }
}

// Needs no database, as kind is called directly. The numbers follow no formula, 22 giving 3 and 23
// giving 2, so each pair is listed. Type 41 stands for the types without a name, which give -1 and
// BİLİNMİYOR.
TEST(CodesStatementKinds, EachDocumentTypeHasItsName)
{
    const std::tuple<qint32, qint32, const char*> kinds[] = {
        {22, 3, "ALIŞ FATURASI"},       {23, 2, "SATIŞ FATURASI"},    {28, 5, "ALIŞ İADE FATURASI"},
        {29, 4, "SATIŞ İADE FATURASI"}, {101, 1, "CARİ GİRİŞ"},       {102, 0, "CARİ ÇIKIŞ"},
        {103, 12, "CARİ GİRİŞ İADE"},   {104, 11, "CARİ ÇIKIŞ İADE"}, {41, -1, "BİLİNMİYOR"}};
    for (const auto& [belgeTipi, islemTipi, islem] : kinds) {
        SCOPED_TRACE(belgeTipi);
        const auto kind = vl::server::CodesEkstre::kind(belgeTipi);
        EXPECT_EQ(kind.first, islemTipi);
        EXPECT_EQ(kind.second, QString::fromUtf8(islem));
    }
}

TEST_P(CodesDownloads, DocumentLinesCarryTheirAmounts)
{
    // The document line names just its unit, 4. The stock code is found through that unit's
    // StokId, 3, while the item name is taken from the line itself, as this card is stored without
    // one.
    world().insert(QStringLiteral("Stoklar"), {{"Id", 3}, {"StokKodu", QStringLiteral("STK3")}});
    world().insert(QStringLiteral("Birimler"), {{"Id", 4}, {"StokId", 3}, {"Adi", QStringLiteral("KOLİ")}});
    world().insert(QStringLiteral("FaturaHareket"),
                   {{"BaslikId", 905},
                    {"BirimId", 4},
                    {"StokAdi", QStringLiteral("Çay")},
                    {"Fiyat", 12.5},
                    {"Miktar", 3},
                    {"Iskonto2", 10}});
    auto a = world().adapter();
    QByteArray S;
    a->CreateFaturaDetayStream(7, 905, S);
    const auto lines = read<TFaturaDetayRecord>(S);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(text(lines[0].STOKKODU), QStringLiteral("STK3"));
    EXPECT_EQ(text(lines[0].CINSI), QStringLiteral("Çay"));
    EXPECT_EQ(text(lines[0].BIRIMADI), QStringLiteral("KOLİ"));
    // The amount is price times quantity, 12.5 * 3 = 37.5, before the discount. The 10 percent
    // travels separately in ISKONTO2; taking it off here would give 33.75.
    EXPECT_DOUBLE_EQ(lines[0].TUTARI, 37.5);
    EXPECT_DOUBLE_EQ(lines[0].ISKONTO2, 10);
}

// The same expectations hold for the double and the live server, so a change to the adapter's SQL
// has to work on both.
INSTANTIATE_TEST_SUITE_P(OnDouble, CodesDownloads, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, CodesDownloads, ::testing::Values(ErpServerKind::Live));
