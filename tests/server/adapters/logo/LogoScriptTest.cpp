// The import batches of the LOGO adapter as text: each document kind, the
// orders, the transfer and every collection kind against their golden files
// (VL_UPDATE_GOLDEN=1 writes them anew; every golden is also checked for
// its shape), the column count of every row kind, the codes of each kind,
// the discount chain, and every text of every upload kept inside its
// literal.

#include "GoldenFiles.h"
#include "HostileTexts.h"
#include "LogoUploads.h"
#include "RecordTexts.h"
#include "TsqlLiterals.h"

#include "logo/LogoBelgeNo.h"
#include "logo/LogoDepoHareketScript.h"
#include "logo/LogoDiscountChain.h"
#include "logo/LogoFaturaScript.h"
#include "logo/LogoSiparisScript.h"
#include "logo/LogoTahsilatScript.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vl::test;
using namespace vl::server;
using namespace vl::records;

namespace {

// The two differ only in the last argument, which selects the LOGO GO 2 layout. The numbers 001
// and 01 become the LG_001_01_ in front of the table names expected below.
const LogoTables kTables(QStringLiteral("001"), QStringLiteral("01"), false);
const LogoTables kTablesGo2(QStringLiteral("001"), QStringLiteral("01"), true);

// The directory is a macro that must expand to a string literal when compiling, since
// QStringLiteral takes nothing else.
void golden(const QString& name, const QString& script)
{
    expectGolden(QStringLiteral(VL_LOGO_GOLDEN_DIR), name, script);
}

// Builds a trade document the way the tests below need it: prepare turns the stream into the
// input, then the numbers, which the stream does not supply, are set to fixed values so that the
// script is the same on every run. The tables follow s.logoGO2, so settings and tables cannot
// disagree, and kdvDahil reaches both prepare and build.
QString fatura(TFaturaTip tip, const FaturaStream& f, LogoFaturaScript::Settings s = {}, int eFaturaFlag = 2)
{
    LogoFaturaScript::Input in = LogoFaturaScript::prepare(f, s.kdvDahil);
    in.faturaNo = QStringLiteral("S-0042");
    in.fisNo = QStringLiteral("S-0042");
    in.eFaturaFlag = eFaturaFlag;
    return LogoFaturaScript::build(s.logoGO2 ? kTablesGo2 : kTables, tip, in, s);
}

// The prefix is fixed to "VL" here. The hostile text test at the end calls build itself in order
// to vary it.
QString tahsilat(std::initializer_list<CollectionKind> kinds, bool go2 = false)
{
    return LogoTahsilatScript::build(go2 ? kTablesGo2 : kTables, logoCollection(kinds), QStringLiteral("VL"));
}

// One INSERT of a script: its table and its columns in order.
struct Insert {
    QString table;
    QStringList columns;
};

// The INSERTs as the batches lay them out: "INSERT INTO table(", a column
// a line, the last one closed by ")".
std::vector<Insert> insertsOf(const QString& script)
{
    std::vector<Insert> out;
    const QStringList lines = script.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only a line that starts at the margin and ends with the opening bracket counts as the
        // head of an INSERT. Anything indented or laid out on one line is passed over.
        if (!lines[i].startsWith(QStringLiteral("INSERT INTO ")) || !lines[i].endsWith(QLatin1Char('(')))
            continue;
        // "INSERT INTO " is 12 characters long, so mid(12) starts at the table name and chopped(1)
        // takes off the bracket: "INSERT INTO LG_001_01_INVOICE(" gives "LG_001_01_INVOICE".
        Insert insert{lines[i].mid(12).chopped(1), {}};
        // Both loops share i. This one steps past the head first and stops on the closing line,
        // from which the outer loop goes on, so no column line is looked at twice. If the bracket
        // never comes, the end of the script stops it.
        for (++i; i < lines.size(); ++i) {
            const QString column = lines[i].trimmed();
            // The last character is the comma or the closing bracket, so "GRPCODE," gives
            // "GRPCODE" and "DOCDETAIL)" gives "DOCDETAIL". The column is added before the bracket
            // is tested, or the last one would be missing.
            insert.columns << column.chopped(1);
            if (column.endsWith(QLatin1Char(')')))
                break;
        }
        out.push_back(insert);
    }
    return out;
}

int count(const QString& script, const QString& part)
{
    return static_cast<int>(script.count(part));
}

} // namespace

// ---- golden scripts ----

TEST(LogoScripts, EachTradeDocumentKindAgainstItsGoldenScript)
{
    // The number is both the enum value passed to the builder and part of the golden file's name,
    // so renumbering the enum would compare scripts with the wrong files.
    for (const qint32 tip : {0, 1, 2, 3, 4, 5, 8}) {
        SCOPED_TRACE(tip);
        golden(QStringLiteral("fatura-%1").arg(tip), fatura(static_cast<TFaturaTip>(tip), logoFatura()));
    }
    // Settings are filled by position: LOGO GO 2, prices with VAT, e-invoice, and the tobacco and
    // alcohol text. Inserting a field in the struct would silently change what the braces in these
    // tests mean.
    golden(QStringLiteral("fatura-0-logogo2"), fatura(TFaturaTip::ftAlis, logoFatura(), {true, false, false, false}));
    golden(QStringLiteral("fatura-5-logogo2"),
           fatura(TFaturaTip::ftSatisIrsaliye, logoFatura(), {true, false, false, false}));
    // With the e-invoice setting on, the flag decides which detail row is written: 1 gives
    // EINVOICEDET and 2 gives EARCHIVEDET, as the column test below shows.
    golden(QStringLiteral("fatura-1-efatura-1"),
           fatura(TFaturaTip::ftSatis, logoFatura(), {false, false, true, false}, 1));
    golden(QStringLiteral("fatura-1-efatura-2"),
           fatura(TFaturaTip::ftSatis, logoFatura(), {false, false, true, false}, 2));
}

TEST(LogoScripts, OrdersTransfersAndCollectionsAgainstTheirGoldenScripts)
{
    // An order is built from the same kind of stream as an invoice, but without the prepare step
    // and the numbers that fatura() adds.
    golden(QStringLiteral("siparis"), LogoSiparisScript::build(kTables, logoFatura()));
    golden(QStringLiteral("depohareket"), LogoDepoHareketScript::build(kTables, logoDepoHareket()));
    golden(QStringLiteral("depohareket-logogo2"), LogoDepoHareketScript::build(kTablesGo2, logoDepoHareket()));
    golden(QStringLiteral("tahsilat-nakit"), tahsilat({CollectionKind::Nakit}));
    golden(QStringLiteral("tahsilat-cek"), tahsilat({CollectionKind::Cek}));
    golden(QStringLiteral("tahsilat-senet"), tahsilat({CollectionKind::Senet}));
    golden(QStringLiteral("tahsilat-kart"), tahsilat({CollectionKind::Kart}));
    golden(QStringLiteral("tahsilat-diger"), tahsilat({CollectionKind::Diger}));
    // All four kinds in one collection, so the golden also fixes the order of their blocks and how
    // they share one batch.
    golden(QStringLiteral("tahsilat-hepsi-logogo2"),
           tahsilat({CollectionKind::Nakit, CollectionKind::Cek, CollectionKind::Senet, CollectionKind::Kart}, true));
}

// ---- columns ----

TEST(LogoScripts, EveryRowKindHasItsColumns)
{
    // An INSERT pairs columns with values by position, so a column lost or added shifts everything
    // behind it. The count catches that, and the first and last names catch a list that was
    // swapped for another of equal length.
    struct Expected {
        const char* table;
        int columns;
        const char* first;
        const char* last;
    };
    struct Case {
        const char* name;
        QString script;
        std::vector<Expected> inserts;
    };
    const LogoFaturaScript::Settings go2{true, false, false, false};
    // The inserts are listed in the order the script writes them. In the purchase invoice the two
    // STLINE rows of 303 columns are the two item lines, and the shorter ones come from other
    // column lists. LOGO GO 2 has its own counts, and its rows begin with LOGICALREF.
    const Case cases[] = {
        {"purchase invoice",
         fatura(TFaturaTip::ftAlis, logoFatura()),
         {{"LG_001_01_INVOICE", 160, "GRPCODE", "DOCDETAIL"},
          {"LG_001_01_STFICHE", 156, "GRPCODE", "TAXFREECHX"},
          {"LG_001_01_CLFLINE", 127, "CLIENTREF", "SERVREASONDEF"},
          {"LG_001_01_PAYTRANS", 72, "CARDREF", "CLBNACCOUNTNO"},
          {"LG_001_01_STLINE", 303, "STOCKREF", "TCKTAXNR"},
          {"LG_001_01_STLINE", 219, "STOCKREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 303, "STOCKREF", "TCKTAXNR"},
          {"LG_001_01_STLINE", 219, "STOCKREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 219, "STOCKREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 219, "STOCKREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 191, "STOCKREF", "CAMPPAYDEFREF"}}},
        {"purchase invoice, LOGO GO 2",
         fatura(TFaturaTip::ftAlis, logoFatura(), go2),
         {{"LG_001_01_INVOICE", 117, "LOGICALREF", "APPROVE"},
          {"LG_001_01_STFICHE", 120, "LOGICALREF", "CANTCREDEDUCT"},
          {"LG_001_01_CLFLINE", 92, "LOGICALREF", "BNCENTERREF"},
          {"LG_001_01_PAYTRANS", 69, "LOGICALREF", "LINEEXP"},
          {"LG_001_01_STLINE", 225, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 220, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 225, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 220, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 220, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 220, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 192, "LOGICALREF", "CAMPPAYDEFREF"}}},
        {"e-invoice",
         fatura(TFaturaTip::ftSatis, logoFatura(), {false, false, true, false}, 1),
         {{"LG_001_01_EINVOICEDET", 74, "INVOICEREF", "ORDFCREF"}}},
        {"e-archive",
         fatura(TFaturaTip::ftSatis, logoFatura(), {false, false, true, false}, 2),
         {{"LG_001_01_EARCHIVEDET", 59, "INVOICEREF", "ORDFCREF"}}},
        {"order",
         LogoSiparisScript::build(kTables, logoFatura()),
         {{"LG_001_01_ORFICHE", 123, "TRCODE", "ORGDATE"},
          {"LG_001_01_ORFLINE", 175, "STOCKREF", "PUBLICCOUNTRYREF"},
          {"LG_001_01_ORFLINE", 175, "STOCKREF", "PUBLICCOUNTRYREF"}}},
        {"transfer",
         LogoDepoHareketScript::build(kTables, logoDepoHareket()),
         {{"LG_001_01_STFICHE", 159, "GRPCODE", "PRINTEDDESPFCNO"},
          {"LG_001_01_STLINE", 303, "STOCKREF", "TCKTAXNR"},
          {"LG_001_01_STLINE", 303, "STOCKREF", "TCKTAXNR"},
          {"LG_001_01_STLINE", 303, "STOCKREF", "TCKTAXNR"},
          {"LG_001_01_STLINE", 303, "STOCKREF", "TCKTAXNR"}}},
        {"transfer, LOGO GO 2",
         LogoDepoHareketScript::build(kTablesGo2, logoDepoHareket()),
         {{"LG_001_01_STFICHE", 120, "LOGICALREF", "CANTCREDEDUCT"},
          {"LG_001_01_STLINE", 225, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 225, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 225, "LOGICALREF", "CAMPPAYDEFREF"},
          {"LG_001_01_STLINE", 225, "LOGICALREF", "CAMPPAYDEFREF"}}},
        {"collection",
         tahsilat({CollectionKind::Nakit, CollectionKind::Cek, CollectionKind::Senet, CollectionKind::Kart}),
         {{"LG_001_01_KSLINES", 128, "CARDREF", "SERVREASONDEF"},
          {"LG_001_01_CLFLINE", 127, "CLIENTREF", "SERVREASONDEF"},
          {"LG_001_01_PAYTRANS", 68, "CARDREF", "LINEEXP"},
          {"LG_001_01_CSROLL", 55, "CARDREF", "PROJECTREF"},
          {"LG_001_01_CLFLINE", 127, "CLIENTREF", "SERVREASONDEF"},
          {"LG_001_01_PAYTRANS", 68, "CARDREF", "LINEEXP"},
          {"LG_001_01_CSCARD", 65, "DOC", "PROJECTREF"},
          {"LG_001_01_CSTRANS", 19, "DATE_", "OPSTAT"},
          {"LG_001_01_CSROLL", 55, "CARDREF", "PROJECTREF"},
          {"LG_001_01_CLFLINE", 127, "CLIENTREF", "SERVREASONDEF"},
          {"LG_001_01_PAYTRANS", 68, "CARDREF", "LINEEXP"},
          {"LG_001_01_CSCARD", 65, "DOC", "PROJECTREF"},
          {"LG_001_01_CSTRANS", 20, "DATE_", "RECSTATUS"},
          {"LG_001_01_CLFICHE", 56, "FICHENO", "AFFECTCOLLATRL"},
          {"LG_001_01_CLFLINE", 127, "CLIENTREF", "SERVREASONDEF"},
          {"LG_001_01_PAYTRANS", 70, "CARDREF", "DEVIRCARDREF"},
          {"LG_001_01_BNFICHE", 52, "DATE_", "APPROVE"},
          {"LG_001_01_BNFLINE", 49, "BANKREF", "LINEEXCTYP"}}},
        {"collection, LOGO GO 2",
         tahsilat({CollectionKind::Nakit, CollectionKind::Kart}, true),
         {{"LG_001_01_KSLINES", 93, "LOGICALREF", "SALESMANREF"},
          {"LG_001_01_CLFLINE", 92, "LOGICALREF", "BNCENTERREF"},
          {"LG_001_01_PAYTRANS", 69, "LOGICALREF", "LINEEXP"},
          {"LG_001_01_CLFICHE", 57, "LOGICALREF", "AFFECTCOLLATRL"},
          {"LG_001_01_CLFLINE", 92, "LOGICALREF", "BNCENTERREF"},
          {"LG_001_01_PAYTRANS", 69, "LOGICALREF", "LINEEXP"},
          {"LG_001_01_BNFICHE", 53, "LOGICALREF", "APPROVE"},
          {"LG_001_01_BNFLINE", 50, "LOGICALREF", "LINEEXCTYP"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Insert> inserts = insertsOf(c.script);
        std::vector<Insert> relevant;
        for (const Insert& i : inserts) {
            // Only tables named in the case are compared. The e-invoice case can thus list its
            // single detail row and ignore the invoice around it, but a row in a table the case
            // does not name goes unnoticed here.
            const bool listed = std::any_of(c.inserts.begin(), c.inserts.end(),
                                            [&i](const Expected& e) { return i.table == QLatin1String(e.table); });
            if (listed)
                relevant.push_back(i);
        }
        // This has to be an ASSERT: the loop below uses the position in one list to index the
        // other, and with unequal sizes it would read past the end.
        ASSERT_EQ(relevant.size(), c.inserts.size());
        for (std::size_t n = 0; n < relevant.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(relevant[n].table, QLatin1String(c.inserts[n].table));
            EXPECT_EQ(relevant[n].columns.size(), c.inserts[n].columns);
            EXPECT_EQ(relevant[n].columns.first(), QLatin1String(c.inserts[n].first));
            EXPECT_EQ(relevant[n].columns.last(), QLatin1String(c.inserts[n].last));
        }
    }
}

// ---- the codes of each kind ----

TEST(LogoScripts, EachKindWritesItsCodesAndItsRows)
{
    struct Case {
        qint32 tip;
        qint32 cari;
        const char* islemTuru; // @IslemTuru
        bool invoice;
        const char* ozelKod; // the sale's special code, or nullptr
    };
    // A sale, kind 1, appears twice because its code depends on the customer: 8 with customer 5,
    // but 7 with customer 0. Kinds 4, 5 and 8 are the ones without an invoice.
    const Case cases[] = {
        {0, 5, "1", true, nullptr}, {1, 5, "8", true, "'R'"},    {1, 0, "7", true, "'R'"},  {2, 5, "6", true, nullptr},
        {3, 5, "3", true, nullptr}, {4, 5, "1", false, nullptr}, {5, 5, "8", false, "'R'"}, {8, 5, "0", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tip) + "/" + std::to_string(c.cari));
        FaturaStream f = logoFatura();
        f.header.CARIID = c.cari;
        const QString s = fatura(static_cast<TFaturaTip>(c.tip), f);
        // The line end is part of the text searched for, so that "1" cannot be satisfied by a
        // longer number that merely starts with 1.
        EXPECT_TRUE(
            s.contains(QStringLiteral("Set @IslemTuru     = ") + QLatin1String(c.islemTuru) + QStringLiteral("\r\n")));
        // The invoice, the customer's account line and the payment row are written together or not
        // at all, and @Billed has to agree with them.
        EXPECT_EQ(s.contains(QStringLiteral("INSERT INTO LG_001_01_INVOICE(")), c.invoice);
        EXPECT_EQ(s.contains(QStringLiteral("INSERT INTO LG_001_01_CLFLINE(")), c.invoice);
        EXPECT_EQ(s.contains(QStringLiteral("INSERT INTO LG_001_01_PAYTRANS(")), c.invoice);
        EXPECT_TRUE(s.contains(c.invoice ? QStringLiteral("Set @Billed = 1") : QStringLiteral("Set @Billed = 0")));
        // Without a code only a quoted value is ruled out, so an assignment that uses no literal
        // would still pass.
        if (c.ozelKod)
            EXPECT_TRUE(s.contains(QStringLiteral("Set @FaturaOzelKod = ") + QLatin1String(c.ozelKod)));
        else
            EXPECT_FALSE(s.contains(QStringLiteral("Set @FaturaOzelKod = '")));
    }
    FaturaStream gr = logoFatura();
    // This one field changes the sale's special code from 'R', which the unchanged stream gives in
    // the cases above, to 'GR'.
    gr.header.ISTIYOR = 0;
    EXPECT_TRUE(fatura(TFaturaTip::ftSatis, gr).contains(QStringLiteral("Set @FaturaOzelKod = 'GR'")));
    const QString sigara = fatura(TFaturaTip::ftSatis, logoFatura(), {false, false, false, true});
    // One INVOICE, one STFICHE and two item lines make four. A fifth would mean that the text had
    // also reached a discount line.
    EXPECT_EQ(count(sigara, QStringLiteral("N'Tütün mamülleri ve bazı alkollü içkiler'")), 4)
        << "INVOICE, STFICHE and both item lines";
    EXPECT_EQ(count(fatura(TFaturaTip::ftSatis, logoFatura()), QStringLiteral("Tütün")), 0);
}

TEST(LogoScripts, LineDiscountsAreTakenFromWhatTheEarlierOnesLeft)
{
    struct Case {
        const char* name;
        double amount;
        std::array<double, 4> rates;
        std::vector<std::pair<double, double>> discounts; // rate, amount
    };
    // Each rate applies to what is left. For 10 and 5 on 50 the first takes 5, leaving 45, and the
    // second takes 5 % of 45, which is 2.25. Four tens on 100 leave 90, 81, 72.9 and 65.61. A rate
    // of zero gives no entry at all, and a negative one gives a negative discount that raises the
    // net to 105.
    const Case cases[] = {
        {"10 and 5 on 50", 50, {10, 5, 0, 0}, {{10, 5}, {5, 2.25}}},
        {"only the third", 50, {0, 0, 10, 0}, {{10, 5}}},
        {"four tens on 100", 100, {10, 10, 10, 10}, {{10, 10}, {10, 9}, {10, 8.1}, {10, 7.29}}},
        {"a negative rate", 100, {-5, 0, 0, 0}, {{-5, -5}}},
        {"none", 100, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogoDiscountChain chain(c.amount, c.rates);
        // An ASSERT, because the loop indexes the chain's discounts by the expected count.
        ASSERT_EQ(chain.discounts().size(), c.discounts.size());
        double net = c.amount;
        for (std::size_t i = 0; i < c.discounts.size(); ++i) {
            EXPECT_DOUBLE_EQ(chain.discounts()[i].rate, c.discounts[i].first);
            // Amounts such as 8.1 and 7.29 have no exact binary form and come out of repeated
            // multiplication, hence the tolerance. The rates are passed through unchanged and can
            // be compared more tightly.
            EXPECT_NEAR(chain.discounts()[i].amount, c.discounts[i].second, 1e-9);
            net -= c.discounts[i].second;
        }
        EXPECT_NEAR(chain.net(), net, 1e-9);
    }

    FaturaStream f = logoFatura();
    // The line comes to 10 × 5 = 50 with rates of 10 and 5, the first case above again, now
    // followed through to the script. The 25 is a discount on the whole document.
    f.header.ALTISKONTO1 = 25;
    f.header.ALTISKONTO2 = 0;
    f.lines.resize(1);
    f.lines[0].MIKTARI = 10;
    f.lines[0].FIYATI = 5;
    f.lines[0].ISKONTO1 = 10;
    f.lines[0].ISKONTO2 = 5;
    const QString s = fatura(TFaturaTip::ftSatis, f);
    // Rate and amount are searched for as one text across the line end, so a rate followed by the
    // amount of another discount would not match.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirIndirim = 10.000\r\nSet @IndirimToplam = 5.000\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirIndirim = 5.000\r\nSet @IndirimToplam = 2.250\r\n")));
    // For the document's discount the line counter follows the rate directly, with no amount set
    // in between as there is for a line discount.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirIndirim = 25.000\r\nSet @FisSatirNo = @FisSatirNo + 1")));
    EXPECT_EQ(count(s, QStringLiteral("Set @FisSatirNo = @FisSatirNo + 1")), 4) << "item, two discounts, document";
    EXPECT_EQ(count(s, QStringLiteral("  1,\r\n  1,\r\n  4,\r\n")), 0);
}

TEST(LogoScripts, PricesWithVatAreWrittenWithItAndNoRate)
{
    FaturaStream f = logoFatura();
    f.lines.resize(1);
    f.lines[0].FIYATI = 100;
    f.lines[0].KDV = 18;
    f.lines[0].KDVTUTARI = 36;
    const QString s = fatura(TFaturaTip::ftSatis, f, {false, true, false, false});
    // The price is raised by its VAT: 100 plus 18 % is 118. Rate, VAT amount and document VAT are
    // then written as zero, with @SatirKDVDahil telling that the price includes them.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @Fiat                = 118.000")));
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirKDVsi          = 0")));
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirKDVTutari      = 0.000")));
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirKDVDahil       = 1")));
    EXPECT_TRUE(s.contains(QStringLiteral("Set @FaturaKDV = 0.000")));
    // The quantity 2 comes from logoFatura(), which is why KDVTUTARI was set to 36, 18 % of 200.
    // The total equals 2 × 118, so the VAT is counted once.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @FaturaTutari = 236.000"))) << "2 × 100 and the line's VAT 36";
}

// The order builder takes no document kind, so nothing about the kind can enter the script.
TEST(LogoScripts, OrdersOfBothKindsAreTheSameLogoOrder)
{
    FaturaStream f = logoFatura();
    // Blanks the document number. An order without one is written with an empty literal and gets
    // no generated number here.
    vl::records::StrToWideArray(QString(), f.header.BELGENO);
    const QString s = LogoSiparisScript::build(kTables, f);
    EXPECT_TRUE(s.contains(QStringLiteral("Set @BelgeNo = N''")));
    EXPECT_EQ(count(s, QStringLiteral("INSERT INTO LG_001_01_ORFLINE(")), 2);
    // LINENO_, the 8th column, is '1' on every line.
    for (const Insert& i : insertsOf(s)) {
        if (i.table == QStringLiteral("LG_001_01_ORFLINE")) {
            // indexOf counts from 0, so 7 is the eighth column. This ties the name to the eighth
            // value in the text searched for next.
            EXPECT_EQ(i.columns.indexOf(QStringLiteral("LINENO_")), 7);
        }
    }
    // These are the first nine values of a row, and the eighth, '1', belongs to LINENO_. Finding
    // the text twice shows that the second line is not numbered '2'.
    EXPECT_EQ(count(s,
                    QStringLiteral("VALUES(\r\n  @StokRef,\r\n  @FaturaRef,\r\n  @CariID,\r\n  '0',\r\n  '0',\r\n"
                                   "  '0',\r\n  '0',\r\n  '1',\r\n  '1',")),
              2);
    // The net amount after the chained discounts: 2 × 120 less 10 %.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @SatirKDVMatrah      = 216.000")));
}

TEST(LogoScripts, TransferRowsPairUpAndCarryTheirVat)
{
    const QString s = LogoDepoHareketScript::build(kTables, logoDepoHareket());
    EXPECT_EQ(count(s, QStringLiteral("INSERT INTO LG_001_01_STFICHE(")), 1);
    EXPECT_EQ(count(s, QStringLiteral("INSERT INTO LG_001_01_STLINE(")), 4);
    // Four stock rows but only two steps of the counter: it moves on once for each pair of rows,
    // not once for each row.
    EXPECT_EQ(count(s, QStringLiteral("Set @SiraNo = @SiraNo + 1")), 2);
    // The server works this out from the batch's own variables, so the test looks for the formula
    // and not for a finished number.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @KDVMatrah = @Miktar * @Fiat * @KDV / 100.00")));
    // SCOPE_IDENTITY gives the last identity value inserted in the same scope, so a trigger's own
    // insert does not disturb it. It has to be read before the batch inserts another row with an
    // identity.
    EXPECT_TRUE(s.contains(QStringLiteral("Set @FisRef = SCOPE_IDENTITY()")));
}

TEST(LogoScripts, CollectionAmountsHaveNoLeadingZero)
{
    struct Case {
        double value;
        const char* text;
    };
    // There are always four decimals, and a zero in front of the point is dropped, also behind a
    // minus sign: 0.5 gives ".5000" and -0.5 gives "-.5000". Zero itself becomes ".0000", while
    // 12.25 keeps its whole part.
    for (const Case& c :
         {Case{0.5, ".5000"}, Case{12.25, "12.2500"}, Case{0, ".0000"}, Case{-0.5, "-.5000"}, Case{100, "100.0000"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LogoTahsilatScript::amount(c.value), QLatin1String(c.text));
    }
    // Setting the customer without a single INSERT shows that the common start of the batch is
    // written even when no kind adds rows.
    const QString other = tahsilat({CollectionKind::Diger});
    EXPECT_EQ(count(other, QStringLiteral("INSERT INTO")), 0) << "another kind adds its customer only";
    EXPECT_TRUE(other.contains(QStringLiteral("Set @CariID = 5")));
}

// ---- numbers ----

TEST(LogoScripts, GeneratedNumbersAndTheirQuery)
{
    struct Case {
        const char* belgeNo;
        bool autoBelgeNo;
        bool generated;
        const char* pattern;
    };
    // A number is generated when the automatic setting is on or the given one is empty or blank.
    // The two blank cases differ in their pattern: the empty text is replaced by "VL00000000", but
    // two spaces are kept as they are.
    for (const Case& c : {Case{"AB123", false, false, "AB123"}, Case{"AB123", true, true, "AB123"},
                          Case{"", false, true, "VL00000000"}, Case{"  ", false, true, "  "}}) {
        SCOPED_TRACE(c.belgeNo);
        EXPECT_EQ(LogoBelgeNo::generated(QLatin1String(c.belgeNo), c.autoBelgeNo), c.generated);
        EXPECT_EQ(LogoBelgeNo::pattern(QLatin1String(c.belgeNo)), QLatin1String(c.pattern));
    }
    // The letters stay, and the counter is padded to two digits more than the pattern had: three
    // digits in "AB123" give five, "AB00001". Feeding that result back gives seven, so the number
    // widens each time. The width is only a minimum: "AB1" asks for three digits, yet 123456 is
    // written in full.
    EXPECT_EQ(LogoBelgeNo::number(QStringLiteral("AB123"), 1), QStringLiteral("AB00001"));
    EXPECT_EQ(LogoBelgeNo::number(QStringLiteral("AB00001"), 1), QStringLiteral("AB0000001"));
    EXPECT_EQ(LogoBelgeNo::number(QStringLiteral("VL00000000"), 1), QStringLiteral("VL0000000001"));
    EXPECT_EQ(LogoBelgeNo::number(QStringLiteral("AB1"), 123456), QStringLiteral("AB123456")) << "longer, whole";
    for (const QString& hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.toStdString());
        const TsqlScan scan = scanTsql(LogoBelgeNo::nextQuery(QStringLiteral("LG_001_01_INVOICE"), hostile));
        ASSERT_TRUE(scan.wellFormed) << scan.error.toStdString();
        EXPECT_EQ(scan.literals.size(), 2);
        // The query searches for numbers that continue the prefix with two zeros, which are the
        // two extra digits of the padding above. The wildcard must stay last, inside the literal.
        EXPECT_TRUE(scan.literals.last().endsWith(QStringLiteral("00%")));
    }
    // In a LIKE pattern % and _ are wildcards. Put in brackets they stand for themselves, so the
    // prefix matches only its own characters. The final digit 1 is gone from the pattern, as the
    // digits are not part of the prefix.
    EXPECT_TRUE(
        LogoBelgeNo::nextQuery(QStringLiteral("T"), QStringLiteral("%_1")).contains(QStringLiteral("N'[%][_]00%'")));
}

// ---- hostile texts ----

TEST(LogoScripts, HostileTextsInEveryFieldStayInsideTheirLiterals)
{
    // Kinds 0 and 1 write invoice rows while 4 and 8 do not, so both shapes of the script are
    // covered.
    for (const qint32 tip : {0, 1, 4, 8}) {
        expectSameOutsideLiterals("trade document", [tip](const QString& text) {
            FaturaStream f = logoFatura();
            fillTexts(f.header, text);
            for (auto& l : f.lines)
                fillTexts(l, text);
            // The texts are filled in before prepare, so that whatever it takes from the stream is
            // already hostile. The two numbers do not come from the stream and are set separately.
            LogoFaturaScript::Input in = LogoFaturaScript::prepare(f, false);
            in.faturaNo = text;
            in.fisNo = text;
            // The flag and the last two settings switch on the e-invoice part and the tobacco
            // text, so that these optional pieces are compared as well.
            in.eFaturaFlag = 1;
            return LogoFaturaScript::build(kTables, static_cast<TFaturaTip>(tip), in, {false, false, true, true});
        });
    }
    expectSameOutsideLiterals("order", [](const QString& text) {
        FaturaStream f = logoFatura();
        fillTexts(f.header, text);
        for (auto& l : f.lines)
            fillTexts(l, text);
        return LogoSiparisScript::build(kTables, f);
    });
    expectSameOutsideLiterals("transfer", [](const QString& text) {
        DepoHareketStream d = logoDepoHareket();
        fillTexts(d.header, text);
        for (auto& l : d.lines)
            fillTexts(l, text);
        // The transfer is checked with the LOGO GO 2 tables, the other scripts of this test with
        // the standard ones.
        return LogoDepoHareketScript::build(kTablesGo2, d);
    });
    expectSameOutsideLiterals("collection and its prefix", [](const QString& text) {
        // All four kinds are present because cheques, notes and cards keep their texts in lists of
        // their own. A kind left out here would leave its fields unchecked.
        CollectionStream c =
            logoCollection({CollectionKind::Nakit, CollectionKind::Cek, CollectionKind::Senet, CollectionKind::Kart});
        fillTexts(c.header, text);
        for (auto& i : c.items)
            fillTexts(i, text);
        for (auto& r : c.cekler)
            fillTexts(r, text);
        for (auto& r : c.senetler)
            fillTexts(r, text);
        for (auto& r : c.kartlar)
            fillTexts(r, text);
        // The prefix receives the same text as the records, since it also ends up in the script
        // and does not come from the stream.
        return LogoTahsilatScript::build(kTables, c, text);
    });
}
