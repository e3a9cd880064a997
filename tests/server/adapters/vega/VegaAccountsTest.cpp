// VEGA's reference and account downloads from rows of its tables: the
// alternative barcodes of a price list, the rates of today, the banks VEGA
// made for cheques left out, cash box names, card agreements only where the
// table exists, stock on hand per warehouse, statements with their kinds
// and exact cents, the detailed statement, a document's lines by kind, past
// prices, and the proposal of a stock request by the weekday. On the double
// the rows are SQLite rows; with VL_TEST_MSSQL the T-SQL runs on a real
// server.

#include "SqliteErpServer.h"
#include "VegaWorldTest.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace vl::test;
using namespace vl::records;

namespace {

// Puts rows into the tables of a test world, has the adapter write one download as bytes, and
// compares the decoded records with values worked out from those rows. The parameterised tests
// build a new adapter for each download, so rows, settings and the clock must be in place before
// the call. Rows that should not come back are inserted next to those that should, and the record
// count shows whether they were filtered out. The last test stands apart: it feeds the SQLite
// double prepared answers to see what a failing read leaves in the stream.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

class VegaAccounts : public VegaWorldTest {
protected:
    // The name goes through QLatin1String, so table names must stay ASCII; Turkish text belongs in
    // the row values, which are passed as QString.
    void insert(const char* table, const QVariantMap& row) { m_world->insert(QLatin1String(table), row); }

    // Rec has to be the record type that the called method writes. Only the stream's length is
    // checked against it, so another type whose size happens to divide the length would decode
    // into nonsense without a failure here.
    template <class Rec>
    std::vector<Rec> download(const std::function<void(TestVega&, QByteArray&)>& call)
    {
        auto adapter = world().adapter();
        QByteArray S;
        call(*adapter, S);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a vector.
        EXPECT_EQ(S.size() % qsizetype(sizeof(Rec)), 0);
        return readRecords<Rec>(S);
    }
};

} // namespace

// Stock card 101 has main unit 201 and a further unit 202 named O'Neil. A price list named after a
// unit selects that unit, and without a match the main unit is used. The second barcode belongs to
// stock 555, which has no card, so it is still sent but with unit 0.
TEST_P(VegaAccounts, AlternativeBarcodesPointAtTheUnitOfThePriceList)
{
    insert("F:TBLSTOKLAR", {{"IND", 101}, {"ANABIRIM", 201}});
    insert("F:TBLBIRIMLEREX", {{"IND", 202}, {"STOKNO", 101}, {"ACIKLAMA", QStringLiteral("O'Neil")}});
    insert("F:TBLMUASTOKKODU", {{"IND", 1}, {"KOD", QStringLiteral("869001")}, {"STOKNO", 101}});
    insert("F:TBLMUASTOKKODU", {{"IND", 2}, {"KOD", QStringLiteral("869002")}, {"STOKNO", 555}});
    struct Case {
        const char* fiyatAdi;
        std::vector<qint32> units;
    };
    // Expected units are listed as {869001, 869002}. TOPTAN matches no unit name and falls back to
    // 201 just as the missing price list does; the apostrophe in O'Neil would break a statement
    // that did not quote the setting.
    const Case cases[] = {{nullptr, {201, 0}}, {"O'Neil", {202, 0}}, {"TOPTAN", {201, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fiyatAdi ? c.fiyatAdi : "no price list");
        world().setSettings(
            {{QStringLiteral("DATABASE/FIYATADI"), c.fiyatAdi ? QString::fromUtf8(c.fiyatAdi) : QString()}});
        const auto codes = download<TMuadilKodRecord>([](TestVega& a, QByteArray& S) { a.CreateMuadilKodStream(S); });
        ASSERT_EQ(codes.size(), 2u);
        // Keyed by barcode, so the checks do not depend on the order of the stream.
        std::map<QString, qint32> units;
        for (const TMuadilKodRecord& r : codes) {
            units[text(r.BARKOD)] = r.BIRIMKARTNO;
            EXPECT_EQ(r.RENK, 0);
        }
        EXPECT_EQ(units[QStringLiteral("869001")], c.units[0]);
        EXPECT_EQ(units[QStringLiteral("869002")], c.units[1]) << "a code of no stock card";
    }
}

// The dollar has rates for 1, 2 and 3 March 2024 and the test's today is 2 March, so the row of
// 09:00 that day wins with 32.0 and 31.8. The euro's only rate lies on 4 March; the currency is
// still sent, with a rate of 1.0 in place of the 35.0 to come.
TEST_P(VegaAccounts, CurrenciesCarryTheLatestRatesUpToToday)
{
    insert("TBLDOVIZLER",
           {{"IND", 1}, {"DOVIZCINSI", QStringLiteral("Dolar")}, {"DOVIZSEMBOLU", QStringLiteral("USD")}});
    insert("TBLDOVIZLER",
           {{"IND", 2}, {"DOVIZCINSI", QStringLiteral("Euro")}, {"DOVIZSEMBOLU", QStringLiteral("EUR")}});
    insert("TBLDOVIZKURU",
           {{"IND", 1}, {"DOVIZ", 1}, {"TARIH", at(2024, 3, 1)}, {"SATISFIYATI", 31.5}, {"ALISFIYATI", 31.2}});
    insert("TBLDOVIZKURU",
           {{"IND", 2}, {"DOVIZ", 1}, {"TARIH", at(2024, 3, 2, 9)}, {"SATISFIYATI", 32.0}, {"ALISFIYATI", 31.8}});
    insert("TBLDOVIZKURU",
           {{"IND", 3}, {"DOVIZ", 1}, {"TARIH", at(2024, 3, 3)}, {"SATISFIYATI", 40.0}, {"ALISFIYATI", 40.0}});
    insert("TBLDOVIZKURU",
           {{"IND", 4}, {"DOVIZ", 2}, {"TARIH", at(2024, 3, 4)}, {"SATISFIYATI", 35.0}, {"ALISFIYATI", 35.0}});
    // A lambda because the same download runs twice, before and after the setting is switched on,
    // each time through a new adapter.
    const auto rates = [this]() {
        return download<TDovizRecord>([](TestVega& a, QByteArray& S) { a.CreateDovizStream(S); });
    };
    EXPECT_TRUE(rates().empty()) << "SENDDOVIZ 0 sends nothing";
    world().setSettings({{QStringLiteral("GENEL/SENDDOVIZ"), QStringLiteral("1")}});
    auto all = rates();
    ASSERT_EQ(all.size(), 2u);
    // Sorted by key so that index 0 is the dollar and index 1 the euro, whatever order the server
    // returned.
    std::sort(all.begin(), all.end(), [](const TDovizRecord& a, const TDovizRecord& b) { return a.ID < b.ID; });
    EXPECT_EQ(all[0].ID, 1);
    // The two texts change places on the way: DOVIZCINSI (Dolar) arrives in SEMBOL and
    // DOVIZSEMBOLU (USD) in ACIKLAMA.
    EXPECT_EQ(text(all[0].SEMBOL), QStringLiteral("Dolar"));
    EXPECT_EQ(text(all[0].ACIKLAMA), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(all[0].SATISKURU, 32.0) << "today's, not tomorrow's";
    EXPECT_DOUBLE_EQ(all[0].ALISKURU, 31.8);
    EXPECT_DOUBLE_EQ(all[1].SATISKURU, 1.0) << "none up to today";
}

// Of three banks only 101 passes: 102 fails on MUSBANKA 1 alone and 103 on STATUS 0 alone, so each
// filter is tested by itself. A cash box is named by branch and box joined with " - ".
TEST_P(VegaAccounts, BanksCashBoxesAndCardAgreements)
{
    insert("F:TBLBANKALAR",
           {{"IND", 101},
            {"KOD", QStringLiteral("ZRT")},
            {"ADI", QStringLiteral("Ziraat")},
            {"TEL", QStringLiteral("444")},
            {"IBAN", QStringLiteral("TR00")},
            {"MUSBANKA", 0},
            {"STATUS", 1}});
    insert("F:TBLBANKALAR", {{"IND", 102}, {"KOD", QStringLiteral("CEK")}, {"MUSBANKA", 1}, {"STATUS", 1}});
    insert("F:TBLBANKALAR", {{"IND", 103}, {"KOD", QStringLiteral("OLD")}, {"MUSBANKA", 0}, {"STATUS", 0}});
    insert("F:TBLKRDKASALAR",
           {{"IND", 1}, {"SUBEADI", QStringLiteral("Merkez")}, {"KASAADI", QStringLiteral("TL Kasası")}});

    const auto banks = download<TBankaRecord>([](TestVega& a, QByteArray& S) { a.CreateBankalarStream(S); });
    ASSERT_EQ(banks.size(), 1u) << "no bank VEGA made for a cheque, no passive one";
    EXPECT_EQ(banks[0].KARTNO, 101);
    EXPECT_EQ(text(banks[0].BANKAKODU), QStringLiteral("ZRT"));
    EXPECT_EQ(text(banks[0].BANKAADI), QStringLiteral("Ziraat"));
    EXPECT_EQ(text(banks[0].MUDURCEPTEL), QStringLiteral("444"));
    EXPECT_EQ(text(banks[0].IBANNO), QStringLiteral("TR00"));

    const auto kasalar = download<TKasaRecord>([](TestVega& a, QByteArray& S) { a.CreateKasalarStream(S); });
    ASSERT_EQ(kasalar.size(), 1u);
    EXPECT_EQ(text(kasalar[0].KASAADI), QStringLiteral("Merkez - TL Kasası"));
    // The inserted cash box has no date of its own; the record carries the test's current day.
    EXPECT_EQ(moment(kasalar[0].KAYITTARIHI).date(), QDate(2024, 3, 2));

    const auto agreements = [this]() {
        return download<TKartAnlasmaRecord>([](TestVega& a, QByteArray& S) { a.CreateVISAKartStream(S); });
    };
    // Has to run before createCardAgreements(). A missing table must give an empty stream, since
    // an exception from the adapter would fail the test here.
    EXPECT_TRUE(agreements().empty()) << "no agreement table";
    world().createCardAgreements();
    world().insert(QStringLiteral("F:TBLBNKKARTANLASMABASLIK"),
                   {{"IND", 7}, {"BANKANO", 101}, {"ANLASMANO", QStringLiteral("A-1")}});
    world().insert(QStringLiteral("F:TBLBNKKARTANLASMAHAREKET"),
                   {{"IND", 70}, {"BASLIKNO", 7}, {"KARTADI", QStringLiteral("Bonus")}});
    const auto cards = agreements();
    ASSERT_EQ(cards.size(), 1u);
    // BASLIKID is the key of the agreement's header (7) and KARTNO that of its card line (70).
    // BANKA holds the code ZRT, found through BANKANO 101, so this part relies on the bank
    // inserted at the top of the test.
    EXPECT_EQ(cards[0].BASLIKID, 7);
    EXPECT_EQ(cards[0].KARTNO, 70);
    EXPECT_EQ(text(cards[0].BANKA), QStringLiteral("ZRT"));
    EXPECT_EQ(text(cards[0].ANLASMANO), QStringLiteral("A-1"));
    EXPECT_EQ(text(cards[0].KARTADI), QStringLiteral("Bonus"));
}

// Card 101 has 4 + 2.5 = 6.5 in warehouse 1 and 3 - 3 = 0 in warehouse 2, so only the first sum is
// sent. Card 102 is left out for STATUS 0. Card 50 is inserted just like 101 except for its key,
// so it is the low key that keeps its 9 out.
TEST_P(VegaAccounts, StockOnHandPerWarehouseLeavesOutZeroSums)
{
    insert("F:TBLSTOKLAR", {{"IND", 101}});
    insert("F:TBLSTOKLAR", {{"IND", 102}, {"STATUS", 0}});
    insert("F:TBLSTOKLAR", {{"IND", 50}});
    // Stock, warehouse, amount. The amounts are exact in binary, so 3 and -3 add up to a true zero
    // and 6.5 needs no rounding.
    const std::tuple<int, int, double> rows[] = {{101, 1, 4},  {101, 1, 2.5}, {101, 2, 3},
                                                 {101, 2, -3}, {102, 1, 9},   {50, 1, 9}};
    int ind = 0;
    for (const auto& [stok, depo, miktar] : rows)
        insert("P:TBLDEPOENVANTER", {{"IND", ++ind}, {"STOKNO", stok}, {"DEPO", depo}, {"ENVANTER", miktar}});
    const auto stock = download<TEnvanterRecord>([](TestVega& a, QByteArray& S) { a.CreateEnvanterStream(S); });
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].STOKID, 101);
    EXPECT_EQ(stock[0].DEPOID, 1);
    EXPECT_DOUBLE_EQ(stock[0].ENVANTER, 6.5);
}

// Maps the entry's IZAHAT to the record's ISLEMTIPI: 21 to 2, 13 to 1, 27 to 157 and 10 to 167,
// while 99 has no kind of its own and gives 0. An entry with an unknown kind is still sent with
// its amounts.
TEST_P(VegaAccounts, StatementsKeepTheirKindsAndExactCents)
{
    struct Case {
        int izahat;
        qint32 islemTipi;
        double borc;
        double alacak;
    };
    // 123456.78 and 100000.01 have more digits than a four-byte float can hold, so a detour
    // through one would show up in the comparison.
    const Case cases[] = {
        {21, 2, 123456.78, 0}, {13, 1, 0, 100000.01}, {27, 157, 5, 0}, {99, 0, 1, 0}, {10, 167, 2, 0}};
    int ind = 0;
    // Elements of a braced list are evaluated left to right, so ++ind takes effect before LN and
    // TARIH use it: the first row gets IND 1, LN 901 and 1 February. Moving IND further down would
    // shift these values.
    for (const Case& c : cases)
        insert("P:TBLCARIHAREKETLERI",
               {{"IND", ++ind},
                {"FIRMANO", 150},
                {"LN", 900 + ind},
                {"TARIH", at(2024, 2, ind)},
                {"BORC", c.borc},
                {"ALACAK", c.alacak},
                {"IZAHAT", c.izahat}});
    // An entry of customer 151, which the statement of 150 must leave out; the row count below
    // would catch it.
    insert("P:TBLCARIHAREKETLERI", {{"IND", 50}, {"FIRMANO", 151}, {"LN", 1}, {"IZAHAT", 21}});
    const auto rows = download<TEkstreRecord>([](TestVega& a, QByteArray& S) { a.CreateEkstreStream(150, S); });
    ASSERT_EQ(rows.size(), std::size(cases));
    // VEGA names no order: each entry by its document key.
    std::map<qint32, TEkstreRecord> byDocument;
    for (const TEkstreRecord& r : rows)
        byDocument[r.KARTNO] = r;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].izahat);
        // Together with the row count this also rules out repeated keys: five rows that cover five
        // different keys leave no room for a duplicate. It also keeps at() from throwing.
        ASSERT_TRUE(byDocument.count(901 + static_cast<int>(i)));
        const TEkstreRecord& r = byDocument.at(901 + static_cast<int>(i));
        EXPECT_EQ(r.ISLEMTIPI, cases[i].islemTipi);
        EXPECT_DOUBLE_EQ(r.BORC, cases[i].borc);
        EXPECT_DOUBLE_EQ(r.ALACAK, cases[i].alacak);
        // The label follows IZAHAT and not the mapped kind, so entry 99 has a name although its
        // ISLEMTIPI is 0.
        EXPECT_EQ(text(r.ISLEM), QStringLiteral("İzahat %1").arg(cases[i].izahat));
    }
}

// Two entries give two rows: the invoice is replaced by its single stock line, while the
// collection has no line and shows itself. Entry and line meet through the document key and kind,
// BELGEIND 77 with BELGENO 77 and 21 with 21. The rows are read by position, so the stream must
// come in date order, 20 February before 21 February.
TEST_P(VegaAccounts, TheDetailedStatementShowsTheEntryAndItsLines)
{
    insert("F:TBLCARI", {{"IND", 150}, {"FIRMATIPI", 1}});
    insert("F:TBLSTOKLAR", {{"IND", 101}, {"STOKKODU", QStringLiteral("ÇAY1")}, {"MALINCINSI", QStringLiteral("Çay")}});
    insert("F:TBLBIRIMLEREX", {{"IND", 201}, {"BIRIMADI", QStringLiteral("KOLİ")}, {"CARPAN", 12.0}});
    // A sales invoice (21) of 2 boxes at 10 net with 20 % VAT: 240 + 48.
    insert("P:TBLCARIGENELHAREKET",
           {{"IND", 1},
            {"FIRMANO", 150},
            {"BELGEIND", 77},
            {"BELGEIZAHAT", 21},
            {"ISLEMIZAHAT", 21},
            {"TARIH", at(2024, 2, 20)},
            {"SIRALAMATARIHI", at(2024, 2, 20, 10)},
            {"BORC", 288.0},
            {"ALACAK", 0.0},
            {"BELGENO", QStringLiteral("B000000001")}});
    // Quantity and price are stored per piece: 24 pieces at 10 make 240. With CARPAN 12 the record
    // shows 24 / 12 = 2 boxes at 10 * 12 = 120, and 240 plus 20 % VAT is 288. In this table
    // BELGENO is the document's key and EVRAKNO its printed number.
    insert("P:TBLSTOKHAREKETLERI",
           {{"IND", 1},
            {"FIRMANO", 150},
            {"STOKNO", 101},
            {"BIRIMEX", 201},
            {"BELGENO", 77},
            {"IZAHAT", 21},
            {"STOKTIPI", 0},
            {"GIREN", 0.0},
            {"CIKAN", 24.0},
            {"KDV", 20},
            {"TUTAR", 240.0},
            {"BIRIMFIYAT", 10.0},
            {"BIRIMMALIYET", 10.0},
            {"EVRAKNO", QStringLiteral("B000000001")}});
    insert("P:VBASLIKLAR", {{"IND", 77}, {"FIRMANO", 150}, {"BELGETIPI", 21}, {"KDVDAHIL", 0}});
    // A collection (13) of 100.25 in cash (1).
    insert("P:TBLCARIGENELHAREKET",
           {{"IND", 2},
            {"FIRMANO", 150},
            {"BELGEIND", 5},
            {"BELGEIZAHAT", 13},
            {"ISLEMIZAHAT", 1},
            {"TARIH", at(2024, 2, 21)},
            {"SIRALAMATARIHI", at(2024, 2, 21, 10)},
            {"BORC", 0.0},
            {"ALACAK", 100.25},
            {"BELGENO", QStringLiteral("B0000041")}});
    const auto rows =
        download<TDetayEkstreRecord>([](TestVega& a, QByteArray& S) { a.CreateDetayEkstreStream(150, S); });
    ASSERT_EQ(rows.size(), 2u);
    const TDetayEkstreRecord& line = rows[0];
    EXPECT_EQ(text(line.STOKKODU), QStringLiteral("ÇAY1"));
    EXPECT_EQ(text(line.MALINCINSI), QStringLiteral("Çay"));
    EXPECT_EQ(text(line.BIRIMADI), QStringLiteral("KOLİ"));
    EXPECT_EQ(text(line.BELGENO), QStringLiteral("B000000001"));
    EXPECT_EQ(text(line.ISLEMADI), QStringLiteral("İzahat 21"));
    // Qt treats a null and an empty QString as equal, so QString() stands for an empty field here.
    EXPECT_EQ(text(line.HAREKETADI), QString()) << "a line names its stock instead";
    EXPECT_DOUBLE_EQ(line.MIKTAR, 2.0) << "in the line's unit";
    EXPECT_DOUBLE_EQ(line.BIRIMFIYATI, 120.0);
    EXPECT_DOUBLE_EQ(line.BORC, 288.0) << "the line's value with VAT";
    EXPECT_DOUBLE_EQ(line.ALACAK, 0.0);
    const TDetayEkstreRecord& collection = rows[1];
    EXPECT_EQ(text(collection.STOKKODU), QString());
    // The name comes from ISLEMIZAHAT (1), not from the document's kind in BELGEIZAHAT (13).
    EXPECT_EQ(text(collection.HAREKETADI), QStringLiteral("İzahat 1"));
    EXPECT_EQ(text(collection.BELGENO), QStringLiteral("B0000041"));
    EXPECT_DOUBLE_EQ(collection.ALACAK, 100.25);
    EXPECT_DOUBLE_EQ(collection.MIKTAR, 0.0);
}

// Both tables hold a document with key 905, so reading the wrong one gives a wrong stock code and
// not just an empty stream. Kinds 0 and 3 read the sales lines, 1 and 2 the purchase lines. The
// line of document 906 must not appear.
TEST_P(VegaAccounts, ADocumentsLinesComeFromTheTableOfItsKind)
{
    insert("P:TBLSATFATHAREKET",
           {{"IND", 1}, {"EVRAKNO", 905}, {"STOKKODU", QStringLiteral("S1")}, {"MIKTAR", 2.0}, {"GERCEKTOPLAM", 18.0}});
    insert("P:TBLALFATHAREKET",
           {{"IND", 1},
            {"EVRAKNO", 905},
            {"STOKKODU", QStringLiteral("A1")},
            {"MALINCINSI", QStringLiteral("Şeker")},
            {"BIRIM", QStringLiteral("KG")},
            {"MIKTAR", 3.0},
            {"FIYATI", 7.5},
            {"GERCEKTOPLAM", 21.0},
            {"ISK1", 5.0},
            {"ISK4", 1.0}});
    insert("P:TBLALFATHAREKET", {{"IND", 2}, {"EVRAKNO", 906}, {"STOKKODU", QStringLiteral("A2")}});
    const std::pair<qint32, const char*> cases[] = {{0, "S1"}, {1, "A1"}, {2, "A1"}, {3, "S1"}};
    for (const auto& [kind, code] : cases) {
        SCOPED_TRACE(kind);
        // A structured binding cannot be captured by a lambda in C++17, so the kind is copied into
        // a plain variable first.
        const qint32 t = kind;
        const auto lines =
            download<TFaturaDetayRecord>([t](TestVega& a, QByteArray& S) { a.CreateFaturaDetayStream(t, 905, S); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(text(lines[0].STOKKODU), QLatin1String(code));
    }
    const auto lines =
        download<TFaturaDetayRecord>([](TestVega& a, QByteArray& S) { a.CreateFaturaDetayStream(2, 905, S); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(text(lines[0].CINSI), QStringLiteral("Şeker"));
    EXPECT_EQ(text(lines[0].BIRIMADI), QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(lines[0].MIKTARI, 3.0);
    EXPECT_DOUBLE_EQ(lines[0].FIYATI, 7.5);
    // TUTARI is the stored GERCEKTOPLAM, not quantity times price, which would be 3 * 7.5 = 22.5.
    EXPECT_DOUBLE_EQ(lines[0].TUTARI, 21.0);
    EXPECT_DOUBLE_EQ(lines[0].ISKONTO1, 5.0);
    EXPECT_DOUBLE_EQ(lines[0].ISKONTO4, 1.0);
}

// Five sales lines, of which one may come back. Invoice 2 is cancelled (IPTAL), 3 is a return
// (IADE) and 4 belongs to customer 151; the fifth line sits on the valid invoice 1 but has unit 21
// instead of 20.
TEST_P(VegaAccounts, PastPricesAreTheCustomersLiveSalesOfTheUnit)
{
    const std::tuple<int, int, int, int> headers[] = {{1, 150, 0, 0}, {2, 150, 1, 0}, {3, 150, 0, 1}, {4, 151, 0, 0}};
    for (const auto& [ind, cari, iptal, iade] : headers)
        insert("P:TBLSATFATBASLIK",
               {{"IND", ind},
                {"FIRMANO", cari},
                {"IPTAL", iptal},
                {"IADE", iade},
                {"TARIH", at(2024, 2, ind)},
                {"BELGENO", QStringLiteral("B%1").arg(ind)}});
    for (int ind = 1; ind <= 4; ++ind)
        insert("P:TBLSATFATHAREKET",
               {{"IND", ind}, {"EVRAKNO", ind}, {"BIRIMEX", 20}, {"MIKTAR", 2.0}, {"FIYATI", 9.5}});
    insert("P:TBLSATFATHAREKET", {{"IND", 5}, {"EVRAKNO", 1}, {"BIRIMEX", 21}, {"MIKTAR", 1.0}, {"FIYATI", 1.0}});
    const auto prices = download<TStokSatisFiyatRecord>(
        [](TestVega& a, QByteArray& S) { a.createStokSatisFiyatlariStream(150, 20, S); });
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(text(prices[0].BELGENO), QStringLiteral("B1"));
    // Date and document number come from the invoice header; the lines were inserted without
    // either.
    EXPECT_EQ(moment(prices[0].TARIH), at(2024, 2, 1));
    EXPECT_DOUBLE_EQ(prices[0].MIKTARI, 2.0);
    EXPECT_DOUBLE_EQ(prices[0].FIYATI, 9.5);
}

TEST_P(VegaAccounts, TheRequestProposalIsTheSalesOfAWeekBack)
{
    // Saturday 2 March reads Monday 26 February; Monday 4 March reads Tuesday 27 February.
    const std::tuple<int, QDate, int, int, double> lines[] = {{1, QDate(2024, 2, 26), 3, 101, 2.0},
                                                              {2, QDate(2024, 2, 26), 3, 101, 1.5},
                                                              {3, QDate(2024, 2, 27), 3, 101, 4.0},
                                                              {4, QDate(2024, 2, 26), 4, 101, 9.0},
                                                              {5, QDate(2024, 2, 26), 3, 102, 9.0}};
    for (const auto& [ind, day, depo, personel, miktar] : lines)
        insert("P:TBLSATFATHAREKET",
               {{"IND", ind},
                {"TARIH", QDateTime(day, QTime(0, 0))},
                {"DEPO", depo},
                {"PERSONEL", personel},
                {"STOKNO", 7},
                {"BIRIMEX", 70},
                {"MIKTAR", miktar}});
    struct Case {
        const char* day;
        QDateTime now;
        double miktar;
    };
    const Case cases[] = {{"Saturday", VegaWorld::kNow, 3.5},
                          {"Monday", QDateTime(QDate(2024, 3, 4), QTime(8, 0)), 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // The day to read is derived from the clock, so it must be replaced before the download
        // runs.
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(c.now));
        const auto proposal =
            download<TTalepSatirRecord>([](TestVega& a, QByteArray& S) { a.createTalepFatura(3, 101, S); });
        ASSERT_EQ(proposal.size(), 1u);
        EXPECT_EQ(proposal[0].STOKID, 7);
        EXPECT_EQ(proposal[0].BIRIMID, 70);
        EXPECT_DOUBLE_EQ(proposal[0].MIKTAR, c.miktar);
    }
}

// Two instantiations give the runs separate name prefixes, so a test filter can pick the double or
// the live server alone.
INSTANTIATE_TEST_SUITE_P(OnDouble, VegaAccounts, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaAccounts, ::testing::Values(ErpServerKind::Live));

// Runs on the double alone because it needs prepared answers and refusals. The first line is kept,
// reading stops at the second, and the readable third is not sent either. The caller gets no
// exception, so a failure shows only as a shorter or empty stream.
TEST(VegaAccountsFailure, AFailingProposalAnswersTheLinesReadSoFar)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    // The second line cannot be read (a key that is no number).
    server.answer(world.database(), QStringLiteral("GROUP BY BIRIMEX, STOKNO"),
                  QStringLiteral("SELECT 70 AS BIRIMID, 7 AS STOKID, 2.5 AS MIKTAR"
                                 " UNION ALL SELECT 'x', 8, 1.0 UNION ALL SELECT 72, 9, 1.0"));
    QByteArray S;
    EXPECT_NO_THROW(adapter->createTalepFatura(3, 101, S));
    const auto lines = readRecords<TTalepSatirRecord>(S);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].BIRIMID, 70);

    // Now the whole statement fails instead of one row, so there is no line to keep.
    server.refuse(world.database(), QStringLiteral("GROUP BY BIRIMEX, STOKNO"),
                  QStringLiteral("Invalid column name 'PERSONEL'."));
    // Emptied so that the line of the first call cannot be mistaken for a result of the second.
    S.clear();
    EXPECT_NO_THROW(adapter->createTalepFatura(3, 101, S));
    EXPECT_TRUE(S.isEmpty());
}
