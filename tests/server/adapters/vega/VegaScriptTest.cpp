// The batches VEGA's imports run, built directly: each against its golden
// file (golden/*.sql, VL_UPDATE_GOLDEN=1 writes them anew), the values that
// tell the document kinds apart, the value forms and the order of a
// collection's items, and every text field of every upload filled with
// hostile texts, which must stay inside their literals.

#include "GoldenFiles.h"
#include "HostileTexts.h"
#include "TsqlLiterals.h"
#include "VegaScriptFixtures.h"
#include "VegaScriptRows.h"

#include "vega/VegaCardScripts.h"
#include "vega/VegaDepoHareketScript.h"
#include "vega/VegaFaturaKind.h"
#include "vega/VegaFaturaScript.h"
#include "vega/VegaTahsilatScript.h"

#include "adapters/base/TCariKart.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vl::test;
using namespace vl::server;
using namespace vl::records;

namespace {

const VegaTables kTables(QStringLiteral("F0012"), QStringLiteral("D0003"));
// The duplicate-log row the adapter puts into a transfer's batch.
const QString kLogRow = QStringLiteral("INSERT INTO F0012TBLVLONLINEDATA (MODUL) VALUES (18)");

QString golden()
{
    return QStringLiteral(VL_VEGA_GOLDEN_DIR);
}

// The settings a trade script needs beside its records. The prefix is derived from the kind, so
// kind and context must come from the same document type; depo 3 is what the header's DEPO column
// is checked against.
VegaFaturaScript::Context context(const VegaFaturaKind& kind, bool eFatura = false)
{
    VegaFaturaScript::Context c;
    c.tables = kTables;
    c.numberPrefix = VegaFaturaScript::numberPrefix(kind, QStringLiteral("B"));
    c.eFatura = eFatura;
    c.depo = 3;
    c.kasa = 2;
    return c;
}

// Builds the script of one document type with the same line repeated, so a test of 2 lines expects
// two line rows and can look at the first alone. The kind is looked up once and serves both the
// script and its context.
QString fatura(TFaturaTip tip, const TFaturaBaslikRecord& h, int lines = 1, bool eFatura = false)
{
    const VegaFaturaKind& kind = VegaFaturaKind::of(tip);
    return VegaFaturaScript::build(kind, h,
                                   std::vector<TFaturaSatirRecord>(static_cast<std::size_t>(lines), faturaLine()),
                                   context(kind, eFatura));
}

// One line suffices, as the transfer books it twice: the tests expect two stock rows with opposite
// signs from it. kLogRow is handed over as the statement that ends the batch.
QString depo(TDepoHareketTip tip, const TDepoHareketBaslikRecord& h = depoHeader())
{
    return VegaDepoHareketScript::build(tip, h, {depoLine()}, kTables, kLogRow);
}

QString tahsilat(const CollectionStream& c, const QString& prefix = QStringLiteral("B"))
{
    return VegaTahsilatScript::build(c, kTables, prefix);
}

// The order in which the script's comment markers come.
QStringList markers(const QString& script)
{
    QStringList out;
    // Whole lines are compared, so a marker inside a longer line does not count; mid(3) then drops
    // the '-- '.
    for (const QString& line : script.split(QStringLiteral("\r\n")))
        if (line == QStringLiteral("-- NAKİT") || line == QStringLiteral("-- ÇEK") || line == QStringLiteral("-- SENET")
            || line == QStringLiteral("-- VISA"))
            out << line.mid(3);
    return out;
}

} // namespace

TEST(VegaScripts, EachImportAgainstItsGoldenScript)
{
    // Indexed by the numeric value of TFaturaTip, 0 to 8, and used in the golden file's name only;
    // a new document type needs its stem at the matching place.
    const char* const stems[] = {"ALFAT", "SATFAT", "SATFAT", "ALFAT", "ALIRS", "SATIRS", "ALSIP", "VERSIP", "STKCIK"};
    // Two lines show the part that repeats per line. Only type 1, the sale, is built for an
    // e-invoice customer, which gives that form a golden script too.
    for (int tip = 0; tip <= 8; ++tip)
        expectGolden(golden(), QStringLiteral("fatura-%1-%2").arg(tip).arg(QLatin1String(stems[tip])),
                     fatura(static_cast<TFaturaTip>(tip), faturaHeader(), 2, tip == 1));
    auto numbered = faturaHeader();
    // An empty BELGENO makes the script produce the number itself instead of taking the device's.
    StrToWideArray(QString(), numbered.BELGENO);
    expectGolden(golden(), QStringLiteral("fatura-1-SATFAT-numbered"), fatura(TFaturaTip::ftSatis, numbered));
    expectGolden(golden(), QStringLiteral("depohareket-0"), depo(TDepoHareketTip::dhtDepoHareket));
    expectGolden(golden(), QStringLiteral("depohareket-1"), depo(TDepoHareketTip::dhtDepoKabul));
    expectGolden(golden(), QStringLiteral("tahsilat-nakit"), tahsilat(collection({kItemNakit})));
    expectGolden(golden(), QStringLiteral("tahsilat-diger"), tahsilat(collection({kItemDiger})));
    expectGolden(golden(), QStringLiteral("tahsilat-cek"), tahsilat(collection({kItemCek})));
    expectGolden(golden(), QStringLiteral("tahsilat-senet"), tahsilat(collection({kItemSenet})));
    expectGolden(golden(), QStringLiteral("tahsilat-kart"), tahsilat(collection({kItemKart})));
    expectGolden(golden(), QStringLiteral("tahsilat-karisik"),
                 tahsilat(collection({kItemKart, kItemCek, kItemNakit, kItemSenet, kItemDiger, kItemCek})));
    expectGolden(golden(), QStringLiteral("yenicari"), VegaCardScripts::yeniCari(kTables, yeniCari()));
    expectGolden(golden(), QStringLiteral("kasaislem"), VegaCardScripts::kasaIslem(kTables, kasaIslem()));
}

TEST(VegaScripts, EachTradeKindWritesItsTablesAndSides)
{
    struct Case {
        TFaturaTip tip;
        const char* stem;
        const char* iade;
        const char* giris;
        const char* belgeTipi;
        const char* side; // "BORC", "ALACAK" or "" for orders
    };
    // The returns use the tables of the opposite trade: a purchase return goes into SATFAT with
    // Iade 1, like a sale that sends goods out, and a sales return into ALFAT. BORC goes with
    // Giris 0 and ALACAK with Giris 1; the two orders have a Giris but no side.
    const Case cases[] = {
        {TFaturaTip::ftAlis, "ALFAT", "0", "1", "20", "ALACAK"},
        {TFaturaTip::ftSatis, "SATFAT", "0", "0", "21", "BORC"},
        {TFaturaTip::ftAlisIade, "SATFAT", "1", "0", "23", "BORC"},
        {TFaturaTip::ftSatisIade, "ALFAT", "1", "1", "22", "ALACAK"},
        {TFaturaTip::ftAlisIrsaliye, "ALIRS", "0", "1", "26", "ALACAK"},
        {TFaturaTip::ftSatisIrsaliye, "SATIRS", "0", "0", "27", "BORC"},
        {TFaturaTip::ftAlinanSiparis, "ALSIP", "0", "0", "60", ""},
        {TFaturaTip::ftVerilenSiparis, "VERSIP", "0", "1", "61", ""},
        {TFaturaTip::ftStokCikis, "STKCIK", "0", "0", "33", "BORC"},
    };
    for (const Case& c : cases) {
        // Returns share their stem with an invoice, so the trace alone does not tell ALFAT's two
        // cases apart; the expected BelgeTipi in the message does.
        SCOPED_TRACE(c.stem);
        const QString stem = QLatin1String(c.stem);
        const QString s = fatura(c.tip, faturaHeader(), 2);
        const auto headers = insertsInto(s, QStringLiteral("F0012D0003TBL") + stem + QStringLiteral("BASLIK"));
        // ASSERT, since headers[0] is read below and would be out of range on an empty result.
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(setsOf(s, QStringLiteral("Iade")), QStringList{QLatin1String(c.iade)});
        EXPECT_EQ(setsOf(s, QStringLiteral("Giris")), QStringList{QLatin1String(c.giris)});
        EXPECT_EQ(setsOf(s, QStringLiteral("BelgeTipi")), QStringList{QLatin1String(c.belgeTipi)});
        EXPECT_EQ(headers[0].values.value(QStringLiteral("DEPO")), QStringLiteral("3")) << "the header's warehouse";
        EXPECT_EQ(insertsInto(s, QStringLiteral("F0012D0003TBL") + stem + QStringLiteral("HAREKET")).size(), 2u);
        EXPECT_TRUE(s.contains(QStringLiteral("UPDATE F0012TBLCARI SET BAKIYE")))
            << "every kind recomputes the balance";
        const auto ledger = insertsInto(s, QStringLiteral("F0012D0003TBLCARIHAREKETLERI"));
        const auto general = insertsInto(s, QStringLiteral("F0012D0003TBLCARIGENELHAREKET"));
        const auto stock = insertsInto(s, QStringLiteral("F0012D0003TBLSTOKHAREKETLERI"));
        const auto depot = insertsInto(s, QStringLiteral("F0012D0003TBLDEPOENVANTER"));
        const auto list = insertsInto(s, QStringLiteral("F0012D0003TBL") + stem + QStringLiteral("LIST"));
        // An order leaves the two account tables, the stock and the warehouse table alone and
        // writes to the LIST table instead, with the whole quantity still open and nothing
        // reserved.
        if (QLatin1String(c.side).isEmpty()) {
            EXPECT_TRUE(ledger.empty() && general.empty() && stock.empty() && depot.empty())
                << "an order books nothing";
            ASSERT_EQ(list.size(), 2u) << "one open quantity a line";
            EXPECT_EQ(list[0].values.value(QStringLiteral("KALAN")), QStringLiteral("@Miktar"));
            EXPECT_EQ(list[0].values.value(QStringLiteral("REZERV")), QStringLiteral("0"));
            continue;
        }
        EXPECT_TRUE(list.empty());
        // One flag covers money and goods, because in the table above a BORC document is also one
        // that sends goods out: the debit and CIKAN go together, as do ALACAK and GIREN.
        const bool borc = QLatin1String(c.side) == QLatin1String("BORC");
        ASSERT_EQ(ledger.size(), 1u);
        ASSERT_EQ(general.size(), 1u);
        for (const auto* row : {&ledger[0], &general[0]}) {
            EXPECT_EQ(row->values.value(QStringLiteral("BORC")), borc ? QStringLiteral("@Tutar") : QStringLiteral("0"));
            EXPECT_EQ(row->values.value(QStringLiteral("ALACAK")),
                      borc ? QStringLiteral("0") : QStringLiteral("@Tutar"));
        }
        ASSERT_EQ(stock.size(), 2u);
        ASSERT_EQ(depot.size(), 2u);
        const QString moved = QStringLiteral("@Miktar * @Carpan");
        EXPECT_EQ(stock[0].values.value(QStringLiteral("GIREN")), borc ? QStringLiteral("0") : moved);
        EXPECT_EQ(stock[0].values.value(QStringLiteral("CIKAN")), borc ? moved : QStringLiteral("0"));
        EXPECT_EQ(depot[0].values.value(QStringLiteral("ENVANTER")), borc ? QStringLiteral("-1 * ") + moved : moved);
    }
}

TEST(VegaScripts, DocumentsWithoutCustomerNumbersAndTerms)
{
    auto h = faturaHeader();
    // Key 0 stands for no customer; the script then puts key 1 in its place.
    h.CARIID = 0;
    struct Case {
        TFaturaTip tip;
        QStringList belgeTipi;
    };
    // A sale and a sales return without a customer set BelgeTipi twice, first the usual value (21,
    // 22) and then a second one (25, 87); a purchase stays with its single 20. setsOf returns both
    // in script order, so the order is checked too.
    const Case cases[] = {{TFaturaTip::ftSatis, {QStringLiteral("21"), QStringLiteral("25")}},
                          {TFaturaTip::ftSatisIade, {QStringLiteral("22"), QStringLiteral("87")}},
                          {TFaturaTip::ftAlis, {QStringLiteral("20")}}};
    for (const Case& c : cases) {
        const QString s = fatura(c.tip, h);
        EXPECT_EQ(setsOf(s, QStringLiteral("CariID")), QStringList{QStringLiteral("1")}) << "the retail customer";
        EXPECT_EQ(setsOf(s, QStringLiteral("BelgeTipi")), c.belgeTipi);
    }

    // The header is the first insert of the script, hence rows.front(). QMap::value gives a null
    // QString for a column that is not there, which is how the purchase case shows that the
    // columns are absent.
    const auto eFatura = [](TFaturaTip tip, bool user) {
        const auto rows = insertsOf(fatura(tip, faturaHeader(), 1, user));
        return std::pair(rows.front().values.value(QStringLiteral("EFATURA")),
                         rows.front().values.value(QStringLiteral("EFATURAALIAS")));
    };
    EXPECT_EQ(eFatura(TFaturaTip::ftSatis, true),
              std::pair(QStringLiteral("1"), QStringLiteral("(Select ALIAS FROM F0012TBLCARI WHERE IND = @CariID)")));
    EXPECT_EQ(eFatura(TFaturaTip::ftSatis, false), std::pair(QStringLiteral("0"), QStringLiteral("NULL")));
    EXPECT_EQ(eFatura(TFaturaTip::ftAlis, true), std::pair(QString(), QString())) << "no e-invoice columns";

    // A prefix that is given is used as it is for either kind. Only an empty one differs: a
    // purchase falls back to C00, a sale stays without a prefix.
    const struct {
        TFaturaTip tip;
        const char* baslik;
        const char* prefix;
    } prefixes[] = {{TFaturaTip::ftSatis, "", ""},
                    {TFaturaTip::ftAlis, "", "C00"},
                    {TFaturaTip::ftAlis, "A", "A"},
                    {TFaturaTip::ftSatis, "B", "B"}};
    for (const auto& p : prefixes)
        EXPECT_EQ(VegaFaturaScript::numberPrefix(VegaFaturaKind::of(p.tip), QLatin1String(p.baslik)),
                  QLatin1String(p.prefix));

    // The same document with and without the device's number. With it, BelgeNo is the number as a
    // literal and BN is not set; without it, BN is read from the numbers that begin with the
    // prefix, under locks held to the end of the transaction, which keep a second import from
    // reading the same last number meanwhile.
    auto numbered = faturaHeader();
    StrToWideArray(QString(), numbered.BELGENO);
    const QString withNumber = fatura(TFaturaTip::ftSatis, faturaHeader());
    const QString withoutNumber = fatura(TFaturaTip::ftSatis, numbered);
    EXPECT_TRUE(setsOf(withNumber, QStringLiteral("BN")).isEmpty()) << "the device's number is kept";
    EXPECT_EQ(setsOf(withNumber, QStringLiteral("BelgeNo")), QStringList{QStringLiteral("N'F-17'")});
    ASSERT_EQ(setsOf(withoutNumber, QStringLiteral("BN")).size(), 1);
    EXPECT_TRUE(setsOf(withoutNumber, QStringLiteral("BN"))
                    .front()
                    .contains(QStringLiteral("WITH (UPDLOCK, HOLDLOCK) WHERE BELGENO LIKE N'B%'")));

    // OdemeOpsiyon is VADE minus TARIH in whole days: 10.75 gives 10, the fraction dropped and not
    // rounded, and a due date before the document's gives a negative term.
    const struct {
        double days;
        const char* opsiyon;
    } terms[] = {{10, "10"}, {-3, "-3"}, {10.75, "10"}, {0, "0"}};
    for (const auto& t : terms) {
        auto termed = faturaHeader();
        termed.VADE = termed.TARIH + t.days;
        EXPECT_EQ(setsOf(fatura(TFaturaTip::ftSatis, termed), QStringLiteral("OdemeOpsiyon")),
                  QStringList{QLatin1String(t.opsiyon)})
            << t.days;
    }

    const QString line = fatura(TFaturaTip::ftSatis, faturaHeader());
    // 2 units at 5.0000 are 10, and the discount total of 1 leaves 9.
    EXPECT_EQ(setsOf(line, QStringLiteral("SatirNet")), QStringList{QStringLiteral("9.0000")});
    EXPECT_EQ(setsOf(line, QStringLiteral("Miktar")), QStringList{QStringLiteral("2.0000")});
    EXPECT_EQ(setsOf(line, QStringLiteral("Carpan")),
              QStringList{QStringLiteral("(Select CARPAN FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID)")});
}

TEST(VegaScripts, ATransferTakesItsValueFormsAndDirection)
{
    struct Case {
        TDepoHareketTip tip;
        const char* gdepo;
        const char* cdepo;
        const char* giris;
        QStringList envanter;
    };
    // Both types are built from the same header: a dispatch has GDepo 5 and CDepo 3, a receipt
    // GDepo 3 and CDepo 5. The stock row of GDepo comes first, with factor 1 for warehouse 5 and
    // -1 for warehouse 3, so swapping the warehouses without the factors would book the receipt
    // backwards.
    const Case cases[] = {
        {TDepoHareketTip::dhtDepoHareket,
         "5",
         "3",
         "0",
         {QStringLiteral("1 * @Carpan * @Miktar"), QStringLiteral("-1 * @Carpan * @Miktar")}},
        {TDepoHareketTip::dhtDepoKabul,
         "3",
         "5",
         "1",
         {QStringLiteral("-1 * @Carpan * @Miktar"), QStringLiteral("1 * @Carpan * @Miktar")}},
    };
    for (const Case& c : cases) {
        const QString s = depo(c.tip);
        EXPECT_EQ(setsOf(s, QStringLiteral("GDepo")), QStringList{QLatin1String(c.gdepo)});
        EXPECT_EQ(setsOf(s, QStringLiteral("CDepo")), QStringList{QLatin1String(c.cdepo)});
        const auto header = insertsInto(s, QStringLiteral("F0012D0003TBLDEPOHARBASLIK"));
        ASSERT_EQ(header.size(), 1u);
        EXPECT_EQ(header[0].values.value(QStringLiteral("GIRIS")), QLatin1String(c.giris));
        EXPECT_EQ(header[0].values.value(QStringLiteral("HAREKETDEPOSU")), QStringLiteral("@CDepo"));
        EXPECT_EQ(header[0].values.value(QStringLiteral("DEPO")), QStringLiteral("@GDepo"));
        EXPECT_EQ(header[0].values.value(QStringLiteral("TUTAR")), QStringLiteral(".50"));
        const auto stock = insertsInto(s, QStringLiteral("F0012D0003TBLDEPOENVANTER"));
        ASSERT_EQ(stock.size(), 2u);
        EXPECT_EQ(stock[0].values.value(QStringLiteral("DEPO")), QStringLiteral("@GDepo"));
        EXPECT_EQ(QStringList({stock[0].values.value(QStringLiteral("ENVANTER")),
                               stock[1].values.value(QStringLiteral("ENVANTER"))}),
                  c.envanter);
        // The sort key is a day number counted from 30 December 1899: 45353 is 2 March 2024, and
        // 14:05:09 is 50709 of 86400 seconds, .58690972.
        EXPECT_EQ(stock[0].values.value(QStringLiteral("SIRALAMATARIHIEX")), QStringLiteral("45353.58690972"));
        EXPECT_EQ(setsOf(s, QStringLiteral("Miktar")), QStringList{QStringLiteral("1.235")});
        EXPECT_EQ(
            insertsInto(s, QStringLiteral("F0012D0003TBLDEPOHARHAREKET"))[0].values.value(QStringLiteral("KDVTUTARI")),
            QStringLiteral("13"));
        EXPECT_EQ(setsOf(s, QStringLiteral("Tarih")), QStringList{QStringLiteral("'02.03.2024'")});
        EXPECT_TRUE(s.endsWith(kLogRow)) << "the log row commits with the transfer";
    }
}

TEST(VegaScripts, ACollectionWritesCashThenChequesNotesAndCards)
{
    // Positions give the amounts 10 to 50, so the two cash items, second and fifth, are 20 and 50.
    // Kind 5 writes nothing, though it still takes its position.
    const QString mixed = tahsilat(collection({kItemCek, kItemNakit, kItemSenet, 5, kItemNakit}));
    EXPECT_EQ(
        markers(mixed),
        (QStringList{QStringLiteral("NAKİT"), QStringLiteral("NAKİT"), QStringLiteral("ÇEK"), QStringLiteral("SENET")}))
        << "kind 5 is skipped";
    // The first Tutar is the header's total with two decimals, then comes one per cash item with
    // four. Cheque and note set no Tutar of their own, so their 10 and 30 do not appear.
    EXPECT_EQ(setsOf(mixed, QStringLiteral("Tutar")),
              (QStringList{QStringLiteral("150.00"), QStringLiteral("20.0000"), QStringLiteral("50.0000")}));
    const auto kasa = insertsInto(mixed, QStringLiteral("F0012D0003TBLKASA"));
    QStringList islem;
    for (const auto& row : kasa)
        islem << row.values.value(QStringLiteral("ISLEM"));
    // The cash table's ISLEM tells the item kinds apart in script order: -2 for both cash items,
    // -26 for the cheque, -28 for the note.
    EXPECT_EQ(islem,
              (QStringList{QStringLiteral("-2"), QStringLiteral("-2"), QStringLiteral("-26"), QStringLiteral("-28")}));

    auto small = collection({kItemNakit});
    small.header.TUTARI = 0.5;
    small.header.CARIID = 0;
    const QString s = tahsilat(small);
    EXPECT_EQ(setsOf(s, QStringLiteral("Tutar")).front(), QStringLiteral(".50"));
    EXPECT_EQ(setsOf(s, QStringLiteral("FirmaNo")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(s.contains(QStringLiteral("Set @BelgeNo = N'B' + CASE WHEN LEN(CAST(@DBIND AS VARCHAR(10))) < 7")))
        << "the number follows the header's own key";

    const QString kart = tahsilat(collection({kItemKart}));
    EXPECT_FALSE(kart.contains(QStringLiteral("4543 2101 2345 6789"))) << "no card number in clear";
    const auto visa = insertsInto(kart, QStringLiteral("F0012D0003TBLVISAGIRIS"));
    ASSERT_EQ(visa.size(), 1u);
    // The first six and last four digits stay, the six between become asterisks and the blanks go,
    // so 16 digits are still 16 characters.
    EXPECT_EQ(visa[0].values.value(QStringLiteral("KREKARTNO")), QStringLiteral("N'454321******6789'"));
    const auto item = insertsInto(kart, QStringLiteral("F0012D0003TBLCARGIRHAREKET"));
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].values.value(QStringLiteral("VADE")), QStringLiteral("@Tarih + @BirimID"))
        << "due after the days the agreement blocks";
    EXPECT_TRUE(kart.contains(QStringLiteral("Set @BirimID = Coalesce((Select TOP 1 ISNULL(BLOKEGUN, 0) From"
                                             " F0012TBLBNKKARTANLASMAHAREKET")));
}

// A text can only break a batch where it leaves its quotes, so what is compared is the script
// outside the literals: it must not depend on the text.
TEST(VegaScripts, HostileTextsStayInsideTheirLiterals)
{
    // Gives a builder for one document type. The inner lambda copies tip, as it outlives the call
    // that made it.
    const auto faturaWith = [](TFaturaTip tip) {
        return [tip](const QString& text) {
            auto h = faturaHeader();
            fillTexts(h, text);
            auto line = faturaLine();
            fillTexts(line, text);
            const VegaFaturaKind& kind = VegaFaturaKind::of(tip);
            return VegaFaturaScript::build(kind, h, {line}, context(kind));
        };
    };
    for (int tip = 0; tip <= 8; ++tip)
        expectSameOutsideLiterals(qPrintable(QStringLiteral("fatura %1").arg(tip)),
                                  faturaWith(static_cast<TFaturaTip>(tip)));
    // BELGEBASLIK: its length is part of the numbering, so the script of a
    // harmless prefix of the same length is the one to compare with; inside
    // LIKE its wildcards are plain characters.
    const auto numbered = [](const QString& prefix) {
        auto h = faturaHeader();
        // Without a number of its own the document goes through the numbering, which is where the
        // prefix enters the script.
        StrToWideArray(QString(), h.BELGENO);
        const VegaFaturaKind& kind = VegaFaturaKind::of(TFaturaTip::ftSatis);
        VegaFaturaScript::Context c = context(kind);
        c.numberPrefix = prefix;
        return scanTsql(VegaFaturaScript::build(kind, h, {faturaLine()}, c));
    };
    for (const QString& prefix : hostileTexts()) {
        SCOPED_TRACE(prefix.toStdString());
        const TsqlScan scan = numbered(prefix);
        const TsqlScan base = numbered(QString(prefix.size(), QLatin1Char('x')));
        ASSERT_TRUE(scan.wellFormed) << scan.error.toStdString();
        EXPECT_EQ(scan.skeleton, base.skeleton);
        // count compares whole literals, so a prefix that was cut or altered on its way would not
        // be counted. The LIKE form is escaped and ends in %, hence it is looked for apart.
        EXPECT_EQ(scan.literals.count(prefix), 2) << "the number's two forms";
        EXPECT_EQ(scan.literals.count(TsqlValues::likePrefix(prefix) + QLatin1Char('%')), 1);
    }
    expectSameOutsideLiterals("depohareket", [](const QString& text) {
        auto h = depoHeader();
        fillTexts(h, text);
        auto line = depoLine();
        fillTexts(line, text);
        return VegaDepoHareketScript::build(TDepoHareketTip::dhtDepoHareket, h, {line}, kTables, kLogRow);
    });
    const std::vector<qint32> kinds[] = {{kItemNakit}, {kItemDiger}, {kItemCek}, {kItemSenet}, {kItemKart}};
    // A collection has detail records only for its own kind, so the other loops run over nothing.
    // The text also serves as number prefix, which puts it into the number as well.
    for (const auto& k : kinds)
        expectSameOutsideLiterals(qPrintable(QStringLiteral("tahsilat %1").arg(k.front())), [&k](const QString& text) {
            CollectionStream c = collection(k);
            fillTexts(c.header, text);
            for (auto& r : c.cekler)
                fillTexts(r, text);
            for (auto& r : c.senetler)
                fillTexts(r, text);
            for (auto& r : c.kartlar)
                fillTexts(r, text);
            return tahsilat(c, text);
        });
    expectSameOutsideLiterals("yenicari", [](const QString& text) {
        auto c = yeniCari();
        fillTexts(c, text);
        return VegaCardScripts::yeniCari(kTables, c);
    });
    expectSameOutsideLiterals("kasaislem", [](const QString& text) {
        auto r = kasaIslem();
        fillTexts(r, text);
        return VegaCardScripts::kasaIslem(kTables, r);
    });
    // Eleven text fields, all given the same text: a text field added to TCariKart has to be added
    // here to be covered.
    expectSameOutsideLiterals("addNewCari", [](const QString& text) {
        return VegaCardScripts::addNewCari(kTables,
                                           TCariKart{text, text, text, text, text, text, text, text, text, text, text});
    });
}
