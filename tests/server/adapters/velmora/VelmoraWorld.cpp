/*
 * Builds the databases, settings folder and fixed clock that an adapter under test works against.
 * The constructor creates a catalogue and the tables of one period, and for a server that is not
 * live it adds rules that pair the adapter's T-SQL with SQLite statements. In a rule, the named
 * groups of the pattern supply the :names of the answer; runAsIs lets through text that both
 * dialects accept. Since rules match literal statement text, a change to the adapter's SQL usually
 * needs one here. Tests adjust the settings first, then call adapter(), and may make chosen
 * statements fail.
 */
#include "VelmoraWorld.h"

#include "AdapterSettingsFile.h"

#include "DuplicateLogDouble.h"
#include "SqliteErpServer.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/TextFields.h"

#include <set>
#include <stdexcept>
#include <string>

namespace vl::test {

// The golden SQL texts and the rules below spell this moment out, along with the day after it, so
// changing it means changing them as well.
const QDateTime VelmoraWorld::kNow(QDate(2024, 3, 3), QTime(14, 5, 9));

namespace {

using namespace vl::records;

// The columns of a record's fields, as the back office's table has them.
template <class Rec>
QString columnsOf(std::set<std::string> without = {})
{
    QStringList columns;
    // Taking the columns from the record layout means a field added to a record appears in its
    // table without an edit here.
    for (const FieldDesc& f : RecordTraits<Rec>::fields) {
        // Reserved fields have no column. The names in without are fields that the download's
        // query computes or joins from another table; as real columns they would come back twice,
        // once from the star and once from the alias.
        if (f.type == FieldType::Reserved || without.count(std::string(f.name)))
            continue;
        QString type;
        // Several field types share a column type: a Byte is stored as INT and a Single as FLOAT.
        // Text columns are 300 wide whatever the size of the field.
        switch (f.type) {
        case FieldType::Int32:
        case FieldType::Byte: type = QStringLiteral("INT"); break;
        case FieldType::Double:
        case FieldType::Single: type = QStringLiteral("FLOAT"); break;
        case FieldType::DateTime: type = QStringLiteral("DATETIME"); break;
        case FieldType::Text255:
        case FieldType::Text64: type = QStringLiteral("NVARCHAR(300)"); break;
        // Not reached, because reserved fields were skipped above.
        case FieldType::Reserved: break;
        }
        // The length goes with the pointer, so the name does not need a terminating zero.
        columns << QString::fromLatin1(f.name.data(), f.name.size()) + QLatin1Char(' ') + type;
    }
    return columns.join(QStringLiteral(", "));
}

// The stems whose lines can be downloaded. Their line tables get the FATURAID index that the
// query's hint names, and a rule of their own on the double.
const char* const kDetayStems[] = {"SATFAT", "SATFATIADE", "ALFAT", "ALFATIADE"};

// Every document the imports write: trade documents, then warehouse movements.
const char* const kStems[] = {"ALFAT", "SATFAT", "ALFATIADE",   "SATFATIADE", "ALIRS",      "SATIRS",
                              "ALSIP", "VERSIP", "DEPOHAREKET", "DEPOKABUL",  "STOKHAREKET"};

// Trade documents and movements are apart because their header inserts have the values at
// different positions. Together the two lists must cover kStems: a stem missing from both would
// have tables, but no rule that writes its header.
const char* const kTradeStems[] = {"ALFAT", "SATFAT", "ALFATIADE", "SATFATIADE", "ALIRS", "SATIRS", "ALSIP", "VERSIP"};
const char* const kMovementStems[] = {"DEPOHAREKET", "DEPOKABUL", "STOKHAREKET"};
// The tables for which the double answers the next-key and resend look-ups: the header of each
// stem in kStems, and TBLCARIGIRIS.
const char* const kModuleTables[] = {"TBLCARIGIRIS",        "TBLSATFATBASLIK",    "TBLALFATBASLIK",
                                     "TBLSATFATIADEBASLIK", "TBLALFATIADEBASLIK", "TBLDEPOHAREKETBASLIK",
                                     "TBLALSIPBASLIK",      "TBLVERSIPBASLIK",    "TBLDEPOKABULBASLIK",
                                     "TBLSATIRSBASLIK",     "TBLALIRSBASLIK",     "TBLSTOKHAREKETBASLIK"};

// The columns of every document header and line table.
const QString kHeaderColumns = QStringLiteral(
    "KARTNO INT, CARIID INT, TUTARI FLOAT, BELGENO NVARCHAR(32), ACIKLAMA NVARCHAR(300), TARIH DATETIME,"
    " ISKONTOTIP INT, ALTISKONTO1Y FLOAT, ALTISKONTO2Y FLOAT, ALTISKONTO1 FLOAT, ALTISKONTO2 FLOAT,"
    " SATIRISKONTOSU FLOAT, OZELKOD1 NVARCHAR(300), OZELKOD2 NVARCHAR(300), OZELKOD3 NVARCHAR(300),"
    " OZELKOD4 NVARCHAR(300), OZELKOD5 NVARCHAR(300), DOVIZID INT, KUR FLOAT, DEPOID INT, GIRDEPOID INT,"
    " PERSONELID INT, CARIDOVIZTUTARI FLOAT, KDV FLOAT, AY INT, YIL INT, DELETED INT, KAYITTARIHI DATETIME,"
    " VADE DATETIME, MASRAF FLOAT, ENTEGRE INT, OTVTUTARI FLOAT, FATURALASTI INT, SUBEID INT, KAPANDI INT,"
    " ISLEMTIPI INT, BARKOD NVARCHAR(64)");
// One wide set of columns serves the line tables of all stems. FATURAID is the column the line
// download selects by.
const QString kLineColumns = QStringLiteral(
    "FATURAID INT, STOKID INT, BIRIMID INT, MIKTARI FLOAT, KDV INT, KDVTUTARI FLOAT, ISKONTO1 FLOAT,"
    " ISKONTO2 FLOAT, ISKONTO3 FLOAT, ISKONTO4 FLOAT, FIYATI FLOAT, DOVIZID INT, KUR FLOAT, ISKONTOTOPLAMI FLOAT,"
    " SIRANO INT, SERINO NVARCHAR(64), DEPOID INT, PERSONEL INT, MALIYET FLOAT, RENKID INT, DESEN INT, BEDENID INT,"
    " OTVYUZDE FLOAT, OTVTUTARI FLOAT, PRIM FLOAT, SIPARISID INT, TESLIMALINAN FLOAT");

// The number after a salesperson's prefix, as the adapter's T-SQL finds it.
QString sqliteCounter(const char* table)
{
    // The checks stand in WHERE instead of a CASE, with the same result: MAX is NULL when no
    // number fits. GLOB takes the place of LIKE, whose SQLite form knows no character classes.
    // With the prefix AB, AB000123 leaves 000123 and counts as 123, while AB12X is skipped.
    return QStringLiteral("(SELECT MAX(CAST(substr(F.BELGENO, length(H.BELGEBASLIK) + 1) AS INTEGER)) FROM %1 F"
                          " WHERE substr(F.BELGENO, 1, length(H.BELGEBASLIK)) = H.BELGEBASLIK"
                          " AND length(F.BELGENO) > length(H.BELGEBASLIK)"
                          " AND substr(F.BELGENO, length(H.BELGEBASLIK) + 1) NOT GLOB '*[^0-9]*')")
        .arg(QLatin1String(table));
}

} // namespace

QString text(const char16_t* units, int capacity)
{
    return vl::records::readTextUnits(units, capacity);
}

QDateTime moment(double dayNumber)
{
    return vl::records::fromDayNumber(dayNumber);
}

VelmoraWorld::VelmoraWorld(ErpTestServer& server)
    : m_server(server)
{
    // Without the folder there is nowhere to write the settings. Throwing here, before the clock
    // is replaced, matters because the destructor that resets the clock does not run for an object
    // whose constructor failed.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // The clock is shared by the whole process. Two worlds alive at once would therefore share it,
    // and the first one destroyed would take it away from the other.
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(kNow));
    m_catalogue = m_server.createDatabase(QStringLiteral("KATALOG"));
    m_period = m_server.createDatabase(QStringLiteral("FIRMA01_2024"));
    // A second period for the catalogue to point at. It gets no tables here.
    m_otherPeriod = m_server.createDatabase(QStringLiteral("FIRMA02_2023"));
    // Has to follow the createDatabase calls, because the catalogue rows store the names they
    // returned.
    createCatalogue();
    createPeriodTables();
    // A live server understands the T-SQL itself; rules are needed only where SQLite has to answer
    // it.
    if (!m_server.isLive())
        addDoubleRules();
    const vl::server::ErpLogin login = m_server.login();
    // These values lead to m_period: FIRMAADI 01 matches the FIRMAKODU of the firm with ID 1, and
    // of that firm's periods 2024 is the one whose DATABASEADI is m_period.
    setSettings({{QStringLiteral("DATABASE/SERVER"), login.server},
                 {QStringLiteral("DATABASE/USER"), login.user},
                 {QStringLiteral("DATABASE/PASSWORD"), login.password},
                 {QStringLiteral("DATABASE/DATABASE"), m_catalogue},
                 {QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("01")},
                 {QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2024")}});
}

VelmoraWorld::~VelmoraWorld()
{
    // Takes the fixed clock away, so that tests after this one do not go on living on 3 March
    // 2024.
    vl::Clock::setInstance(nullptr);
}

void VelmoraWorld::setSettings(const QMap<QString, QString>& settings)
{
    // Can be called repeatedly: tests add filter keys on top of the connection keys from the
    // constructor. They do it before calling adapter().
    vl::test::changeSettings(m_dir.path(), settings);
}

std::unique_ptr<TestVelmora> VelmoraWorld::adapter(bool connect)
{
    // The adapter works on this world's folder and server, so both have to outlive it. The world
    // keeps no pointer to it; the caller is the owner.
    auto a = vl::server::TvlUniversalDataMod::create<TestVelmora>(m_dir.path(), m_server.connections());
    // With connect false the caller gets the adapter as created and has to call ConnectToDB itself
    // before using the databases.
    if (connect)
        a->ConnectToDB();
    return a;
}

void VelmoraWorld::createCatalogue()
{
    m_server.exec(m_catalogue,
                  QStringLiteral("CREATE TABLE TBLFIRMALAR (ID INT, FIRMAKODU NVARCHAR(20), FIRMAADI NVARCHAR(100))"));
    m_server.exec(m_catalogue,
                  QStringLiteral("CREATE TABLE TBLDONEMLER (ID INT, FIRMAID INT, DONEMADI NVARCHAR(20),"
                                 " DATABASEADI NVARCHAR(128))"));
    m_server.insert(m_catalogue, QStringLiteral("TBLFIRMALAR"),
                    {{"ID", 1}, {"FIRMAKODU", QStringLiteral("01")}, {"FIRMAADI", QStringLiteral("Merkez Dağıtım")}});
    m_server.insert(m_catalogue, QStringLiteral("TBLFIRMALAR"),
                    {{"ID", 2}, {"FIRMAKODU", QStringLiteral("02")}, {"FIRMAADI", QStringLiteral("İzmir Şube")}});
    // The period IDs run opposite to the firm IDs: period 1 belongs to firm 2 and period 2 to firm
    // 1. A join on D.ID instead of D.FIRMAID would pair firm 01 with 2023 and find nothing for
    // 2024.
    m_server.insert(m_catalogue, QStringLiteral("TBLDONEMLER"),
                    {{"ID", 1}, {"FIRMAID", 2}, {"DONEMADI", QStringLiteral("2023")}, {"DATABASEADI", m_otherPeriod}});
    m_server.insert(m_catalogue, QStringLiteral("TBLDONEMLER"),
                    {{"ID", 2}, {"FIRMAID", 1}, {"DONEMADI", QStringLiteral("2024")}, {"DATABASEADI", m_period}});
}

void VelmoraWorld::createPeriodTables()
{
    // Both markers are filled in one arg call, so the column text is not searched for markers
    // again.
    const auto table = [this](const char* name, const QString& columns) {
        m_server.exec(m_period, QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), columns));
    };
    // The columns added by hand must not be fields of the stock record, as a name given twice
    // makes CREATE TABLE fail. RESIM is the one the picture download and the picture count read.
    table("TBLSTOKLAR",
          columnsOf<TStokRecord>()
              + QStringLiteral(", RESIM IMAGE, ALTSEVIYE FLOAT, USTSEVIYE FLOAT, ISTIHBARAT NVARCHAR(300),"
                               " TEDARIKCI INT, ISLEMUYARISI NVARCHAR(300), UYARIACIKLAMA NVARCHAR(300),"
                               " KDVGRUBU INT"));
    // The download fills EXTERNALDBIND from B.KARTNO under an alias, so the table must not have
    // it.
    table("TBLBIRIMLEREX", columnsOf<TStokBirimRecord>({"EXTERNALDBIND"}));
    table("TBLCARI", columnsOf<TCariRecord>({"EFATURACARI"}));
    table("TBLDEPOLAR", columnsOf<TDepoRecord>());
    // Four of the fields left out come from TBLPERSONELHELPER, and FATURANO and THSILATNO are
    // counted from document numbers by the query.
    table(
        "TBLPERSONEL",
        columnsOf<TPersonelRecord>({"MAXISKONTO", "SATISLIMITI", "KAPASITE", "BELGEBASLIK", "FATURANO", "THSILATNO"}));
    // Joined with a left join on PERSONEL = KARTNO, so a salesperson without a row here is still
    // downloaded, with nulls in these fields.
    table(
        "TBLPERSONELHELPER",
        QStringLiteral("PERSONEL INT, MAXISKONTO FLOAT, SATISLIMITI FLOAT, KAPASITE FLOAT, BELGEBASLIK NVARCHAR(20)"));
    for (const char* stem : kStems) {
        m_server.exec(m_period,
                      QStringLiteral("CREATE TABLE TBL%1BASLIK (%2)").arg(QLatin1String(stem), kHeaderColumns));
        m_server.exec(m_period,
                      QStringLiteral("CREATE TABLE TBL%1HAREKET (%2)").arg(QLatin1String(stem), kLineColumns));
    }
    // Not one of kStems: it has no line table, and its columns are just those that the overdue
    // query reads.
    table("TBLURETIMSATFATBASLIK",
          QStringLiteral("KARTNO INT, CARIID INT, BELGENO NVARCHAR(32), ACIKLAMA NVARCHAR(100),"
                         " TARIH DATETIME, VADE DATETIME, TUTARI FLOAT, DELETED INT"));
    // BELGENO feeds the salesperson's THSILATNO counter, and CARIID, PERSONELID, TUTARI and
    // KAYITTARIHI are what the resend look-up compares.
    table("TBLCARIGIRIS",
          QStringLiteral("KARTNO INT, KASA INT, ACIKLAMA NVARCHAR(300), BELGENO NVARCHAR(32), TARIH DATETIME,"
                         " CARIID INT, PERSONELID INT, DOVIZID INT, KUR FLOAT, TUTARI FLOAT,"
                         " CARIDOVIZTUTARI FLOAT, OZELKOD1 NVARCHAR(300), OZELKOD2 NVARCHAR(300),"
                         " OZELKOD3 NVARCHAR(300), OZELKOD4 NVARCHAR(300), OZELKOD5 NVARCHAR(300),"
                         " KAYITTARIHI DATETIME, DELETED INT, YIL INT, AY INT, ENTEGRE INT"));
    table("TBLCARIGIRISDETAY",
          QStringLiteral("BASLIKID INT, ISLEM INT, PORTFOYNO NVARCHAR(32), ACIKLAMA NVARCHAR(300),"
                         " VADE DATETIME, TUTAR FLOAT, DOVIZID INT, KUR FLOAT, SIRANO INT, PRIM FLOAT"));
    // The columns that TBLCEKGIRIS and TBLSENETGIRIS have in common; each adds its own below.
    const QString document =
        QStringLiteral("TUTARI FLOAT, VADE DATETIME, KUR FLOAT, DOVIZID INT, BASLIKID INT, STATUS INT,"
                       " KAYITTARIHI DATETIME, SIRANO INT, ODENEN FLOAT, PORTFOYNO NVARCHAR(32),"
                       " BELGENO NVARCHAR(300), KESIDEYERI NVARCHAR(300), KESIDEEDEN NVARCHAR(300),"
                       " KESIDETARIHI DATETIME, CIROEDEN NVARCHAR(300)");
    table("TBLCEKGIRIS", document + QStringLiteral(", BANKA NVARCHAR(300), SUBE NVARCHAR(300), HESAPNO NVARCHAR(300)"));
    table("TBLSENETGIRIS",
          document
              + QStringLiteral(", SEHIR NVARCHAR(300), VERGIDAIRESI NVARCHAR(300),"
                               " VERGINOSU NVARCHAR(300), ADRES1 NVARCHAR(300), ADRES2 NVARCHAR(300)"));
    table("TBLVISAGIRIS",
          QStringLiteral("PORTFOYNO NVARCHAR(32), BANKA INT, KARTADI NVARCHAR(300), KARTNOSU NVARCHAR(300),"
                         " BELGENO NVARCHAR(300), ONAYKODU NVARCHAR(300), SONKULLANMATARIHI DATETIME,"
                         " ISLEMTARIHI DATETIME, TUTARI FLOAT, TAKSITSAYISI INT, BASLIKID INT, STATUS INT,"
                         " KAYITTARIHI DATETIME, SIRANO INT"));
    table("TBLBELGEBASLIKLARI", QStringLiteral("MODULID INT, BASLIK NVARCHAR(10)"));
    table("TBLBAYRAKKODLARI", columnsOf<TKodAdRecord>());
    table("TBLBIRIMMUADILKOD", columnsOf<TMuadilKodRecord>());
    table("TBLDOVIZLER", QStringLiteral("KARTNO INT, SEMBOL NVARCHAR(20), ACIKLAMA NVARCHAR(100), DELETED INT"));
    // A currency can have many rows here; the download takes the latest one before its date bound.
    table("TBLKURLAR", QStringLiteral("DOVIZID INT, TARIH DATETIME, SATIS FLOAT, ALIS FLOAT"));
    table("TBLBANKALAR", columnsOf<TBankaRecord>());
    // The key is called ID in this table, and the download renames it to KARTNO, so the columns
    // are written out instead of taken from a record.
    table("TBLKASALAR",
          QStringLiteral("ID INT, KASAADI NVARCHAR(300), ACIKLAMA NVARCHAR(300), DELETED INT, KAYITTARIHI DATETIME"));
    table("TBLCARISUBELER", columnsOf<TCariSubeRecord>());
    // A plain table, like DETAYCARIDOKUM, DEPOSTOKDURUMU and STOKHAREKET below. Nothing here
    // derives its rows from the documents, so a test has to insert what it wants to read.
    table("CARIDOKUM",
          QStringLiteral("CARIID INT, TARIH DATETIME, ISLEMTIPI INT, KARTNO INT, ISLEM NVARCHAR(300),"
                         " BORC FLOAT, ALACAK FLOAT, CARIBORC FLOAT, CARIALACAK FLOAT, TLBORC FLOAT,"
                         " TLALACAK FLOAT"));
    table("DETAYCARIDOKUM",
          QStringLiteral("CARIID INT, TARIH DATETIME, ISLEM NVARCHAR(100), BELGENO NVARCHAR(100),"
                         " BIRIMADI NVARCHAR(100), CINSI NVARCHAR(300), STOKKODU NVARCHAR(300),"
                         " BORC FLOAT, ALACAK FLOAT, MIKTARI FLOAT, FIYATI FLOAT"));
    table("DEPOSTOKDURUMU", QStringLiteral("DEPOID INT, STOKID INT, DEPO FLOAT"));
    table("STOKDURUMU", QStringLiteral("STOKKARTNO INT, GIREN FLOAT, CIKAN FLOAT"));
    table("TBLRESERVE", QStringLiteral("CARIID INT, BIRIMID INT, RENKID INT, DESENID INT, MIKTAR FLOAT"));
    for (const char* view : {"BEKLEYENALINANSIPARIS", "BEKLEYENVERILENSIPARIS"})
        table(view, QStringLiteral("SIPARISID INT, CARIID INT, STOKID INT, RENKID INT, DESENID INT"));
    table("TBLSTOKHAREKETTANIMLAR", QStringLiteral("ID INT, ACIKLAMA NVARCHAR(64), GIRIS INT"));
    table("TBLVLONLINEDATA",
          QStringLiteral("MODUL INT, PERSONEL INT, CARIID INT, TARIH DATETIME, TUTAR FLOAT, ISTIYOR INT,"
                         " BELGENO NVARCHAR(64)"));
    table("TBLTALEPBASLIK", QStringLiteral("ID INT, TARIH DATETIME, PLASIYER INT, SENDSERVER INT"));
    table("TBLTALEPDETAY", QStringLiteral("BASLIKID INT, BIRIMID INT, MIKTAR FLOAT, STOKID INT"));
    // The line query names these indexes in its hints, and a live server refuses the query if one
    // is missing or called differently.
    for (const char* stem : kDetayStems)
        m_server.exec(
            m_period,
            QStringLiteral("CREATE INDEX TBL%1HAREKET_FATURAID ON TBL%1HAREKET (FATURAID)").arg(QLatin1String(stem)));
    m_server.exec(m_period, QStringLiteral("CREATE INDEX TBLSTOKLAR_KARTNO ON TBLSTOKLAR (KARTNO)"));
    m_server.exec(m_period, QStringLiteral("CREATE INDEX TBLBIRIMLEREX_KARTNO ON TBLBIRIMLEREX (KARTNO)"));
    m_server.exec(m_period, QStringLiteral("CREATE INDEX TBLSATFATBASLIK_KARTNO ON TBLSATFATBASLIK (KARTNO)"));
    // Holds two kinds of row. With MODULID 1, KARTNO is a customer and DEVIR the balance carried
    // over; with MODULID -99999, KARTNO is the year in which the period starts.
    table("TBLDEVIR", QStringLiteral("ID INT, KARTNO INT, MODULID INT, DEVIR FLOAT"));
    // What BELGENO points to depends on ISLEM: a TBLSATFATBASLIK key for 0, a
    // TBLURETIMSATFATBASLIK key for 2, and a customer's carried-over balance for -1.
    table("TBLFATURAKAPAT", QStringLiteral("ISLEM INT, BELGENO INT, TUTAR FLOAT"));
    table("STOKHAREKET",
          QStringLiteral("BELGENO NVARCHAR(64), TARIH DATETIME, MIKTARI FLOAT, FIYATI FLOAT,"
                         " BIRIMID INT, CARIID INT, ISLEMTIPI INT"));
    // Reserved keys per module. The next-key query reads the highest one here beside the highest
    // in the document table, so a key reserved but not yet written is seen as well.
    table("IDRESERV", QStringLiteral("KARTNO INT, MODULID INT, BELGENO NVARCHAR(32)"));
}

// What the adapter's T-SQL answers, restated for SQLite. The latest rule
// wins where one statement contains another's text: the counts of StartSend
// name every table, so they come last.
void VelmoraWorld::addDoubleRules()
{
    ErpTestServer& s = m_server;
    const QString p = m_period;
    // Patterns are read as Latin-1, so they have to do without Turkish letters such as İ.
    const auto re = [](const char* pattern) { return QRegularExpression(QString::fromLatin1(pattern)); };

    s.answer(m_catalogue, re("F\\.FIRMAKODU = N'(?<firma>[^']*)' AND D\\.DONEMADI = N'(?<donem>[^']*)'"),
             QStringLiteral("SELECT D.DATABASEADI FROM TBLDONEMLER D INNER JOIN TBLFIRMALAR F ON F.ID = D.FIRMAID"
                            " WHERE F.FIRMAKODU = :firma AND D.DONEMADI = :donem ORDER BY D.ID LIMIT 1"));

    // The sign in the after group is needed for the first page, which asks for keys above -1. The
    // pattern has no end anchor and the answer no filter: a stock filter behind the key is
    // ignored, and the double returns unfiltered rows.
    s.answer(
        p, re("^SELECT TOP (?<top>\\d+) \\* FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > (?<after>-?\\d+)"),
        QStringLiteral("SELECT * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > :after ORDER BY KARTNO LIMIT :top"));
    // Here the filter stands before the key, and the .* passes over it. As with the stock cards,
    // the answer leaves it out.
    s.answer(p, re("^SELECT TOP (?<top>\\d+) B\\.KARTNO AS EXTERNALDBIND, .* AND B\\.KARTNO > (?<after>-?\\d+)"),
             QStringLiteral("SELECT B.KARTNO AS EXTERNALDBIND, B.* FROM TBLBIRIMLEREX B WHERE B.STOKID IN"
                            " (SELECT KARTNO FROM TBLSTOKLAR WHERE DELETED = 0) AND B.KARTNO > :after"
                            " ORDER BY B.KARTNO LIMIT :top"));
    s.answer(p, re("^SELECT TOP (?<top>\\d+) \\*, 0 AS EFATURACARI FROM TBLCARI .* AND KARTNO > (?<after>-?\\d+)"),
             QStringLiteral("SELECT *, 0 AS EFATURACARI FROM TBLCARI WHERE DELETED = 0 AND KARTNO > :after"
                            " ORDER BY KARTNO LIMIT :top"));
    s.runAsIs(p, QStringLiteral("SELECT * FROM TBLDEPOLAR WHERE DELETED = 0"));
    s.answer(p, QStringLiteral("FROM TBLPERSONEL P LEFT JOIN TBLPERSONELHELPER H"),
             QStringLiteral("SELECT P.*, H.MAXISKONTO, H.SATISLIMITI, H.KAPASITE, H.BELGEBASLIK, %1 AS FATURANO,"
                            " %2 AS THSILATNO FROM TBLPERSONEL P LEFT JOIN TBLPERSONELHELPER H ON H.PERSONEL = P.KARTNO"
                            " WHERE IFNULL(P.DELETED, 0) = 0")
                 .arg(sqliteCounter("TBLSATFATBASLIK"), sqliteCounter("TBLCARIGIRIS")));
    s.runAsIs(p, QStringLiteral("SELECT * FROM TBLBAYRAKKODLARI"));
    s.runAsIs(p, QStringLiteral("SELECT * FROM TBLBIRIMMUADILKOD"));
    // The eight digits taken from the statement are compared with TARIH in the same form. For a
    // bound of 20240304, a rate of 3 March at 23:59 becomes 20240303 and counts, while one of 4
    // March at midnight does not.
    s.answer(p, re("FROM TBLKURLAR K WHERE K\\.DOVIZID = D\\.KARTNO AND K\\.TARIH < '(?<before>\\d{8}) "),
             QStringLiteral("SELECT D.KARTNO AS ID, D.SEMBOL, D.ACIKLAMA,"
                            " (SELECT K.SATIS FROM TBLKURLAR K WHERE K.DOVIZID = D.KARTNO"
                            " AND strftime('%Y%m%d', K.TARIH) < :before ORDER BY K.TARIH DESC LIMIT 1) AS SATISKURU,"
                            " (SELECT K.ALIS FROM TBLKURLAR K WHERE K.DOVIZID = D.KARTNO"
                            " AND strftime('%Y%m%d', K.TARIH) < :before ORDER BY K.TARIH DESC LIMIT 1) AS ALISKURU"
                            " FROM TBLDOVIZLER D WHERE IFNULL(D.DELETED, 0) = 0"));
    // A card without a picture drops out, because the length of NULL is NULL and fails the
    // comparison.
    s.answer(p, re("^SELECT TOP 1 KARTNO, RESIM FROM TBLSTOKLAR .* AND KARTNO > (?<after>-?\\d+)"),
             QStringLiteral("SELECT KARTNO, RESIM FROM TBLSTOKLAR WHERE IFNULL(DELETED, 0) = 0 AND length(RESIM) > 0"
                            " AND KARTNO > :after ORDER BY KARTNO LIMIT 1"));
    // SQLite has no ISNULL function with two arguments, so such a statement has to be restated
    // with IFNULL and cannot run as it is.
    s.answer(p, QStringLiteral("SELECT * FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0"),
             QStringLiteral("SELECT * FROM TBLBANKALAR WHERE IFNULL(DELETED, 0) = 0"));
    s.runAsIs(p, QStringLiteral("FROM TBLKASALAR"));
    s.runAsIs(p, QStringLiteral("SELECT * FROM TBLCARISUBELER"));
    // FROM belongs to the matched text: without it this rule would also fit DETAYCARIDOKUM, whose
    // name ends in the same letters.
    s.runAsIs(p, QStringLiteral("FROM CARIDOKUM WHERE"));
    s.runAsIs(p, QStringLiteral("FROM DETAYCARIDOKUM WHERE"));
    s.runAsIs(p, QStringLiteral("FROM DEPOSTOKDURUMU"));
    for (const char* stem : kDetayStems) {
        // The index hints are dropped, as SQLite does not know them. HAREKET directly after the
        // stem keeps SATFAT from matching the table of SATFATIADE.
        s.answer(p,
                 QRegularExpression(QStringLiteral("FROM TBL%1HAREKET H WITH.* WHERE H\\.FATURAID = (?<id>-?\\d+)")
                                        .arg(QLatin1String(stem))),
                 QStringLiteral("SELECT S.STOKKODU, S.CINSI, B.BIRIMADI, H.ISKONTO1, H.ISKONTO2, H.ISKONTO3,"
                                " H.ISKONTO4, H.FIYATI, H.FIYATI * H.MIKTARI AS TUTARI, H.MIKTARI FROM TBL%1HAREKET H"
                                " LEFT JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID"
                                " LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID WHERE H.FATURAID = :id")
                     .arg(QLatin1String(stem)));
    }
    // The overdue invoices at the world's clock; a date-time cast to whole
    // days rounds on SQL Server.
    const QString now = QStringLiteral("'2024-03-03 14:05:09'");
    // Two markers, the ISLEM number and then the column that BELGENO is compared with. They are
    // filled before the text goes into a larger one, where they would mix with that text's own
    // markers.
    const QString paid = QStringLiteral("IFNULL((SELECT SUM(K.TUTAR) FROM TBLFATURAKAPAT K WHERE K.ISLEM = %1"
                                        " AND K.BELGENO = %2), 0)");
    const QString invoices =
        QStringLiteral("SELECT F.CARIID, F.ACIKLAMA, F.KARTNO, F.TUTARI, F.BELGENO, F.TARIH, F.VADE,"
                       " %1 AS ODENEN FROM %2 F WHERE F.DELETED = 0 AND F.CARIID <> -1"
                       " AND F.VADE < %3");
    // The %04d is for SQLite's printf, but QString::arg would read it as a place marker. It
    // survives because this text goes into the statements below as one of several arguments of a
    // single arg call, which does not search inserted text again.
    const QString start = QStringLiteral("IFNULL((SELECT printf('%04d-01-01 00:00:00', KARTNO) FROM TBLDEVIR"
                                         " WHERE MODULID = -99999 LIMIT 1), '2024-01-01 00:00:01')");
    // Recognised by the customer condition behind the union. For an invoice due on 1 March 2024 at
    // midnight the difference to the clock is about 2.59 days, so GUN is 3. The third marker is
    // used twice, since a carried-over balance has the period start both as its date and as its
    // due date.
    s.answer(
        p, re("UNION ALL .* WHERE A\\.CARIID = (?<cari>-?\\d+) "),
        QStringLiteral("SELECT A.BELGENO, A.ACIKLAMA, A.KARTNO,"
                       " CAST(round(julianday(%1) - julianday(A.VADE)) AS INTEGER) AS GUN, A.TUTARI, A.ODENEN,"
                       " A.TUTARI - A.ODENEN AS KALAN, A.TARIH, A.VADE FROM (%2 UNION ALL"
                       " SELECT D.KARTNO AS CARIID, 'DEVİR' AS ACIKLAMA, D.ID AS KARTNO, D.DEVIR AS TUTARI,"
                       " 'DEVİR' AS BELGENO, %3 AS TARIH, %3 AS VADE, %4 AS ODENEN FROM TBLDEVIR D"
                       " WHERE D.MODULID = 1 UNION ALL %5) A WHERE A.CARIID = :cari"
                       " AND round(A.TUTARI - A.ODENEN, 2) > 0 AND A.VADE < %1 ORDER BY A.VADE")
            .arg(
                now,
                invoices.arg(paid.arg(2).arg(QStringLiteral("F.KARTNO")), QStringLiteral("TBLURETIMSATFATBASLIK"), now),
                start, paid.arg(-1).arg(QStringLiteral("D.KARTNO")),
                invoices.arg(paid.arg(0).arg(QStringLiteral("F.KARTNO")), QStringLiteral("TBLSATFATBASLIK"), now)));
    // The open debt by due day: the same items, due or not.
    const QString openInvoices = QStringLiteral("SELECT F.CARIID, F.ACIKLAMA, F.KARTNO, F.TUTARI, F.BELGENO, F.TARIH,"
                                                " F.VADE, %1 AS ODENEN FROM %2 F WHERE F.DELETED = 0"
                                                " AND F.CARIID <> -1");
    // Cutting the time off makes one row per customer and day: open amounts due on 1 March at
    // 09:30 and at 17:00 add up under 2024-03-01 00:00:00. Unlike the overdue rule, there is no
    // comparison with the clock.
    s.answer(
        p, re("^SELECT A\\.CARIID, DATEADD\\(DAY, DATEDIFF\\(DAY, 0, A\\.VADE\\), 0\\) AS VADE"),
        QStringLiteral("SELECT A.CARIID, date(A.VADE) || ' 00:00:00' AS VADE, SUM(A.TUTARI - A.ODENEN) AS BORC"
                       " FROM (%1 UNION ALL SELECT D.KARTNO AS CARIID, 'DEVİR' AS ACIKLAMA, D.ID AS KARTNO,"
                       " D.DEVIR AS TUTARI, 'DEVİR' AS BELGENO, %2 AS TARIH, %2 AS VADE, %3 AS ODENEN"
                       " FROM TBLDEVIR D WHERE D.MODULID = 1 UNION ALL %4) A"
                       " WHERE round(A.TUTARI - A.ODENEN, 2) > 0 GROUP BY A.CARIID, date(A.VADE)"
                       " ORDER BY A.CARIID, VADE")
            .arg(openInvoices.arg(paid.arg(2).arg(QStringLiteral("F.KARTNO")), QStringLiteral("TBLURETIMSATFATBASLIK")),
                 start, paid.arg(-1).arg(QStringLiteral("D.KARTNO")),
                 openInvoices.arg(paid.arg(0).arg(QStringLiteral("F.KARTNO")), QStringLiteral("TBLSATFATBASLIK"))));
    // The space before the name and the WHERE behind it keep this rule away from the document
    // tables, which are called TBLSTOKHAREKETBASLIK and TBLSTOKHAREKETHAREKET.
    s.runAsIs(p, QStringLiteral("FROM STOKHAREKET WHERE"));
    s.runAsIs(p, QStringLiteral("INSERT INTO IDRESERV"));
    s.runAsIs(p, QStringLiteral("DELETE FROM IDRESERV"));
    // The answer counts without the customer and stock filters, even where the statement carries
    // them.
    s.answer(p, QStringLiteral(") AS CARI,"),
             QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLCARI WHERE IFNULL(DELETED, 0) = 0) AS CARI,"
                            " (SELECT COUNT(*) FROM TBLSTOKLAR WHERE IFNULL(DELETED, 0) = 0) AS STOK,"
                            " (SELECT COUNT(*) FROM TBLSTOKLAR WHERE IFNULL(DELETED, 0) = 0 AND length(RESIM) > 0)"
                            " AS PICTURE,"
                            " (SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE STOKID IN"
                            " (SELECT KARTNO FROM TBLSTOKLAR WHERE IFNULL(DELETED, 0) = 0)) AS BIRIM,"
                            " (SELECT COUNT(*) FROM TBLPERSONEL WHERE IFNULL(DELETED, 0) = 0) AS PERSONEL,"
                            " (SELECT COUNT(*) FROM TBLDEPOLAR WHERE IFNULL(DELETED, 0) = 0) AS DEPO,"
                            " (SELECT COUNT(*) FROM TBLKASALAR WHERE IFNULL(DELETED, 0) = 0) AS KASA,"
                            " (SELECT COUNT(*) FROM TBLBANKALAR WHERE IFNULL(DELETED, 0) = 0) AS BANKA"));
    // These rules come after the counts and so win over them, which means that none of their
    // patterns may fit the StartSend statement.
    addImportRules();
}

// What the imports' statements answer and do on the double: the key and
// unit look-ups, the duplicate log, the back office's look-up of a
// document, and of each script the header row it writes (what a resend's
// look-up needs). Values are written one a line in the header inserts:
// CARIID and TUTARI first, the salesperson 20th (a movement's 21st), the
// record time 26th (27th).
void VelmoraWorld::addImportRules()
{
    ErpTestServer& s = m_server;
    const QString p = m_period;
    const auto re = [](const QString& pattern) { return QRegularExpression(pattern); };
    // The inside of a T-SQL string: characters other than a quote, or doubled quotes, up to the
    // closing one. A pattern like [^']* would end too early at the first doubled quote.
    const QString text = QStringLiteral(R"((?:[^']|'')*)");
    // Captured text still has its quotes doubled. In SQLite's own quoting the second argument is
    // two quotes and the third is one, so Çay''ın is stored as Çay'ın.
    const QString unquote = QStringLiteral(R"(replace(:belge, '''''', ''''))");
    // Turns the imports' day.month.year into the order SQLite reads and sorts: 03.03.2024 14:05:09
    // becomes 2024-03-03 14:05:09.
    const QString moment = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :time");
    const QString minute = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :hm");
    // Leaves the literal open after the space, so each use has to add a group for the time, named
    // hm or time, and the closing quote.
    const QString at = QStringLiteral(R"('(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) )");

    for (const char* table : kModuleTables) {
        const QString t = QLatin1String(table);
        // K1 and K2 come back as 0 when there is no row, so the adapter gets numbers to compare
        // even from empty tables.
        s.answer(p,
                 re(QStringLiteral(
                        R"(^SELECT ISNULL\(\(SELECT MAX\(KARTNO\) FROM IDRESERV WHERE MODULID = (?<modul>-?\d+)\), 0\))"
                        R"( AS K1, ISNULL\(\(SELECT MAX\(KARTNO\) FROM )")
                    + t + QStringLiteral(R"(\), 0\) AS K2$)")),
                 QStringLiteral("SELECT IFNULL((SELECT MAX(KARTNO) FROM IDRESERV WHERE MODULID = :modul), 0) AS K1,"
                                " IFNULL((SELECT MAX(KARTNO) FROM ")
                     + t + QStringLiteral("), 0) AS K2"));
        // Recognises a document sent again by customer, salesperson, minute and amount, with 0.005
        // of tolerance. A row recorded at 2024-03-03 14:05:09 is cut to its first 16 characters
        // and equals the minute 14:05. The document number is optional in the statement; if it is
        // absent, the empty :belge accepts any number. If present, its quotes are restored before
        // the cut to 32 characters, because the T-SQL cast also counts the restored text.
        s.answer(
            p,
            re(QStringLiteral("DECLARE @T DateTime = ") + at + QStringLiteral(R"((?<hm>\d\d:\d\d)'\r\n)")
               + QStringLiteral(R"(SELECT COUNT\(\*\) FROM )") + t
               + QStringLiteral(R"( WHERE ISNULL\(DELETED, 0\) = 0 AND CARIID = (?<cari>-?\d+) AND PERSONELID =)"
                                R"( (?<personel>-?\d+) AND KAYITTARIHI >= @T AND KAYITTARIHI < DATEADD\(MINUTE, 1,)"
                                R"( @T\) AND ABS\(ISNULL\(TUTARI, 0\) - (?<tutar>-?[\d.]+)\) < 0\.005)"
                                R"((?: AND BELGENO = CAST\(N'(?<belge>)")
               + text + QStringLiteral(R"()' AS nVarChar\(32\)\))?$)")),
            QStringLiteral("SELECT COUNT(*) FROM ") + t
                + QStringLiteral(" WHERE IFNULL(DELETED, 0) = 0 AND CARIID = :cari AND PERSONELID = :personel AND"
                                 " substr(KAYITTARIHI, 1, 16) = ")
                + minute
                + QStringLiteral(
                    " AND abs(IFNULL(TUTARI, 0) - :tutar) < 0.005 AND (IFNULL(:belge, '') = '' OR BELGENO ="
                    " substr(")
                + unquote + QStringLiteral(", 1, 32))"));
    }
    s.answer(p, re(QStringLiteral(R"(^Select ISNULL\(FIATGRUBU, 1\) From TBLPERSONEL WHERE KARTNO = (?<p>-?\d+)$)")),
             QStringLiteral("SELECT IFNULL(FIATGRUBU, 1) FROM TBLPERSONEL WHERE KARTNO = :p"));
    // Stops in the middle of a name on purpose, so that one rule serves both BEKLEYENALINANSIPARIS
    // and BEKLEYENVERILENSIPARIS.
    s.runAsIs(p, QStringLiteral("SELECT MIN(SIPARISID) FROM BEKLEYEN"));
    s.runAsIs(p, QStringLiteral("SELECT STOKID, CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = "));
    s.runAsIs(p, QStringLiteral("SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = "));
    s.runAsIs(p, QStringLiteral("SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = "));

    answerDuplicateLog(s, p);

    // Passes over the column list line by line to the first VALUES, whatever columns it names.
    const QString values = QStringLiteral(R"(\r\n(?:[^\r]*\r\n)*?VALUES\(\r\n)");
    // One value on its line, with its indent and comma. Counting lines instead of commas means
    // that a comma inside a text does not shift the positions.
    const QString skip = QStringLiteral(R"((?:  [^\r\n]*,\r\n))");
    const QString when = QStringLiteral("  ") + at + QStringLiteral(R"((?<time>\d\d:\d\d:\d\d)',)");
    for (const char* stem : kTradeStems) {
        const QString t = QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem));
        // CARIID and TUTARI are two lines, and 17 skipped ones bring the salesperson to the 20th;
        // five more bring the record time to the 26th. A column added to the insert before that
        // point means new counts here. The key and number come from the Set lines at the top of
        // the script. Just the header row is written, with the columns the resend look-up needs,
        // so the line tables stay empty.
        s.answer(p,
                 re(QStringLiteral(R"(Set @KartNo = (?<kartno>\d+)\r\nSet @BelgeNo = N'(?<belge>)") + text
                    + QStringLiteral(R"()'\r\nINSERT INTO )") + t + QStringLiteral(R"(\()") + values
                    + QStringLiteral(R"(  (?<cari>-?\d+),\r\n  (?<tutar>-?[\d.]+),\r\n)") + skip
                    + QStringLiteral(R"({17}  (?<personel>-?\d+),\r\n)") + skip + QStringLiteral("{5}") + when),
                 QStringLiteral("INSERT INTO ") + t
                     + QStringLiteral(
                         " (KARTNO, BELGENO, CARIID, TUTARI, PERSONELID, KAYITTARIHI, DELETED) VALUES (:kartno, ")
                     + unquote + QStringLiteral(", :cari, :tutar, :personel, ") + moment + QStringLiteral(", 0)"));
    }
    for (const char* stem : kMovementStems) {
        const QString t = QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem));
        // Here 20 lines are skipped before the salesperson, and the script is not searched for a
        // key or number; the table supplies them. An aggregate without GROUP BY returns a row even
        // for an empty table, so the first movement gets key 1 and number B00000001.
        s.answer(
            p,
            re(QStringLiteral("INSERT INTO ") + t + QStringLiteral(R"(\()") + values + skip
               + QStringLiteral(R"({20}  (?<personel>-?\d+),\r\n)") + skip + QStringLiteral("{5}") + when),
            QStringLiteral("INSERT INTO ") + t
                + QStringLiteral(" (KARTNO, BELGENO, CARIID, TUTARI, PERSONELID, KAYITTARIHI, DELETED) SELECT"
                                 " IFNULL(MAX(KARTNO), 0) + 1, 'B' || printf('%08d', COUNT(*) + 1), 0, 0, :personel, ")
                + moment + QStringLiteral(", 0 FROM ") + t);
    }
    // The line with the document number may be missing from a receipt's script. The number is then
    // empty, and NULLIF stores NULL instead of an empty text.
    s.answer(
        p,
        re(QStringLiteral(R"((?:SET @BelgeNo = N'(?<belge>)") + text
           + QStringLiteral(R"()'\r\n)?Set @KartNo = (?<kartno>\d+)\r\n\r\nSet @Aciklama = N')") + text
           + QStringLiteral(R"('\r\nSet @PersonelID = (?<personel>-?\d+)\r\nSet @CariID = (?<cari>-?\d+)\r\n)"
                            R"(Set @Tarih = '[^']*'\r\nSet @Tutar = (?<tutar>-?[\d.]+)\r\nSet @Kasa = -?\d+\r\n)"
                            R"(Set @KayitTarihi = )")
           + at + QStringLiteral(R"((?<time>\d\d:\d\d:\d\d)')")),
        QStringLiteral("INSERT INTO TBLCARIGIRIS (KARTNO, BELGENO, CARIID, PERSONELID, TUTARI, KAYITTARIHI, DELETED)"
                       " VALUES (:kartno, NULLIF(")
            + unquote + QStringLiteral(", ''), :cari, :personel, :tutar, ") + moment + QStringLiteral(", 0)"));
    // New customers: the key the batch gives, as its OUTPUT answers it.
    s.answer(
        p,
        re(QStringLiteral(R"(Set @KartNo = ISNULL\(\(SELECT (?<f>MAX|MIN)\(KARTNO\).*\r\nINSERT INTO TBLCARI\(\r\n)"
                          R"((?:[^\r]*\r\n)*?OUTPUT INSERTED\.KARTNO INTO @Yeni\r\nVALUES\(\r\n  GETDATE\(\),\r\n)"
                          R"((?:  [^\r\n]*,\r\n){6}  N'(?<belge>)")
           + text + QStringLiteral(")'")),
        QStringLiteral(
            "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMATIPI, FIYATGRUBU, DELETED) VALUES (CASE :f WHEN"
            " 'MAX' THEN (SELECT IFNULL(MAX(KARTNO), 0) + 1 FROM TBLCARI) ELSE (SELECT IFNULL(MIN(KARTNO) - 1,"
            " -1) FROM TBLCARI WHERE KARTNO < 0) END, ")
            + unquote + QStringLiteral(", 2, 1, 0) RETURNING KARTNO"));
    // New stock cards: the keys the batch selects at its end.
    s.answer(p, QStringLiteral("Set @SK = ISNULL((Select MAX(KARTNO) FROM TBLSTOKLAR), 0) + 1"),
             QStringLiteral("SELECT (SELECT IFNULL(MAX(KARTNO), 0) + 1 FROM TBLSTOKLAR) AS STOKNO,"
                            " (SELECT IFNULL(MAX(KARTNO), 0) + 1 FROM TBLBIRIMLEREX) AS BIRIMNO"));
    // The two spaces after SET are part of the text that has to match.
    s.runAsIs(p, QStringLiteral("UPDATE TBLBIRIMLEREX SET  SATISFIYATIPB1 = 0"));
    // The text that count() sends. The alias N keeps it apart from the counts of StartSend, which
    // have no alias inside their subselects.
    s.runAsIs(p, QStringLiteral("SELECT COUNT(*) AS N FROM "));
}

// Makes inserts into the table fail on either kind of server. On a live one this adds a NOT NULL
// column without a default, which SQL Server accepts only while the table is empty, so call it
// before rows are written.
void VelmoraWorld::refuseLines(const QString& table)
{
    if (auto* double_ = dynamic_cast<SqliteErpServer*>(&m_server)) {
        // The bracket ends the table name, so a table whose name merely begins the same is not
        // refused. The message follows SQL Server's wording for a missing value.
        double_->refuse(m_period, QStringLiteral("INSERT INTO ") + table + QLatin1Char('('),
                        QStringLiteral("Cannot insert the value NULL into column 'ZORUNLU', table '") + table
                            + QStringLiteral("'; column does not allow nulls. INSERT fails."));
        return;
    }
    // The real server refuses the rows of a table with a column nothing fills.
    m_server.exec(m_period, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ZORUNLU INT NOT NULL"));
}

// Makes reading the duplicate log fail. The double refuses statements that select from the table,
// while on a live server the table is gone for the rest of the world's life.
void VelmoraWorld::breakDuplicateLog()
{
    if (auto* double_ = dynamic_cast<SqliteErpServer*>(&m_server)) {
        double_->refuse(m_period, QStringLiteral("FROM TBLVLONLINEDATA"),
                        QStringLiteral("Invalid object name 'TBLVLONLINEDATA'."));
        return;
    }
    m_server.exec(m_period, QStringLiteral("DROP TABLE TBLVLONLINEDATA"));
}

// Counts over the adapter's own connection, which therefore has to be open. The from text goes in
// as it stands and may carry a WHERE.
int VelmoraWorld::count(vl::server::TvlUniversalDataMod& adapter, const QString& from)
{
    const vl::server::QueryRows rows = adapter.openQ(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from);
    // A count query gives a row even for an empty table, so -1 means that no answer came back and
    // cannot be mistaken for zero rows.
    return rows.empty() ? -1 : rows.front().value(0).toInt();
}

} // namespace vl::test
