/*
 * Builds a throwaway Mikro database and program folder for one test and hands out adapters that
 * work on them. The constructor fixes the clock, creates the database and its tables, then gives a
 * live server SQL functions or the double its answering rules, and writes the login to the
 * settings last. Tests insert rows, change settings or drop columns before they ask for an
 * adapter, because connecting reads and completes that state. The clock is shared by the whole
 * process, so two worlds must not overlap: the first to be destroyed takes the clock from the
 * other.
 */
#include "MikroWorld.h"

#include "AdapterSettingsFile.h"

#include "core/Clock.h"
#include "records/TextFields.h"

#include <stdexcept>

namespace vl::test {

// The download rules of the double spell this same moment out as an SQL literal, kNowText, so the
// two must be changed together.
const QDateTime MikroWorld::kNow(QDate(2024, 3, 3), QTime(14, 5, 9));
// Besides being the list tests pass to dropKeyColumns, this decides which ALTER TABLE statements
// the double can answer: addSchemaRules makes one rule for each name.
const QStringList MikroWorld::kKeyedTables{QStringLiteral("CARI_PERSONEL_TANIMLARI"),
                                           QStringLiteral("PERSONELLER"),
                                           QStringLiteral("CARI_HESAPLAR"),
                                           QStringLiteral("DEPOLAR"),
                                           QStringLiteral("KASALAR"),
                                           QStringLiteral("BANKALAR")};

// The capacity counts UTF-16 units, not bytes; the template overload in the header works it out
// from the array, so char16_t u[50] passes 100 / 2 = 50.
QString text(const char16_t* units, int capacity)
{
    return vl::records::readTextUnits(units, capacity);
}

MikroWorld::MikroWorld(ErpTestServer& server)
    : m_server(server)
{
    // Thrown before the clock is replaced, because the destructor, which takes the fixed clock
    // away, does not run for an object whose constructor threw.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(kNow));
    // Everything after this needs the name: exec sends its statements to that database, and the
    // rules are registered under it.
    m_database = m_server.createDatabase(QStringLiteral("MIKRO"));
    createTables();
    createDocumentTables();
    // A live server runs the adapter's T-SQL itself and lacks only Mikro's functions; the double
    // needs an answer for the statements SQLite cannot run.
    if (m_server.isLive()) {
        createStandIns();
    } else {
        addSchemaRules();
        addDownloadRules();
        addImportRules();
    }
    // Stored last, when the database name is known, so that an adapter can connect as soon as the
    // constructor returns.
    const vl::server::ErpLogin login = m_server.login();
    setSettings({{QStringLiteral("DATABASE/SERVER"), login.server},
                 {QStringLiteral("DATABASE/USER"), login.user},
                 {QStringLiteral("DATABASE/PASSWORD"), login.password},
                 {QStringLiteral("DATABASE/DATABASE"), m_database}});
}

MikroWorld::~MikroWorld()
{
    vl::Clock::setInstance(nullptr);
}

void MikroWorld::setSettings(const QMap<QString, QString>& settings)
{
    vl::test::changeSettings(m_dir.path(), settings);
}

// The caller owns the adapter, which uses this world's folder and the server's connections. In a
// test it is declared after both and so is destroyed first. Pass false where only the returned SQL
// texts matter, or where the test connects by itself.
std::unique_ptr<TestMikro> MikroWorld::adapter(bool connect)
{
    auto a = vl::server::TvlUniversalDataMod::create<TestMikro>(m_dir.path(), m_server.connections());
    if (connect)
        a->ConnectToDB();
    return a;
}

// Names are pasted into the statement unquoted, so pass plain table names. Once the column is
// gone, an insert that names VLID fails until an adapter has connected and added it again.
void MikroWorld::dropKeyColumns(const QStringList& tables)
{
    for (const QString& table : tables)
        exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN VLID").arg(table));
}

// The view is made by an adapter's start and the DROP has no IF EXISTS, so call this only after
// one has connected.
void MikroWorld::dropUnitView()
{
    exec(QStringLiteral("DROP VIEW VLBIRIMVIEW"));
}

// Mikro's tables with the columns the adapter names, and the extra tables
// it reads.
void MikroWorld::createTables()
{
    // Both markers are filled by a single arg() call, in one pass, so a percent sign inside the
    // column list could not be taken for a marker.
    const auto table = [this](const char* name, const char* columns) {
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), QLatin1String(columns)));
    };
    table("CARI_PERSONEL_TANIMLARI",
          "VLID INT, cari_per_kod NVARCHAR(25), cari_per_adi NVARCHAR(50), cari_per_soyadi NVARCHAR(50)");
    table("PERSONELLER", "VLID INT, per_caripers_kodu NVARCHAR(25), per_adi NVARCHAR(50), per_soyadi NVARCHAR(50)");
    table("CARI_HESAPLAR",
          "VLID INT, cari_RECid_RECno INT, cari_Guid NVARCHAR(64), cari_kod NVARCHAR(25), cari_unvan1 NVARCHAR(127),"
          " cari_unvan2 NVARCHAR(127), cari_vdaire_adi NVARCHAR(50), cari_vdaire_no NVARCHAR(15),"
          " cari_grup_kodu NVARCHAR(25), cari_special1 NVARCHAR(4), cari_special2 NVARCHAR(4),"
          " cari_special3 NVARCHAR(4), cari_efatura_fl INT");
    table("CARI_HESAP_ADRESLERI",
          "adr_cari_kod NVARCHAR(25), adr_cadde NVARCHAR(50), adr_sokak NVARCHAR(50), adr_posta_kodu NVARCHAR(8),"
          " adr_ilce NVARCHAR(15), adr_il NVARCHAR(15), adr_tel_no1 NVARCHAR(10), adr_tel_no2 NVARCHAR(10)");
    table("CARI_HESAP_TEMINATLARI", "ct_carikodu NVARCHAR(25), ct_Aciklama_no INT, ct_tutari FLOAT");
    table("DEPOLAR", "VLID INT, dep_no INT, dep_adi NVARCHAR(50)");
    table("KASALAR", "VLID INT, kas_kod NVARCHAR(25), kas_isim NVARCHAR(40)");
    table("BANKALAR", "VLID INT, ban_kod NVARCHAR(25), ban_ismi NVARCHAR(40), ban_sube NVARCHAR(40)");
    QString stoklar = QStringLiteral("sto_RECid_RECno INT, sto_Guid NVARCHAR(64), sto_plu_no INT,"
                                     " sto_kod NVARCHAR(25), sto_isim NVARCHAR(50), sto_anagrup_kod NVARCHAR(25),"
                                     " sto_toptan_vergi INT");
    // Each round adds five columns for one unit, since arg(n) replaces every %1 in the piece: n =
    // 2 gives sto_birim2_ad to sto_birim2_yukseklik. With the seven above, STOKLAR ends up with 27
    // columns.
    for (int n = 1; n <= 4; ++n)
        stoklar += QStringLiteral(", sto_birim%1_ad NVARCHAR(10), sto_birim%1_katsayi FLOAT, sto_birim%1_en FLOAT,"
                                  " sto_birim%1_boy FLOAT, sto_birim%1_yukseklik FLOAT")
                       .arg(n);
    // The Latin-1 bytes are a temporary that lives until the end of this statement, long enough
    // for the call to read the pointer.
    table("STOKLAR", stoklar.toLatin1().constData());
    // The adapter's view names this index in a WITH(INDEX=...) hint, and SQL Server refuses a hint
    // on an index that does not exist. The double's rule cuts the hint out.
    exec(QStringLiteral("CREATE INDEX NDX_STOKLAR_21 ON STOKLAR (sto_kod)"));
    table("BARKOD_TANIMLARI", "bar_stokkodu NVARCHAR(25), bar_birimpntr INT, bar_kodu NVARCHAR(50)");
    table("STOK_SATIS_FIYAT_LISTELERI",
          "sfiyat_stokkod NVARCHAR(25), sfiyat_listesirano INT, sfiyat_birim_pntr INT, sfiyat_fiyati FLOAT");
    table("CARI_HESAP_HAREKETLERI_CHOOSE_20",
          "msg_S_0200 NVARCHAR(25), msg_S_0077 NVARCHAR(10), msg_S_0293 FLOAT, msg_S_0089 DATETIME,"
          " msg_S_0555 NVARCHAR(50), msg_S_0157 INT");
    table("VLT_MIKTAR", "kod NVARCHAR(25), miktar FLOAT");
    table("VLT_ENVANTER", "kod NVARCHAR(25), depo INT, miktar FLOAT");
    table("VLT_BAKIYE", "kod NVARCHAR(25), A FLOAT, B FLOAT");
    table("TBLPERSONELHELPER",
          "ID INT, PERSONEL INT, FINANSMANKASA INT, DEPO INT, KAPASITE FLOAT, BELGEBASLIK NVARCHAR(8)");
    table("TBLTALEPBASLIK", "ID INT, TARIH DATETIME, PLASIYER INT, SENDSERVER INT");
    table("TBLTALEPDETAY", "ID INT, BASLIKID INT, BIRIMID INT, MIKTAR FLOAT, STOKID INT");
    table("TBLVLZIYARET", "ID INT, PERSONEL INT, CARIID INT, TARIH DATETIME, ACIKLAMA NVARCHAR(255)");
    table("TBLGPSDATA", "ID INT, TARIH DATETIME, PLASIYER INT, CARIID INT, LONGITUDE FLOAT, LATITUDE FLOAT");
    table("TBLLOG",
          "ID INT, TARIH DATETIME, ISLEM INT, MODUL INT, PLASIYER INT, CARIID INT, LONGITUDE FLOAT, LATITUDE FLOAT,"
          " ISLEMTUTARI FLOAT, TOPLAMMIKTAR FLOAT");
}

// Mikro's functions on a live server, reading the stand-in tables.
void MikroWorld::createStandIns()
{
    // Depot and date are accepted but ignored. SUM over no rows is NULL, so a code without rows in
    // VLT_MIKTAR yields NULL rather than 0, and the double's stock rule gives the same through its
    // left join.
    exec(QStringLiteral("CREATE FUNCTION dbo.fn_DepodakiMiktar(@kod NVARCHAR(25), @depo INT, @tarih DATETIME)"
                        " RETURNS FLOAT AS BEGIN RETURN (SELECT SUM(miktar) FROM VLT_MIKTAR WHERE kod = @kod) END"));
    // None of the arguments filters anything: every row of VLT_ENVANTER comes back. The odd column
    // names need their brackets, and the doubled backslash is one backslash in the SQL.
    exec(QStringLiteral(
        "CREATE FUNCTION dbo.StokEnvanterYonetimi(@ilk VARCHAR(8), @son VARCHAR(8), @a INT, @b NVARCHAR(25),"
        " @c INT, @d INT) RETURNS TABLE AS RETURN (SELECT kod AS [msg_S_0001], depo AS [#msg_S_0873],"
        " miktar AS [msg_S_1587\\T] FROM VLT_ENVANTER)"));
    // Only @kod chooses rows; a customer without a row in VLT_BAKIYE gets an empty result, not a
    // row of zeros.
    exec(QStringLiteral("CREATE FUNCTION dbo.fn_CariHesapDurum(@a NVARCHAR(4), @b INT, @kod NVARCHAR(25), @c INT,"
                        " @d DATETIME, @e DATETIME, @f NVARCHAR(4), @g NVARCHAR(4), @h INT) RETURNS TABLE AS RETURN"
                        " (SELECT A, B FROM VLT_BAKIYE WHERE kod = @kod)"));
}

} // namespace vl::test
