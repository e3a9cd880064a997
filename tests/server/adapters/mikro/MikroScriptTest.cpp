// The Mikro import scripts as text: every trade-document kind, the order,
// the warehouse movement and each collection kind in the version-16 form,
// and each family in the older form and with USEGUID, against golden files
// (golden/*.sql, written anew when VL_UPDATE_GOLDEN is set); the values
// that matter checked one by one; and every text field of every upload
// filled with hostile text without the scripts changing outside their
// literals.

#include "GoldenFiles.h"
#include "HostileTexts.h"
#include "MikroWorld.h"
#include "SampleUploads.h"

#include "mikro/MikroDepoHareketScript.h"
#include "mikro/MikroFaturaKind.h"
#include "mikro/MikroFaturaScript.h"
#include "mikro/MikroSiparisScript.h"
#include "mikro/MikroTahsilatScript.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace vl::test;
using namespace vl::server;
using namespace vl::records;

namespace {

using Form = MikroScriptParts::Form;
// Builds import scripts straight from sample records, without a server, and checks the text. The
// helpers mirror the adapter: they derive the duplicate-log INSERT from the upload's header and
// pass it to the script builder with the form, the records and the salesperson code. Golden files
// pin the whole text, while setLines picks out the values assigned to one variable so that a
// single rule can be checked. In a Form the first flag chooses the version-16 schema and the
// second USEGUID.
const Form kNew{true, false};
const Form kOld{false, false};
const Form kGuid{true, true};

const QString kPlasiyerKodu = QStringLiteral("P-17");

// The duplicate-log INSERT the adapter puts into a script.
QString logInsert(qint32 modul, double kayitTarihi, qint32 cari, double tutar, const TString255& belgeNo,
                  qint32 istiyor = 0)
{
    // Declared before the adapter that works in it, so the directory is removed only after the
    // adapter is gone.
    QTemporaryDir dir;
    TestMikro adapter(dir.path());
    // The upload carries its time as a day number and its document number as a wide array; both
    // are converted here for the log entry.
    return adapter.vlDataInsert(
        VLDataEntry{modul, kPersonel, cari, fromDayNumber(kayitTarihi), tutar, WideArrayToStr(belgeNo)}, istiyor);
}

QString faturaScript(const Form& form, TFaturaTip tip, const FaturaStream& f,
                     const QString& plasiyerKodu = kPlasiyerKodu)
{
    // The kind supplies the log's module as well as the script's columns, so the two cannot
    // disagree.
    const MikroFaturaKind kind = MikroFaturaKind::of(tip);
    const TFaturaBaslikRecord& h = f.header;
    return MikroFaturaScript::build(form, kind, h, f.lines, plasiyerKodu,
                                    logInsert(kind.modul, h.KAYITTARIHI, h.CARIID, h.TUTARI, h.BELGENO, h.ISTIYOR));
}

// An order has no MikroFaturaKind, so its module, 43, is given directly.
QString siparisScript(const Form& form, const FaturaStream& f, const QString& plasiyerKodu = kPlasiyerKodu)
{
    const TFaturaBaslikRecord& h = f.header;
    return MikroSiparisScript::build(form, h, f.lines, plasiyerKodu,
                                     logInsert(43, h.KAYITTARIHI, h.CARIID, h.TUTARI, h.BELGENO, h.ISTIYOR));
}

// A movement takes neither a salesperson code nor a log INSERT.
QString depoScript(const Form& form, const DepoHareketStream& d)
{
    return MikroDepoHareketScript::build(form, d.header, d.lines);
}

QString tahsilatScript(const Form& form, const CollectionStream& c)
{
    const TCariGirisRecord& h = c.header;
    // The year is fixed so that paper references such as MC-000-000-2024- do not change with the
    // clock. ISTIYOR keeps its default of 0.
    return MikroTahsilatScript::build(form, c, 2024, logInsert(9, h.KAYITTARIHI, h.CARIID, h.TUTARI, h.BELGENO));
}

// The sample document and movement with the GUIDs USEGUID reads.
FaturaStream guidFatura()
{
    FaturaStream f = sampleFatura();
    StrToWideArray(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"), f.header.OZELKOD5);
    // The lines get different GUIDs, so a script that gave one line's GUID to the other would not
    // match its golden file.
    StrToWideArray(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"), f.lines[0].KOD5);
    StrToWideArray(QStringLiteral("1A2B3C4D-0000-4BF4-9960-E1C80E27ABA0"), f.lines[1].KOD5);
    return f;
}

DepoHareketStream guidDepoHareket()
{
    // Only the lines are given GUIDs here; the header stays as in the sample.
    DepoHareketStream d = sampleDepoHareket();
    StrToWideArray(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"), d.lines[0].KOD5);
    StrToWideArray(QStringLiteral("1A2B3C4D-0000-4BF4-9960-E1C80E27ABA0"), d.lines[1].KOD5);
    return d;
}

// The cheque and the card of one collection.
CollectionStream chequeAndCard()
{
    CollectionStream c = sampleCollection(CollectionKind::Cek);
    const CollectionStream kart = sampleCollection(CollectionKind::Kart);
    // The card's item goes after the cheque's, so the cheque is row one and the card row two in
    // the scripts.
    c.items.push_back(kart.items.front());
    c.kartlar = kart.kartlar;
    // The header has to describe both items, so its count and total are raised with them.
    c.header.HAREKETSAYISI = 2;
    c.header.TUTARI += kart.header.TUTARI;
    return c;
}

// Returns the right-hand sides in script order, one for each assignment, which lets a test check
// how often a variable is set as well as to what. The " = " after the name keeps @Satir from
// matching @SatirIndirimleri. The match is case-sensitive and starts at the first character, so an
// indented Set is not found.
QStringList setLines(const QString& script, const QString& variable)
{
    QStringList out;
    const QString start = QStringLiteral("Set ") + variable + QStringLiteral(" = ");
    for (const QString& line : script.split(QStringLiteral("\r\n")))
        if (line.startsWith(start))
            out << line.mid(start.size());
    return out;
}

} // namespace

TEST(MikroScripts, EachKindAndFormAgainstItsGoldenScript)
{
    // The trade document, order and movement need the GUID samples for the USEGUID cases; the
    // collection uses the same cheque and card in both of its other forms.
    const struct {
        const char* name;
        QString script;
    } cases[] = {
        {"fatura-alis", faturaScript(kNew, TFaturaTip::ftAlis, sampleFatura())},
        {"fatura-satis", faturaScript(kNew, TFaturaTip::ftSatis, sampleFatura())},
        {"fatura-alisiade", faturaScript(kNew, TFaturaTip::ftAlisIade, sampleFatura())},
        {"fatura-satisiade", faturaScript(kNew, TFaturaTip::ftSatisIade, sampleFatura())},
        {"fatura-alisirsaliye", faturaScript(kNew, TFaturaTip::ftAlisIrsaliye, sampleFatura())},
        {"fatura-satisirsaliye", faturaScript(kNew, TFaturaTip::ftSatisIrsaliye, sampleFatura())},
        {"fatura-stokcikis", faturaScript(kNew, TFaturaTip::ftStokCikis, sampleFatura())},
        {"fatura-satis-eski", faturaScript(kOld, TFaturaTip::ftSatis, sampleFatura())},
        {"fatura-satis-guid", faturaScript(kGuid, TFaturaTip::ftSatis, guidFatura())},
        {"siparis", siparisScript(kNew, sampleFatura())},
        {"siparis-eski", siparisScript(kOld, sampleFatura())},
        {"siparis-guid", siparisScript(kGuid, guidFatura())},
        {"depohareket", depoScript(kNew, sampleDepoHareket())},
        {"depohareket-eski", depoScript(kOld, sampleDepoHareket())},
        {"depohareket-guid", depoScript(kGuid, guidDepoHareket())},
        {"tahsilat-nakit", tahsilatScript(kNew, sampleCollection(CollectionKind::Nakit))},
        {"tahsilat-cek", tahsilatScript(kNew, sampleCollection(CollectionKind::Cek))},
        {"tahsilat-senet", tahsilatScript(kNew, sampleCollection(CollectionKind::Senet))},
        {"tahsilat-kart", tahsilatScript(kNew, sampleCollection(CollectionKind::Kart))},
        {"tahsilat-cek-kart-eski", tahsilatScript(kOld, chequeAndCard())},
        {"tahsilat-cek-kart-guid", tahsilatScript(kGuid, chequeAndCard())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name picks the golden file, so renaming a case means renaming its file.
        expectGolden(QStringLiteral(VL_MIKRO_GOLDEN_DIR), QLatin1String(c.name), c.script);
    }
}

// The sample has two lines, so a variable set for each line shows up twice after its header value.
// @Satir is raised before a line is written: a start of -1 gives 0 for the first line, a start of
// 0 gives 1.
TEST(MikroScripts, EachTradeKindSetsItsModuleAndColumns)
{
    const struct {
        TFaturaTip tip;
        qint32 modul;
        int chaTip, chaCinsi, islemTuru, sthEvrakTip, sthTip;
        bool headerRow;
    } cases[] = {
        {TFaturaTip::ftAlis, 13, 1, 6, 0, 3, 0, true},
        {TFaturaTip::ftSatis, 12, 0, 6, 63, 4, 1, true},
        {TFaturaTip::ftAlisIade, 15, 1, 6, 0, 3, 1, true},
        {TFaturaTip::ftSatisIade, 14, 1, 6, 0, 4, 0, true},
        {TFaturaTip::ftAlisIrsaliye, 73, 0, 0, 0, 13, 0, false},
        {TFaturaTip::ftSatisIrsaliye, 72, 0, 0, 0, 1, 1, false},
        {TFaturaTip::ftStokCikis, 12, 0, 0, 0, 0, 0, true},
        // A kind Mikro does not list: module 0, written as a stock issue.
        {static_cast<TFaturaTip>(42), 0, 0, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tip));
        EXPECT_EQ(MikroFaturaKind::of(c.tip).modul, c.modul);
        const QString s = faturaScript(kNew, c.tip, sampleFatura());
        // arg returns a new string and leaves the pattern as it is, so one pattern serves all the
        // numbers.
        const QString n = QStringLiteral("%1");
        // @CHATip is used twice over: first for the account row, then again for each stock line
        // with the line's own type. A sale gives 0, 1, 1 and a purchase 1, 0, 0.
        EXPECT_EQ(setLines(s, QStringLiteral("@CHATip")),
                  (QStringList{n.arg(c.chaTip), n.arg(c.sthTip), n.arg(c.sthTip)}));
        EXPECT_EQ(setLines(s, QStringLiteral("@CHACinsi")), QStringList{n.arg(c.chaCinsi)});
        EXPECT_EQ(setLines(s, QStringLiteral("@IslemTuru")), QStringList{n.arg(c.islemTuru)});
        EXPECT_EQ(setLines(s, QStringLiteral("@SthEvrakTip")), QStringList{n.arg(c.sthEvrakTip)});
        // Only the two waybill kinds go without an account row.
        EXPECT_EQ(s.contains(QStringLiteral("INSERT INTO CARI_HESAP_HAREKETLERI(")), c.headerRow);
        // With a header row its first line is number 0, without one 1.
        EXPECT_EQ(setLines(s, QStringLiteral("@Satir")),
                  c.headerRow ? (QStringList{"0", "-1", "@Satir + 1", "@Satir + 1"})
                              : (QStringList{"0", "@Satir + 1", "@Satir + 1"}));
        // The waybills set @RecNo to 0 themselves, as they insert no account row; the other kinds
        // must not assign it this way.
        EXPECT_EQ(setLines(s, QStringLiteral("@RecNo")), c.headerRow ? QStringList{} : QStringList{"0"});
        EXPECT_EQ(s.count(QStringLiteral("INSERT INTO STOK_HAREKETLERI(")), 2);
    }
}

TEST(MikroScripts, LineVatRatesBecomeMikrosPointers)
{
    FaturaStream f = sampleFatura();
    DepoHareketStream d = sampleDepoHareket();
    const int rates[] = {0, 1, 8, 18, 10};
    // The lines added are copies of the first and differ only in the rate set below.
    f.lines.resize(std::size(rates), f.lines.front());
    d.lines.resize(std::size(rates), d.lines.front());
    for (std::size_t i = 0; i < std::size(rates); ++i) {
        f.lines[i].KDV = rates[i];
        d.lines[i].KDV = rates[i];
    }
    // 10 is not among the rates with a pointer of their own and gets 5. The pointers follow the
    // line order, so each line must assign its own.
    const QStringList pointers{"0", "2", "3", "4", "5"};
    EXPECT_EQ(setLines(faturaScript(kNew, TFaturaTip::ftSatis, f), QStringLiteral("@KDVInt")), pointers);
    EXPECT_EQ(setLines(siparisScript(kOld, f), QStringLiteral("@KDVInt")), pointers);
    EXPECT_EQ(setLines(depoScript(kNew, d), QStringLiteral("@KDVInt")), pointers);
}

// The net is the total less VAT plus all discounts: 118 - 18 + 5 + 0 + 2 = 107, and 354 - 54 + 15
// + 12.5 = 327.5. The percentage is left to the server as an expression unless the net is zero.
// That can happen with a total that is not zero, as in the last case, where 18 - 18 leaves nothing
// to divide by.
TEST(MikroScripts, TheServerComputesTheNetAmountAndDiscounts)
{
    const struct {
        double tutari, kdv, alt1, alt2, satir;
        const char *net, *toplam, *satirlar, *yuzde;
    } cases[] = {
        {118, 18, 5, 0, 2, "107.0000", "7.0000", "2.0000", "Round(@ToplamIndirim * 100 / @NetTutar, 4)"},
        {354, 54, 15, 0, 12.5, "327.5000", "27.5000", "12.5000", "Round(@ToplamIndirim * 100 / @NetTutar, 4)"},
        // A document of nothing is written without dividing by zero.
        {0, 0, 0, 0, 0, "0.0000", "0.0000", "0.0000", "0"},
        {18, 18, 0, 0, 0, "0.0000", "0.0000", "0.0000", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        FaturaStream f = sampleFatura();
        f.header.TUTARI = c.tutari;
        f.header.KDV = c.kdv;
        f.header.ALTISKONTO1 = c.alt1;
        f.header.ALTISKONTO2 = c.alt2;
        f.header.SATIRISKONTOSU = c.satir;
        // Invoice and order must work the figures out alike, so both scripts face the same
        // expectations.
        for (const QString& s : {faturaScript(kNew, TFaturaTip::ftSatis, f), siparisScript(kNew, f)}) {
            // Only the first assignment of @NetTutar is compared; the other three variables must
            // be assigned exactly once.
            EXPECT_EQ(setLines(s, QStringLiteral("@NetTutar")).value(0), QLatin1String(c.net));
            EXPECT_EQ(setLines(s, QStringLiteral("@ToplamIndirim")), QStringList{QLatin1String(c.toplam)});
            EXPECT_EQ(setLines(s, QStringLiteral("@SatirIndirimleri")), QStringList{QLatin1String(c.satirlar)});
            EXPECT_EQ(setLines(s, QStringLiteral("@IndirimYuzde")), QStringList{QLatin1String(c.yuzde)});
        }
    }
}

// Customers and depots are found by VLID and stock cards by sto_plu_no, whichever form is used.
// The keys sent by the devices must never be compared with a record number.
TEST(MikroScripts, DeviceKeysAreResolvedByTheKeySchemeInBothForms)
{
    const FaturaStream f = sampleFatura();
    for (const Form& form : {kNew, kOld}) {
        SCOPED_TRACE(form.mikro16);
        // The sample's customer is 5, its depot 2 and one of its stock cards 6; these numbers
        // appear in the lookups expected below.
        for (const QString& s : {faturaScript(form, TFaturaTip::ftSatis, f), siparisScript(form, f)}) {
            EXPECT_EQ(setLines(s, QStringLiteral("@FaturaMusteri")),
                      QStringList{"(Select cari_kod From CARI_HESAPLAR where VLID = 5)"});
            EXPECT_EQ(setLines(s, QStringLiteral("@CikisDepo")),
                      QStringList{"(SELECT dep_no FROM DEPOLAR WHERE VLID = 2)"});
            EXPECT_EQ(setLines(s, QStringLiteral("@PlasiyerKodu")), QStringList{"N'P-17'"});
            EXPECT_TRUE(s.contains(QStringLiteral("from STOKLAR where sto_plu_no = 6)")));
            EXPECT_FALSE(s.contains(QStringLiteral("RECid_RECno = 5"))) << "no record key stands for a device key";
        }
        // The movement has a depot on each side, so mixing up source and target would show as
        // swapped keys.
        const QString m = depoScript(form, sampleDepoHareket());
        EXPECT_EQ(setLines(m, QStringLiteral("@CikisDepo")),
                  QStringList{"(SELECT dep_no FROM DEPOLAR WHERE VLID = 1)"});
        EXPECT_EQ(setLines(m, QStringLiteral("@GirisDepo")),
                  QStringList{"(SELECT dep_no FROM DEPOLAR WHERE VLID = 2)"});
        EXPECT_TRUE(m.contains(QStringLiteral("from STOKLAR where sto_plu_no = 3)")));
        // The collection looks its customer up through the variable @CariID instead of writing the
        // key into the lookup.
        EXPECT_EQ(setLines(tahsilatScript(form, sampleCollection(CollectionKind::Nakit)), QStringLiteral("@Firma")),
                  QStringList{"(Select cari_kod from CARI_HESAPLAR where VLID = @CariID)"});
    }
}

TEST(MikroScripts, CollectionRowsAreNumberedOverTheWholeCollection)
{
    const QString s = tahsilatScript(kNew, chequeAndCard());
    // Each item gives one account row and one payment order; there is no further row for the
    // collection itself.
    EXPECT_EQ(s.count(QStringLiteral("INSERT INTO CARI_HESAP_HAREKETLERI(")), 2);
    EXPECT_EQ(s.count(QStringLiteral("INSERT INTO ODEME_EMIRLERI(")), 2);
    // The counter starts at 0 once and is raised for each item, so a card after a cheque goes on
    // counting and does not start again.
    EXPECT_EQ(setLines(s, QStringLiteral("@SiraNo")), (QStringList{"0", "@SiraNo + 1", "@SiraNo + 1"}));
    EXPECT_EQ(setLines(s, QStringLiteral("@CHACinsi")), (QStringList{"1", "19"}));
    const QStringList portfolio = setLines(s, QStringLiteral("@PortfoyNo"));
    // Stops the test before the two entries are indexed.
    ASSERT_EQ(portfolio.size(), 2);
    // Only the prefix and year are fixed text; the number after them is an expression the server
    // works out, so the comparison ends there.
    EXPECT_TRUE(portfolio[0].startsWith(QStringLiteral("'MC-000-000-2024-' + ")));
    EXPECT_TRUE(portfolio[1].startsWith(QStringLiteral("'MK-000-000-2024-' + ")));
    // The card's cash box is its bank, as a text.
    EXPECT_EQ(setLines(s, QStringLiteral("@Kasa")).value(1), QStringLiteral("N'ZRT'"));
    // A collection of kind Diger has nothing to book, while a cash one has.
    EXPECT_FALSE(MikroTahsilatScript::hasEntries(sampleCollection(CollectionKind::Diger)));
    EXPECT_TRUE(MikroTahsilatScript::hasEntries(sampleCollection(CollectionKind::Nakit)));
}

// Each text field is filled with the text handed to the lambda, and the resulting scripts may
// differ only between their quotes. The log INSERT is part of the trade, order and collection
// scripts, so the document number is tried there as well. With kGuid the fields that normally hold
// GUIDs receive the same texts.
TEST(MikroScripts, HostileTextsInEveryFieldStayInsideTheirLiterals)
{
    for (const Form& form : {kNew, kOld, kGuid}) {
        SCOPED_TRACE(QStringLiteral("MIKRO16 %1, USEGUID %2").arg(form.mikro16).arg(form.useGuid).toStdString());
        expectSameOutsideLiterals("trade document", [&form](const QString& text) {
            FaturaStream f = sampleFatura();
            fillTexts(f.header, text);
            for (auto& l : f.lines)
                fillTexts(l, text);
            // The salesperson code is not a field of the upload, so the text is passed for it
            // separately.
            return faturaScript(form, TFaturaTip::ftSatis, f, text);
        });
        expectSameOutsideLiterals("order", [&form](const QString& text) {
            FaturaStream f = sampleFatura();
            fillTexts(f.header, text);
            for (auto& l : f.lines)
                fillTexts(l, text);
            return siparisScript(form, f, text);
        });
        expectSameOutsideLiterals("movement", [&form](const QString& text) {
            DepoHareketStream d = sampleDepoHareket();
            fillTexts(d.header, text);
            for (auto& l : d.lines)
                fillTexts(l, text);
            // The movement script takes no salesperson code, so its records are all there is to
            // fill.
            return depoScript(form, d);
        });
        // Cheques, notes and cards keep their details in separate lists, so each kind is tried by
        // itself; a loop over a list the kind leaves empty does nothing. Diger is left out because
        // it has no entries.
        for (CollectionKind k :
             {CollectionKind::Nakit, CollectionKind::Cek, CollectionKind::Senet, CollectionKind::Kart}) {
            expectSameOutsideLiterals("collection", [&form, k](const QString& text) {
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
                return tahsilatScript(form, c);
            });
        }
    }
}
