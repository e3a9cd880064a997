/*
 * Builds a small LOGO database for the adapter tests and teaches the server double what the
 * adapter's T-SQL means. The constructor fixes the clock, creates the tables, adds firms and
 * periods and writes settings that point at them; adapter() then makes adapters over that folder.
 * On the double, rules recognise a statement by a fragment or a pattern and run SQLite text in its
 * place, with the pattern's named groups as bound values; a live server runs the T-SQL itself. The
 * rules repeat the adapter's wording, so a change there needs a change here.
 */
#include "LogoWorld.h"

#include "AdapterSettingsFile.h"

#include "DuplicateLogDouble.h"

#include "adapters/base/RecordColumns.h"
#include "core/Clock.h"
#include "logo/LogoLayouts.h"
#include "records/RecordLayouts.h"
#include "records/TextFields.h"

#include <stdexcept>

namespace vl::test {

// The moment the fixed clock shows to all code that asks it. Expected file names such as
// _03_03_2024_14_05 and the literal date in the request-sales rule repeat it, so they have to
// change with it.
const QDateTime LogoWorld::kNow(QDate(2024, 3, 3), QTime(14, 5, 9));

namespace {

using vl::server::recordColumnsOf;
namespace records = vl::records;

// SQLite's own clock, in UTC, not the fixed one: a column filled with it holds the real time of
// the run and cannot be compared with kNow.
const QString kNowSqlite = QStringLiteral("CURRENT_TIMESTAMP");

// The tables of firm 001 and period 01 (LV_ names stand for LOGO's views)
// and the server's extra tables with LOGO's prefixes.
const char* const kWorldTables[][2] = {
    {"L_CAPIFIRM", "NR INT, NAME NVARCHAR(100)"},
    {"L_CAPIPERIOD", "NR INT, FIRMNR INT, BEGDATE DATETIME, ENDDATE DATETIME"},
    {"L_CAPIWHOUSE", "NR INT, FIRMNR INT, NAME NVARCHAR(50), COSTGRP INT"},
    {"L_CURRENCYLIST", "LOGICALREF INT, FIRMNR INT, CURTYPE INT"},
    {"LG_SLSMAN",
     "LOGICALREF INT, FIRMNR INT, CODE NVARCHAR(24), DEFINITION_ NVARCHAR(50), SPECODE NVARCHAR(24),"
     " CYPHCODE NVARCHAR(24)"},
    {"LG_001_ITEMS",
     "LOGICALREF INT, CODE NVARCHAR(50), NAME NVARCHAR(100), NAME2 NVARCHAR(100),"
     " NAME3 NVARCHAR(100), SPECODE NVARCHAR(20), SPECODE2 NVARCHAR(20), SPECODE3 NVARCHAR(20),"
     " SPECODE4 NVARCHAR(20), SPECODE5 NVARCHAR(20), VAT FLOAT, CLASSTYPE INT, ACTIVE INT,"
     " CARDTYPE INT, UNITSETREF INT"},
    {"LG_001_UNITSETL",
     "LOGICALREF INT, CODE NVARCHAR(20), NAME NVARCHAR(50), UNITSETREF INT, LINENR INT,"
     " MAINUNIT INT, CONVFACT1 FLOAT, CONVFACT2 FLOAT, DIVUNIT INT"},
    {"LG_001_UNITSETF", "LOGICALREF INT, CODE NVARCHAR(20), NAME NVARCHAR(50), CARDTYPE INT"},
    {"LG_001_UNITBARCODE", "LOGICALREF INT, ITEMREF INT, UNITLINEREF INT, LINENR INT, BARCODE NVARCHAR(50)"},
    {"LG_001_ITMUNITA",
     "ITEMREF INT, UNITLINEREF INT, CONVFACT1 FLOAT, CONVFACT2 FLOAT, WIDTH FLOAT,"
     " LENGTH FLOAT, HEIGHT FLOAT"},
    {"LG_001_PRCLIST", "CARDREF INT, UOMREF INT, PTYPE INT, PRIORITY INT, PRICE FLOAT, INCVAT INT, CURRENCY INT"},
    {"LG_001_CLCARD",
     "LOGICALREF INT, CODE NVARCHAR(30), DEFINITION_ NVARCHAR(200), CARDTYPE INT, ACTIVE INT,"
     " INCHARGE NVARCHAR(50), TAXOFFICE NVARCHAR(50), TAXNR NVARCHAR(20), SPECODE NVARCHAR(20),"
     " SPECODE2 NVARCHAR(20), SPECODE3 NVARCHAR(20), SPECODE4 NVARCHAR(20), SPECODE5 NVARCHAR(20),"
     " EMAILADDR NVARCHAR(100), WEBADDR NVARCHAR(100), TELNRS1 NVARCHAR(20), TELNRS2 NVARCHAR(20),"
     " FAXNR NVARCHAR(20), ADDR1 NVARCHAR(200), ADDR2 NVARCHAR(200), DISCRATE FLOAT,"
     " CITY NVARCHAR(50), POSTCODE NVARCHAR(10), ACCEPTEINV INT"},
    {"LG_001_KSCARD", "LOGICALREF INT, CODE NVARCHAR(20), NAME NVARCHAR(50)"},
    {"LG_001_BNCARD", "LOGICALREF INT, CODE NVARCHAR(20), DEFINITION_ NVARCHAR(50), SPECODE NVARCHAR(20)"},
    {"LG_001_BANKACC",
     "LOGICALREF INT, CODE NVARCHAR(20), DEFINITION_ NVARCHAR(50), SPECODE NVARCHAR(20),"
     " CARDTYPE INT"},
    {"LG_001_01_STINVTOT", "STOCKREF INT, INVENNO INT, ONHAND FLOAT"},
    {"LV_001_01_STINVTOT", "STOCKREF INT, INVENNO INT, ONHAND FLOAT"},
    {"LG_001_01_GNTOTCL", "CARDREF INT, TOTTYP INT, DEBIT FLOAT, CREDIT FLOAT"},
    {"LV_001_01_GNTOTCL", "CARDREF INT, TOTTYP INT, DEBIT FLOAT, CREDIT FLOAT"},
    {"LG_001_01_CLRNUMS", "CLCARDREF INT, ACCRISKLIMIT FLOAT"},
    {"LG_001_TBLVLONLINEDATA",
     "MODUL INT, PERSONEL INT, CARIID INT, TARIH DATETIME, TUTAR FLOAT, ISTIYOR INT,"
     " BELGENO NVARCHAR(64)"},
    {"LG_001_01_TBLPERSONELHELPER",
     "PERSONEL INT, DEPO INT, FINANSMANKASA INT, KAPASITE FLOAT, SATISLIMITI FLOAT,"
     " BELGEBASLIK NVARCHAR(20)"},
    {"LG_001_01_TBLTALEPBASLIK", "ID INT, TARIH DATETIME, PLASIYER INT, SENDSERVER INT"},
    {"LG_001_01_TBLTALEPDETAY", "BASLIKID INT, STOKID INT, BIRIMID INT, MIKTAR FLOAT"},
    {"LG_001_01_TBLGPSDATA",
     "TARIH DATETIME, PLASIYER INT, CARIID INT, LONGITUDE FLOAT, LATITUDE FLOAT,"
     " ADRES NVARCHAR(300)"},
};

// The firm tables the import batches read.
const char* const kImportLookupTables[][2] = {
    {"LG_001_CRDACREF", "CARDREF INT, TYP INT, TRCODE INT, ACCOUNTREF INT"},
    {"LG_001_ACCCODES", "MODNR INT, VATRATE INT, ACCOUNTREF INT"},
};

// Columns the batches fill with texts although their default is a number.
const QStringList kTextColumns{
    QStringLiteral("FICHENO"),      QStringLiteral("INVNO"),         QStringLiteral("SPECODE"),
    QStringLiteral("SPECCODE"),     QStringLiteral("CYPHCODE"),      QStringLiteral("TRANNO"),
    QStringLiteral("DOCODE"),       QStringLiteral("LINEEXP"),       QStringLiteral("CUSTTITLE"),
    QStringLiteral("PORTFOYNO"),    QStringLiteral("ROLLNO"),        QStringLiteral("BANKNAME"),
    QStringLiteral("CITY"),         QStringLiteral("OWING"),         QStringLiteral("BNBRANCHNO"),
    QStringLiteral("BNACCOUNTNO"),  QStringLiteral("NEWSERINO"),     QStringLiteral("CREDITCNO"),
    QStringLiteral("APPROVENUM"),   QStringLiteral("VATEXCEPTCODE"), QStringLiteral("VATEXCEPTREASON"),
    QStringLiteral("EDESCRIPTION"), QStringLiteral("CAMPAIGNCODE"),  QStringLiteral("TRADINGGRP"),
    QStringLiteral("GUID"),
};

// Every column of the layouts, typed by what the batches write into it.
QString columnsOf(std::initializer_list<const vl::server::LogoLayout*> layouts, const QString& key)
{
    // A column two layouts share is created once, with the type the first of them gives it.
    QStringList seen;
    // The key column is not entered in seen, so a layout that listed it as well would make CREATE
    // TABLE fail on the repeated name.
    QStringList columns{key};
    for (const vl::server::LogoLayout* layout : layouts) {
        for (const QString& c : layout->columns()) {
            if (seen.contains(c))
                continue;
            seen << c;
            // The text test comes first, then the name: a default of '' or a place in kTextColumns
            // makes a column text, a name with DATE in it makes the rest DATETIME, and what is
            // left is FLOAT, so whole-number keys and codes are stored as FLOAT too.
            QString type = QStringLiteral("FLOAT");
            if (layout->defaultOf(c) == QStringLiteral("''") || kTextColumns.contains(c))
                type = QStringLiteral("NVARCHAR(300)");
            else if (c.contains(QStringLiteral("DATE")))
                type = QStringLiteral("DATETIME");
            columns << c + QLatin1Char(' ') + type;
        }
    }
    return columns.join(QStringLiteral(", "));
}

// No options are set, so a dot stops at a line break: a pattern with .* covers statements of one
// line, and the rules for whole scripts step over lines with [^\r]*\r\n instead.
QRegularExpression re(const QString& pattern)
{
    return QRegularExpression(pattern);
}

// The price of a price row without VAT, as the adapter's T-SQL works it out.
QString netPrice(const QString& price)
{
    // For INCVAT 1 the VAT is taken out: 118 at 18 is 118 / 1.18 = 100. A null VAT counts as 1
    // percent, a null price as 0, and a unit with no price row gets 0 through the ELSE branch,
    // since its INCVAT is null. The decimal points in 100.0 keep SQLite from dividing whole
    // numbers. The argument is the alias of the joined price row, such as F1.
    return QStringLiteral("CASE WHEN %1.INCVAT = 1 THEN ROUND(IFNULL(%1.PRICE, 0) / ((100.0 + IFNULL(Stok.VAT, 1))"
                          " / 100.0), 2) ELSE ROUND(IFNULL(%1.PRICE, 0), 2) END")
        .arg(price);
}

// A T-SQL literal N'...' captured whole, and its text for SQLite.
const QString kText = QStringLiteral(R"((?:[^']|'')*)");
// The capture still has its quotes doubled, because it was cut out of a T-SQL literal; the SQL
// replace() turns two into one, so SU''LAR is stored and compared as SU'LAR. Without it a name
// with a quote would find no row.
QString unquoted(const char* capture)
{
    return QStringLiteral("replace(:%1, '''''', '''')").arg(QLatin1String(capture));
}

} // namespace

QString text(const char16_t* units, int capacity)
{
    return vl::records::readTextUnits(units, capacity);
}

LogoWorld::LogoWorld(ErpTestServer& server)
    : m_server(server)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // The clock is one for the whole process, so a test has to keep its world alive while it needs
    // the fixed time, and two worlds at once would disturb each other: the first to go resets it.
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(kNow));
    // The server returns the name to use, which is why everything later goes by m_database and not
    // by the word LOGO.
    m_database = m_server.createDatabase(QStringLiteral("LOGO"));
    createTables();
    createImportTables();
    addFirmsAndPeriods();
    // A live server runs the adapter's T-SQL itself; only the double needs to be told what each
    // statement means.
    if (!m_server.isLive())
        addDoubleRules();
    const vl::server::ErpLogin login = m_server.login();
    // MERKEZ and 2024 lead to firm 1 and period 1, the pair whose LG_001_ and LG_001_01_ tables
    // were created above.
    setSettings({{QStringLiteral("DATABASE/SERVER"), login.server},
                 {QStringLiteral("DATABASE/USER"), login.user},
                 {QStringLiteral("DATABASE/PASSWORD"), login.password},
                 {QStringLiteral("DATABASE/DATABASE"), m_database},
                 {QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("MERKEZ")},
                 {QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2024")}});
}

LogoWorld::~LogoWorld()
{
    vl::Clock::setInstance(nullptr);
}

void LogoWorld::setSettings(const QMap<QString, QString>& settings)
{
    // Changes the named keys and leaves the rest, so a test that sets one key keeps the login,
    // firm and period from the constructor.
    vl::test::changeSettings(m_dir.path(), settings);
}

// Makes an adapter on the world's settings folder. Its waits are only noted in m_sleeps, so a
// retry costs the test no time. The lambda holds this world's pointer, so the adapter must not
// outlive the world; declaring it after the world gives that order. With connect false it stays
// unconnected, for methods that need no database.
std::unique_ptr<TestLogo> LogoWorld::adapter(bool connect)
{
    auto a = vl::server::TvlUniversalDataMod::create<TestLogo>(m_dir.path(), m_server.connections(),
                                                               [this](int ms) { m_sleeps.push_back(ms); });
    if (connect)
        a->ConnectToDB();
    return a;
}

// Counts rows through the adapter's own connection. from is pasted behind FROM, so it can carry a
// WHERE clause, but it has to be valid on both servers: the double runs this query unchanged. No
// row at all gives -1, which a count cannot be.
int LogoWorld::count(vl::server::TvlUniversalDataMod& adapter, const QString& from)
{
    const vl::server::QueryRows rows = adapter.openQ(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from);
    return rows.empty() ? -1 : rows.front().value(0).toInt();
}

void LogoWorld::createTables()
{
    for (const auto& [name, columns] : kWorldTables)
        m_server.exec(m_database,
                      QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), QString::fromUtf8(columns)));
}

void LogoWorld::createImportTables()
{
    using vl::server::LogoLayouts;
    // STFICHE and STLINE list two layouts, because trade documents and warehouse transfers go into
    // the same tables through separate layouts.
    const struct {
        const char* name;
        std::initializer_list<const vl::server::LogoLayout*> layouts;
    } tables[] = {
        {"LG_001_01_INVOICE", {&LogoLayouts::invoice()}},
        {"LG_001_01_STFICHE", {&LogoLayouts::stficheTrade(), &LogoLayouts::stficheTransfer()}},
        {"LG_001_01_STLINE", {&LogoLayouts::stlineItem(), &LogoLayouts::stlineTransfer()}},
        {"LG_001_01_CLFLINE", {&LogoLayouts::clfline()}},
        {"LG_001_01_PAYTRANS", {&LogoLayouts::paytrans()}},
        {"LG_001_01_EINVOICEDET", {&LogoLayouts::einvoicedet()}},
        {"LG_001_01_EARCHIVEDET", {&LogoLayouts::earchivedet()}},
        {"LG_001_01_ORFICHE", {&LogoLayouts::orfiche()}},
        {"LG_001_01_ORFLINE", {&LogoLayouts::orfline()}},
        {"LG_001_01_KSLINES", {&LogoLayouts::kslines()}},
        {"LG_001_01_CSROLL", {&LogoLayouts::csroll()}},
        {"LG_001_01_CSCARD", {&LogoLayouts::cscard()}},
        {"LG_001_01_CSTRANS", {&LogoLayouts::cstrans()}},
        {"LG_001_01_CLFICHE", {&LogoLayouts::clfiche()}},
        {"LG_001_01_BNFICHE", {&LogoLayouts::bnfiche()}},
        {"LG_001_01_BNFLINE", {&LogoLayouts::bnfline()}},
    };
    const QString key = m_server.identityKey(QStringLiteral("LOGICALREF"));
    for (const auto& t : tables)
        m_server.exec(m_database,
                      QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(t.name), columnsOf(t.layouts, key)));
    for (const auto& [name, columns] : kImportLookupTables)
        m_server.exec(m_database,
                      QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), QString::fromUtf8(columns)));
}

void LogoWorld::addFirmsAndPeriods()
{
    const auto firm = [this](int nr, const QString& name) {
        insert(QStringLiteral("L_CAPIFIRM"), {{"NR", nr}, {"NAME", name}});
    };
    firm(1, QStringLiteral("MERKEZ"));
    // A quote in the name shows whether the firm name is escaped on its way into the T-SQL.
    firm(2, QStringLiteral("O'NEIL"));
    // Four digits do not fit the three of a table name, so this firm can be found but not used.
    firm(1234, QStringLiteral("BUYUK"));
    const auto period = [this](int nr, int firmNr, int year) {
        insert(QStringLiteral("L_CAPIPERIOD"),
               {{"NR", nr},
                {"FIRMNR", firmNr},
                {"BEGDATE", QDateTime(QDate(year, 1, 1), QTime(0, 0))},
                {"ENDDATE", QDateTime(QDate(year, 12, 31), QTime(0, 0))}});
    };
    period(1, 1, 2024);
    period(3, 1, 2021);
    period(4, 1, 2022);
    period(5, 2, 2024);
    period(7, 1234, 2024);
}

void LogoWorld::addDoubleRules()
{
    ErpTestServer& s = m_server;
    const QString db = m_database;
    const QString firma = unquoted("firma");
    const QString donem = unquoted("donem");
    const QString firmNr = QStringLiteral("(SELECT NR FROM L_CAPIFIRM WHERE NAME = %1)").arg(firma);
    // The script that turns the firm and period names of the settings into numbers. The period is
    // the first of the firm that starts on or after 1 January of the year asked for: 2021 gives 3,
    // and 2023, which has none, gives 1, the period of 2024.
    s.answer(db,
             re(QStringLiteral("Set @Firma = N'(?<firma>") + kText + QStringLiteral(")' Set @Donem = N'(?<donem>")
                + kText + QStringLiteral(")'")),
             QStringLiteral("SELECT %1 AS FIRMA, %2 AS DONEM, %3 AS FIRMAID, (SELECT NR FROM L_CAPIPERIOD WHERE"
                            " FIRMNR = %3 AND BEGDATE >= %2 || '-01-01' ORDER BY BEGDATE LIMIT 1) AS DONEMID")
                 .arg(firma, donem, firmNr));
    s.runAsIs(db, QStringLiteral("SELECT COUNT(*) AS N FROM "));
    // The duplicate log before the rest: the later rule wins, so a script
    // that ends with its log row (a GPS point) is answered by its own rule.
    answerDuplicateLog(s, db, QStringLiteral("LG_001_TBLVLONLINEDATA"));
    // For the same reason, a rule whose pattern also fits another's statements has to be added
    // after it.
    addDownloadRules();
    addLookupRules();
    addImportRules();
}

// What the downloads' T-SQL answers, restated for SQLite.
void LogoWorld::addDownloadRules()
{
    ErpTestServer& s = m_server;
    const QString db = m_database;

    // GIREN and CIKAN are kept out of the record's columns, because the outer SELECT works them
    // out of ENVANTER: 5 on hand gives 5 and 0, -3 gives 0 and -3.
    const QString stokColumns = recordColumnsOf<records::TStokRecord>(
        {
            {"CINSI", QStringLiteral("Stok.NAME")},
            {"STOKKODU", QStringLiteral("Stok.CODE")},
            {"KAYITTARIHI", kNowSqlite},
            {"KOD1", QStringLiteral("IFNULL(Stok.SPECODE, '')")},
            {"KOD2", QStringLiteral("IFNULL(Stok.SPECODE2, '')")},
            {"KOD3", QStringLiteral("IFNULL(Stok.SPECODE3, '')")},
            {"KOD4", QStringLiteral("IFNULL(Stok.SPECODE4, '')")},
            {"KOD5", QStringLiteral("IFNULL(Stok.SPECODE5, '')")},
            {"ANABIRIM", QStringLiteral("Birim.LOGICALREF")},
            {"KDV", QStringLiteral("Stok.VAT")},
            {"KARTNO", QStringLiteral("Stok.LOGICALREF")},
        },
        {"GIREN", "CIKAN"});
    // top and after are taken from the statement and bound, so page size and start are the
    // adapter's own. The stock is the sum of LG_001_01_STINVTOT rows with a negative INVENNO, so a
    // test that wants stock has to insert such a row. A card whose unit set has no main unit falls
    // out through the INNER JOIN.
    s.answer(db,
             re(QStringLiteral(R"(^SELECT TOP (?<top>\d+) S\.\*, .* FROM LG_001_ITEMS Stok .*)"
                               R"(Stok\.LOGICALREF > (?<after>-?\d+))")),
             QStringLiteral("SELECT S.*, CASE WHEN S.ENVANTER > 0 THEN S.ENVANTER ELSE 0 END AS GIREN,"
                            " CASE WHEN S.ENVANTER < 0 THEN S.ENVANTER ELSE 0 END AS CIKAN FROM (SELECT %1,"
                            " IFNULL((SELECT SUM(T.ONHAND) FROM LG_001_01_STINVTOT T WHERE T.STOCKREF ="
                            " Stok.LOGICALREF AND T.INVENNO < 0), 0) AS ENVANTER FROM LG_001_ITEMS Stok"
                            " INNER JOIN LG_001_UNITSETL Birim ON Birim.UNITSETREF = Stok.UNITSETREF AND"
                            " Birim.MAINUNIT = 1 WHERE Stok.CLASSTYPE = 0 AND Stok.ACTIVE = 0 AND Stok.LOGICALREF"
                            " > :after) S ORDER BY S.KARTNO LIMIT :top")
                 .arg(stokColumns));

    // CARPAN divides the second factor by the first: 12 and 1 give 12. F1, A1 and F2 are aliases
    // of the price rows joined in the rule below.
    vl::server::RecordColumnValues birim{
        {"KARTNO", QStringLiteral("Birim.LOGICALREF")},
        {"STOKID", QStringLiteral("Stok.LOGICALREF")},
        {"BARKOD", QStringLiteral("Barkod.BARCODE")},
        {"BIRIMADI", QStringLiteral("Birim.CODE")},
        {"CARPAN", QStringLiteral("CARPAN.CONVFACT2 / CARPAN.CONVFACT1")},
        {"EN", QStringLiteral("CARPAN.WIDTH")},
        {"BOY", QStringLiteral("CARPAN.LENGTH")},
        {"YUKSEKLIK", QStringLiteral("CARPAN.HEIGHT")},
        {"KAYITTARIHI", kNowSqlite},
        {"SATISFIYATI1", netPrice(QStringLiteral("F1"))},
        {"SATISFIYATIPB1", QStringLiteral("IFNULL(F1D.LOGICALREF, 0)")},
        {"ALISFIYATI1", netPrice(QStringLiteral("A1"))},
        {"SATISFIYATI2", netPrice(QStringLiteral("F2"))},
    };
    // The page goes by row number, not by key: after 12 the next row is 13. The number is given
    // before rows without a stock card are dropped, so it can have gaps. The cast is needed
    // because a row number has no column affinity: SQLite ranks a bound text above every number,
    // so the comparison would not hold for any row. The rules on LOGICALREF do without it, since
    // an INT column converts the text. A second price row of one type and priority would repeat
    // the unit.
    s.answer(db,
             re(QStringLiteral(R"(^SELECT TOP (?<top>\d+) B\.\* FROM \(SELECT ROW_NUMBER\(\) .*)"
                               R"(B\.EXTERNALDBIND > (?<after>-?\d+) ORDER BY B\.EXTERNALDBIND$)")),
             QStringLiteral("SELECT B.* FROM (SELECT ROW_NUMBER() OVER (ORDER BY Birim.LOGICALREF) AS EXTERNALDBIND,"
                            " %1 FROM LG_001_UNITSETL Birim LEFT OUTER JOIN LG_001_ITEMS Stok ON Stok.UNITSETREF ="
                            " Birim.UNITSETREF LEFT OUTER JOIN LG_001_ITMUNITA CARPAN ON CARPAN.UNITLINEREF ="
                            " Birim.LOGICALREF AND CARPAN.ITEMREF = Stok.LOGICALREF LEFT OUTER JOIN"
                            " LG_001_UNITBARCODE Barkod ON Barkod.UNITLINEREF = Birim.LOGICALREF AND Barkod.ITEMREF ="
                            " Stok.LOGICALREF AND Barkod.LINENR = 1 %2 %3 %4) B WHERE B.STOKID IS NOT NULL"
                            " AND B.EXTERNALDBIND > CAST(:after AS INTEGER) ORDER BY B.EXTERNALDBIND LIMIT :top")
                 .arg(recordColumnsOf<records::TStokBirimRecord>(birim, {"EXTERNALDBIND"}),
                      QStringLiteral("LEFT OUTER JOIN LG_001_PRCLIST F1 ON F1.CARDREF = Stok.LOGICALREF AND"
                                     " F1.UOMREF = Birim.LOGICALREF AND F1.PTYPE = 2 AND F1.PRIORITY = 0"
                                     " LEFT OUTER JOIN L_CURRENCYLIST F1D ON F1D.CURTYPE = F1.CURRENCY AND"
                                     " F1D.FIRMNR = 1"),
                      QStringLiteral("LEFT OUTER JOIN LG_001_PRCLIST A1 ON A1.CARDREF = Stok.LOGICALREF AND"
                                     " A1.UOMREF = Birim.LOGICALREF AND A1.PTYPE = 1 AND A1.PRIORITY = 0"),
                      QStringLiteral("LEFT OUTER JOIN LG_001_PRCLIST F2 ON F2.CARDREF = Stok.LOGICALREF AND"
                                     " F2.UOMREF = Birim.LOGICALREF AND F2.PTYPE = 2 AND F2.PRIORITY = 1")));

    // Debit minus credit: 150.25 and 50 give 100.25, and a customer without a totals row has 0.
    const QString balance = QStringLiteral("ROUND((IFNULL(BAKIYE.DEBIT, 0) - IFNULL(BAKIYE.CREDIT, 0)), 2)");
    const QString cariColumns = recordColumnsOf<records::TCariRecord>({
        {"FIRMAKODU", QStringLiteral("C.CODE")},
        {"FIRMAADI", QStringLiteral("C.DEFINITION_")},
        {"FIRMAUNVANI", QStringLiteral("C.DEFINITION_")},
        {"YETKILI", QStringLiteral("C.INCHARGE")},
        {"FIRMATIPI", QStringLiteral("2")},
        {"KAYITTARIHI", kNowSqlite},
        {"BAKIYE", balance},
        {"TLBAKIYE", balance},
        {"KOD1", QStringLiteral("C.SPECODE")},
        {"KOD2", QStringLiteral("C.SPECODE2")},
        {"SEHIR", QStringLiteral("C.CITY")},
        {"RISKLIMITI", QStringLiteral("CLRNUM.ACCRISKLIMIT")},
        {"SATISISKONTO", QStringLiteral("C.DISCRATE")},
        {"KARTNO", QStringLiteral("C.LOGICALREF")},
    });
    // One rule for each place the totals can come from, reading the same one the statement names,
    // so rows put into only one of them show which the adapter used.
    for (const char* totals : {"LV_001_01_GNTOTCL", "LG_001_01_GNTOTCL"}) {
        s.answer(db,
                 re(QStringLiteral(R"(^SELECT TOP (?<top>\d+) .* LEFT OUTER JOIN )") + QLatin1String(totals)
                    + QStringLiteral(R"( BAKIYE .* C\.LOGICALREF > (?<after>-?\d+))")),
                 QStringLiteral("SELECT %1, C.ADDR1, C.ADDR2 FROM LG_001_CLCARD C LEFT OUTER JOIN %2 BAKIYE ON"
                                " BAKIYE.CARDREF = C.LOGICALREF AND BAKIYE.TOTTYP = 1 LEFT OUTER JOIN"
                                " LG_001_01_CLRNUMS CLRNUM ON CLRNUM.CLCARDREF = C.LOGICALREF WHERE C.CARDTYPE <> 22"
                                " AND C.ACTIVE = 0 AND C.LOGICALREF > :after ORDER BY C.LOGICALREF LIMIT :top")
                     .arg(cariColumns, QLatin1String(totals)));
    }

    s.answer(db, QStringLiteral("FROM L_CAPIWHOUSE WHERE FIRMNR = 1"),
             QStringLiteral("SELECT NR AS KARTNO, NAME AS KOD, NAME AS ACIKLAMA, 0 AS DELETED, %1 AS KAYITTARIHI"
                            " FROM L_CAPIWHOUSE WHERE FIRMNR = 1")
                 .arg(kNowSqlite));

    const QString prefix = QStringLiteral("IFNULL(PH.BELGEBASLIK, 'B')");
    // The highest invoice number in use behind the prefix. With B, B0041 counts as 41, BX7 is
    // passed over because more than digits follows, and B alone because nothing does; no invoice
    // gives 0. Unlike the import rule for new numbers it returns the last number, not the next.
    const QString faturaNo =
        QStringLiteral("IFNULL((SELECT MAX(CAST(substr(F.FICHENO, length(%1) + 1) AS INTEGER)) FROM LG_001_01_INVOICE F"
                       " WHERE substr(F.FICHENO, 1, length(%1)) = %1 AND length(F.FICHENO) > length(%1)"
                       " AND substr(F.FICHENO, length(%1) + 1) NOT GLOB '*[^0-9]*'), 0)")
            .arg(prefix);
    s.answer(db, QStringLiteral("FROM LG_SLSMAN P INNER JOIN LG_001_01_TBLPERSONELHELPER PH"),
             QStringLiteral("SELECT %1 FROM LG_SLSMAN P INNER JOIN"
                            " LG_001_01_TBLPERSONELHELPER PH ON PH.PERSONEL = P.LOGICALREF WHERE P.FIRMNR = 1"
                            " ORDER BY P.LOGICALREF")
                 .arg(recordColumnsOf<records::TPersonelRecord>({
                     {"AD", QStringLiteral("P.CODE")},
                     {"SOYAD", QStringLiteral("P.DEFINITION_")},
                     {"UYRUGU", QStringLiteral("'TC'")},
                     {"DINI", QStringLiteral("'İSLAM'")},
                     {"KARTNO", QStringLiteral("P.LOGICALREF")},
                     {"DEPOKARTNO", QStringLiteral("PH.DEPO")},
                     {"DEPO", QStringLiteral("PH.DEPO")},
                     {"KULLANICIADI", QStringLiteral("P.SPECODE")},
                     {"PASSWORD", QStringLiteral("P.CYPHCODE")},
                     {"KASAKARTNO", QStringLiteral("PH.FINANSMANKASA")},
                     {"KAPASITE", QStringLiteral("PH.KAPASITE")},
                     {"SATISLIMITI", QStringLiteral("PH.SATISLIMITI")},
                     {"BELGEBASLIK", prefix},
                     {"FATURANO", faturaNo},
                     {"AKTIF", QStringLiteral("1")},
                 })));
    s.runAsIs(db, QStringLiteral("SUM(D.ONHAND) AS ENVANTER FROM"));
    s.answer(db, QStringLiteral("FROM LG_001_BANKACC"),
             QStringLiteral("SELECT %1 FROM LG_001_BANKACC WHERE CARDTYPE = 5")
                 .arg(recordColumnsOf<records::TBankaRecord>({
                     {"BANKAKODU", QStringLiteral("CODE")},
                     {"BANKAADI", QStringLiteral("DEFINITION_")},
                     {"KARTNO", QStringLiteral("LOGICALREF")},
                 })));
    s.answer(db, QStringLiteral("FROM LG_001_KSCARD"),
             QStringLiteral("SELECT LOGICALREF AS KARTNO, CODE AS KASAADI, NAME AS ACIKLAMA, 0 AS DELETED,"
                            " %1 AS KAYITTARIHI FROM LG_001_KSCARD")
                 .arg(kNowSqlite));
    // Days are counted back from the literal 2024-03-03, the day of kNow, where the T-SQL uses the
    // server's GETDATE(): n = 3 means 29 February. date() cuts the time off DATE_ so that the
    // whole day is summed.
    s.answer(db,
             re(QStringLiteral(R"(GETDATE\(\) - (?<n>\d+), 104\) AND H\.SOURCEINDEX = (?<depo>-?\d+) AND)"
                               R"( H\.SALESMANREF = (?<personel>-?\d+) )")),
             QStringLiteral("SELECT H.UOMREF AS BIRIMID, H.STOCKREF AS STOKID, SUM(H.AMOUNT) AS MIKTAR FROM"
                            " LG_001_01_STLINE H WHERE H.TRCODE = 8 AND H.IOCODE = 3 AND date(H.DATE_) ="
                            " date('2024-03-03', '-' || :n || ' days') AND H.SOURCEINDEX = :depo AND"
                            " H.SALESMANREF = :personel GROUP BY H.UOMREF, H.STOCKREF ORDER BY H.STOCKREF"));
    s.answer(db, QStringLiteral(") AS CARI, 0 AS PICTURE,"),
             QStringLiteral("SELECT (SELECT COUNT(*) FROM LG_001_CLCARD WHERE CARDTYPE <> 22) AS CARI, 0 AS PICTURE,"
                            " (SELECT COUNT(*) FROM LG_001_ITEMS WHERE CLASSTYPE = 0) AS STOK,"
                            " (SELECT COUNT(*) FROM LG_001_UNITSETL Birim LEFT OUTER JOIN LG_001_ITEMS Stok ON"
                            " Stok.UNITSETREF = Birim.UNITSETREF WHERE IFNULL(Stok.LOGICALREF, 0) > 0) AS BIRIM,"
                            " (SELECT COUNT(*) FROM LG_SLSMAN WHERE FIRMNR = 1) AS PERSONEL,"
                            " (SELECT COUNT(*) FROM L_CAPIWHOUSE WHERE FIRMNR = 1) AS DEPO,"
                            " (SELECT COUNT(*) FROM LG_001_KSCARD) AS KASA,"
                            " (SELECT COUNT(*) FROM LG_001_BNCARD) AS BANKA"));
}

// The look-ups of single values and documents, and the GPS point's row.
void LogoWorld::addLookupRules()
{
    ErpTestServer& s = m_server;
    const QString db = m_database;
    s.runAsIs(db, QStringLiteral("SELECT CODE FROM LG_001_ITEMS WHERE LOGICALREF = "));
    s.runAsIs(db, QStringLiteral("SELECT NAME FROM L_CAPIFIRM WHERE NR = "));
    s.answer(db,
             re(QStringLiteral(R"(^SELECT TOP 1 Birim\.LOGICALREF AS BIRIMID, .* WHERE Barkod\.BARCODE = N'(?<b>)")
                + kText + QStringLiteral(")'$")),
             QStringLiteral("SELECT Birim.LOGICALREF AS BIRIMID, Stok.LOGICALREF AS STOKID FROM LG_001_UNITBARCODE"
                            " Barkod INNER JOIN LG_001_UNITSETL Birim ON Birim.LOGICALREF = Barkod.UNITLINEREF"
                            " INNER JOIN LG_001_ITEMS Stok ON Stok.LOGICALREF = Barkod.ITEMREF WHERE Barkod.BARCODE = ")
                 + unquoted("b") + QStringLiteral(" LIMIT 1"));

    // The look-up of a document by its creation stamp.
    const QString stamp = QStringLiteral(R"(Set @KayitTarihi = '(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) (?<h>\d\d):)"
                                         R"((?<mi>\d\d):(?<s>\d\d)'\r\nSet @Plasiyer = (?<p>-?\d+)\r\n)"
                                         R"(Set @CariID = (?<c>-?\d+)\r\n(?:[^\r]*\r\n)*)");
    // The same packing as LogoValues::time, so 14:05:09 is 235211008 and can be compared with
    // FTIME directly.
    const QString time = QStringLiteral("(CAST(:h AS INTEGER) * 16777216 + CAST(:mi AS INTEGER) * 65536"
                                        " + CAST(:s AS INTEGER) * 256)");
    // Compares the first ten characters, so a stored day matches with or without a time behind it.
    const QString day = QStringLiteral("substr(CAPIBLOCK_CREADEDDATE, 1, 10) = :y || '-' || :m || '-' || :d");
    // CLFLINE keeps hour, minute and second in three columns, which are packed here to meet the
    // value of time. A row counts only with one of the listed pairs of module and transaction
    // code: 10 with 1, 6 with 61 or 62, 5 with 70.
    s.answer(db, re(stamp + QStringLiteral(R"(Select COUNT\(\*\) AS N From LG_001_01_CLFLINE )")),
             QStringLiteral("SELECT COUNT(*) AS N FROM LG_001_01_CLFLINE WHERE SALESMANREF = :p AND CLIENTREF = :c"
                            " AND CAPIBLOCK_CREATEDHOUR * 16777216 + CAPIBLOCK_CREATEDMIN * 65536"
                            " + CAPIBLOCK_CREATEDSEC * 256 = %1 AND %2 AND ((MODULENR = 10 AND TRCODE = 1)"
                            " OR (MODULENR = 6 AND TRCODE IN (61, 62)) OR (MODULENR = 5 AND TRCODE = 70))")
                 .arg(time, day));
    const QString fiche = QStringLiteral("SELECT COUNT(*) AS N FROM LG_001_01_STFICHE WHERE %1 AND FTIME = %2"
                                         " AND CLIENTREF = :c AND SALESMANREF = :p AND ")
                              .arg(day, time);
    s.answer(db, re(stamp + QStringLiteral(R"(Select COUNT\(\*\) AS N From LG_001_01_STFICHE .* TRCODE IN \(7, 8\)$)")),
             fiche + QStringLiteral("TRCODE IN (7, 8)"));
    // The code is cast because it is captured as text; the $ ties the match to the end of the
    // script, where the condition on TRCODE stands.
    s.answer(db,
             re(stamp + QStringLiteral(R"(Select COUNT\(\*\) AS N From LG_001_01_STFICHE .* TRCODE = (?<tr>\d+)$)")),
             fiche + QStringLiteral("TRCODE = CAST(:tr AS INTEGER)"));

    // The day-first date is put into year-month-day order: 03.03.2024 14:05:09 becomes 2024-03-03
    // 14:05:09, the form SQLite's date functions and comparisons work with. Coordinates must be
    // plain decimals; one with an exponent would not match.
    s.answer(db,
             re(QStringLiteral(R"(INSERT INTO LG_001_01_TBLGPSDATA \(TARIH, PLASIYER, CARIID, LONGITUDE, LATITUDE,)"
                               R"( ADRES\) VALUES \('(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) (?<t>\d\d:\d\d:\d\d)',)"
                               R"( (?<p>-?\d+), (?<c>-?\d+), (?<lon>-?[\d.]+), (?<lat>-?[\d.]+), N'(?<a>)")
                + kText + QStringLiteral(")'")),
             QStringLiteral("INSERT INTO LG_001_01_TBLGPSDATA (TARIH, PLASIYER, CARIID, LONGITUDE, LATITUDE, ADRES)"
                            " VALUES (:y || '-' || :m || '-' || :d || ' ' || :t, :p, :c, :lon, :lat, ")
                 + unquoted("a") + QLatin1Char(')'));
}

// What the imports' statements answer and do on the double: the numbers,
// the open orders, the stored requests, the look-ups of orders, transfers
// and stock issues, and of each batch the one row its look-up reads.
void LogoWorld::addImportRules()
{
    ErpTestServer& s = m_server;
    const QString db = m_database;
    // The next number after a prefix and "00", from the numbers already there.
    for (const char* table : {"LG_001_01_INVOICE", "LG_001_01_STFICHE"}) {
        // Worked for prefix F: F0000041 gives 0000041, which is 41, so the answer is 42; with no
        // such number it is 1. The pattern does not fit a prefix holding [, % or _, because here
        // it is compared as plain text while LIKE would read those as wildcards.
        s.answer(
            db,
            re(QStringLiteral(R"(^SELECT ISNULL\(\(SELECT MAX\(.* FROM )") + QLatin1String(table)
               + QStringLiteral(R"( WHERE FICHENO LIKE N'(?<p>[^'\[%_]*)00%'\), 0\) \+ 1$)")),
            QStringLiteral("SELECT IFNULL(MAX(CAST(substr(FICHENO, length(:p) + 1) AS INTEGER)), 0) + 1 FROM %1"
                           " WHERE substr(FICHENO, 1, length(:p) + 2) = :p || '00' AND length(FICHENO) > length(:p)"
                           " AND substr(FICHENO, length(:p) + 1) NOT GLOB '*[^0-9]*'")
                .arg(QLatin1String(table)));
    }

    // One row for each open line, the order's own fields repeated on it; closed lines and orders
    // with another TRCODE stay out.
    s.answer(db, QStringLiteral("ORFIC.LOGICALREF AS SIPARISID"),
             QStringLiteral("SELECT O.LOGICALREF AS SIPARISID, O.CLIENTREF AS MUSTERIID, O.DATE_ AS TARIH,"
                            " O.FICHENO AS BELGENO, L.LOGICALREF AS SATIRID, L.STOCKREF AS STOKID, ROUND(L.PRICE, 4)"
                            " AS FIYAT, L.AMOUNT AS MIKTAR, L.SHIPPEDAMOUNT AS GIDEN, L.VAT AS KDV, L.UOMREF AS"
                            " BIRIMID FROM LG_001_01_ORFICHE O INNER JOIN LG_001_01_ORFLINE L ON L.ORDFICHEREF ="
                            " O.LOGICALREF WHERE L.CLOSED = 0 AND O.TRCODE = 1 ORDER BY L.LOGICALREF"));
    s.runAsIs(db, QStringLiteral("FROM LG_001_01_TBLTALEPBASLIK B"));
    s.runAsIs(db, QStringLiteral("FROM LG_001_01_TBLTALEPDETAY T WHERE T.BASLIKID = "));

    // The look-ups of orders, transfers and stock issues.
    const QString stamp = QStringLiteral(R"(Set @KayitTarihi = '(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) (?<h>\d\d):)"
                                         R"((?<mi>\d\d):(?<s>\d\d)'\r\nSet @Plasiyer = (?<p>-?\d+)\r\n)"
                                         R"(Set @CariID = (?<c>-?\d+)\r\n(?:[^\r]*\r\n)*)");
    // The INSERT rules below store this same expression and the look-ups search for it, so both
    // sides have to go on sharing it.
    const QString time = QStringLiteral("(CAST(:h AS INTEGER) * 16777216 + CAST(:mi AS INTEGER) * 65536"
                                        " + CAST(:s AS INTEGER) * 256)");
    const QString day = QStringLiteral("substr(CAPIBLOCK_CREADEDDATE, 1, 10) = :y || '-' || :m || '-' || :d");
    s.answer(db, re(stamp + QStringLiteral(R"(Select COUNT\(\*\) AS N From LG_001_01_ORFICHE )")),
             QStringLiteral("SELECT COUNT(*) AS N FROM LG_001_01_ORFICHE WHERE %1 AND TIME_ = %2 AND CLIENTREF = :c"
                            " AND SALESMANREF = :p AND TRCODE = 1")
                 .arg(day, time));
    // A transfer row carries no customer or salesperson, so neither narrows the search; :p and :c
    // are tested for null only to use the values the pattern captures.
    s.answer(db, re(stamp + QStringLiteral(R"(Select COUNT\(\*\) AS N From LG_001_01_STFICHE .* GRPCODE = 3 )")),
             QStringLiteral("SELECT COUNT(*) AS N FROM LG_001_01_STFICHE WHERE %1 AND FTIME = %2 AND GRPCODE = 3"
                            " AND TRCODE = 25 AND IOCODE = 2 AND :p IS NOT NULL AND :c IS NOT NULL")
                 .arg(day, time));
    s.answer(db, re(stamp + QStringLiteral(R"(Select COUNT\(\*\) AS N From LG_001_01_STFICHE .* IOCODE = 0$)")),
             QStringLiteral("SELECT COUNT(*) AS N FROM LG_001_01_STFICHE WHERE %1 AND FTIME = %2 AND CLIENTREF = :c"
                            " AND SALESMANREF = :p AND TRCODE = 0 AND GRPCODE = 0 AND IOCODE = 0")
                 .arg(day, time));

    // Of each batch the row its look-up reads.
    const QString created = QStringLiteral(R"(Set @KayitTarihi = '(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) (?<h>\d\d):)"
                                           R"((?<mi>\d\d):(?<s>\d\d)'\r\n)");
    const QString moment = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :h || ':' || :mi || ':' || :s");
    // Steps over whole lines, as few as possible, so that the next group is taken from the first
    // line that fits.
    const QString skip = QStringLiteral(R"((?:[^\r]*\r\n)*?)");
    // The groups follow the order in which the script sets its variables; a Set line moved or
    // respaced there leaves the batch without a match. Only the STFICHE row is stored, with the
    // codes the script itself names, so on the double a later look-up finds the document, while
    // its INVOICE and STLINE rows do not appear.
    s.answer(db,
             re(created + skip + QStringLiteral(R"(Set @CariID = (?<c>-?\d+)\r\n)") + skip
                + QStringLiteral(R"(Set @IslemTuru     = (?<tr>\d+)\r\nSet @IOCode        = (?<io>\d+)\r\n[^\r]*\r\n)"
                                 R"(Set @IslemTuru2    = (?<grp>\d+)\r\n)")
                + skip + QStringLiteral(R"(Set @PersonelID    = (?<p>-?\d+)\r\n)")),
             QStringLiteral("INSERT INTO LG_001_01_STFICHE (TRCODE, IOCODE, GRPCODE, CLIENTREF, SALESMANREF, FTIME,"
                            " CAPIBLOCK_CREADEDDATE) VALUES (:tr, :io, :grp, :c, :p, %1, %2)")
                 .arg(time, moment));
    // The groups c and p hold warehouses here, not a customer and a salesperson. The fixed codes
    // 3, 25 and 2 are those the transfer look-up asks for, and the day is stored without a time,
    // which the look-up's ten-character comparison allows.
    s.answer(db, re(created + skip + QStringLiteral(R"(Set @CikisDepo = (?<c>-?\d+)\r\nSet @GirisDepo = (?<p>-?\d+))")),
             QStringLiteral("INSERT INTO LG_001_01_STFICHE (GRPCODE, TRCODE, IOCODE, SOURCEINDEX, DESTINDEX, FTIME,"
                            " CAPIBLOCK_CREADEDDATE) VALUES (3, 25, 2, :c, :p, %1, :y || '-' || :m || '-' || :d)")
                 .arg(time));
    // The order script names the salesperson before the customer, the reverse of the STFICHE
    // batch, hence a pattern of its own that ends at the ORFICHE insert.
    s.answer(
        db,
        re(created + skip + QStringLiteral(R"(Set @PersonelID    = (?<p>-?\d+)\r\n)") + skip
           + QStringLiteral(R"(Set @CariID = (?<c>-?\d+)\r\n)") + skip
           + QStringLiteral("INSERT INTO LG_001_01_ORFICHE\\(")),
        QStringLiteral("INSERT INTO LG_001_01_ORFICHE (TRCODE, CLIENTREF, SALESMANREF, TIME_, CAPIBLOCK_CREADEDDATE)"
                       " VALUES (1, :c, :p, %1, %2)")
            .arg(time, moment));
    // Whatever the kind of the collection, the row is stored with module 10 and code 1, the first
    // pair the CLFLINE look-up accepts. The time goes into three columns, because that look-up
    // packs them itself.
    s.answer(db,
             re(created + QStringLiteral(R"(Set @KasaID = -?\d+\r\nSet @Personel = (?<p>-?\d+)\r\n)") + skip
                + QStringLiteral(R"(Set @CariID = (?<c>-?\d+)\r\n)") + skip
                + QStringLiteral("INSERT INTO LG_001_01_CLFLINE\\(")),
             QStringLiteral("INSERT INTO LG_001_01_CLFLINE (CLIENTREF, SALESMANREF, MODULENR, TRCODE,"
                            " CAPIBLOCK_CREADEDDATE, CAPIBLOCK_CREATEDHOUR, CAPIBLOCK_CREATEDMIN, CAPIBLOCK_CREATEDSEC)"
                            " VALUES (:c, :p, 10, 1, %1, CAST(:h AS INTEGER), CAST(:mi AS INTEGER),"
                            " CAST(:s AS INTEGER))")
                 .arg(moment));
}

} // namespace vl::test
