// Every download of the Mikro adapter from rows of Mikro's tables: the key
// scheme of stock cards and their unit slots, the unit view's barcodes and
// prices, stock on hand, VAT pointers, one record per customer and per
// salesperson, the salespeople's counters and password hashes, the fixed
// flag codes, the reference downloads, the statement and the counts. On the
// double the rows are real SQLite rows; with VL_TEST_MSSQL the same tests
// run the adapter's T-SQL on a real SQL Server.

#include "MikroWorldTest.h"

#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;

namespace {

// Keeps the order and any repeats of the download, so one comparison with a key list checks
// sorting, completeness and that no record went out twice.
template <class Rec>
std::vector<qint32> keysOf(const std::vector<Rec>& records)
{
    std::vector<qint32> keys;
    for (const Rec& r : records)
        keys.push_back(r.KARTNO);
    return keys;
}

class MikroDownloads : public MikroWorldTest {
protected:
    void insert(const char* table, const QVariantMap& row) { m_world->insert(QLatin1String(table), row); }

    // A stock card with units named in the given slots (1..4), each with a
    // factor of its slot number.
    void stokKarti(int plu, const QString& kod, int vergi, const QList<int>& unitSlots)
    {
        QVariantMap row{{"sto_plu_no", plu},
                        {"sto_kod", kod},
                        {"sto_isim", kod + QStringLiteral(" cinsi")},
                        {"sto_anagrup_kod", QStringLiteral("GIDA")},
                        {"sto_toptan_vergi", vergi}};
        // A slot that is not listed gets no name, and the unit download is expected to pass over
        // it: card 2 with slots 1 and 3 yields two units, not four.
        for (const int n : unitSlots) {
            row.insert(QStringLiteral("sto_birim%1_ad").arg(n), QStringLiteral("B%1").arg(n));
            // The factor is stored negative, -2 for slot 2, so that the test can see the download
            // drop the sign and send 2.
            row.insert(QStringLiteral("sto_birim%1_katsayi").arg(n), -n);
            // A width that differs per slot, 3 for slot 2, shows whether a unit took its values
            // from its own slot's columns.
            row.insert(QStringLiteral("sto_birim%1_en").arg(n), n * 1.5);
        }
        m_world->insert(QStringLiteral("STOKLAR"), row);
    }

    // Runs one download on a new adapter and splits the bytes into records. The adapter is made
    // per call, so settings changed by a test beforehand are in force.
    template <class Rec>
    std::vector<Rec> download(const std::function<void(TestMikro&, QByteArray&)>& call)
    {
        auto adapter = m_world->adapter();
        QByteArray S;
        call(*adapter, S);
        // A remainder would mean a record of the wrong size or a torn stream, and the fields read
        // from it would be meaningless.
        EXPECT_EQ(S.size() % qsizetype(sizeof(Rec)), 0);
        return readRecords<Rec>(S);
    }
};

} // namespace

TEST_P(MikroDownloads, StockCardsAndTheirUnitSlotsFollowTheKeyScheme)
{
    // Card 5 goes in before card 2, so the ascending keys checked below cannot come from the order
    // of insertion.
    stokKarti(5, QStringLiteral("ÇAY-5"), 4, {1, 2, 3, 4});
    stokKarti(2, QStringLiteral("ŞEKER-2"), 3, {1, 3});
    insert("BARKOD_TANIMLARI",
           {{"bar_stokkodu", QStringLiteral("ÇAY-5")}, {"bar_birimpntr", 2}, {"bar_kodu", "869001"}});
    // List 1 has two prices for the same unit, 0 and 12.34567, list 2 has none and list 3 has 40.
    // This covers skipping a zero, a missing list and a plain price in one unit.
    for (const auto& [liste, fiyat] : {std::pair{1, 0.0}, {1, 12.34567}, {3, 40.0}})
        insert("STOK_SATIS_FIYAT_LISTELERI",
               {{"sfiyat_stokkod", QStringLiteral("ÇAY-5")},
                {"sfiyat_listesirano", liste},
                {"sfiyat_birim_pntr", 2},
                {"sfiyat_fiyati", fiyat}});

    const auto stok = download<TStokRecord>([](TestMikro& a, QByteArray& S) { a.CreateStokStream(S, -1); });
    EXPECT_EQ(keysOf(stok), (std::vector<qint32>{2, 5}));
    ASSERT_EQ(stok.size(), 2u);
    // ANABIRIM carries the card's own number 5, not 17, the key of the card's first unit.
    EXPECT_EQ(stok[1].ANABIRIM, 5);
    EXPECT_EQ(text(stok[1].STOKKODU), QStringLiteral("ÇAY-5"));
    EXPECT_EQ(text(stok[1].GRUPADI), QStringLiteral("GIDA"));
    EXPECT_EQ(stok[1].STOKTIPI, 2);
    // The inserted row has no such value; the field is expected to hold a single blank rather than
    // an empty text.
    EXPECT_EQ(text(stok[1].ETKENMADDE), QStringLiteral(" "));
    // The card was inserted without a date, and the record is expected to carry the world's
    // current time.
    EXPECT_EQ(QDateTime(vl::records::fromDayNumber(stok[1].KAYITTARIHI)), MikroWorld::kNow);

    const auto units = download<TStokBirimRecord>([](TestMikro& a, QByteArray& S) { a.CreateBirimStream(S, -1); });
    // A unit's key is (card number - 1) * 4 + slot. Card 2 gives 4 + 1 = 5 and 4 + 3 = 7, card 5
    // gives 16 + 1 to 16 + 4, so 17 to 20. Four keys are reserved per card even when slots are
    // empty, which keeps a unit's key stable when another slot is filled.
    EXPECT_EQ(keysOf(units), (std::vector<qint32>{5, 7, 17, 18, 19, 20})) << "slots 1 and 3 of card 2, all of card 5";
    ASSERT_EQ(units.size(), 6u);
    // Index 3 is key 18, slot 2 of card 5, the one unit that was given a barcode and prices.
    const TStokBirimRecord& second = units[3];
    EXPECT_EQ(second.STOKID, 5);
    EXPECT_EQ(second.EXTERNALDBIND, 18);
    EXPECT_EQ(text(second.BIRIMADI), QStringLiteral("B2"));
    EXPECT_EQ(text(second.BARKOD), QStringLiteral("869001"));
    EXPECT_DOUBLE_EQ(second.CARPAN, 2) << "the factor without its sign";
    EXPECT_DOUBLE_EQ(second.EN, 3);
    // 12.34567 is rounded to four decimals, 12.3457.
    EXPECT_DOUBLE_EQ(second.SATISFIYATI1, 12.3457) << "a price of 0 is skipped, the other rounded";
    EXPECT_DOUBLE_EQ(second.SATISFIYATI2, 0);
    EXPECT_DOUBLE_EQ(second.SATISFIYATI3, 40);
    EXPECT_EQ(text(units[0].BIRIMADI), QStringLiteral("B1"));

    // Passing the last key, 20, must give an empty stream, which tells the caller that there are
    // no more units.
    EXPECT_TRUE(download<TStokBirimRecord>([](TestMikro& a, QByteArray& S) { a.CreateBirimStream(S, 20); }).empty())
        << "the call after the last unit";
}

TEST_P(MikroDownloads, StockOnHandSplitsAndVatPointersBecomeRates)
{
    struct Case {
        int vergi;
        int kdv;
        double miktar;
        double giren;
        double cikan;
    };
    // Pointers 1 to 5 stand for the rates 0, 1, 8, 18 and 26; 0 and 9 lie outside that range and
    // give 0. A positive amount goes to GIREN and a negative one to CIKAN with its sign kept, so
    // -2 becomes CIKAN -2 and GIREN 0.
    const Case cases[] = {
        {1, 0, 3.5, 3.5, 0}, {2, 1, -2, 0, -2}, {3, 8, 0, 0, 0}, {4, 18, 1, 1, 0},
        {5, 26, 1, 1, 0},    {0, 0, 1, 1, 0},   {9, 0, 1, 1, 0},
    };
    int plu = 0;
    for (const Case& c : cases) {
        // Card numbers count up from 1 in the order of the cases. The download is sorted by card
        // number, so record i belongs to case i in the checks below.
        ++plu;
        stokKarti(plu, QStringLiteral("S%1").arg(plu), c.vergi, {1});
        insert("VLT_MIKTAR", {{"kod", QStringLiteral("S%1").arg(plu)}, {"miktar", c.miktar}});
    }
    const auto stok = download<TStokRecord>([](TestMikro& a, QByteArray& S) { a.CreateStokStream(S, -1); });
    const auto units = download<TStokBirimRecord>([](TestMikro& a, QByteArray& S) { a.CreateBirimStream(S, -1); });
    ASSERT_EQ(stok.size(), std::size(cases));
    // Each card has one unit and one row on hand, so as many units as cases shows that reading the
    // amounts neither loses nor repeats a unit.
    ASSERT_EQ(units.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("pointer " + std::to_string(cases[i].vergi) + ", on hand " + std::to_string(cases[i].miktar));
        EXPECT_EQ(stok[i].KDV, cases[i].kdv);
        EXPECT_DOUBLE_EQ(stok[i].GIREN, cases[i].giren);
        EXPECT_DOUBLE_EQ(stok[i].CIKAN, cases[i].cikan);
    }
}

TEST_P(MikroDownloads, StockCardsComeInPagesOfMaxSendRecord)
{
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    // Inserted out of order, so that pages cut from unsorted rows would show wrong keys.
    for (const int plu : {4, 1, 3, 2, 5})
        stokKarti(plu, QStringLiteral("K%1").arg(plu), 4, {1});
    // The argument is the last key the caller already has, and -1 asks for the first page. A page
    // begins with the next higher key, so after 2 come 3 and 4.
    const auto page = [&](qint32 after) {
        return keysOf(download<TStokRecord>([after](TestMikro& a, QByteArray& S) { a.CreateStokStream(S, after); }));
    };
    EXPECT_EQ(page(-1), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(page(2), (std::vector<qint32>{3, 4}));
    // A page shorter than the limit is the last one.
    EXPECT_EQ(page(4), (std::vector<qint32>{5}));
    EXPECT_EQ(download<TStokBirimRecord>([](TestMikro& a, QByteArray& S) { a.CreateBirimStream(S, -1); }).size(), 5u)
        << "units without a limit";
}

TEST_P(MikroDownloads, ACustomerGoesOutOnceWhateverItsAddressRows)
{
    // The limit of 2 is essential here. Customer 1 has two address rows, and a limit applied to
    // customers joined with addresses would fill the first page with customer 1 and leave out
    // customer 2.
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    for (const int vlid : {1, 2, 3})
        insert("CARI_HESAPLAR",
               {{"VLID", vlid},
                {"cari_kod", QStringLiteral("120.%1").arg(vlid)},
                {"cari_unvan1", QStringLiteral("Müşteri %1").arg(vlid)},
                {"cari_unvan2", QStringLiteral("Ünvan")},
                {"cari_grup_kodu", QStringLiteral("BAKKAL")},
                {"cari_special1", QStringLiteral("K1")}});
    // The two addresses differ only in the street, and the test does not say which one wins. That
    // is why the address is checked further down by its common ending.
    for (const char* cadde : {"Atatürk Cd.", "İnönü Cd."})
        insert("CARI_HESAP_ADRESLERI",
               {{"adr_cari_kod", QStringLiteral("120.1")},
                {"adr_cadde", QString::fromUtf8(cadde)},
                {"adr_sokak", QStringLiteral("Gül Sk.")},
                {"adr_posta_kodu", QStringLiteral("06100")},
                {"adr_ilce", QStringLiteral("Çankaya")},
                {"adr_il", QStringLiteral("Ankara")},
                {"adr_tel_no1", QStringLiteral("3120000000")}});
    // The row with number 2 goes in first and has the small amount. The expected limit of 2500 is
    // that of number 1, so neither the insertion order nor a sum, which would be 2505, gives the
    // right answer.
    insert("CARI_HESAP_TEMINATLARI",
           {{"ct_carikodu", QStringLiteral("120.1")}, {"ct_Aciklama_no", 2}, {"ct_tutari", 5}});
    insert("CARI_HESAP_TEMINATLARI",
           {{"ct_carikodu", QStringLiteral("120.1")}, {"ct_Aciklama_no", 1}, {"ct_tutari", 2500}});
    const auto page = [&](qint32 after) {
        return download<TCariRecord>([after](TestMikro& a, QByteArray& S) { a.CreateCariStream(S, after); });
    };
    const auto first = page(-1);
    EXPECT_EQ(keysOf(first), (std::vector<qint32>{1, 2})) << "two address rows, one record";
    EXPECT_EQ(keysOf(page(2)), (std::vector<qint32>{3}));
    ASSERT_EQ(first.size(), 2u);
    const TCariRecord& c = first[0];
    EXPECT_EQ(text(c.FIRMAKODU), QStringLiteral("120.1"));
    EXPECT_EQ(text(c.FIRMAADI), QStringLiteral("Müşteri 1"));
    EXPECT_EQ(text(c.GRUPADI), QStringLiteral("BAKKAL"));
    EXPECT_EQ(text(c.KOD3), QStringLiteral("K1"));
    // The street is followed by two blanks and the side street, then a carriage return, the postal
    // code and the district. The city is not part of this text; it has its own field.
    EXPECT_TRUE(text(c.ADRES).endsWith(QStringLiteral("Cd.  Gül Sk.\r06100 Çankaya"))) << text(c.ADRES).toStdString();
    EXPECT_EQ(text(c.SEHIR), QStringLiteral("Ankara"));
    EXPECT_DOUBLE_EQ(c.RISKLIMITI, 2500);
    // Neither value is in the inserted row: the type 2 and the price group 1 are the same for a
    // customer whatever Mikro holds.
    EXPECT_EQ(c.FIRMATIPI, 2);
    EXPECT_EQ(c.FIYATGRUBU, 1);
    // Customer 2 has neither address nor guarantee rows. It must still be sent, with an empty
    // address and a limit of 0.
    EXPECT_EQ(text(first[1].ADRES), QString()) << "no address row";
    EXPECT_DOUBLE_EQ(first[1].RISKLIMITI, 0);
}

TEST_P(MikroDownloads, SalespeopleOfBothTablesOnceEachWithTheirCounters)
{
    insert("CARI_PERSONEL_TANIMLARI",
           {{"VLID", 1}, {"cari_per_adi", QStringLiteral("Ayşe")}, {"cari_per_soyadi", QStringLiteral("Yılmaz")}});
    insert("CARI_PERSONEL_TANIMLARI",
           {{"VLID", 2}, {"cari_per_adi", QStringLiteral("Can")}, {"cari_per_soyadi", QStringLiteral("Demir")}});
    insert("PERSONELLER",
           {{"VLID", 1000000}, {"per_adi", QStringLiteral("Ömer")}, {"per_soyadi", QStringLiteral("Şahin")}});
    // Two helper rows for the same salesperson, equal but for their ID. A plain join would send
    // Ayşe twice.
    for (const int id : {1, 2})
        insert("TBLPERSONELHELPER",
               {{"ID", id},
                {"PERSONEL", 1},
                {"FINANSMANKASA", 4},
                {"DEPO", 3},
                {"KAPASITE", 1.5},
                {"BELGEBASLIK", QStringLiteral("ay")}});
    // The helper refers to people of both tables through the single column PERSONEL. That works
    // because the keys of PERSONELLER start at 1000000, well away from those of the other table.
    insert("TBLPERSONELHELPER", {{"ID", 3}, {"PERSONEL", 1000000}, {"BELGEBASLIK", QStringLiteral("OM")}});
    // Rows with fileid 63, tip 0 and cinsi 6 feed the invoice counter, rows with fileid 51 and tip
    // 1 the collection counter whatever their cinsi. AY41 against AY7 and AY12 against AY3 show
    // that the rest is compared as a number, since as text 7 would beat 41. "AY" has no number at
    // all, and BAY50 contains the prefix but does not begin with it.
    const struct {
        const char* seri;
        int fileid, tip, cinsi;
    } rows[] = {
        {"AY41", 63, 0, 6},  {"AY7", 63, 0, 6}, {"AY9X", 63, 0, 6}, // a non-numeric rest is skipped
        {"AY99", 63, 1, 6},                                         // not an invoice
        {"AY12", 51, 1, 19}, {"AY3", 51, 1, 0}, {"OM5", 51, 1, 2},  {"AY", 63, 0, 6}, {"BAY50", 63, 0, 6},
    };
    for (const auto& r : rows)
        insert("CARI_HESAP_HAREKETLERI",
               {{"cha_evrakno_seri", QLatin1String(r.seri)},
                {"cha_fileid", r.fileid},
                {"cha_tip", r.tip},
                {"cha_cinsi", r.cinsi}});
    const auto people = download<TPersonelRecord>([](TestMikro& a, QByteArray& S) { a.CreatePersonelStream(S); });
    // The people of both tables come as one list sorted by key, so those of PERSONELLER follow at
    // the end.
    EXPECT_EQ(keysOf(people), (std::vector<qint32>{1, 2, 1000000})) << "one record per salesperson";
    ASSERT_EQ(people.size(), 3u);

    const TPersonelRecord& ayse = people[0];
    EXPECT_EQ(text(ayse.AD), QStringLiteral("Ayşe"));
    EXPECT_EQ(text(ayse.KULLANICIADI), QStringLiteral("Ayşe"));
    EXPECT_EQ(text(ayse.SOYAD), QStringLiteral("Yılmaz"));
    // The password is the surname, but it must not leave in plain text. The hash is tested by
    // verifying the surname against it, not by comparing it with a fixed text.
    EXPECT_NE(text(ayse.PASSWORD), QStringLiteral("Yılmaz"));
    EXPECT_TRUE(vl::verifyLoginPassword(text(ayse.PASSWORD), QStringLiteral("Yılmaz")));
    EXPECT_EQ(ayse.KASAKARTNO, 4);
    // Both fields take the helper's DEPO value, 3.
    EXPECT_EQ(std::pair(ayse.DEPO, ayse.DEPOKARTNO), std::pair(3, 3));
    EXPECT_DOUBLE_EQ(ayse.KAPASITE, 1.5);
    EXPECT_EQ(text(ayse.BELGEBASLIK), QStringLiteral("ay"));
    EXPECT_EQ(ayse.FATURANO, 41) << "the prefix compared without regard to case";
    EXPECT_EQ(ayse.THSILATNO, 12);
    // From here on the values are constants of the download; the inserted rows contain nothing of
    // the kind.
    EXPECT_EQ(text(ayse.UYRUGU), QStringLiteral("TC"));
    EXPECT_EQ(text(ayse.DINI), QStringLiteral("İSLAM"));
    EXPECT_EQ(std::tuple(ayse.AKTIF, ayse.ASKERLIKYAPTI, ayse.FIATGRUBU), std::tuple(1, 1, 1));
    EXPECT_EQ(QDateTime(vl::records::fromDayNumber(ayse.ISEGIRISTARIHI)), MikroWorld::kNow);

    const TPersonelRecord& can = people[1];
    // Without a helper row there is no document prefix, so the counters stay 0 and do not pick up
    // the numbers of other salespeople.
    EXPECT_EQ(std::tuple(can.DEPO, can.KASAKARTNO, can.FATURANO, can.THSILATNO), std::tuple(0, 0, 0, 0))
        << "no helper row";
    EXPECT_EQ(text(can.BELGEBASLIK), QString());
    // The prefix OM matches OM5 alone, and there is no invoice row with that prefix.
    EXPECT_EQ(people[2].THSILATNO, 5);
    EXPECT_EQ(people[2].FATURANO, 0);
}

TEST_P(MikroDownloads, ReferenceDownloadsAndTheFixedFlagCodes)
{
    // The depot number 7 differs from the key 2 on purpose, so a mix-up of the two shows in the
    // depot list and in the stock on hand.
    insert("DEPOLAR", {{"VLID", 2}, {"dep_no", 7}, {"dep_adi", QStringLiteral("Merkez Depo")}});
    insert("DEPOLAR", {{"VLID", 1}, {"dep_no", 3}, {"dep_adi", QStringLiteral("Araç 3")}});
    insert("KASALAR", {{"VLID", 1}, {"kas_kod", QStringLiteral("K01")}, {"kas_isim", QStringLiteral("Merkez Kasa")}});
    insert("BANKALAR",
           {{"VLID", 1},
            {"ban_kod", QStringLiteral("B01")},
            {"ban_ismi", QStringLiteral("Ziraat")},
            {"ban_sube", QStringLiteral("Kızılay")}});
    stokKarti(4, QStringLiteral("ÇAY-4"), 4, {1});
    insert("VLT_ENVANTER", {{"kod", QStringLiteral("ÇAY-4")}, {"depo", 7}, {"miktar", 12.5}});
    // Neither the card code nor the depot number exists. The row must still be sent, with both
    // references set to 0.
    insert("VLT_ENVANTER", {{"kod", QStringLiteral("YOK")}, {"depo", 99}, {"miktar", 1}});

    const auto depots = download<TDepoRecord>([](TestMikro& a, QByteArray& S) { a.CreateDepoStream(S); });
    EXPECT_EQ(keysOf(depots), (std::vector<qint32>{1, 2}));
    ASSERT_EQ(depots.size(), 2u);
    EXPECT_EQ(text(depots[1].KOD), QStringLiteral("7"));
    EXPECT_EQ(text(depots[1].ACIKLAMA), QStringLiteral("Merkez Depo"));

    const auto kasalar = download<TKasaRecord>([](TestMikro& a, QByteArray& S) { a.CreateKasalarStream(S); });
    ASSERT_EQ(kasalar.size(), 1u);
    // The name goes to KASAADI and the code to ACIKLAMA, whereas a depot has its number in KOD and
    // its name in ACIKLAMA.
    EXPECT_EQ(text(kasalar[0].KASAADI), QStringLiteral("Merkez Kasa"));
    EXPECT_EQ(text(kasalar[0].ACIKLAMA), QStringLiteral("K01"));

    const auto banks = download<TBankaRecord>([](TestMikro& a, QByteArray& S) { a.CreateBankalarStream(S); });
    ASSERT_EQ(banks.size(), 1u);
    // The branch is appended to the bank's name and sent in SUBE as well.
    EXPECT_EQ(text(banks[0].BANKAADI), QStringLiteral("Ziraat Kızılay"));
    EXPECT_EQ(text(banks[0].SUBE), QStringLiteral("Kızılay"));

    const auto onHand = download<TEnvanterRecord>([](TestMikro& a, QByteArray& S) { a.CreateEnvanterStream(S); });
    // Finds a row by its amount, since no order is expected of this download. The result (-1, -1)
    // for "not found" differs from (0, 0), the answer for a row whose references could not be
    // resolved.
    const auto withAmount = [&](double miktar) {
        const auto it = std::find_if(onHand.begin(), onHand.end(),
                                     [miktar](const TEnvanterRecord& r) { return r.ENVANTER == miktar; });
        return it == onHand.end() ? std::tuple(-1, -1) : std::tuple(it->DEPOID, it->STOKID);
    };
    EXPECT_EQ(onHand.size(), 2u);
    // Depot number 7 has become the depot's key 2, and the code ÇAY-4 the card number 4.
    EXPECT_EQ(withAmount(12.5), std::tuple(2, 4));
    EXPECT_EQ(withAmount(1), std::tuple(0, 0)) << "no matching depot or card";

    const auto codes = download<TKodAdRecord>([](TestMikro& a, QByteArray& S) { a.CreateBayrakKodStream(S); });
    ASSERT_EQ(codes.size(), 3u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The codes run from 27 to 29.
        EXPECT_EQ(codes[i].KOD, 27 + int(i));
        EXPECT_EQ(text(codes[i].BIRIMADI), QStringLiteral("ADET"));
    }
}

TEST_P(MikroDownloads, TheStatementSplitsCreditAndDebitInDateOrder)
{
    insert("CARI_HESAPLAR", {{"VLID", 8}, {"cari_kod", QStringLiteral("120.8")}});
    // Adds one line of the statement's source table, dated to the given day of February 2024; the
    // word in ab decides whether the amount is debit or credit.
    const auto line = [&](const char* kod, const char* ab, double tutar, int day, int no, const char* aciklama) {
        insert("CARI_HESAP_HAREKETLERI_CHOOSE_20",
               {{"msg_S_0200", QLatin1String(kod)},
                {"msg_S_0077", QString::fromUtf8(ab)},
                {"msg_S_0293", tutar},
                {"msg_S_0089", QDateTime(QDate(2024, 2, day), QTime(0, 0))},
                {"msg_S_0555", QString::fromUtf8(aciklama)},
                {"msg_S_0157", no}});
    };
    // The lines go in against the date order. Two share day 5 and are inserted as 12, then 11, so
    // the expected 11, 12, 31 also needs the document number as second sort key. The line of 120.9
    // has the earliest date and would come first if the customer were not filtered.
    line("120.8", "Borç", 150.5, 10, 31, "Fatura");
    line("120.8", "Alacak", 100, 5, 12, "Tahsilat");
    line("120.8", "Borç", 20, 5, 11, "Fatura");
    line("120.9", "Borç", 999, 1, 1, "başka müşteri");
    const auto lines = download<TEkstreRecord>([](TestMikro& a, QByteArray& S) { a.CreateEkstreStream(8, S); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(keysOf(lines), (std::vector<qint32>{11, 12, 31}));
    // The amount stands in one column and the other is 0: "Borç" fills BORC, "Alacak" fills
    // ALACAK.
    EXPECT_EQ(std::pair(lines[0].BORC, lines[0].ALACAK), std::pair(20.0, 0.0));
    EXPECT_EQ(std::pair(lines[1].BORC, lines[1].ALACAK), std::pair(0.0, 100.0));
    EXPECT_EQ(text(lines[2].ISLEM), QStringLiteral("Fatura"));
    EXPECT_EQ(lines[2].ISLEMTIPI, 0);
    EXPECT_TRUE(download<TEkstreRecord>([](TestMikro& a, QByteArray& S) { a.CreateEkstreStream(404, S); }).empty())
        << "no such customer";
}

TEST_P(MikroDownloads, StartSendCountsAndHandsOverTheOptions)
{
    insert("CARI_HESAPLAR", {{"VLID", 1}});
    insert("CARI_HESAPLAR", {{"VLID", 2}});
    // One card with two units, so that the counts of cards and of units differ: FStok 1, FBirim 2.
    stokKarti(1, QStringLiteral("A"), 4, {1, 2});
    // This person makes the check of FPersonel meaningful: counting both tables would give 2.
    insert("CARI_PERSONEL_TANIMLARI", {{"VLID", 1}});
    insert("PERSONELLER", {{"VLID", 1000000}});
    insert("DEPOLAR", {{"VLID", 1}});
    insert("KASALAR", {{"VLID", 1}});
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTTAHSILATFIYATDEGISTIR"), QStringLiteral("1")},
                         {QStringLiteral("GENEL/KREDIKARTTAHSILATFIYATGRUBU"), QStringLiteral("3")},
                         {QStringLiteral("GENEL/GPSDOGRULAMA"), QStringLiteral("1")},
                         {QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2.75")}});
    // Each call builds a new adapter, so changed settings and files are picked up. If the answer
    // cannot be read, a zeroed record takes its place and the comparisons fail instead of the test
    // crashing.
    const auto send = [&] {
        auto adapter = world().adapter();
        QByteArray S;
        adapter->StartSend(S);
        EXPECT_EQ(S.size(), 80);
        return readSendData(S).value_or(zeroed<TSendData>());
    };
    TSendData d = send();
    EXPECT_EQ(std::tuple(d.FCari, d.FStok, d.FPicture, d.FBirim), std::tuple(2, 1, 0, 2));
    EXPECT_EQ(d.FPersonel, 1) << "PERSONELLER only";
    EXPECT_EQ(std::tuple(d.FDepo, d.FKasa, d.FBanka), std::tuple(1, 1, 0));
    EXPECT_EQ(d.FBayrak, 3) << "no BAYRAKKOD.TXT: the three fixed codes";
    EXPECT_EQ(std::tuple(d.FKartAnlasma, d.FYeniKayit, d.FBorcVadesi, d.FIstenenVadeGunu), std::tuple(0, 0, 0, 0));
    EXPECT_EQ(std::tuple(d.FKrediKartTahsilatFiyatDegistir, d.FKrediKartTahsilatFiyatGrubu, d.FGPSDogrulama),
              std::tuple(1, 3, 1));
    EXPECT_DOUBLE_EQ(d.FKredKartKomisyonu, 2.75);

    {
        // The inner block ends the life of the QFile, which closes it and writes its buffer out
        // before the next send counts the lines.
        QFile f(world().path(QStringLiteral("BAYRAKKOD.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("27\r\n28\r\n29\r\n30\r\n");
    }
    EXPECT_EQ(send().FBayrak, 4) << "the file's lines, while the download still sends three";

    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2,5")}});
    auto adapter = world().adapter();
    QByteArray S;
    EXPECT_THROW(adapter->StartSend(S), AdapterError) << "the commission is written with '.'";
    // The failure must leave the answer untouched, so that no half-filled record can be sent.
    EXPECT_TRUE(S.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OnDouble, MikroDownloads, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, MikroDownloads, ::testing::Values(ErpServerKind::Live));
