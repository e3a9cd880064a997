// The import scripts of the Velmora back office as text: each document kind,
// warehouse-movement kind and collection kind built from a sample upload
// against its golden file (golden/*.sql, written anew when VL_UPDATE_GOLDEN
// is set), the values that matter checked one by one, and every text field
// of every upload filled with hostile text without the scripts changing
// outside their literals.

#include "GoldenFiles.h"
#include "HostileTexts.h"
#include "SampleUploads.h"

#include "adapters/base/TvlUniversalDataMod.h"
#include "records/TextFields.h"
#include "store/AdapterError.h"
#include "velmora/TvlVelmoraDataMod.h"
#include "velmora/VelmoraCardScripts.h"
#include "velmora/VelmoraDepoHareketScript.h"
#include "velmora/VelmoraFaturaScript.h"
#include "velmora/VelmoraTahsilatScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vl::test;
using namespace vl::server;
using namespace vl::records;

namespace {

// The call inside must stay qualified with vl::test. This two-argument overload is found first in
// the unnamed namespace and hides the three-argument one that the using-directive brings in, so an
// unqualified call would not compile.
void expectGolden(const QString& name, const QString& script)
{
    vl::test::expectGolden(QStringLiteral(VL_VELMORA_GOLDEN_DIR), name, script);
}

// These values surface literally in the expected texts below: 8 in "Set @KartNo = 8", 2 in column
// names such as ALISFIYATI2 and SATF2DTARIH, 31 as the SIPARISID of the first line. Changing one
// means changing those expectations and the golden files.
constexpr qint32 kKartNo = 8;
constexpr int kPriceGroup = 2;
constexpr qint32 kSiparis = 31;

// The trade document as the adapter builds it: the first line fulfils the
// open order 31 where the kind links orders; PRIMTIPI 0.
QString faturaScript(TFaturaTip tip, const FaturaStream& f, int primTipi = 0)
{
    const VelmoraFaturaKind& kind = VelmoraFaturaKind::of(tip);
    std::vector<VelmoraFaturaScript::Line> lines;
    for (std::size_t i = 0; i < f.lines.size(); ++i)
        lines.push_back({f.lines[i], kind.pendingOrderView && i == 0 ? kSiparis : 0});
    return VelmoraFaturaScript::build(kind, f.header, lines, kKartNo,
                                      VelmoraFaturaScript::premiumText(kind, primTipi, f.header.PERSONELID),
                                      kPriceGroup);
}

// The module is derived from the kind here, so a test cannot pair a movement with the wrong module
// by accident.
QString depoScript(TDepoHareketTip tip, const DepoHareketStream& d)
{
    return VelmoraDepoHareketScript::build(tip, TvlUniversalDataMod::depoHareketModul(tip), d.header, d.lines);
}

QString tahsilatScript(const CollectionStream& c, int primTipi = 2)
{
    return VelmoraTahsilatScript::build(c, 21, VelmoraTahsilatScript::premiumText(primTipi, c.header.PERSONELID));
}

// The result is part of the golden file name, as in "tahsilat-cek", and labels the hostile-text
// runs, so changing a word here also changes which file is compared. The switch has no default,
// which lets the compiler warn about a kind that has no case; the empty string is only reached by
// such a value.
const char* collectionName(CollectionKind k)
{
    switch (k) {
    case CollectionKind::Nakit: return "nakit";
    case CollectionKind::Diger: return "diger";
    case CollectionKind::Cek: return "cek";
    case CollectionKind::Senet: return "senet";
    case CollectionKind::Kart: return "kart";
    }
    return "";
}

// The list is kept by hand. A new kind is covered by the golden and hostile-text tests only once
// it is added here as well as to collectionName.
constexpr CollectionKind kCollectionKinds[] = {CollectionKind::Nakit, CollectionKind::Diger, CollectionKind::Cek,
                                               CollectionKind::Senet, CollectionKind::Kart};

// Scripts end their lines with CR LF, and the split relies on it. Calling contains on the
// resulting list compares whole lines, not parts of lines, so such checks also fail on extra text
// before or after a statement.
QStringList lines(const QString& script)
{
    return script.split(QStringLiteral("\r\n"));
}

// The columns and values of an INSERT written one a line.
std::map<QString, QString> insertedRow(const QString& script, const QString& table)
{
    const QStringList l = lines(script);
    // The search is for a whole line, opening parenthesis included, so a table whose name merely
    // begins with the same letters is not taken. Only the first such INSERT is read.
    const qsizetype start = l.indexOf(QStringLiteral("INSERT INTO ") + table + QLatin1Char('('));
    // A missing INSERT yields an empty map. Calling at() on it throws and fails the test, but
    // count() just returns 0, so tests that expect a column to be absent must first assert that
    // the row is not empty.
    if (start < 0)
        return {};
    QStringList columns;
    qsizetype i = start + 1;
    for (; i < l.size(); ++i) {
        QString c = l.at(i).trimmed();
        // The closing parenthesis has to be noted before the chop, which removes either the comma
        // or that parenthesis. Afterwards the last column could not be told from the others.
        const bool last = c.endsWith(QLatin1Char(')'));
        c.chop(1);
        columns << c;
        if (last)
            break;
    }
    std::map<QString, QString> row;
    // The loop broke off while still on the line of the last column, so one step leads to
    // "VALUES(" and the second to the first value.
    i += 2; // past "VALUES("
    for (const QString& c : columns) {
        // Values are matched to columns by position, so the script needs one value line for each
        // column. Only a trailing comma is removed; a parenthesis stays, since it may belong to
        // the value itself, as in a sub-select.
        QString v = l.at(i++).trimmed();
        if (v.endsWith(QLatin1Char(',')))
            v.chop(1);
        row[c] = v;
    }
    return row;
}

// The rows of an INSERT ... SELECT ... UNION ALL SELECT, column by column.
std::vector<std::map<QString, QString>> selectedRows(const QString& script, const QString& table)
{
    const QStringList l = lines(script);
    qsizetype i = l.indexOf(QStringLiteral("INSERT INTO ") + table + QLatin1Char('('));
    if (i < 0)
        return {};
    QStringList columns;
    // The column list is read as in insertedRow, but the index is left on the last column because
    // the next loop steps forward before it reads. No "VALUES(" line is skipped here, as the
    // SELECT follows directly.
    for (++i; i < l.size(); ++i) {
        QString c = l.at(i).trimmed();
        const bool last = c.endsWith(QLatin1Char(')'));
        c.chop(1);
        columns << c;
        if (last)
            break;
    }
    std::vector<std::map<QString, QString>> rows;
    for (++i; i < l.size(); ++i) {
        if (l.at(i) == QLatin1String("UNION ALL"))
            continue;
        // The first line that is neither a SELECT row nor "UNION ALL" ends the statement, which
        // keeps later statements of the script out of the rows.
        if (!l.at(i).startsWith(QLatin1String("  SELECT ")))
            break;
        // The prefix of two spaces, SELECT and a space is 9 characters long. The split on comma
        // and space is purely textual, so a value holding that pair, such as ISNULL(X, 0), would
        // shift the columns after it. Values that are to be read through this helper must not
        // contain it.
        const QStringList v = l.at(i).mid(9).split(QStringLiteral(", "));
        std::map<QString, QString> row;
        // The shorter of the two lists sets the limit. A row with too few values simply lacks its
        // last columns, and a later at() on one of them throws.
        for (qsizetype c = 0; c < columns.size() && c < v.size(); ++c)
            row[columns.at(c)] = v.at(c);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// ---- golden scripts ----

TEST(VelmoraScripts, EachTradeDocumentKindAgainstItsGoldenScript)
{
    // The upper bound is a literal, so a further document kind needs it raised. The number in the
    // file name keeps kinds apart that write to the same tables, such as a sale and a stock issue.
    for (qint32 tip = 0; tip <= 8; ++tip) {
        const auto t = static_cast<TFaturaTip>(tip);
        expectGolden(QStringLiteral("fatura-%1-%2").arg(tip).arg(QLatin1String(VelmoraFaturaKind::of(t).stem)),
                     faturaScript(t, sampleFatura()));
    }
}

TEST(VelmoraScripts, EachWarehouseMovementKindAgainstItsGoldenScript)
{
    // The stem passed into the file name is also the middle part of the table names, as the TBL +
    // stem + BASLIK checks further down show.
    for (qint32 tip = 0; tip <= 2; ++tip) {
        const auto t = static_cast<TDepoHareketTip>(tip);
        expectGolden(QStringLiteral("depohareket-%1-%2").arg(tip).arg(VelmoraDepoHareketScript::stem(t)),
                     depoScript(t, sampleDepoHareket()));
    }
}

TEST(VelmoraScripts, EachCollectionKindAgainstItsGoldenScript)
{
    for (CollectionKind k : kCollectionKinds)
        expectGolden(QStringLiteral("tahsilat-") + QLatin1String(collectionName(k)),
                     tahsilatScript(sampleCollection(k)));
}

// ---- values of trade documents ----

TEST(VelmoraScripts, TradeDocumentKindsGoToTheirTablesWithTheirModules)
{
    // The flags faturalasti, subeId and siparis say whether the column exists in the script at
    // all, not what it holds. The flag premium tells a sub-select from a plain 0 in PRIM.
    struct Case {
        TFaturaTip tip;
        const char* baslik;
        qint32 modul;
        bool faturalasti, subeId, siparis, premium;
        VelmoraFaturaKind::FollowUp followUp;
    };
    using F = VelmoraFaturaKind::FollowUp;
    const Case cases[] = {
        {TFaturaTip::ftAlis, "TBLALFATBASLIK", 13, false, false, true, false, F::Purchase},
        {TFaturaTip::ftSatis, "TBLSATFATBASLIK", 12, false, true, true, true, F::Sale},
        {TFaturaTip::ftAlisIade, "TBLALFATIADEBASLIK", 15, false, false, false, false, F::None},
        {TFaturaTip::ftSatisIade, "TBLSATFATIADEBASLIK", 14, false, false, false, false, F::None},
        {TFaturaTip::ftAlisIrsaliye, "TBLALIRSBASLIK", 73, true, false, true, false, F::Purchase},
        {TFaturaTip::ftSatisIrsaliye, "TBLSATIRSBASLIK", 72, true, true, true, true, F::Sale},
        {TFaturaTip::ftAlinanSiparis, "TBLALSIPBASLIK", 43, false, false, false, false, F::None},
        {TFaturaTip::ftVerilenSiparis, "TBLVERSIPBASLIK", 44, false, false, false, false, F::None},
        // A stock issue is a sales invoice in every respect.
        {TFaturaTip::ftStokCikis, "TBLSATFATBASLIK", 12, false, true, true, true, F::Sale},
    };
    for (const Case& c : cases) {
        const VelmoraFaturaKind& kind = VelmoraFaturaKind::of(c.tip);
        const std::string name = c.baslik;
        EXPECT_EQ(kind.headerTable(), QLatin1String(c.baslik)) << name;
        // Three mappings have to agree: the kind's own module, the module the adapter gives for
        // the document type, and the header table found back from the module. Module 12 belongs to
        // two kinds, and the way back still works because both use TBLSATFATBASLIK.
        EXPECT_EQ(kind.modul, c.modul) << name;
        EXPECT_EQ(TvlUniversalDataMod::faturaModul(c.tip), c.modul) << name;
        EXPECT_EQ(TvlVelmoraDataMod::moduleHeaderTable(c.modul), QLatin1String(c.baslik)) << name;
        const QString script = faturaScript(c.tip, sampleFatura());
        const auto header = insertedRow(script, kind.headerTable());
        // Without this stop, the count checks that expect 0 would pass on an empty map, that is,
        // on a script with no header INSERT.
        ASSERT_FALSE(header.empty()) << name;
        EXPECT_EQ(header.count(QStringLiteral("FATURALASTI")), c.faturalasti ? 1u : 0u) << name;
        EXPECT_EQ(header.count(QStringLiteral("SUBEID")), c.subeId ? 1u : 0u) << name;
        const auto rows = selectedRows(script, kind.lineTable());
        ASSERT_EQ(rows.size(), 2u) << name;
        EXPECT_EQ(rows[0].count(QStringLiteral("SIPARISID")), c.siparis ? 1u : 0u) << name;
        // The script is built with order 31 on its first line and 0 on the second, so this also
        // shows that the order is not spread over the whole document.
        if (c.siparis) {
            EXPECT_EQ(rows[0].at(QStringLiteral("SIPARISID")), QStringLiteral("31")) << name;
            EXPECT_EQ(rows[1].at(QStringLiteral("SIPARISID")), QStringLiteral("0")) << name;
        }
        // The default primTipi of 0 in faturaScript asks for a premium, so a plain 0 here is due
        // to the kind alone. The 17 is the PERSONELID of the sample header.
        EXPECT_EQ(rows[0].at(QStringLiteral("PRIM")),
                  c.premium ? QStringLiteral("(SELECT PRIMORANI FROM TBLPERSONEL WHERE KARTNO = 17)")
                            : QStringLiteral("0"))
            << name;
        // The search includes "SET " because MALIYET alone also occurs as a column of the line
        // INSERT and would be found without any follow-up.
        EXPECT_EQ(script.contains(QStringLiteral("SET MALIYET")), c.followUp == F::Purchase) << name;
        EXPECT_EQ(script.contains(QStringLiteral("UPDATE TBLRESERVE")), c.followUp == F::Sale) << name;
    }
}

TEST(VelmoraScripts, TradeDocumentHeaderCarriesTheDeviceValues)
{
    const QString script = faturaScript(TFaturaTip::ftSatis, sampleFatura());
    const auto h = insertedRow(script, QStringLiteral("TBLSATFATBASLIK"));
    const std::map<QString, QString> expected{
        {QStringLiteral("CARIID"), QStringLiteral("5")},
        {QStringLiteral("TUTARI"), QStringLiteral("354.0000")},
        {QStringLiteral("CARIDOVIZTUTARI"), QStringLiteral("354.0000")},
        {QStringLiteral("BELGENO"), QStringLiteral("@BelgeNo")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("N'Pazartesi teslim'")},
        {QStringLiteral("TARIH"), QStringLiteral("'03.03.2024'")},
        {QStringLiteral("ISKONTOTIP"), QStringLiteral("1")},
        {QStringLiteral("ALTISKONTO1Y"), QStringLiteral("5.0000")},
        {QStringLiteral("ALTISKONTO2Y"), QStringLiteral("0.0000")},
        {QStringLiteral("ALTISKONTO1"), QStringLiteral("15.0000")},
        {QStringLiteral("SATIRISKONTOSU"), QStringLiteral("12.5000")},
        {QStringLiteral("KDV"), QStringLiteral("54.0000")},
        {QStringLiteral("DOVIZID"), QStringLiteral("0")},
        {QStringLiteral("KUR"), QStringLiteral("1")},
        {QStringLiteral("DEPOID"), QStringLiteral("2")},
        {QStringLiteral("PERSONELID"), QStringLiteral("17")},
        {QStringLiteral("KAYITTARIHI"), QStringLiteral("'03.03.2024 14:05:09'")},
        {QStringLiteral("VADE"), QStringLiteral("'02.04.2024'")},
        {QStringLiteral("KARTNO"), QStringLiteral("@KartNo")},
        // A negative special consumption tax is none.
        {QStringLiteral("OTVTUTARI"), QStringLiteral("0.0000")},
        {QStringLiteral("SUBEID"), QStringLiteral("4")},
    };
    // Only the listed columns are compared, so a new column does not fail here but in the golden
    // test. A listed column that is missing makes at() throw.
    for (const auto& [column, value] : expected)
        EXPECT_EQ(h.at(column), value) << column.toStdString();
    // The header and the lines refer to @KartNo and @BelgeNo, so these two assignments decide the
    // numbers that the whole document is stored under.
    EXPECT_TRUE(script.contains(QStringLiteral("\r\nSet @KartNo = 8\r\nSet @BelgeNo = N'S-0042'\r\n")));
}

TEST(VelmoraScripts, TradeDocumentLinesCarryQuantitiesPricesDiscountsAndVat)
{
    const auto rows =
        selectedRows(faturaScript(TFaturaTip::ftSatis, sampleFatura()), QStringLiteral("TBLSATFATHAREKET"));
    ASSERT_EQ(rows.size(), 2u);
    // The second line is used because its fields are more varied. Its figures agree with one
    // another: 1.5 times 40 is 60, of which 8 percent VAT is 4.80, the discounts of 2.5, 1.25 and
    // 0.5 percent add up to 2.55, and 2.5 percent special consumption tax is 1.50.
    const std::map<QString, QString> second{
        {QStringLiteral("FATURAID"), QStringLiteral("@KartNo")},
        {QStringLiteral("STOKID"), QStringLiteral("6")},
        {QStringLiteral("BIRIMID"), QStringLiteral("7")},
        {QStringLiteral("MIKTARI"), QStringLiteral("1.5000")},
        {QStringLiteral("KDV"), QStringLiteral("8")},
        {QStringLiteral("KDVTUTARI"), QStringLiteral("4.8000")},
        {QStringLiteral("ISKONTO1"), QStringLiteral("0.0000")},
        {QStringLiteral("ISKONTO2"), QStringLiteral("2.5000")},
        {QStringLiteral("ISKONTO3"), QStringLiteral("1.2500")},
        {QStringLiteral("ISKONTO4"), QStringLiteral("0.5000")},
        {QStringLiteral("FIYATI"), QStringLiteral("40.0000")},
        {QStringLiteral("ISKONTOTOPLAMI"), QStringLiteral("2.5500")},
        {QStringLiteral("SIRANO"), QStringLiteral("1")},
        {QStringLiteral("DEPOID"), QStringLiteral("2")},
        {QStringLiteral("PERSONEL"), QStringLiteral("17")},
        {QStringLiteral("MALIYET"),
         QStringLiteral("(Select MALIYET From TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO) WHERE"
                        " KARTNO = 6)")},
        {QStringLiteral("RENKID"), QStringLiteral("2")},
        {QStringLiteral("DESEN"), QStringLiteral("3")},
        {QStringLiteral("BEDENID"), QStringLiteral("1")},
        {QStringLiteral("OTVYUZDE"), QStringLiteral("2.5000")},
        {QStringLiteral("OTVTUTARI"), QStringLiteral("1.5000")},
    };
    for (const auto& [column, value] : second)
        EXPECT_EQ(rows[1].at(column), value) << column.toStdString();
    // SIRANO counts from 0, so the first of two lines has 0 and the second 1.
    EXPECT_EQ(rows[0].at(QStringLiteral("SIRANO")), QStringLiteral("0"));
    EXPECT_EQ(rows[0].at(QStringLiteral("OTVYUZDE")), QStringLiteral("0.0000"));
}

TEST(VelmoraScripts, FollowUpsOfPurchasesAndSalesUseTheLinesAndThePriceGroup)
{
    const QString purchase = faturaScript(TFaturaTip::ftAlis, sampleFatura());
    // The cost is the line price divided by the factor of the line's unit: 120.0000 over the
    // CARPAN of unit 4, with 1 standing in for a null factor. The price itself goes to the column
    // of price group 2, once for unit 4 of the first line and once for unit 7 of the second.
    for (const char* statement :
         {"UPDATE TBLSTOKLAR SET MALIYET = 120.0000 / (SELECT ISNULL(CARPAN, 1) FROM TBLBIRIMLEREX WHERE KARTNO = 4)"
          " WHERE KARTNO = 3",
          "UPDATE TBLBIRIMLEREX SET ALISFIYATI2 = 120.0000 WHERE KARTNO = 4",
          "UPDATE TBLBIRIMLEREX SET ALISFIYATI2 = 40.0000 WHERE KARTNO = 7"})
        EXPECT_TRUE(lines(purchase).contains(QString::fromLatin1(statement))) << statement;
    // The follow-ups come after every line, before the recomputation.
    EXPECT_GT(purchase.indexOf(QStringLiteral("SET MALIYET")),
              purchase.lastIndexOf(QStringLiteral("  SELECT @KartNo")));
    // Upper and lower case and the double space are part of the searched text. If the
    // recomputation were missing, its position would be -1 and the comparison would fail as well.
    EXPECT_LT(purchase.indexOf(QStringLiteral("SET MALIYET")),
              purchase.indexOf(QStringLiteral("Update TBLSTOKLAR SET  GIREN")));

    const QString sale = faturaScript(TFaturaTip::ftStokCikis, sampleFatura());
    // Both statements come from the second line. The reservation is matched by customer, stock,
    // colour and pattern across all units of stock 6, and falls by that line's quantity of 1.5000.
    for (const char* statement : {"UPDATE TBLSTOKLAR SET SATF2DTARIH = '03.03.2024' WHERE KARTNO = 6",
                                  "UPDATE TBLRESERVE SET MIKTAR = ISNULL(MIKTAR, 0) - 1.5000 WHERE CARIID = 5 AND "
                                  "BIRIMID IN (SELECT KARTNO FROM"
                                  " TBLBIRIMLEREX WHERE STOKID = 6) AND RENKID = 2 AND DESENID = 3"})
        EXPECT_TRUE(lines(sale).contains(QString::fromLatin1(statement))) << statement;
    // Both kinds of trade document must refresh the stock totals and the customer balance from
    // their sources, whichever follow-ups they have.
    for (const QString& s : {purchase, sale}) {
        EXPECT_TRUE(s.contains(QStringLiteral("Update TBLSTOKLAR SET  GIREN = (Select SUM(GIREN) FROM STOKDURUMU")));
        EXPECT_TRUE(s.contains(QStringLiteral("UPDATE TBLCARI SET  BAKIYE = (SELECT SUM(CARIBORC - CARIALACAK)")));
    }
}

TEST(VelmoraScripts, PremiumFollowsPrimTipiOnSalesOnly)
{
    struct Case {
        TFaturaTip tip;
        int primTipi;
        bool premium;
    };
    // For sales, 0 and 2 grant a premium while 1 and -1 do not. A purchase and a sales return get
    // none even with a primTipi that grants one to a sale.
    const Case cases[] = {
        {TFaturaTip::ftSatis, 0, true},   {TFaturaTip::ftSatis, 2, true},         {TFaturaTip::ftSatis, 1, false},
        {TFaturaTip::ftSatis, -1, false}, {TFaturaTip::ftSatisIrsaliye, 2, true}, {TFaturaTip::ftStokCikis, 0, true},
        {TFaturaTip::ftAlis, 0, false},   {TFaturaTip::ftSatisIade, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VelmoraFaturaScript::premiumText(VelmoraFaturaKind::of(c.tip), c.primTipi, 17) != QLatin1String("0"),
                  c.premium)
            << static_cast<int>(c.tip) << " / " << c.primTipi;
    // Collections read the setting differently from sales: 1 grants a premium here and 0 does not,
    // the reverse of the sales cases above. The two premiumText functions must therefore not be
    // merged or swapped.
    EXPECT_EQ(VelmoraTahsilatScript::premiumText(1, 9),
              QStringLiteral("(SELECT PRIMORANI FROM TBLPERSONEL WHERE KARTNO = 9)"));
    EXPECT_EQ(VelmoraTahsilatScript::premiumText(0, 9), QStringLiteral("0"));
}

TEST(VelmoraScripts, UnitConversionWritesTheMainUnit)
{
    FaturaStream f = sampleFatura();
    // Two boxes at 120.0000, the box holding 12 of the main unit 40.
    VelmoraFaturaScript::toMainUnit(f.lines[0], 12, 40, 1);
    // Only the unit changes over to 40; the line still refers to stock 3.
    EXPECT_EQ(f.lines[0].BIRIMID, 40);
    EXPECT_EQ(f.lines[0].STOKID, 3);
    // The quantity becomes 2 times 12, which is 24, and the price 120 divided by 12, which is 10.
    // The line is worth 240 before and after. Reading the values back from the script shows that
    // the converted line is the one written.
    const auto rows = selectedRows(faturaScript(TFaturaTip::ftAlis, f), QStringLiteral("TBLALFATHAREKET"));
    EXPECT_EQ(rows[0].at(QStringLiteral("BIRIMID")), QStringLiteral("40"));
    EXPECT_EQ(rows[0].at(QStringLiteral("MIKTARI")), QStringLiteral("24.0000"));
    EXPECT_EQ(rows[0].at(QStringLiteral("FIYATI")), QStringLiteral("10.0000"));
    // The purchase follow-up has to use the converted price and unit too. With the old pair it
    // would address unit 4 with a box price of 120.
    EXPECT_TRUE(lines(faturaScript(TFaturaTip::ftAlis, f))
                    .contains(QStringLiteral("UPDATE TBLBIRIMLEREX SET ALISFIYATI2 = 10.0000 WHERE KARTNO = 40")));

    // A main unit of 6 to the box of 12: 2 boxes are 4 main units.
    TFaturaSatirRecord l = sampleFatura().lines[0];
    VelmoraFaturaScript::toMainUnit(l, 12, 41, 6);
    EXPECT_DOUBLE_EQ(l.MIKTARI, 4);
    EXPECT_DOUBLE_EQ(l.FIYATI, 10);

    // Either factor may be the zero one, the line's or the main unit's. Both must be refused with
    // an AdapterError that names CARPAN.
    for (const auto& [lineCarpan, mainCarpan] : {std::pair{0.0, 1.0}, std::pair{12.0, 0.0}}) {
        TFaturaSatirRecord z = sampleFatura().lines[0];
        // The exception is caught by hand because its message is checked as well. Any other
        // exception type passes through and fails the test.
        try {
            VelmoraFaturaScript::toMainUnit(z, lineCarpan, 40, mainCarpan);
            ADD_FAILURE() << "a factor of 0 was used";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("(CARPAN) 0"))) << e.message().toStdString();
        }
        // The factors have to be checked before the line is touched, so that a caller who catches
        // the error does not hold a half-converted line.
        EXPECT_EQ(z.BIRIMID, 4) << "the line is left as it was";
    }
}

// ---- values of warehouse movements ----

TEST(VelmoraScripts, MovementsNumberThemselvesAndStoreNothingOfTheDevicesTextsOrPrices)
{
    for (qint32 tip = 0; tip <= 2; ++tip) {
        const auto t = static_cast<TDepoHareketTip>(tip);
        const QString stem = VelmoraDepoHareketScript::stem(t);
        const QString script = depoScript(t, sampleDepoHareket());
        const std::string name = stem.toStdString();
        const QString modul = QString::number(TvlUniversalDataMod::depoHareketModul(t));
        // The card number is sought over both the stored headers and the numbers reserved in
        // IDRESERV for the same module, so the check pins the two sources and the module together.
        EXPECT_TRUE(script.contains(QStringLiteral("FROM TBL") + stem
                                    + QStringLiteral("BASLIK UNION ALL SELECT"
                                                     " MAX(KARTNO) FROM IDRESERV WHERE MODULID = ")
                                    + modul + QLatin1Char(')')))
            << name;
        // Only numeric numbers count, so an odd "BX1" cannot stop the next movement.
        EXPECT_TRUE(
            script.contains(QStringLiteral("NOT LIKE '%[^0-9]%' THEN CAST(SUBSTRING(BELGENO, 1 + 1, LEN(BELGENO) - 1)"
                                           " AS INTEGER) END), 0) + 1\r\n   From TBL")
                            + stem + QStringLiteral("BASLIK WHERE BELGENO LIKE 'B%')")))
            << name;
        // These are searched for in the whole script rather than in single columns, so a device
        // text or price is noticed wherever it might slip in. The conversion is from UTF-8 because
        // of the non-ASCII letter.
        for (const char* deviceText : {"D-7", "Araç 2", "55.0000", "99.0000"})
            EXPECT_FALSE(script.contains(QString::fromUtf8(deviceText))) << name << " " << deviceText;
        const auto header = insertedRow(script, QStringLiteral("TBL") + stem + QStringLiteral("BASLIK"));
        EXPECT_EQ(header.at(QStringLiteral("CARIID")), QStringLiteral("0")) << name;
        EXPECT_EQ(header.at(QStringLiteral("GIRDEPOID")), QStringLiteral("2")) << name;
        EXPECT_EQ(header.at(QStringLiteral("PERSONELID")), QStringLiteral("17")) << name;
        EXPECT_EQ(header.count(QStringLiteral("ISLEMTIPI")), t == TDepoHareketTip::dhtStokHareket ? 1u : 0u) << name;
        const auto rows = selectedRows(script, QStringLiteral("TBL") + stem + QStringLiteral("HAREKET"));
        ASSERT_EQ(rows.size(), 2u) << name;
        // VAT and price are read from the cards on the server when the script runs, keyed by stock
        // 6 and unit 7 of the second line.
        EXPECT_EQ(rows[1].at(QStringLiteral("KDV")), QStringLiteral("(SELECT KDV FROM TBLSTOKLAR WHERE KARTNO = 6)"))
            << name;
        EXPECT_EQ(rows[1].at(QStringLiteral("FIYATI")),
                  QStringLiteral("(SELECT SATISFIYATI1 FROM TBLBIRIMLEREX WHERE KARTNO = 7)"))
            << name;
        EXPECT_EQ(rows[1].at(QStringLiteral("SIRANO")), QStringLiteral("1")) << name;
        EXPECT_EQ(script.contains(QStringLiteral("@Giris = 1")), t == TDepoHareketTip::dhtStokHareket) << name;
    }
    const QString stok = depoScript(TDepoHareketTip::dhtStokHareket, sampleDepoHareket());
    // Whether the movement brings goods in or out depends on a definition row in the database,
    // here ID 3, so the builder cannot know it. The script loads it into a variable and decides
    // when it runs.
    EXPECT_TRUE(
        lines(stok).contains(QStringLiteral("Set @Giris = (SELECT GIRIS FROM TBLSTOKHAREKETTANIMLAR WHERE ID = 3)")));
    // Both branches stand in a single line for each item, and the variable picks one: GIREN grows
    // when it is 1, CIKAN otherwise. ISNULL keeps a card without a total from staying null after
    // the addition.
    EXPECT_TRUE(lines(stok).contains(QStringLiteral(
        "IF @Giris = 1 UPDATE TBLSTOKLAR SET GIREN = ISNULL(GIREN, 0) + 1.5000 WHERE KARTNO = 6 ELSE UPDATE"
        " TBLSTOKLAR SET CIKAN = ISNULL(CIKAN, 0) + 1.5000 WHERE KARTNO = 6")));
}

// ---- values of collections ----

TEST(VelmoraScripts, CollectionItemsAreNumberedCashFirstAndUnknownKindsSkipped)
{
    CollectionStream c = sampleCollection(CollectionKind::Cek);
    // Starting from a zeroed record leaves all fields but the kind and the amount at zero or
    // empty, which is what the expected row texts below rely on.
    auto cash = zeroed<TCariGirisSatirRecord>();
    cash.ISLEM = kItemNakit;
    cash.TUTAR = 100;
    auto odd = zeroed<TCariGirisSatirRecord>();
    odd.ISLEM = 5;
    odd.TUTAR = 40;
    // The cheque comes first on the wire; the cash item is still numbered 1.
    c.items = {c.items[0], odd, cash};
    const QStringList s = lines(tahsilatScript(c, 0));
    QStringList items;
    // Other INSERTs also begin their value line with @KartNo, so those that mention @Kasa are left
    // out to keep just the item rows.
    for (const QString& line : s)
        if (line.startsWith(QLatin1String("  @KartNo, ")) && !line.contains(QLatin1String("@Kasa")))
            items << line;
    // This must stop the test, since both entries are indexed right after it.
    ASSERT_EQ(items.size(), 2) << "the item of kind 5 writes nothing";
    // The last value but one is the running number: 1 for the cash item, although it came last,
    // and 2 for the cheque. The item between them on the wire uses up no number.
    EXPECT_EQ(items[0], QStringLiteral("  @KartNo, 0, N'', N'', '03.03.2024', 100.0000, 0, 1, 1, 0"));
    EXPECT_EQ(items[1], QStringLiteral("  @KartNo, 1, @PortfoyNo, N'', '02.05.2024', 250.0000, 0, 1, 2, 0"));
    // The city tells the cheque's own row from its item row, where an empty text follows
    // @PortfoyNo. The row ends with the same number 2 as the item, so the two can be matched.
    const QStringList cek = s.filter(QStringLiteral("@PortfoyNo, N'Ankara'"));
    ASSERT_EQ(cek.size(), 1);
    EXPECT_TRUE(cek[0].endsWith(QStringLiteral(", 1, 0, @KartNo, 0, @KayitTarihi, 2, 0"))) << cek[0].toStdString();
    EXPECT_TRUE(cek[0].contains(QStringLiteral("'01.03.2024'"))) << "day first, whatever the locale";
}

TEST(VelmoraScripts, CollectionNumbersAndCards)
{
    const QString nakit = tahsilatScript(sampleCollection(CollectionKind::Nakit));
    // A cash collection takes its document number from the server, looking at both stored and
    // reserved numbers, and must not set the device's number as a literal.
    EXPECT_TRUE(nakit.contains(QStringLiteral("FROM TBLCARIGIRIS\r\nWHERE BELGENO LIKE @BNS")));
    EXPECT_TRUE(nakit.contains(QStringLiteral("FROM IDRESERV\r\nWHERE BELGENO LIKE @BNS AND MODULID = 9")));
    EXPECT_FALSE(nakit.contains(QStringLiteral("SET @BelgeNo = N'")));
    // A cheque collection goes the other way: it keeps the device's number T-9 and does not
    // consult the table of number prefixes TBLBELGEBASLIKLARI.
    const QString cek = tahsilatScript(sampleCollection(CollectionKind::Cek));
    EXPECT_TRUE(lines(cek).contains(QStringLiteral("SET @BelgeNo = N'T-9'")));
    EXPECT_FALSE(cek.contains(QStringLiteral("TBLBELGEBASLIKLARI")));

    CollectionStream kart = sampleCollection(CollectionKind::Kart);
    const QString byCode = tahsilatScript(kart);
    // An unknown bank code gives 0 instead of null. Of the sixteen card digits the first six and
    // the last four are kept, with six asterisks between them.
    EXPECT_TRUE(
        byCode.contains(QStringLiteral("(Select ISNULL((Select ISNULL(KARTNO, 0) From TBLBANKALAR WHERE BANKAKODU ="
                                       " N'ZRT'), 0)), N'Bonus', N'454360******7890'")))
        << "bank by its code; the card number masked";
    EXPECT_FALSE(byCode.contains(QStringLiteral("6012 3456")));
    // A bank number sent by the device takes precedence, so 14 is written directly and the lookup
    // by code falls away.
    kart.kartlar[0].BANKAID = 14;
    EXPECT_TRUE(tahsilatScript(kart).contains(QStringLiteral("@PortfoyNo, 14, N'Bonus'")));
    EXPECT_TRUE(byCode.contains(QStringLiteral("SET @PN = ISNULL((SELECT MAX(CASE WHEN LEN(PORTFOYNO) > 1")));
    EXPECT_TRUE(byCode.contains(QStringLiteral(" FROM TBLVISAGIRIS), 0) + 1")));
}

// ---- hostile texts ----

TEST(VelmoraScripts, HostileTextsInEveryFieldStayInsideTheirLiterals)
{
    for (qint32 tip = 0; tip <= 8; ++tip) {
        // The callback is given a text and starts from a fresh sample, filling text fields only.
        // Numbers and dates stay equal between runs, so a difference outside the literals can only
        // come from the text.
        expectSameOutsideLiterals(VelmoraFaturaKind::of(static_cast<TFaturaTip>(tip)).stem, [tip](const QString& text) {
            FaturaStream f = sampleFatura();
            fillTexts(f.header, text);
            for (auto& l : f.lines)
                fillTexts(l, text);
            return faturaScript(static_cast<TFaturaTip>(tip), f);
        });
    }
    for (qint32 tip = 0; tip <= 2; ++tip) {
        expectSameOutsideLiterals("movement", [tip](const QString& text) {
            DepoHareketStream d = sampleDepoHareket();
            fillTexts(d.header, text);
            for (auto& l : d.lines)
                fillTexts(l, text);
            return depoScript(static_cast<TDepoHareketTip>(tip), d);
        });
    }
    for (CollectionKind k : kCollectionKinds) {
        // All record lists are filled, whatever the kind, so the test need not know which of them
        // a given kind uses. An empty list is simply passed over.
        expectSameOutsideLiterals(collectionName(k), [k](const QString& text) {
            CollectionStream c = sampleCollection(k);
            fillTexts(c.header, text);
            for (auto& i : c.items)
                fillTexts(i, text);
            for (auto& r : c.cekler)
                fillTexts(r, text);
            for (auto& r : c.senetler)
                fillTexts(r, text);
            for (auto& r : c.kartlar)
                fillTexts(r, text);
            return tahsilatScript(c);
        });
    }
    // Cards go through cariOf or stokOf first, so the conversion from the device record is covered
    // together with the script.
    expectSameOutsideLiterals("new customer", [](const QString& text) {
        TYeniCariRecord r = sampleYeniCari();
        fillTexts(r, text);
        return VelmoraCardScripts::cariInsert(VelmoraCardScripts::cariOf(r), VelmoraCardScripts::CariKey::Next);
    });
    expectSameOutsideLiterals("new stock card", [](const QString& text) {
        TYeniStokRecord r = sampleYeniStok();
        fillTexts(r, text);
        return VelmoraCardScripts::stokInsert(VelmoraCardScripts::stokOf(r), VelmoraCardScripts::StokForm::Device,
                                              true);
    });
}

// ---- new cards and prices ----

TEST(VelmoraScripts, NewCardsAndPriceChanges)
{
    const QString cari =
        VelmoraCardScripts::cariInsert(VelmoraCardScripts::cariOf(sampleYeniCari()), VelmoraCardScripts::CariKey::Next);
    expectGolden(QStringLiteral("yenicari"), cari);
    // The sample puts this phrase into the code fields that must be dropped, so finding it
    // anywhere in the script would mean that one of them was written.
    EXPECT_FALSE(cari.contains(QStringLiteral("not stored"))) << "KOD3 to KOD5 of a device are not stored";
    // The number of the new card is captured from the INSERT itself, so it is the one that was
    // really stored.
    EXPECT_TRUE(cari.contains(QStringLiteral("OUTPUT INSERTED.KARTNO INTO @Yeni")));
    // This key form counts downwards: with -3 as the lowest number the next is -4, and -1 is used
    // when there is no negative number yet.
    EXPECT_TRUE(VelmoraCardScripts::cariInsert(VelmoraCardScripts::cariOf(sampleYeniCari()),
                                               VelmoraCardScripts::CariKey::BelowNegative)
                    .contains(QStringLiteral(
                        "Set @KartNo = ISNULL((SELECT MIN(KARTNO) - 1 FROM TBLCARI WHERE KARTNO < 0), -1)")));

    const QString stok = VelmoraCardScripts::stokInsert(VelmoraCardScripts::stokOf(sampleYeniStok()),
                                                        VelmoraCardScripts::StokForm::Device, true);
    expectGolden(QStringLiteral("yenistok"), stok);
    // The local form is built from the same sample plus a purchase price, and has its own golden
    // file because the two forms are separate cases of stokInsert.
    VelmoraCardScripts::Stok local = VelmoraCardScripts::stokOf(sampleYeniStok());
    local.alisFiyati = 7.5;
    expectGolden(QStringLiteral("yenistok-local"),
                 VelmoraCardScripts::stokInsert(local, VelmoraCardScripts::StokForm::Local, true));

    auto prices = zeroed<TStokFiyatRecord>();
    // The values cover more than four decimals, a whole number, a fraction and one small enough to
    // be written with an exponent.
    prices.SATISFIYATI1 = 12.34567;
    prices.SATISFIYATI2 = 11;
    prices.SATISFIYATI3 = 0.5;
    prices.SATISFIYATI4 = 1e-7;
    // Rounding is left to the server: the full 12.34567 is sent and ROUND makes it 12.3457, while
    // 1e-07 becomes 0. The uneven spaces are part of the compared text, so tidying them in the
    // builder would fail here.
    EXPECT_EQ(VelmoraCardScripts::fiyatUpdate(44, prices),
              QStringLiteral("UPDATE TBLBIRIMLEREX SET  SATISFIYATIPB1 = 0,  SATISFIYATIPB2 = 0,  SATISFIYATIPB3 = 0,"
                             "  SATISFIYATIPB4 = 0,  SATISFIYATI1 = ROUND(12.34567, 4),  SATISFIYATI2 = ROUND( 11, 4), "
                             " SATISFIYATI3 = ROUND( 0.5, 4),  SATISFIYATI4 = ROUND( 1e-07, 4)  WHERE KARTNO = 44"));
}
