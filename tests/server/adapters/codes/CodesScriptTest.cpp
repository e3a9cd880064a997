// The import scripts of the Codes back office as text: a sales invoice, a
// transfer and a collection of every kind in each edition against their
// golden files (golden/*.sql, written anew when VL_UPDATE_GOLDEN is set),
// the values that matter checked one by one, and every text field of every
// upload, and a branch code from the ERP, filled with hostile text without
// the scripts changing outside their literals.

#include "CodesUploads.h"
#include "GoldenFiles.h"
#include "HostileTexts.h"

#include "codes/CodesBelgeTipi.h"
#include "codes/CodesDepoHareketScript.h"
#include "codes/CodesFaturaScript.h"
#include "codes/CodesTahsilatScript.h"
#include "codes/TvlCodesDataMod.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vl::test;
using namespace vl::server;
using namespace vl::records;

namespace {

// Both targets name the same master database, so the edition is the only thing that can make their
// scripts differ.
const CodesTarget kMarket{CodesEdition::Market, QStringLiteral("vtmaster")};
const CodesTarget kStandard{CodesEdition::Standard, QStringLiteral("vtmaster")};

// The result becomes part of the golden files' names, as in fatura-satis-market, so changing a
// word here means renaming those files.
const char* editionName(const CodesTarget& t)
{
    return t.market() ? "market" : "standard";
}

// Publishes vlDataInsert, so that the scripts below carry the log row of the real adapter and not
// a copy of its text kept in the test.
class LogRows : public TvlCodesDataMod {
public:
    using TvlCodesDataMod::TvlCodesDataMod;
    using TvlCodesDataMod::vlDataInsert;
};

// The duplicate-log INSERT the adapter puts into a script.
QString logInsert(qint32 modul, double kayitTarihi, qint32 cari, double tutar, const QString& belgeNo)
{
    // Gives the adapter a folder of its own. It is declared before the adapter and so outlives it,
    // and it is removed when the function returns.
    QTemporaryDir dir;
    LogRows adapter(dir.path());
    return adapter.vlDataInsert(VLDataEntry{modul, kPersonel, cari, fromDayNumber(kayitTarihi), tutar, belgeNo}, 0);
}

// The special code is passed beside the header because it need not be the header's: the adapter
// puts the branch code there when the upload has none. One belgeTipi serves both the script and
// its log row, so the two cannot disagree.
QString faturaScript(const CodesTarget& t, TFaturaTip tip, const FaturaStream& f,
                     const QString& ozelKod1 = QStringLiteral("K1"))
{
    const qint32 belgeTipi = CodesBelgeTipi::of(tip);
    return CodesFaturaScript::build(
        t, belgeTipi, f.header, f.lines, ozelKod1,
        logInsert(belgeTipi, f.header.KAYITTARIHI, f.header.CARIID, f.header.TUTARI, WideArrayToStr(f.header.BELGENO)));
}

QString transferScript(const CodesTarget& t, const DepoHareketStream& d)
{
    // 40 is the configured Codes user, which a transfer uses in place of the salesperson's. The
    // log row takes the receiving warehouse as its CARIID, since a transfer has no customer.
    return CodesDepoHareketScript::build(t, 40, d.header, d.lines,
                                         logInsert(CodesBelgeTipi::kTransfer, d.header.KAYITTARIHI, d.header.GIRDEPOID,
                                                   d.header.TUTARI, WideArrayToStr(d.header.BELGENO)));
}

QString collectionScript(const CodesTarget& t, const CollectionStream& c)
{
    // The log knows collections by a module number of its own, 1, which is not the 101 stored as
    // BelgeTipi in the payment head.
    return CodesTahsilatScript::build(t, c,
                                      logInsert(CodesBelgeTipi::kTahsilatModul, c.header.KAYITTARIHI, c.header.CARIID,
                                                c.header.TUTARI, WideArrayToStr(c.header.BELGENO)));
}

void expectGolden(const QString& name, const QString& script)
{
    // The qualified name is needed: unqualified, the call would find only this two-argument
    // function, which hides the shared one.
    vl::test::expectGolden(QStringLiteral(VL_CODES_GOLDEN_DIR), name, script);
}

QStringList lines(const QString& script)
{
    // Scripts end without a line break, which is why last() is their final statement and not an
    // empty string.
    return script.split(QStringLiteral("\r\n"));
}

// The columns of the INSERT into table that starts at its nth appearance,
// written one a line.
QStringList insertColumns(const QString& script, const QString& table, int nth = 0)
{
    const QStringList l = lines(script);
    qsizetype i = -1;
    for (int n = 0; n <= nth; ++n)
        i = l.indexOf(QStringLiteral("INSERT INTO ") + table + QLatin1Char('('), i + 1);
    QStringList columns;
    if (i < 0)
        return columns;
    for (++i; i < l.size(); ++i) {
        QString c = l.at(i).trimmed();
        // The closing bracket has to be noticed before chop() removes it. The same chop takes the
        // comma of the other lines, so "  CariId," becomes "CariId" and the last column loses its
        // bracket.
        const bool last = c.endsWith(QLatin1Char(')'));
        c.chop(1);
        columns << c;
        if (last)
            break;
    }
    return columns;
}

// The values of the nth OdemeHareket row: OdemeTipi, BelgeId, Vade and Tutar.
QStringList payment(const QString& script, int nth)
{
    const QStringList l = lines(script);
    qsizetype i = -1;
    for (int n = 0; n <= nth; ++n)
        i = l.indexOf(QStringLiteral("INSERT INTO OdemeHareket("), i + 1);
    if (i < 0)
        return {};
    i = l.indexOf(QStringLiteral("VALUES("), i);
    QStringList values;
    // Unlike the column list, the values end with a bracket on a line of its own, so the last
    // value has no trailing character and only a comma may be cut. Reading line by line keeps a
    // value that contains commas in one piece.
    for (++i; i < l.size() && l.at(i) != QLatin1String(")"); ++i) {
        QString v = l.at(i).trimmed();
        if (v.endsWith(QLatin1Char(',')))
            v.chop(1);
        values << v;
    }
    // The positions are those of the columns in the INSERT, so a column added before Tutar shifts
    // them. value() gives an empty string for a missing position instead of failing.
    return {values.value(2), values.value(3), values.value(4), values.value(7)};
}

} // namespace

// ---- golden scripts ----

TEST(CodesScripts, EachKindAndEditionAgainstItsGoldenScript)
{
    // Three kinds in two editions make six files. The other tests repeat the important values, so
    // that a golden file written anew with a mistake in them still fails somewhere.
    for (const CodesTarget& t : {kMarket, kStandard}) {
        const QString e = QLatin1String(editionName(t));
        expectGolden(QStringLiteral("fatura-satis-") + e, faturaScript(t, TFaturaTip::ftSatis, codesFatura()));
        expectGolden(QStringLiteral("depohareket-") + e, transferScript(t, codesTransfer()));
        expectGolden(QStringLiteral("tahsilat-") + e, collectionScript(t, mixedCollection()));
    }
}

// ---- trade documents ----

TEST(CodesScripts, TradeDocumentsGoInUnderTheirCodesTypes)
{
    const std::pair<TFaturaTip, qint32> kinds[] = {
        {TFaturaTip::ftAlis, 22},
        {TFaturaTip::ftSatis, 23},
        {TFaturaTip::ftAlisIade, 28},
        {TFaturaTip::ftSatisIade, 29},
        {TFaturaTip::ftAlisIrsaliye, 32},
        {TFaturaTip::ftSatisIrsaliye, 33},
        {TFaturaTip::ftAlinanSiparis, 26},
        {TFaturaTip::ftVerilenSiparis, 27},
        // A stock issue has no Codes type.
        {TFaturaTip::ftStokCikis, 0},
    };
    for (const auto& [tip, belgeTipi] : kinds) {
        SCOPED_TRACE(static_cast<int>(tip));
        EXPECT_EQ(CodesBelgeTipi::of(tip), belgeTipi);
        // The same sample goes in under each type, so nothing but the type may change: it must
        // appear in the head, in the special code's look-up and in the log row.
        const QStringList s = lines(faturaScript(kMarket, tip, codesFatura()));
        const QString type = QString::number(belgeTipi);
        EXPECT_TRUE(s.contains(QStringLiteral("  ") + type + QLatin1Char(','))) << "the head's BelgeTipi";
        // Special codes are kept per document type, so K1 of a sales invoice (23) and K1 of a
        // sales return (29) are separate rows.
        EXPECT_TRUE(s.filter(QStringLiteral("Kod = N'K1'")).first().contains(QStringLiteral("Tip = ") + type));
        EXPECT_TRUE(s.last().startsWith(QStringLiteral("INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH,"
                                                       " TUTAR, ISTIYOR, BELGENO) VALUES (")
                                        + type
                                        + QStringLiteral(", 17, 5, '03.03.2024 14:05:09:000', 354.0000, 0,"
                                                         " N'S-0042')")))
            << "the log row is the script's last statement";
    }
}

TEST(CodesScripts, ThreeLinesAreOneInsertOfThreeSelectsAndTheHeadKeyComesFromItsInsert)
{
    const QString script = faturaScript(kMarket, TFaturaTip::ftSatis, codesFatura());
    const QStringList s = lines(script);
    EXPECT_EQ(s.filter(QStringLiteral("INSERT INTO FaturaHareket(")).size(), 1);
    EXPECT_EQ(s.filter(QRegularExpression(QStringLiteral("^  SELECT @BaslikID, "))).size(), 3);
    // Three SELECTs need two UNION ALL between them and none after the last, which would break the
    // statement.
    EXPECT_EQ(s.count(QStringLiteral("UNION ALL")), 2);
    // The list must hold exactly this one assignment. A second one would change the head key under
    // the lines that follow.
    EXPECT_EQ(s.filter(QStringLiteral("Set @BaslikID = ")),
              QStringList{QStringLiteral("Set @BaslikID = SCOPE_IDENTITY()")});
    EXPECT_FALSE(script.contains(QStringLiteral("MAX(ID)"), Qt::CaseInsensitive));
    // One line in full: 31 values, the 24 common ones up to the empty text and then seven zeros
    // for the market edition. Barcode and name are looked up by unit and stock Id and not taken
    // from the upload.
    EXPECT_TRUE(s.contains(QStringLiteral("  SELECT @BaslikID, 9, (Select BarkodId From Birimler Where Id = 9),"
                                          " (Select StokAdi From Stoklar Where Id = 8), 7.5000, 'TL', 1, 4.0000, 1,"
                                          " 0.0000, 0.0000, 0.0000, 0.0000, 0, 0, NULL, @KullaniciId, 0, @SubeId, 0, 0,"
                                          " 0, 0, '', 0, 0, 0, 0, 0, 0, 0")));
    // The user comes from the salesperson, 17, and @KasaId in turn from @KullaniciId, so the user
    // has to be set before it is read.
    for (const char* statement :
         {"Set @KullaniciId = (Select PersonelKullaniciId From Personel Where Id = 17)", "Set @SubeId = 2",
          "Set @KasaId = (Select VarsayilanKasaId From vtmaster.dbo.Kullanicilar Where Id ="
          " @KullaniciId)"})
        EXPECT_TRUE(s.contains(QString::fromLatin1(statement))) << statement;
}

TEST(CodesScripts, EachEditionWritesItsOwnColumns)
{
    // Neither edition's columns are simply the other's plus more: the standard one has the longer
    // head, 34 against 26, but the shorter card row, 7 against 9.
    struct Case {
        const CodesTarget* target;
        int headColumns, lineColumns, transferLineColumns, paymentColumns, visaColumns;
    };
    // The head's 22 common columns with 4 of the market edition or 12 of
    // the standard one; the lines' 24 with 7 of either (a transfer's with 6
    // or 11).
    const Case cases[] = {{&kMarket, 26, 31, 30, 12, 9}, {&kStandard, 34, 31, 35, 13, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(editionName(*c.target));
        const QString fatura = faturaScript(*c.target, TFaturaTip::ftSatis, codesFatura());
        EXPECT_EQ(insertColumns(fatura, QStringLiteral("FaturaBaslik")).size(), c.headColumns);
        EXPECT_EQ(insertColumns(fatura, QStringLiteral("FaturaHareket")).size(), c.lineColumns);
        const QString transfer = transferScript(*c.target, codesTransfer());
        EXPECT_EQ(insertColumns(transfer, QStringLiteral("FaturaBaslik")).size(), c.headColumns);
        EXPECT_EQ(insertColumns(transfer, QStringLiteral("FaturaHareket")).size(), c.transferLineColumns);
        const QString collection = collectionScript(*c.target, mixedCollection());
        EXPECT_EQ(insertColumns(collection, QStringLiteral("OdemeHareket")).size(), c.paymentColumns);
        EXPECT_EQ(insertColumns(collection, QStringLiteral("Visalar")).size(), c.visaColumns);
        EXPECT_EQ(insertColumns(fatura, QStringLiteral("FaturaBaslik")).contains(QStringLiteral("Mustahsil_SSDFOrani")),
                  !c.target->market());
        // Invoice lines have 31 columns in both editions, so their count cannot show a mix-up. A
        // column that only one edition has can.
        EXPECT_EQ(insertColumns(fatura, QStringLiteral("FaturaHareket")).contains(QStringLiteral("RusumOrani")),
                  c.target->market());
    }
}

TEST(CodesScripts, SpecialCodesAreFoundOrCreatedPerDocumentType)
{
    const QStringList s = lines(faturaScript(kMarket, TFaturaTip::ftSatis, codesFatura(), QStringLiteral("S03")));
    // MIN(Id) settles on one row if the code exists twice and gives NULL if it does not exist,
    // which the ISNULL around it turns into a number.
    const QString find =
        QStringLiteral("(Select MIN(Id) From OzelKodlar Where KodNo = 1 And Tip = 23 And Kod = N'S03')");
    // The first look-up yields -1 when S03 is missing, and only then is the row inserted and
    // looked up again. The second one falls back to 0, the same value a document without a code
    // gets. An existing code skips the block between Begin and End.
    const QStringList block{
        QStringLiteral("Set @OK1 = ISNULL(") + find + QStringLiteral(", -1)"),
        QStringLiteral("if @OK1 = -1"),
        QStringLiteral("Begin"),
        QStringLiteral("  Insert Into OzelKodlar(Durum, KodNo, Tip, Kod) Values(0, 1, 23, N'S03')"),
        QStringLiteral("  Set @OK1 = ISNULL(") + find + QStringLiteral(", 0)"),
        QStringLiteral("End"),
    };
    // The position is asserted first, and then the six lines are compared as one run, because
    // their order matters as much as their text.
    const qsizetype at = s.indexOf(block.first());
    ASSERT_GE(at, 0);
    EXPECT_EQ(s.mid(at, block.size()), block);
    EXPECT_TRUE(s.contains(QStringLiteral("Set @OK2 = 0"))) << "the sample has no second code";
}

// ---- transfers ----

TEST(CodesScripts, ATransferFromThreeToFiveIsAType41DocumentPricedFromTheUnits)
{
    const QString script = transferScript(kStandard, codesTransfer());
    const QStringList s = lines(script);
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SubeId = 3")));
    EXPECT_TRUE(s.contains(QStringLiteral("Set @KullaniciId = 40"))) << "the configured Codes user";
    const QStringList columns = insertColumns(script, QStringLiteral("FaturaBaslik"));
    // The first VALUES( line belongs to the head: it is inserted before the lines, and those use
    // SELECT.
    const qsizetype values = s.indexOf(QStringLiteral("VALUES("));
    ASSERT_GE(values, 0);
    const auto value = [&](const char* column) {
        // Columns and values are written one a line in the same order, so column k is at line
        // values + 1 + k. An unknown column gives -1 and lands on the VALUES( line itself, which
        // equals none of the expected values.
        QString v = s.at(values + 1 + columns.indexOf(QLatin1String(column))).trimmed();
        v.chop(v.endsWith(QLatin1Char(',')) ? 1 : 0);
        return v;
    };
    EXPECT_EQ(value("CariId"), QStringLiteral("5"));
    EXPECT_EQ(value("BelgeTipi"), QStringLiteral("41"));
    EXPECT_EQ(value("BelgeNo"), QStringLiteral("N'D-7'"));
    EXPECT_EQ(value("Aciklama"), QStringLiteral("''")) << "the device's text is not stored";
    EXPECT_EQ(value("OzelKod1"), QStringLiteral("0"));
    // Both the price and the VAT rate are read from the unit, 7, when the script runs. Only the
    // quantity, 1.5000, is the device's.
    EXPECT_TRUE(s.filter(QStringLiteral("  SELECT @BaslikID, 7,"))
                    .first()
                    .contains(QStringLiteral(
                        "(Select Fiyat1 From Birimler Where Id = 7), 'TL', 1, 1.5000, (SELECT K.Orani From Birimler B"
                        " LEFT OUTER JOIN KDVGruplari K On B.KDVGrubu = K.Id Where B.Id = 7)")));
    EXPECT_FALSE(script.contains(QStringLiteral("55.0000"))) << "the device's price is not stored";
    EXPECT_TRUE(s.last().contains(QStringLiteral("VALUES (41, 17, 5, ")));
}

// ---- collections ----

TEST(CodesScripts, ACollectionWritesCashFirstThenEachDocumentWithItsOwnKey)
{
    const QString script = collectionScript(kMarket, mixedCollection());
    // Each row is OdemeTipi, BelgeId, Vade and Tutar. Cash has no document, so its BelgeId is 0;
    // the others take the key and due date held in variables, which are set anew for each document
    // before its payment is written.
    const QStringList expected[] = {
        // Cash is due on the collection's date, each document on its own.
        {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("'03.03.2024'"), QStringLiteral("100.0000")},
        {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("'03.03.2024'"), QStringLiteral("50.0000")},
        {QStringLiteral("3"), QStringLiteral("@BelgeID"), QStringLiteral("@Vade"), QStringLiteral("250.0000")},
        {QStringLiteral("4"), QStringLiteral("@BelgeID"), QStringLiteral("@Vade"), QStringLiteral("300.0000")},
        {QStringLiteral("2"), QStringLiteral("@BelgeID"), QStringLiteral("@Vade"), QStringLiteral("120.0000")},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(payment(script, i), expected[i]) << i;
    EXPECT_TRUE(payment(script, 5).isEmpty()) << "the line of kind 7 writes nothing";
    const QStringList s = lines(script);
    for (const char* key :
         {"Set @BaslikID = SCOPE_IDENTITY()", "Set @BelgeID = SCOPE_IDENTITY()", "  Set @BankaID = SCOPE_IDENTITY()"})
        EXPECT_TRUE(s.contains(QLatin1String(key))) << key;
    // Each key has to be read straight after its own INSERT, because the next INSERT replaces what
    // SCOPE_IDENTITY() returns.
    EXPECT_EQ(s.filter(QStringLiteral("SCOPE_IDENTITY()")).size(), 5) << "head, bank, cheque, note, card";
    EXPECT_TRUE(s.filter(QRegularExpression(QStringLiteral("^ *Set @\\w+ = \\(Select MAX\\(Id\\)"),
                                            QRegularExpression::CaseInsensitiveOption))
                    .isEmpty())
        << "no key is read back as the largest one";
    EXPECT_TRUE(s.contains(QStringLiteral("Set @Adi = N'454360******7890'"))) << "the card number masked";
    // The digits hidden by the mask, in the grouping the upload uses. Searching the whole script
    // also covers places other than @Adi.
    EXPECT_FALSE(script.contains(QStringLiteral("6012 3456")));
    // Convert cuts the name to 20 characters, so a longer bank name is looked up by its first 20.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @BankaID = (Select MIN(Id) From vtmaster.dbo.Bankalar Where Adi ="
                                          " Convert(VarChar(20), @Adi))")));
    // The card's agreement is found by two descriptions together, Bonus and ZRT, and the closing 1
    // is the agreement used when no row has both.
    EXPECT_TRUE(script.contains(QStringLiteral("Where H.Aciklama = N'Bonus' And P.Aciklama = N'ZRT'), 1)")));
    EXPECT_TRUE(s.last().startsWith(QStringLiteral("INSERT INTO TBLVLONLINEDATA")));
    // The log row keeps the header's total, 895, although the five payments written add up to 820.
    EXPECT_TRUE(s.last().contains(QStringLiteral("VALUES (1, 17, 5, '03.03.2024 09:41:07:000', 895.0000, 0, N'T-9')")));
}

// ---- hostile texts ----

TEST(CodesScripts, HostileTextsInEveryFieldStayInsideTheirLiterals)
{
    for (const CodesTarget& t : {kMarket, kStandard}) {
        SCOPED_TRACE(editionName(t));
        // Each call builds a fresh document, fills its texts and returns the script, so scripts
        // made from different texts can be compared outside their quotes. The log row takes its
        // number from the same header and is therefore covered too.
        expectSameOutsideLiterals("trade document", [&t](const QString& text) {
            FaturaStream f = codesFatura();
            fillTexts(f.header, text);
            for (auto& l : f.lines)
                fillTexts(l, text);
            // The text is also passed as the special code, which is how a branch code read from
            // the ERP would reach the script.
            return faturaScript(t, TFaturaTip::ftSatis, f, text);
        });
        expectSameOutsideLiterals("transfer", [&t](const QString& text) {
            DepoHareketStream d = codesTransfer();
            fillTexts(d.header, text);
            for (auto& l : d.lines)
                fillTexts(l, text);
            return transferScript(t, d);
        });
        // A collection keeps its texts in five places: the header, the items and the three
        // document lists. A record type added to the stream needs its own loop here, or its fields
        // go untested.
        expectSameOutsideLiterals("collection", [&t](const QString& text) {
            CollectionStream c = mixedCollection();
            fillTexts(c.header, text);
            for (auto& i : c.items)
                fillTexts(i, text);
            for (auto& r : c.cekler)
                fillTexts(r, text);
            for (auto& r : c.senetler)
                fillTexts(r, text);
            for (auto& r : c.kartlar)
                fillTexts(r, text);
            return collectionScript(t, c);
        });
    }
}
