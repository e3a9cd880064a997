/*
 * Sets up a small Codes back office and hands out adapters that work on it. The constructor does
 * the whole setup in order: clock, databases, tables, the double's rules, basic rows, and last the
 * settings file that names what was created. Tests then add rows with insert and insertMaster,
 * change settings, and call adapter to get a connected object. The fixed clock is shared by the
 * whole process, so it stays in place as long as the world lives and the destructor takes it out.
 */
#include "CodesWorld.h"

#include "AdapterSettingsFile.h"

#include "DuplicateLogDouble.h"
#include "SqliteErpServer.h"
#include "TsqlToSqlite.h"

#include "core/Clock.h"

#include <stdexcept>

namespace vl::test {

const QDateTime CodesWorld::kNow(QDate(2024, 3, 3), QTime(14, 5, 9));

namespace {

// Fills the %1 of the table definitions. QString::arg replaces each occurrence of the lowest
// placeholder, so one arg call types all the text columns of a definition.
const QString kText = QStringLiteral("NVARCHAR(100)");

} // namespace

CodesWorld::CodesWorld(ErpTestServer& server)
    : m_server(server)
{
    // QTemporaryDir reports failure through isValid and does not throw. The check comes before the
    // clock is replaced because a constructor that throws never runs its destructor, and the clock
    // would then stay fixed for later tests.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(kNow));
    m_company = m_server.createDatabase(QStringLiteral("CODES01"));
    // m_master is the name given to the adapter, while m_masterDatabase is where this class
    // creates and fills the master tables. They are equal on a live server and differ on the
    // double, so they must not be swapped.
    if (m_server.isLive()) {
        m_master = m_server.createDatabase(QStringLiteral("vtmaster"));
        m_masterDatabase = m_master;
    } else {
        m_master = QStringLiteral("vtmaster");
        m_masterDatabase = m_company;
    }
    createCompanyTables();
    createMasterTables();
    // The rules come after the tables because SQLite creates a trigger only on a table that
    // already exists.
    if (!m_server.isLive())
        addDoubleRules();
    addRows();
    const vl::server::ErpLogin login = m_server.login();
    // FIRMAADI and DONEMADI repeat the Kodu values that addRows gives company 1 and period 7.
    // Change both places together.
    setSettings({{QStringLiteral("DATABASE/SERVER"), login.server},
                 {QStringLiteral("DATABASE/USER"), login.user},
                 {QStringLiteral("DATABASE/PASSWORD"), login.password},
                 {QStringLiteral("DATABASE/DATABASE"), m_company},
                 {QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("01")},
                 {QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2024")}});
}

CodesWorld::~CodesWorld()
{
    vl::Clock::setInstance(nullptr);
}

void CodesWorld::setSettings(const QMap<QString, QString>& settings)
{
    vl::test::changeSettings(m_dir.path(), settings);
}

// With connect false the caller gets the adapter before ConnectToDB has run, so a test can make
// that call itself and check how it ends.
std::unique_ptr<TestCodes> CodesWorld::adapter(bool connect)
{
    auto a = vl::server::TvlUniversalDataMod::create<TestCodes>(m_dir.path(), m_server.connections(), m_master);
    if (connect)
        a->ConnectToDB();
    return a;
}

void CodesWorld::insert(const QString& table, const QVariantMap& row)
{
    m_server.insert(m_company, table, row);
}

// Writes to m_masterDatabase and not to m_master, since on the double no database is created under
// the master's name.
void CodesWorld::insertMaster(const QString& table, const QVariantMap& row)
{
    m_server.insert(m_masterDatabase, table, row);
}

void CodesWorld::createCompanyTables()
{
    // Both texts go in with one arg call, which replaces in a single pass, so a percent sign
    // inside columns would not be taken for a placeholder.
    const auto table = [this](const char* name, const QString& columns) {
        m_server.exec(m_company, QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), columns));
    };
    // Returns the whole column definition, name included, in the form the current server needs.
    // The column lists added to it therefore start with a comma.
    const auto id = [this] { return m_server.identityKey(QStringLiteral("Id")); };
    const QString t = kText;
    // Id is a plain INT here, as in the other tables without identityKey, so a test chooses the
    // key itself and must supply it.
    table("Cariler",
          QStringLiteral("Id INT, Durum INT, Kodu %1, Adi %1, Unvani %1, Yetkili %1, VergiDairesi %1,"
                         " VergiNumarasi %1, OzelKod1 INT, OzelKod2 INT, OzelKod3 INT, EMail %1,"
                         " WebAdresi %1, Telefon1 %1, Telefon2 %1, GSM %1, Faks %1, FaturaAdresi %1,"
                         " SevkAdresi %1, KrediLimiti FLOAT, Iskonto FLOAT, GecikmeFaizi FLOAT, Opsiyon INT")
              .arg(t));
    table("Stoklar",
          QStringLiteral("Id INT, Durum INT, StokKodu %1, StokAdi %1, OzelKod1 INT, OzelKod2 INT,"
                         " OzelKod3 INT, OzelKod4 INT, OzelKod5 INT, AnaBirim INT, Resim IMAGE")
              .arg(t));
    table("Birimler",
          QStringLiteral("Id INT, StokId INT, BarkodId INT, Adi %1, Fiyat1 FLOAT, Fiyat2 FLOAT,"
                         " Fiyat3 FLOAT, Fiyat4 FLOAT, KDVDahil INT, KDVGrubu INT, AlisFiyati FLOAT,"
                         " Carpan FLOAT")
              .arg(t));
    table("Barkodlar", QStringLiteral("Id INT, Barkodu %1").arg(t));
    table("KDVGruplari", QStringLiteral("Id INT, Orani FLOAT"));
    // The call to arg binds tighter than the plus sign, so it fills in the literal alone and the
    // key definition is not searched for placeholders. The larger tables below are built the same
    // way.
    table("OzelKodlar", id() + QStringLiteral(", Durum INT, KodNo INT, Tip INT, Kod %1").arg(t));
    table("StokHareketleri",
          QStringLiteral("StokId INT, Giren FLOAT, Cikan FLOAT, Carpan FLOAT, BelgeTipi INT,"
                         " CariId INT, SubeId INT"));
    table("FaturaBaslik",
          id()
              + QStringLiteral(", EntegrasyonId INT, BesiId INT, Agirlik FLOAT, KdvIskontosu FLOAT, Durum INT,"
                               " KasaId INT, KDVDahil INT, SubeId INT, Kur FLOAT, PB %1, KullaniciId INT,"
                               " AlinanPara FLOAT, OlusturmaTarihi DATETIME, Vade DATETIME, Tarih DATETIME,"
                               " CariId INT, BelgeTipi INT, BelgeNo %1, Aciklama %1, Iskonto1 FLOAT, Iskonto2 FLOAT,"
                               " OzelKod1 INT, OzelKod2 INT, OzelKod3 INT, Aciklama2 %1, SonBelgeDurum INT,"
                               " OnaylayanKullaniciId INT, Mustahsil_BagkurOrani FLOAT, TeslimatAdresi %1,"
                               " SonKullaniciId INT, SevkCariId INT, AnakayitId INT, Tevkifat_Pay INT,"
                               " Tevkifat_Payda INT, Mustahsil_BorsaOrani FLOAT, Mustahsil_StopajOrani FLOAT,"
                               " Mustahsil_MeraOrani FLOAT, Mustahsil_SSDFOrani FLOAT")
                    .arg(t));
    table("FaturaHareket",
          id()
              + QStringLiteral(", BaslikId INT, BirimId INT, BarkodId INT, StokAdi %1, Fiyat FLOAT, ParaBirimi %1,"
                               " Kur FLOAT, Miktar FLOAT, KDV FLOAT, Iskonto1 FLOAT, Iskonto2 FLOAT, Iskonto3 FLOAT,"
                               " Iskonto4 FLOAT, Opsiyon INT, Durum INT, Termin DATETIME, Personel INT,"
                               " TransferMiktari FLOAT, SevkDeposu INT, Prim FLOAT, SatisSekli INT, ProtokolId INT,"
                               " SeriMalId INT, Aciklama %1, KayitliEnvanter FLOAT, OnaylayanKullaniciId INT,"
                               " BesiId INT, ParcaId INT, SatisMiktari FLOAT, PromosyonTipi INT, RusumOrani FLOAT,"
                               " EkVergi FLOAT, Bandrol FLOAT, SonkullaniciId INT, AnaHareketId INT, EskiId INT,"
                               " Olcu FLOAT, LotNo %1, TaksitSayisi INT, secili INT, Yazdirildi INT,"
                               " YazdirmaTarihi DATETIME")
                    .arg(t));
    table("OdemeBaslik",
          id()
              + QStringLiteral(", BelgeNo %1, Tarih DATETIME, CariId INT, Durum INT, KasaId INT,"
                               " KullaniciId INT, BelgeTipi INT, Kur FLOAT, OzelKod1 INT, OzelKod2 INT,"
                               " OlusturmaTarihi DATETIME, Aciklama %1, FaturaId INT")
                    .arg(t));
    table("OdemeHareket",
          id()
              + QStringLiteral(", Durum INT, BaslikId INT, OdemeTipi INT, BelgeId INT, Vade DATETIME,"
                               " ParaBirimi %1, Kur FLOAT, Tutar FLOAT, Aciklama %1, Komisyon FLOAT,"
                               " IslemTipi INT, Yansima INT, VcKur FLOAT")
                    .arg(t));
    table("Cekler",
          id()
              + QStringLiteral(", BankaId INT, Sube %1, HesapNumarasi %1, BelgeNo %1, KesideEden %1,"
                               " KesideYeri %1, KesideTarihi DATETIME")
                    .arg(t));
    table("Senetler",
          id()
              + QStringLiteral(", BelgeNo %1, KesideEden %1, KesideYeri %1, KesideTarihi DATETIME,"
                               " VergiDairesi %1, VergiNumarasi %1, Adres %1")
                    .arg(t));
    table("Visalar",
          id()
              + QStringLiteral(", BelgeNo %1, IslemTarihi DATETIME, KartNumarasi %1, OnayKodu %1,"
                               " KartAnlasmaId INT, IslemTipi INT, AktarimNo INT, EntegrasyonId INT,"
                               " Aciklama %1")
                    .arg(t));
    table("KartAnlasmaBaslik", QStringLiteral("Id INT, AnlasmaNo %1, BankaPosId INT").arg(t));
    table("KartAnlasmaHareket", QStringLiteral("Id INT, BaslikId INT, Aciklama %1").arg(t));
    table("Personel", QStringLiteral("Id INT, Adi %1, Soyadi %1, SubeId INT, PersonelKullaniciId INT").arg(t));
    // This and the next are ordinary tables filled by the tests. A balance here does not follow
    // from the movements inserted elsewhere, so a test that needs both must insert both.
    table("CariHesapListesiOzet", QStringLiteral("Id INT, Bakiye FLOAT"));
    table("TumFaaliyetler",
          QStringLiteral("CariId INT, Tarih DATETIME, BelgeId INT, BelgeTipi INT, Borc FLOAT, Alacak FLOAT"));
    // The server's extra tables.
    table("TBLVLONLINEDATA",
          QStringLiteral("MODUL INT, PERSONEL INT, CARIID INT, TARIH DATETIME, TUTAR FLOAT,"
                         " ISTIYOR INT, BELGENO NVARCHAR(64)"));
    table("TBLTALEPBASLIK", QStringLiteral("ID INT, TARIH DATETIME, PLASIYER INT, SENDSERVER INT"));
    table("TBLTALEPDETAY", QStringLiteral("BASLIKID INT, BIRIMID INT, MIKTAR FLOAT, STOKID INT"));
}

// On the double these tables share one database with the company's, so a name used here must not
// appear in createCompanyTables too.
void CodesWorld::createMasterTables()
{
    const auto table = [this](const char* name, const QString& columns) {
        m_server.exec(m_masterDatabase, QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), columns));
    };
    const QString t = kText;
    table("Firmalar", QStringLiteral("Id INT, Kodu %1").arg(t));
    table("Donemler", QStringLiteral("Id INT, FirmaId INT, Kodu %1").arg(t));
    table("Subeler", QStringLiteral("Id INT, Kodu %1, Adi %1").arg(t));
    table("Kasalar", QStringLiteral("Id INT, Kodu %1, Adi %1").arg(t));
    // The one master table whose key the server numbers; rows of the others bring their own Id.
    table("Bankalar",
          m_server.identityKey(QStringLiteral("Id")) + QStringLiteral(", Kodu %1, Adi %1, Telefon %1").arg(t));
    table("BankaPoslari", QStringLiteral("Id INT, Aciklama %1").arg(t));
    table("Kullanicilar", QStringLiteral("Id INT, VarsayilanKasaId INT"));
}

void CodesWorld::addDoubleRules()
{
    // The pattern is anchored at the start and ends at a word boundary, so it takes statements
    // that begin with SELECT in either case. A script that begins with DECLARE or INSERT does not
    // match, even with a SELECT further inside.
    m_server.runTranslated(m_company,
                           QRegularExpression(QStringLiteral("^SELECT\\b"), QRegularExpression::CaseInsensitiveOption),
                           tsqlToSqlite);
    // The trigger that follows fires on each row put into TBLVLONLINEDATA. A row with MODUL 1 adds
    // an OdemeBaslik head of type 101, and one with MODUL 4 adds a FaturaBaslik head of type 4.
    // The Id of the head is left to the server's numbering.
    answerDuplicateLog(m_server, m_company);
    // What an import script stands for besides its log row: its head.
    m_server.exec(m_company,
                  QStringLiteral("CREATE TRIGGER CODES_DOCUMENT AFTER INSERT ON TBLVLONLINEDATA BEGIN"
                                 " INSERT INTO OdemeBaslik (BelgeNo, CariId, BelgeTipi)"
                                 " SELECT NEW.BELGENO, NEW.CARIID, 101 WHERE NEW.MODUL = 1;"
                                 " INSERT INTO FaturaBaslik (BelgeTipi, CariId, BelgeNo)"
                                 " SELECT NEW.MODUL, NEW.CARIID, NEW.BELGENO WHERE NEW.MODUL <> 1; END"));
}

// The rows refer to each other by number: period 7 to company 1, salesperson 17 to branch 3 and to
// user 40, and user 40 to cash box 2. No row is added to Kasalar, so a test that needs the box
// must insert it.
void CodesWorld::addRows()
{
    insertMaster(QStringLiteral("Firmalar"), {{"Id", 1}, {"Kodu", QStringLiteral("01")}});
    insertMaster(QStringLiteral("Donemler"), {{"Id", 7}, {"FirmaId", 1}, {"Kodu", QStringLiteral("2024")}});
    insertMaster(QStringLiteral("Subeler"),
                 {{"Id", 3}, {"Kodu", QStringLiteral("S03")}, {"Adi", QStringLiteral("Merkez")}});
    insertMaster(QStringLiteral("Subeler"),
                 {{"Id", 5}, {"Kodu", QStringLiteral("S05")}, {"Adi", QStringLiteral("Depo")}});
    insertMaster(QStringLiteral("Kullanicilar"), {{"Id", 40}, {"VarsayilanKasaId", 2}});
    insert(QStringLiteral("Personel"),
           {{"Id", 17},
            {"Adi", QStringLiteral("Ali")},
            {"Soyadi", QStringLiteral("Yılmaz")},
            {"SubeId", 3},
            {"PersonelKullaniciId", 40}});
}

void CodesWorld::refuseInserts(const QString& table)
{
    // The double is told to refuse the statement, while a real server is made to fail by a changed
    // table. Both name the column ZORUNLU, so a test can look for the same name in either message.
    if (auto* double_ = dynamic_cast<SqliteErpServer*>(&m_server)) {
        // The opening bracket marks the end of the table name, which keeps a longer name with the
        // same beginning apart. It also ties the rule to statements written without a blank before
        // the bracket.
        double_->refuse(m_company, QStringLiteral("INSERT INTO ") + table + QLatin1Char('('),
                        QStringLiteral("Cannot insert the value NULL into column 'ZORUNLU', table '") + table
                            + QStringLiteral("'; column does not allow nulls. INSERT fails."));
        return;
    }
    // An insert that does not name the new column fails because it has no default. For the same
    // reason SQL Server accepts this change only while the table is empty, so call it before
    // adding rows.
    m_server.exec(m_company, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ZORUNLU INT NOT NULL"));
}

// The condition is pasted into the statement as text, so the caller does its own quoting. The
// result -1 means that no row came back at all, which keeps it apart from a true count of 0.
int CodesWorld::count(vl::server::TvlUniversalDataMod& adapter, const QString& from)
{
    const vl::server::QueryRows rows = adapter.openQ(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from);
    return rows.empty() ? -1 : rows.front().value(0).toInt();
}

} // namespace vl::test
