/*
 * Sets up an ERP database, a settings folder and a fixed clock, and hands out adapters that work
 * on them. The constructor makes the tables and a small set of firms and periods, then writes the
 * settings that lead an adapter to firm F0012 and period D0003. Tests add rows and settings and
 * then ask for an adapter. The same calls serve a live SQL Server and the SQLite double; where the
 * two differ, as in refusing inserts or breaking a table, the functions branch on the server. The
 * clock is shared by the whole process, so worlds should not overlap.
 */
#include "VegaWorld.h"

#include "AdapterSettingsFile.h"

#include "SqliteErpServer.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "settings/IniFile.h"

#include <QDir>

#include <stdexcept>

namespace vl::test {

// A Saturday, for the stock-request proposal.
const QDateTime VegaWorld::kNow(QDate(2024, 3, 2), QTime(14, 5, 9));

namespace {

// The firm's part and the firm-and-period part of table names, fixed to IND 12 and IND 3 of the
// rows the constructor inserts; change one and the other has to follow.
const QString kFirm = QStringLiteral("F0012");
const QString kPeriod = QStringLiteral("F0012D0003");

// Columns of the trade document tables the downloads and the look-up read.
const QString kHeaderColumns =
    QStringLiteral("BELGENO NVARCHAR(30), FIRMANO INT, TUTAR FLOAT, IPTAL INT, IADE INT, CREDATE DATETIME,"
                   " TARIH DATETIME");
// Each piece starts with a blank after the comma before it, because createTable splits the list at
// ', ' to learn the names.
const QString kLineColumns =
    QStringLiteral("EVRAKNO INT, STOKNO INT, BIRIMEX INT, STOKKODU NVARCHAR(50), MALINCINSI NVARCHAR(100),"
                   " MIKTAR FLOAT, BIRIM NVARCHAR(5), FIYATI FLOAT, GERCEKTOPLAM FLOAT, ISK1 FLOAT, ISK2 FLOAT,"
                   " ISK3 FLOAT, ISK4 FLOAT, TARIH DATETIME, DEPO INT, PERSONEL INT");

} // namespace

QString text(const char16_t* units, int capacity)
{
    return vl::records::readTextUnits(units, capacity);
}

QDateTime moment(double dayNumber)
{
    return vl::records::fromDayNumber(dayNumber);
}

VegaWorld::VegaWorld(ErpTestServer& server)
    : m_server(server)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(kNow));
    m_database = m_server.createDatabase(QStringLiteral("VEGA"));
    createTables();
    addImportColumns();
    if (m_server.isLive())
        createLiveStandIns();
    else
        addDoubleRules();
    // Firm code 01 is IND 12 and its period 2021 is IND 3, which gives F0012D0003. The other rows
    // are near misses: a second firm, the year before, and the same year 2021 for firm 5, which a
    // look-up by year without the firm would find as well.
    insert(QStringLiteral("TBLFIRMA"), {{"IND", 5}, {"KOD", QStringLiteral("02")}});
    insert(QStringLiteral("TBLFIRMA"), {{"IND", 12}, {"KOD", QStringLiteral("01")}});
    insert(QStringLiteral("TBLDONEM"), {{"IND", 2}, {"FIND", 12}, {"DONEM", 2020}});
    insert(QStringLiteral("TBLDONEM"), {{"IND", 3}, {"FIND", 12}, {"DONEM", 2021}});
    insert(QStringLiteral("TBLDONEM"), {{"IND", 4}, {"FIND", 5}, {"DONEM", 2021}});
    const vl::server::ErpLogin login = m_server.login();
    // Database name and login come from the server, so the adapter connects to what was just made.
    // Firm and period are given by code and year, not by key, and have to be looked up in the rows
    // above.
    setSettings({{QStringLiteral("DATABASE/SERVER"), login.server},
                 {QStringLiteral("DATABASE/USER"), login.user},
                 {QStringLiteral("DATABASE/PASSWORD"), login.password},
                 {QStringLiteral("DATABASE/DATABASE"), m_database},
                 {QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("01")},
                 {QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2021")}});
}

VegaWorld::~VegaWorld()
{
    vl::Clock::setInstance(nullptr);
}

// 'F:TBLCARI' becomes F0012TBLCARI and 'P:TBLKASA' becomes F0012D0003TBLKASA; a name without
// either mark, such as TBLFIRMA, belongs to no single firm and stays as it is.
QString VegaWorld::table(const QString& name)
{
    if (name.startsWith(QLatin1String("F:")))
        return kFirm + name.mid(2);
    if (name.startsWith(QLatin1String("P:")))
        return kPeriod + name.mid(2);
    return name;
}

void VegaWorld::insert(const QString& name, const QVariantMap& row)
{
    m_server.insert(m_database, table(name), row);
}

void VegaWorld::setSettings(const QMap<QString, QString>& settings)
{
    vl::test::changeSettings(m_dir.path(), settings);
}

QString VegaWorld::setting(const QString& sectionKey) const
{
    vl::IniFile ini(QDir(m_dir.path()).filePath(QStringLiteral("VELMORA.DAT")));
    ini.load();
    return ini.value(sectionKey.section(QLatin1Char('/'), 0, 0), sectionKey.section(QLatin1Char('/'), 1));
}

// Makes a new adapter on the same folder and connections with each call. With connect false it
// comes back before ConnectToDB, and the test can call that itself.
std::unique_ptr<TestVega> VegaWorld::adapter(bool connect)
{
    auto a = vl::server::TvlUniversalDataMod::create<TestVega>(m_dir.path(), m_server.connections());
    if (connect)
        a->ConnectToDB();
    return a;
}

// Counts through the adapter and not through the server object. from may go on after the table
// name, as in 'F:TBLCARI WHERE IND = 5', since table() replaces only the start. -1 means no result
// row at all, 0 an empty table.
int VegaWorld::count(vl::server::TvlUniversalDataMod& adapter, const QString& from)
{
    const vl::server::QueryRows rows = adapter.openQ(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table(from));
    return rows.empty() ? -1 : rows.front().value(0).toInt();
}

// Kept out of createTables, so a world is without card agreements unless a test asks. Call it once
// per world, as a second CREATE TABLE of the same name fails.
void VegaWorld::createCardAgreements()
{
    const QString key = m_server.identityKey(QStringLiteral("IND"));
    exec(
        QStringLiteral("CREATE TABLE F0012TBLBNKKARTANLASMABASLIK (%1, BANKANO INT, ANLASMANO NVARCHAR(30))").arg(key));
    exec(QStringLiteral(
             "CREATE TABLE F0012TBLBNKKARTANLASMAHAREKET (%1, BASLIKNO INT, KARTADI NVARCHAR(50), BANKANO INT,"
             " BLOKEGUN INT, BASLANGICTARIHI DATETIME, BITISTARIHI DATETIME)")
             .arg(key));
}

void VegaWorld::createTable(const QString& name, const QString& columns)
{
    m_server.exec(
        m_database,
        QStringLiteral("CREATE TABLE %1 (%2, %3)").arg(name, m_server.identityKey(QStringLiteral("IND")), columns));
    QSet<QString>& have = m_columns[name];
    // The first word of each part is the name: 'KOD NVARCHAR(30)' records KOD, and kullaniciadi is
    // recorded as KULLANICIADI, so the set holds one spelling whatever the case. A type with a
    // comma and a blank inside would be split in two; DECIMAL(18,2) has to be written without the
    // blank.
    for (const QString& column : columns.split(QStringLiteral(", ")))
        have.insert(column.section(QLatin1Char(' '), 0, 0).toUpper());
}

void VegaWorld::createTables()
{
    const auto create = [this](const QString& name, const QString& columns) { createTable(table(name), columns); };
    create(QStringLiteral("TBLFIRMA"), QStringLiteral("KOD NVARCHAR(30)"));
    create(QStringLiteral("TBLDONEM"), QStringLiteral("FIND INT, DONEM INT"));
    create(QStringLiteral("TBLDOVIZLER"), QStringLiteral("DOVIZCINSI NVARCHAR(20), DOVIZSEMBOLU NVARCHAR(20)"));
    create(QStringLiteral("TBLDOVIZKURU"),
           QStringLiteral("DOVIZ INT, TARIH DATETIME, SATISFIYATI FLOAT, ALISFIYATI FLOAT"));

    create(
        QStringLiteral("F:TBLCARI"),
        QStringLiteral("FIRMAKODU NVARCHAR(30), FIRMAADI NVARCHAR(100), UNVAN NVARCHAR(300), YETKILI NVARCHAR(50),"
                       " VERGIDAIRESI NVARCHAR(50), VERGINO NVARCHAR(20), KOD1 NVARCHAR(30), KOD2 NVARCHAR(30),"
                       " KOD3 NVARCHAR(30), KOD4 NVARCHAR(30), KOD5 NVARCHAR(30), ISTIHBARAT NVARCHAR(300),"
                       " EMAIL NVARCHAR(100), URL NVARCHAR(100), TELEFON1 NVARCHAR(30), TELEFON2 NVARCHAR(30),"
                       " TELEFON3 NVARCHAR(30), FAKS NVARCHAR(30), ADRESFATURA NVARCHAR(300), ADRESSEVK NVARCHAR(300),"
                       " RISKLIMITI FLOAT, ISKONTO FLOAT, GECIKMEFAIZI FLOAT, PARABIRIMI NVARCHAR(4), OPSIYON INT,"
                       " ZIMFIYAT INT, EFATURAKULLANICISI INT, ALIAS NVARCHAR(100), KAYITTARIHI DATETIME, STATUS INT,"
                       " DELETED INT, BAKIYE FLOAT, FIRMATIPI INT, SEHIR NVARCHAR(50), IL NVARCHAR(50),"
                       " TAHSILATYAPILMASIN INT, SATISYAPILMASIN INT"));
    create(QStringLiteral("F:TBLKREMUSCUZDAN"), QStringLiteral("MUSTERINO INT, TCKIMLIKNO NVARCHAR(11)"));
    create(QStringLiteral("F:TBLSTOKLAR"),
           QStringLiteral("MALINCINSI NVARCHAR(100), STOKKODU NVARCHAR(50), ALTSEVIYE FLOAT, USTSEVIYE FLOAT,"
                          " ISTIHBARAT NVARCHAR(300), KOD1 NVARCHAR(30), KOD2 NVARCHAR(30), KOD3 NVARCHAR(30),"
                          " KOD4 NVARCHAR(30), KOD5 NVARCHAR(30), RESIM IMAGE, STOKTIPI INT, KARORANI FLOAT,"
                          " ANABIRIM INT, ALISFIYATI FLOAT, KDVGRUBU INT, STATUS INT, DELETED INT, ISK FLOAT,"
                          " APB NVARCHAR(4)"));
    create(QStringLiteral("F:TBLKDVGRUPLARI"), QStringLiteral("KDV INT"));
    create(QStringLiteral("F:TBLBIRIMLEREX"),
           QStringLiteral("STOKNO INT, BARCODE NVARCHAR(50), BIRIMADI NVARCHAR(30), CARPAN FLOAT, EN FLOAT, BOY FLOAT,"
                          " YUKSEKLIK FLOAT, SATISFIYATI1 FLOAT, SATISFIYATI2 FLOAT, SATISFIYATI3 FLOAT,"
                          " PB1 NVARCHAR(4), PB2 NVARCHAR(4), PB3 NVARCHAR(4), PB4 NVARCHAR(4), KDVDAHIL INT,"
                          " ACIKLAMA NVARCHAR(50), FIYATDEGISMETARIHI1 DATETIME, FIYATDEGISMETARIHI2 DATETIME,"
                          " FIYATDEGISMETARIHI3 DATETIME, KDV INT"));
    create(QStringLiteral("F:TBLDEPOLAR"), QStringLiteral("DEPOADI NVARCHAR(50), DEPOKODU NVARCHAR(15)"));
    // The columns "-U" adds, but DEPOKARTNO, one of them in lower case.
    create(QStringLiteral("F:TBLPERSONEL"),
           QStringLiteral("AD NVARCHAR(50), SOYAD NVARCHAR(50), BABAADI NVARCHAR(50), ANAADI NVARCHAR(50),"
                          " DOGUMTARIHI DATETIME, DOGUMYERI NVARCHAR(50), KODU NVARCHAR(30), DEPOIND INT, PRIM FLOAT,"
                          " SUBEID INT, kullaniciadi VARCHAR(32), PASSWORD VARCHAR(32), KASAKARTNO INT, DEPO INT"));
    create(QStringLiteral("F:TBLKRDKASALAR"), QStringLiteral("SUBEADI NVARCHAR(50), KASAADI NVARCHAR(50)"));
    create(
        QStringLiteral("F:TBLBANKALAR"),
        QStringLiteral("KOD NVARCHAR(50), ADI NVARCHAR(50), YETKILI NVARCHAR(50), TEL NVARCHAR(30), FAX NVARCHAR(30),"
                       " HESAPNO NVARCHAR(50), KOD1 NVARCHAR(30), KOD2 NVARCHAR(30), KOD3 NVARCHAR(30),"
                       " KOD4 NVARCHAR(30), KOD5 NVARCHAR(30), KOMISYON INT, SUBE NVARCHAR(50), IBAN NVARCHAR(50),"
                       " MUSBANKA INT, STATUS INT"));
    create(QStringLiteral("F:TBLMUASTOKKODU"), QStringLiteral("KOD NVARCHAR(50), STOKNO INT"));
    create(QStringLiteral("F:TBLSUBELER"), QStringLiteral("SUBEADI VARCHAR(64)"));
    create(QStringLiteral("F:TBLVLONLINEDATA"),
           QStringLiteral("MODUL INT, PERSONEL INT, CARIID INT, TARIH DATETIME, TUTAR FLOAT, ISTIYOR INT,"
                          " BELGENO NVARCHAR(64)"));

    create(QStringLiteral("P:TBLPERSONELHELPER"),
           QStringLiteral("ID INT, PERSONEL INT, KAPASITE FLOAT, SATISLIMITI FLOAT, BELGEBASLIK NVARCHAR(20),"
                          " FINANSMANKASA INT, FATURAKASA NVARCHAR(30), SUBE NVARCHAR(30)"));
    create(QStringLiteral("P:TBLCARIHAREKETLERI"),
           QStringLiteral("FIRMANO INT, LN INT, TARIH DATETIME, BORC FLOAT, ALACAK FLOAT, IZAHAT INT"));
    create(QStringLiteral("P:TBLCARIGENELHAREKET"),
           QStringLiteral("FIRMANO INT, BELGEIND INT, BELGEIZAHAT INT, ISLEMIZAHAT INT, TARIH DATETIME,"
                          " SIRALAMATARIHI DATETIME, BORC FLOAT, ALACAK FLOAT, BELGENO NVARCHAR(30)"));
    create(QStringLiteral("P:TBLSTOKHAREKETLERI"),
           QStringLiteral("FIRMANO INT, STOKNO INT, BIRIMEX INT, BELGENO INT, LN INT, IZAHAT INT, STOKTIPI INT,"
                          " GIREN FLOAT, CIKAN FLOAT, KDV INT, TUTAR FLOAT, BIRIMFIYAT FLOAT, BIRIMMALIYET FLOAT,"
                          " EVRAKNO NVARCHAR(30)"));
    create(QStringLiteral("P:TBLMUSORANLARI"),
           QStringLiteral("BELGENO INT, BAGKUR FLOAT, STOPAJ FLOAT, EKORAN1 FLOAT, BORSA FLOAT"));
    create(QStringLiteral("P:TBLDEPOENVANTER"), QStringLiteral("STOKNO INT, DEPO INT, ENVANTER FLOAT"));
    // VEGA's views of document headers and invoice lines, as tables of their columns.
    create(QStringLiteral("P:VBASLIKLAR"), QStringLiteral("FIRMANO INT, BELGETIPI INT, KDVDAHIL INT, KDVISK FLOAT"));
    create(QStringLiteral("P:VFATURAHAREKETLER"),
           QStringLiteral("EVRAKNO INT, FIRMANO INT, BELGETIPI INT, OTV FLOAT, OIV FLOAT, MASRAF FLOAT, INDIRIM FLOAT,"
                          " HURDAINDIRIMI FLOAT, GUMRUKVERGISI FLOAT, DIGERVERGILER FLOAT"));
    // Nine document stems, each with a header and a line table, so 18 tables from two column
    // lists; a column added to a list appears in all nine.
    for (const char* stem : {"SATFAT", "ALFAT", "SATIRS", "ALIRS", "ALSIP", "VERSIP", "STKCIK", "CARGIR", "DEPOHAR"}) {
        create(QStringLiteral("P:TBL%1BASLIK").arg(QLatin1String(stem)), kHeaderColumns);
        create(QStringLiteral("P:TBL%1HAREKET").arg(QLatin1String(stem)), kLineColumns);
    }
    create(QStringLiteral("TBLKODLAR"), QStringLiteral("SEHIR NVARCHAR(50)"));
    create(QStringLiteral("TBLKASATANIMLARI"), QStringLiteral("ACIKLAMA NVARCHAR(50)"));
    // The server's own tables at period level, keyed by ID as it makes them.
    exec(
        QStringLiteral("CREATE TABLE F0012D0003TBLTALEPBASLIK (ID INT, TARIH DATETIME, PLASIYER INT, SENDSERVER INT)"));
    // Made with exec and not createTable, which would add the key IND. ID is a plain column here,
    // so whoever inserts a row has to give its value.
    exec(QStringLiteral("CREATE TABLE F0012D0003TBLTALEPDETAY (ID INT, BASLIKID INT, BIRIMID INT, MIKTAR FLOAT,"
                        " STOKID INT)"));
    exec(QStringLiteral("CREATE TABLE F0012D0003TBLARACYUKLEMEDETAY (ID INT, BASLIKID INT, EXTERNALID INT,"
                        " MIKTAR FLOAT, TESLIMTARIHI DATETIME, ACIKLAMA NVARCHAR(128), TESLIMALAN NVARCHAR(64))"));
    // The indexes VEGA's statements name in their hints.
    exec(QStringLiteral("CREATE INDEX F0012D0003TBLARACYUKLEMEDETAY_EXTERNALID ON F0012D0003TBLARACYUKLEMEDETAY"
                        " (EXTERNALID)"));
    // SQL Server refuses a statement whose hint names an index the table lacks. In SQLite index
    // names are unique in the whole database, so this one can stand on one table only.
    exec(QStringLiteral("CREATE INDEX INDEVRAKNO ON F0012D0003TBLSATFATHAREKET (EVRAKNO)"));
}

void VegaWorld::refuseInserts(const QString& name)
{
    if (auto* double_ = dynamic_cast<SqliteErpServer*>(&m_server)) {
        // The double is given the start of the statement to refuse. The bracket at its end keeps
        // longer names out: refusing TBLKASA does not touch TBLKASATANIMLARI.
        double_->refuse(m_database, QStringLiteral("INSERT INTO ") + name + QLatin1Char('('),
                        QStringLiteral("Cannot insert the value NULL into column 'ZORUNLU', table '") + name
                            + QStringLiteral("'; column does not allow nulls. INSERT fails."));
        return;
    }
    // A required column with no default makes an insert that does not name it fail. SQL Server
    // adds such a column only to an empty table, so call this before rows go in.
    exec(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ADD ZORUNLU INT NOT NULL"));
}

void VegaWorld::allowInserts(const QString& name)
{
    if (m_server.isLive()) {
        // Undoes refuseInserts for the same name; without the earlier call there is no ZORUNLU to
        // drop and the statement fails. On the double the name plays no part.
        exec(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" DROP COLUMN ZORUNLU"));
        return;
    }
    // The import rules again, after the refusal, so they answer first.
    addImportRules();
}

void VegaWorld::breakDuplicateLog()
{
    // The double is given the FROM part, so statements that read the log fail with the error SQL
    // Server reports for a missing table; a live server loses the table itself, and then inserts
    // fail as well. logRowsQuery cannot be used afterwards.
    if (auto* double_ = dynamic_cast<SqliteErpServer*>(&m_server)) {
        double_->refuse(m_database, QStringLiteral("FROM F0012TBLVLONLINEDATA"),
                        QStringLiteral("Invalid object name 'F0012TBLVLONLINEDATA'."));
        return;
    }
    exec(QStringLiteral("DROP TABLE F0012TBLVLONLINEDATA"));
}

// IND rises with each insert, so the rows come in the order they were logged.
QString VegaWorld::logRowsQuery()
{
    return QStringLiteral("SELECT MODUL, CARIID, BELGENO FROM F0012TBLVLONLINEDATA ORDER BY IND");
}

} // namespace vl::test
