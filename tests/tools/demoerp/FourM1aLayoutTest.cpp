// The 4M1A layout against what the adapter reads and writes: every table and
// column, the generators and procedures, and the adapter's statements in
// their literal forms (dates 'yyyy-mm-dd', four-decimal amounts, the
// "hh:nn:zz" time text, day numbers) run on it.

#include "demoerp/FourM1aLayout.h"

#include "TempFirebird.h"
#include "firebird/FirebirdCreate.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Splits on blanks, so in the long literals below each piece but the last has to end with a blank;
// otherwise the last name of one piece and the first name of the next fuse into one unknown
// column. Being a set, the result has no order, and a name typed twice counts once.
QSet<QString> words(const char* text)
{
    const QStringList list = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

// The column lists as the adapter names them.
const QList<QPair<QString, QSet<QString>>>& expectedTables()
{
    // Built on the first call and shared by reference after that. A new column in the layout has
    // to be added here as well, and the other way round, because the comparison below is for
    // equality. Names stand in capitals, as Firebird stores identifiers that were not quoted.
    static const QList<QPair<QString, QSet<QString>>> tables{
        {QStringLiteral("FIRMALAR"),
         words("IDFIRMALAR CARIKODU FIRMAADI YETKILI1 VERGIDAIRESI VERGINO OZELKOD1 OZELKOD2 OZELKOD3 OZELKOD4 "
               "EMAIL WEB TEL1 TEL2 CEPTEL1 FAX RISKLIMITI SATISISKONDO ALISISKONDO VADEGUNSAYISI ADRESI ILCE IL "
               "KULLANILANFIYAT IDPERSONEL DURUMU INSDATE IDPARABIRIM IDCARIPB")},
        {QStringLiteral("STOKLAR"),
         words("IDSTOK URUNKODU URUNADI ASGARISTOKSEVIYESI OZELKODU1 OZELKODU2 OZELKODU3 OZELKODU4 OZELKODU5 "
               "BIRIMI KDV KDVDURUM KALANSTOKMALIYET AKTIFSTOK BARKODU SATISFIYATI SATISFIYATI2 SATISFIYATI3 "
               "SATISFIYATI4 DEVIR ALISFIYATI STOKURET IDPARABIRIMI STOKTIPI ISK2 ISK3 ISK4 INSDATE ISKONTO "
               "ISKONTOORANI IDURETICIFIRMA YASLANDIRMASURESI YASLANDIRMAGUNAY YASKULLANILACAKUCRETYUZDE "
               "YASTUTARYUZDE INDIRIMYAPILAMAZ TAVSIYEEDILENFIYAT ELTERMINALINDEGOSTER")},
        {QStringLiteral("STOKBIRIMLERI"),
         words("IDSTOKBIRIMLERI IDSTOK BIRIM CARPANI SATISFIYATI SATISFIYATI2 SATISFIYATI3 SATISFIYATI4 ALISFIYATI "
               "STOKTAN TAVSIYEEDILENFIYAT ETTARIHSAAT TONAJ")},
        {QStringLiteral("STOKBARKOD"), words("IDSTOK BIRIMI BARKOD")},
        {QStringLiteral("DEPO"), words("IDDEPO DEPOADI ACIKLAMA")},
        {QStringLiteral("KULLANICILAR"),
         words("IDKUL KULNAME PASS ADI SOYADI IDDEPO IDIADEDEPO IDKASA PLASIYER SATISYUZDESI")},
        {QStringLiteral("BANKA"), words("IDBANKA BANKAKODU BANKAADI YETKILI BANKATEL HESAPNO SUBE")},
        {QStringLiteral("KASALAR"), words("IDKASALAR KASAADI KASAKODU ACIKLAMA")},
        {QStringLiteral("ISLEMKAYIT"), words("IDISLEM ISLEMADI")},
        {QStringLiteral("ALISSATIS"),
         words("IDALISSATIS IDFIRMA TARIH OZELKOD1 OZELKOD2 ACIKLAMA BELGENO ALISSATISDURUMU INSDATE INSUSER "
               "EDITDATE EDITUSER GUNSATISSIRA SATISIADE HIZLISATIS IDISLEM SAATI IADEALISSATIS IDPLASIYER "
               "IDFATURAKES IRSALIYE IDDEPO VADETARIHI BELGEKUR OZELKOD3 OZELKOD4 BELGEISKORANI BELGEISKONTOTUTAR "
               "OZELKOD5 IDYURUYEN YURUYENMALIYET VADEGUN IDMASAGROUP CARIYEYAZ FISKESILDI IRSALIYENO "
               "IRSALIYETARIHI EKSIKSIZTESLIMADIM ETFATURABARKOD SUBEIDDEPO MERKEZEGONDERILDI "
               "MERKEZEGONDERILDITARIHSAAT IDPARA TUTAR ISKTUTARI ARATUTAR KDVTUTARI GENELTUTAR KPBGENELTUTAR "
               "SATIRISKONTOTOPLAMI IDBEKLETME IDSIPARISPAKET IDALISSATISSTATUS BELGEISKONTOTIPI YENIKAYIT "
               "ODENENPARAUSTUEKRAN PLASIYERVERILENTUTAR PLASIYERHESAPKAPANDI KARTID FIRMAID SMARTKARTLIISLEM "
               "DELUSER PAKETBOSTESLIM SIPARISPAKET")},
        {QStringLiteral("CARIHAREKETLER"),
         words("PRIM IDCARIHAREKET IDFIRMA BELGENO IDISLEM ALACAK BORC OZELKOD1 OZELKOD2 ACIKLAMA IDSTOKHAREKET "
               "TARIH INSDATE INSUSER EDITDATE EDITUSER HAREKETIYAPAN IDPARABIRIMI IDALISSATIS SATISISKONTOTUTARI "
               "ISKORANI KASAHAREKET DEVIR EVRAKNO BANKACEKNO BANKAADI BANKAHESABI CEKSENETDURUM VADETARIHI "
               "DUZENLEMETARIHI HAVELEISLEMNO IDCEKSENET IDCEKSENETPARCALITAHSILATODEME IDBANKAHAREKET "
               "IDCEKSENETHAREKET IDPLASIYER IDKENDIPB KURDEGERI OZELKOD3 OZELKOD4 OZELKOD5 IDYURUYEN "
               "YURUYENMALIYET IDMALIYETDAGITIMI IDCARIPB CARIPBKUR IDSIPARISLER IDISEMRIFATURA IDKASA SAAT "
               "KASAKAPANDI KASAACILIS KASADEVIR IDKASATAKIP KASADAGOSTERME TRIGGERCALISMASIN MERKEZEGONDERME "
               "IDKASATAKIPDETAY IDCARIHAREKET_LOCAL IDSBT_LOKASYON_F IDODEMEMERKEZITAKIP_F")},
        {QStringLiteral("STOKHAREKET"),
         words("IDSTOKHAREKET IDFIRMA IDALISSATIS IDSTOK GIREN CIKAN BIRIM BIRIMFIYATI IDPARABIRIM ACIKLAMA "
               "KDVDURUMU ISKONTO ISKONTODURUMU KDV ALISSATISDURUMU INSDATE INSUSER EDITDATE EDITUSER IDDEPO DEVIR "
               "IDALISSATISURETIM IDURETIMSTOK IDOTOMATIKURET TARIH DEPOTRANSFER UPDATETARIH FIRECIKIS IDPLASIYER "
               "PLASIYERYUZDE DEPOTRANSFERNO IDKENDIPB KURDEGERI CAPRAZKUR ISK2 ISK3 ISK4 STOKHAREKET SIPARISDEN "
               "IDSATISSIRANO IDSIPARSIGIDENGELEN IDISEMRIFATURADETAY BIRIM2 BIRIM2CARPAN INDIRIMYAPILAMAZ "
               "BARKODAGIRLIK IDURETIMEMRI URETIMEMRIMIKTAR SUBEHAREKET MERKEZEGONDERILDI "
               "MERKEZEGONDERILDITARIHSAAT KDVHARICBIRIMFIYAT SATIRISKONTOSUBIRIMISKONTO "
               "SATIRISKONTOSUSONRASIBIRIMFIYAT SATIRISKONTOTOPLAMI SATIRISKONTOSONRASITUTAR SATIRISKONTOSONRASIKDV "
               "SATIRISKONTOSUSONRATOPLAM BELGEISKONTOSONRASITUTAR BELGEISKONTOSONRASIKDV DVZBIRIMFIYAT "
               "DVZKDVHARICBIRIMFIYAT DVZSATIRISKONTOSONRASITUTAR DVZSATIRISKONTOSONRASIKDV "
               "DVZBELGEISKONTOSONRASITUTAR DVZBELGEISKONTOSONRASIKDV DVZSATIRISKONTOTOPLAMI "
               "DVZSATIRISKONTOSUBIRIMISKONTO DVZSATIRISKONTOSUSONRATOPLAM DVZSATIRISKONTOSUSONRASIBF "
               "FIDETSAYIMHAVUZBASLIK MASADANEKLENDI KARYUZDESI IDSTOKSATISTANURETIMBASLIK_F STOKSAYIMONCESIMIKTAR "
               "TAKIPALISFIYATI TAKIPSATISFIYATI IDMASA_F MASANO MASAGROUP IDMASAGROUP "
               "IDSTOKSATISTANURETIMHAMMADDEB_F IDSTOKSATISTANURETIM_F CESNI CESNIACIKLAMA IDSTOKHAREKET_F_CESNI "
               "SIRANO IDIKRAMIYAPAN IKRAM SATISFIYATI")},
        {QStringLiteral("CEKSENET"),
         words("IDCEKSENET IDFIRMA IDCARIHAREKET BELGENO DURUMU ISLEMTARIHI VERGIDAIRESI VERGINO ADRES1 ADRES2 "
               "CEKSENETNO IDBANKA ALACAK BORC ACIKLAMA FIRMAMUSTERI SUBE IDPARABIMI BANKAHESAPNO ISLEMTIPI "
               "VADETARIHI IDCEKSAHIBI IDCEKSENETONCEKI TAKIPNO IDTAKABANKA IDALISSATIS KURDEGERI IDKENDIPB "
               "OZELKOD1 OZELKOD2 OZELKOD3 OZELKOD4 MUSTERIBANKA OZELKOD5 IDYURUYEN YURUYENMALIYET IDSIPARISLER "
               "IDISEMRIFATURA")},
        {QStringLiteral("CEKSENETHAREKET"),
         words("IDCEKSENETHAREKET IDFIRMA IDCEKSENET DURUMU INSUSER INSDATE EDITUSER EDITDATE TAKIPNO ILK TUTAR "
               "FIRMAMUSTERI ISLEMTARIHI IDBANKATAKAS IDTAKABANKA IDISLEM BELGENO IDPARABIRIMI DURUMUSANAL "
               "CEKASILSAHIBI IDONCEKI IDKENDIPB KURDEGERI OZELKOD1 OZELKOD2 OZELKOD3 OZELKOD4 VADETARIHI OZELKOD5 "
               "IDYURUYEN YURUYENMALIYET")},
        {QStringLiteral("KREDIKARTIHAREKET"),
         words("IDKREDIKARTI IDBANKA IDISLEM KREDIKARTITUTARI TAHSILEDILENTUTAR IDPARABIRIM OZELKOD1 OZELKOD2 "
               "ACIKLAMA IDCARIHAREKET MASRAF TARIH IDKENDIPB KURDEGERI SAAT")},
    };
    return tables;
}

// Returns the first column of every row as text. Firebird pads the names in its system tables with
// blanks to a fixed length, hence the trimming; outer blanks in ordinary data disappear with it,
// and NULL comes back as an empty string. A statement that fails is reported and gives an empty
// list, so the caller's comparison normally fails too.
QStringList column(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList values;
    while (q.next())
        values << q.value(0).toString().trimmed();
    return values;
}

// For statements that must give a row: no row is reported as a failure just like an SQL error,
// though then the error text may be empty. The test goes on with an invalid value, which reads as
// an empty string or 0, so an id fetched this way and pasted into later statements makes those
// fail as well. The first failure in the output is the one to look at.
QVariant scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

// The check is not fatal, so one run shows every statement the layout rejects. The full SQL is
// printed because the statements are put together from pairs and cannot be found in the source as
// one text.
void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

// The values go into the statement as raw SQL, so the caller writes the quotes, NULL, GEN_ID calls
// and subselects. The pairs IDFIRMA with 5 and TARIH with '2024-03-03' become INSERT INTO T
// (IDFIRMA, TARIH) SELECT 5, '2024-03-03' FROM rdb$database. That system table holds exactly one
// row, so exactly one row is inserted. Passing all three texts in a single arg() call keeps a
// percent sign inside a value from being taken for a placeholder.
QString insertSelect(const QString& table, const Pairs& pairs)
{
    QStringList columns;
    QStringList values;
    for (const auto& [c, v] : pairs) {
        columns << c;
        values << v;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM rdb$database")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// Works on its own copy, so a template such as saleMovement can be reused for several rows. Only
// values change; the order and number of columns stay as they were. A name that the template lacks
// throws, which keeps a mistyped column from being dropped without notice and the row from going
// in with the template's value.
Pairs with(Pairs pairs, const Pairs& changes)
{
    for (const auto& [c, v] : changes) {
        auto it = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == c; });
        if (it == pairs.end())
            throw std::logic_error("no column " + c.toStdString());
        it->second = v;
    }
    return pairs;
}

// GoogleTest makes a new fixture object for each test, so each one has its own TempFirebird and
// applies the layout to it before the body runs. Rows and generator values from one test are
// therefore nothing another test may count on.
class FourM1aLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { vl::tools::FourM1aLayout::apply(fb.db()); }
    vl::test::TempFirebird fb;
};

} // namespace

// Compares in both directions: a column missing from the layout fails, and so does one that is not
// in the lists. A table missing altogether gives an empty column list, which shows up under the
// table's name.
TEST_F(FourM1aLayoutTest, HoldsExactlyTheTablesAndColumnsTheAdapterUses)
{
    QSet<QString> expectedNames;
    for (const auto& [table, columns] : expectedTables()) {
        expectedNames.insert(table);
        const QStringList actual = column(fb.db(),
                                          QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                                         "WHERE RDB$RELATION_NAME = '%1'")
                                              .arg(table));
        EXPECT_EQ(QSet<QString>(actual.begin(), actual.end()), columns) << table.toStdString();
    }
    // RDB$RELATIONS lists views along with tables, so a view added to the layout would fail here
    // too. COALESCE is there because the system flag can be NULL for user objects, and a plain
    // comparison with 0 would leave those out.
    const QStringList tables = column(
        fb.db(), QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    EXPECT_EQ(QSet<QString>(tables.begin(), tables.end()), expectedNames);

    // Generators are compared by name only. Their starting values do not matter to these tests,
    // which read every id back from the generator instead of expecting fixed numbers.
    const QStringList generators =
        column(fb.db(),
               QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    EXPECT_EQ(QSet<QString>(generators.begin(), generators.end()),
              words("FIRMALAR_GEN STOKLAR_GEN STOKBIRIMLERI_GEN ALISSATIS_GEN CARIHAREKETLER_GEN STOKHAREKET_GEN "
                    "HIZLISATIS_GEN DEPOTRANSFERNO_GEN CEKSENET_GEN CEKSENETHAREKET_GEN KREDIKARTIHAREKET_GEN"));
}

// No customer or stock card is inserted in this test, and 12345 stands for an id without
// movements. The procedures still have to return a row for it, since scalar() reports an empty
// result as a failure.
TEST_F(FourM1aLayoutTest, ComesWithItsProceduresAndSeedRows)
{
    EXPECT_EQ(scalar(fb.db(), QStringLiteral("SELECT BAKIYE FROM FIRMABAKIYE(12345)")).toDouble(), 0.0);
    EXPECT_EQ(scalar(fb.db(), QStringLiteral("SELECT STOKBAKIYE FROM STOKBAKIYE(12345)")).toDouble(), 0.0);
    // The expected order also shows that IDISLEM sorts as a number: as text, 10, 12 and 14 would
    // come before 2. The gaps in the numbering belong to the expectation, so filling one of them
    // in the seed rows fails the test.
    EXPECT_EQ(column(fb.db(), QStringLiteral("SELECT IDISLEM FROM ISLEMKAYIT ORDER BY IDISLEM")),
              QStringList({"1", "2", "3", "4", "5", "8", "9", "10", "12", "14"}));
    // The dotless i in the name makes this a check of the character set as well: the text has to
    // survive the way from the script into the database and back through the driver.
    EXPECT_EQ(scalar(fb.db(), QStringLiteral("SELECT ISLEMADI FROM ISLEMKAYIT WHERE IDISLEM = 2")).toString(),
              QStringLiteral("Kredi Kartı Tahsilat"));
    EXPECT_EQ(scalar(fb.db(), QStringLiteral("SELECT KASAADI FROM KASALAR WHERE IDKASALAR = 1")).toString(),
              QStringLiteral("Merkez Kasa"));
}

// One sales invoice, a collection of cash, a cheque and a card, a transfer,
// a commission payment, new cards from a device and a price change, written
// as the adapter writes them; then the reads that depend on them.
TEST_F(FourM1aLayoutTest, TakesTheAdapterStatementsInTheirLiteralForms)
{
    // All steps below share this one connection and build on each other. Ids are read from the
    // generators as text and pasted into later statements, so moving a step can break those that
    // follow it.
    QSqlDatabase& db = fb.db();
    // Both warehouses are needed later: user 2 and the sale use warehouse 2, the transfer runs
    // from 1 to 2, and the movement texts take their names from these rows by subselect.
    run(db, QStringLiteral("INSERT INTO DEPO (IDDEPO, DEPOADI, ACIKLAMA) VALUES (1, 'MERKEZ', 'Merkez Depo')"));
    run(db, QStringLiteral("INSERT INTO DEPO (IDDEPO, DEPOADI, ACIKLAMA) VALUES (2, 'ARAÇ 01', 'Araç Deposu')"));
    // The rate 2.5 in SATISYUZDESI is what the PRIM subselect of the movements copies, and IDKUL 2
    // is the value used as IDPLASIYER. The commission checked at the end of the test comes from
    // this row.
    run(db,
        QStringLiteral("INSERT INTO KULLANICILAR (IDKUL, KULNAME, PASS, ADI, SOYADI, IDDEPO, IDIADEDEPO, IDKASA, "
                       "PLASIYER, SATISYUZDESI) VALUES (2, 'AYSE', 'x', 'Ayşe', 'Yılmaz', 2, 1, 1, 1, 2.5)"));
    run(db, QStringLiteral("INSERT INTO BANKA (IDBANKA, BANKAKODU, BANKAADI) VALUES (1, '0046', 'Akbank')"));

    // New customer and new stock card with its unit, as a device sends them.
    run(db,
        QStringLiteral(
            "INSERT INTO FIRMALAR (IDFIRMALAR, CARIKODU, FIRMAADI, VERGIDAIRESI, VERGINO, IL, ILCE, TEL1, ADRESI, "
            "OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, INSDATE, DURUMU, IDPARABIRIM, KULLANILANFIYAT, VADEGUNSAYISI, "
            "ALISISKONDO, SATISISKONDO, IDCARIPB, IDPERSONEL) VALUES (GEN_ID(FIRMALAR_GEN, 1), 'Y-1', "
            "'Şahin''in Bakkalı', 'Kadıköy', '1234567890', 'İstanbul', 'Kadıköy', '0216 555 12 34', "
            "'Çiçek Sok. No:3', 'A', 'B', 'C', 'D', '2024-03-03 14:05', 0, 0, 1, 0, 0, 0, 0, -1)"));
    // GEN_ID with step 0 reads the generator without advancing it, so this is the id the INSERT
    // just took. That holds only as long as nothing else draws from FIRMALAR_GEN in between.
    const QString cari = scalar(db, QStringLiteral("SELECT GEN_ID(FIRMALAR_GEN, 0) FROM rdb$database")).toString();
    run(db,
        QStringLiteral(
            "INSERT INTO STOKLAR (IDSTOK, URUNKODU, URUNADI, BARKODU, BIRIMI, SATISFIYATI, OZELKODU1, OZELKODU2, "
            "OZELKODU3, OZELKODU4, KDV, KDVDURUM, DEVIR, ALISFIYATI, STOKURET, IDPARABIRIMI, STOKTIPI, ISK2, ISK3, "
            "ISK4, INSDATE, AKTIFSTOK, ISKONTO, ISKONTOORANI, IDURETICIFIRMA, YASLANDIRMASURESI, YASLANDIRMAGUNAY, "
            "YASKULLANILACAKUCRETYUZDE, YASTUTARYUZDE, INDIRIMYAPILAMAZ, KALANSTOKMALIYET, TAVSIYEEDILENFIYAT, "
            "ELTERMINALINDEGOSTER) VALUES (GEN_ID(STOKLAR_GEN, 1), 'S-1', 'Çay 500 g', '8690000000017', 'ADET', "
            "12.5, 'A', 'B', 'C', 'D', 18, 1, 0, 0, 0, 0, 0, 0, 0, 0, '2024-03-03 14:05', 1, 0, 0, -1, 0, 0, 0, "
            "0, 0, 0, 0, 1)"));
    // Read back the same way as the customer id. The unit, the barcode, the invoice line and the
    // transfer rows all refer to this number.
    const QString stok = scalar(db, QStringLiteral("SELECT GEN_ID(STOKLAR_GEN, 0) FROM rdb$database")).toString();
    // ETTARIHSAAT is given a day number with a fraction for the time of day, not a date literal,
    // so the column has to be numeric. CARPANI 1 is the factor that the sale line and the transfer
    // rows later fetch into BIRIM2CARPAN.
    run(db,
        QStringLiteral("INSERT INTO STOKBIRIMLERI (IDSTOKBIRIMLERI, BIRIM, IDSTOK, SATISFIYATI, CARPANI, STOKTAN, "
                       "ALISFIYATI, SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, TAVSIYEEDILENFIYAT, ETTARIHSAAT, "
                       "TONAJ) VALUES (GEN_ID(STOKBIRIMLERI_GEN, 1), 'ADET', %1, 12.5, 1, 1, 0, 0, 0, 0, 0, "
                       "45354.604167, 0)")
            .arg(stok));
    const QString birim =
        scalar(db, QStringLiteral("SELECT GEN_ID(STOKBIRIMLERI_GEN, 0) FROM rdb$database")).toString();
    // The sale line looks up its barcode by stock id and unit, so this row has to exist under
    // 'ADET' before the line is written. Without it the subselect would give NULL instead of an
    // error, and the later check of BARKODAGIRLIK would fail.
    run(db,
        QStringLiteral("INSERT INTO STOKBARKOD (IDSTOK, BIRIMI, BARKOD) VALUES (%1, 'ADET', '8690000000017')")
            .arg(stok));
    // The literal was sent without seconds, and it has to come back with its time. A column that
    // holds only a date would lose the 14:05.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT INSDATE FROM FIRMALAR WHERE IDFIRMALAR = %1").arg(cari)).toDateTime(),
              QDateTime(QDate(2024, 3, 3), QTime(14, 5)));
    // The comparison allows a few units in the last place of a double, so the column needs double
    // precision. Single precision has steps of about 0.004 at this size and would return roughly
    // 45354.6055.
    EXPECT_DOUBLE_EQ(
        scalar(db, QStringLiteral("SELECT ETTARIHSAAT FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %1").arg(birim))
            .toDouble(),
        45354.604167);

    // Sales invoice: document row, customer movement with commission first,
    // one line (FIYATI 100, discounts 50 and 10, 2 units, 18 % VAT, 10 % off the document).
    const QString doc = scalar(db, QStringLiteral("SELECT GEN_ID(ALISSATIS_GEN, 1) FROM rdb$database")).toString();
    // The document id was drawn beforehand because the movement and the line store it as well.
    // SAATI has to be a text column: '09:05:237' has three digits after the last colon and is no
    // valid time literal. INSDATE takes the server's clock, so the test expects no fixed value for
    // it.
    run(db,
        insertSelect(QStringLiteral("ALISSATIS"),
                     {{"IDALISSATIS", doc},
                      {"IDFIRMA", cari},
                      {"TARIH", "'2024-03-03'"},
                      {"OZELKOD1", "'Ö1'"},
                      {"OZELKOD2", "'Ö2'"},
                      {"ACIKLAMA", "'Açıklama'"},
                      {"BELGENO", "'A-000123'"},
                      {"ALISSATISDURUMU", "1"},
                      {"INSDATE", "cast('Now' as timestamp)"},
                      {"INSUSER", "'ADMIN'"},
                      {"EDITDATE", "NULL"},
                      {"EDITUSER", "NULL"},
                      {"GUNSATISSIRA", "'0001.Satis'"},
                      {"SATISIADE", "0"},
                      {"HIZLISATIS", "1"},
                      {"IDISLEM", "3"},
                      {"SAATI", "'09:05:237'"},
                      {"IADEALISSATIS", "2"},
                      {"IDPLASIYER", "2"},
                      {"IDFATURAKES", "0"},
                      {"IRSALIYE", "0"},
                      {"IDDEPO", "2"},
                      {"VADETARIHI", "'2024-03-03'"},
                      {"BELGEKUR", "1"},
                      {"OZELKOD3", "'Ö3'"},
                      {"OZELKOD4", "'Ö4'"},
                      {"BELGEISKORANI", "10.0000"},
                      {"BELGEISKONTOTUTAR", "10.0000"},
                      {"OZELKOD5", "'Ö5'"},
                      {"IDYURUYEN", "0"},
                      {"YURUYENMALIYET", "1"},
                      {"VADEGUN", "0"},
                      {"IDMASAGROUP", "-1"},
                      {"CARIYEYAZ", "1"},
                      {"FISKESILDI", "0"},
                      {"IRSALIYENO", "NULL"},
                      {"IRSALIYETARIHI", "NULL"},
                      {"EKSIKSIZTESLIMADIM", "0"},
                      {"ETFATURABARKOD", "NULL"},
                      {"SUBEIDDEPO", "NULL"},
                      {"MERKEZEGONDERILDI", "NULL"},
                      {"MERKEZEGONDERILDITARIHSAAT", "NULL"},
                      {"IDPARA", "0"},
                      {"TUTAR", "100.0000"},
                      {"ISKTUTARI", "5.0000"},
                      {"ARATUTAR", "85.0000"},
                      {"KDVTUTARI", "14.5800"},
                      {"GENELTUTAR", "100.0000"},
                      {"KPBGENELTUTAR", "100.0000"},
                      {"SATIRISKONTOTOPLAMI", "5.0000"},
                      {"IDBEKLETME", "0"},
                      {"IDSIPARISPAKET", "NULL"},
                      {"IDALISSATISSTATUS", "3"},
                      {"BELGEISKONTOTIPI", "2"},
                      {"YENIKAYIT", "99"},
                      {"ODENENPARAUSTUEKRAN", "0"},
                      {"PLASIYERVERILENTUTAR", "0"},
                      {"PLASIYERHESAPKAPANDI", "0"},
                      {"KARTID", "NULL"},
                      {"FIRMAID", "NULL"},
                      {"SMARTKARTLIISLEM", "NULL"},
                      {"DELUSER", "NULL"},
                      {"PAKETBOSTESLIM", "0"},
                      {"SIPARISPAKET", "0"}}));

    // Also the template for the collection and commission rows further down. GEN_ID and the PRIM
    // subselect are kept as SQL text and evaluated on each insert, so every row made from it gets
    // a new id unless the caller replaces IDCARIHAREKET. Rows that leave TARIH and SAAT alone
    // share the values here, and the counting queries near the end rely on that.
    const Pairs saleMovement{{"PRIM", "(Select SATISYUZDESI FROM kullanicilar WHERE IDKUL = 2)"},
                             {"IDCARIHAREKET", "GEN_ID(CARIHAREKETLER_GEN, 1)"},
                             {"IDFIRMA", cari},
                             {"BELGENO", "'A-000123'"},
                             {"IDISLEM", "4"},
                             {"ALACAK", "0.0000"},
                             {"BORC", "100.0000"},
                             {"OZELKOD1", "'Ö1'"},
                             {"OZELKOD2", "'Ö2'"},
                             {"ACIKLAMA", "'( Satis ) Açıklama'"},
                             {"IDSTOKHAREKET", "0"},
                             {"TARIH", "'2024-03-03'"},
                             {"INSDATE", "cast('Now' as timestamp)"},
                             {"INSUSER", "'ADMIN'"},
                             {"EDITDATE", "NULL"},
                             {"EDITUSER", "NULL"},
                             {"HAREKETIYAPAN", "NULL"},
                             {"IDPARABIRIMI", "0"},
                             {"IDALISSATIS", doc},
                             {"SATISISKONTOTUTARI", "NULL"},
                             {"ISKORANI", "NULL"},
                             {"KASAHAREKET", "0"},
                             {"DEVIR", "0"},
                             {"EVRAKNO", "NULL"},
                             {"BANKACEKNO", "NULL"},
                             {"BANKAADI", "NULL"},
                             {"BANKAHESABI", "NULL"},
                             {"CEKSENETDURUM", "NULL"},
                             {"VADETARIHI", "'2024-03-03'"},
                             {"DUZENLEMETARIHI", "NULL"},
                             {"HAVELEISLEMNO", "NULL"},
                             {"IDCEKSENET", "NULL"},
                             {"IDCEKSENETPARCALITAHSILATODEME", "NULL"},
                             {"IDBANKAHAREKET", "-1"},
                             {"IDCEKSENETHAREKET", "-1"},
                             {"IDPLASIYER", "2"},
                             {"IDKENDIPB", "0"},
                             {"KURDEGERI", "1"},
                             {"OZELKOD3", "'Ö3'"},
                             {"OZELKOD4", "'Ö4'"},
                             {"OZELKOD5", "'Ö5'"},
                             {"IDYURUYEN", "0"},
                             {"YURUYENMALIYET", "1"},
                             {"IDMALIYETDAGITIMI", "-1"},
                             {"IDCARIPB", "0"},
                             {"CARIPBKUR", "1"},
                             {"IDSIPARISLER", "-1"},
                             {"IDISEMRIFATURA", "-1"},
                             {"IDKASA", "1"},
                             {"SAAT", "'09:05:237'"},
                             {"KASAKAPANDI", "0"},
                             {"KASAACILIS", "0"},
                             {"KASADEVIR", "0"},
                             {"IDKASATAKIP", "0"},
                             {"KASADAGOSTERME", "0"},
                             {"TRIGGERCALISMASIN", "0"},
                             {"MERKEZEGONDERME", "0"},
                             {"IDKASATAKIPDETAY", "0"},
                             {"IDCARIHAREKET_LOCAL", "0"},
                             {"IDSBT_LOKASYON_F", "0"},
                             {"IDODEMEMERKEZITAKIP_F", "NULL"}};
    // 61 is also the number of columns expectedTables() has for this table, so the insert names
    // every one of them. A pair lost or added while editing stops the test here, before the rows
    // built from this template bring further failures.
    ASSERT_EQ(saleMovement.size(), 61);
    run(db, insertSelect(QStringLiteral("CARIHAREKETLER"), saleMovement));

    // Drawn before the insert because the line stores the same number twice, in IDSTOKHAREKET and
    // in IDSATISSIRANO. A GEN_ID call in each column would give two different numbers.
    const QString line = scalar(db, QStringLiteral("Select GEN_ID(STOKHAREKET_GEN, 1) From rdb$database")).toString();
    // The line amounts follow from 100 per unit: 50 % off leaves 50, a further 10 % takes 5, so
    // the discount is 55 and 45 remains. For 2 units that is 110 discount and 90 net, with 18 %
    // VAT of 16.20 and a total of 106.20. The 10 % off the document turns 90 into 81 and the VAT
    // into 14.58. BIRIMFIYATI is the price with VAT, 118. The values are fixed text; changing one
    // does not adjust the others.
    const Pairs saleLine{
        {"IDSTOKHAREKET", line},
        {"IDFIRMA", cari},
        {"IDALISSATIS", doc},
        {"IDSTOK", stok},
        {"GIREN", "0.0000"},
        {"CIKAN", "2.0000"},
        {"BIRIM", "'ADET'"},
        {"BIRIMFIYATI", "118.0000"},
        {"IDPARABIRIM", "0"},
        {"ACIKLAMA", "(SELECT URUNADI FROM STOKLAR WHERE IDSTOK = " + stok + ")"},
        {"KDVDURUMU", "1"},
        {"ISKONTO", "50.0000"},
        {"ISKONTODURUMU", "0"},
        {"KDV", "18.0000"},
        {"ALISSATISDURUMU", "1"},
        {"INSDATE", "cast('Now' as timestamp)"},
        {"INSUSER", "'ADMIN'"},
        {"EDITDATE", "NULL"},
        {"EDITUSER", "NULL"},
        {"IDDEPO", "2"},
        {"DEVIR", "NULL"},
        {"IDALISSATISURETIM", "-1"},
        {"IDURETIMSTOK", "NULL"},
        {"IDOTOMATIKURET", "-1"},
        {"TARIH", "'2024-03-03'"},
        {"DEPOTRANSFER", "0"},
        {"UPDATETARIH", "NULL"},
        {"FIRECIKIS", "0"},
        {"IDPLASIYER", "2"},
        {"PLASIYERYUZDE", "0"},
        {"DEPOTRANSFERNO", "-1"},
        {"IDKENDIPB", "0"},
        {"KURDEGERI", "1"},
        {"CAPRAZKUR", "1"},
        {"ISK2", "10.0000"},
        {"ISK3", "0.0000"},
        {"ISK4", "0.0000"},
        {"STOKHAREKET", "NULL"},
        {"SIPARISDEN", "0"},
        {"IDSATISSIRANO", line},
        {"IDSIPARSIGIDENGELEN", "-1"},
        {"IDISEMRIFATURADETAY", "-1"},
        {"BIRIM2", "(SELECT BIRIMI FROM STOKLAR WHERE IDSTOK = " + stok + ")"},
        {"BIRIM2CARPAN", "(SELECT CARPANI FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = " + birim + ")"},
        {"INDIRIMYAPILAMAZ", "0"},
        {"BARKODAGIRLIK", "(SELECT FIRST 1 BARKOD FROM STOKBARKOD WHERE IDSTOK = " + stok + " AND BIRIMI = 'ADET')"},
        {"IDURETIMEMRI", "NULL"},
        {"URETIMEMRIMIKTAR", "NULL"},
        {"SUBEHAREKET", "NULL"},
        {"MERKEZEGONDERILDI", "NULL"},
        {"MERKEZEGONDERILDITARIHSAAT", "NULL"},
        {"KDVHARICBIRIMFIYAT", "100.0000"},
        {"SATIRISKONTOSUBIRIMISKONTO", "55.0000"},
        {"SATIRISKONTOSUSONRASIBIRIMFIYAT", "45.0000"},
        {"SATIRISKONTOTOPLAMI", "110.0000"},
        {"SATIRISKONTOSONRASITUTAR", "90.0000"},
        {"SATIRISKONTOSONRASIKDV", "16.2000"},
        {"SATIRISKONTOSUSONRATOPLAM", "106.2000"},
        {"BELGEISKONTOSONRASITUTAR", "81.0000"},
        {"BELGEISKONTOSONRASIKDV", "14.5800"},
        {"DVZBIRIMFIYAT", "100.0000"},
        {"DVZKDVHARICBIRIMFIYAT", "45.0000"},
        {"DVZSATIRISKONTOSONRASITUTAR", "90.0000"},
        {"DVZSATIRISKONTOSONRASIKDV", "16.2000"},
        {"DVZBELGEISKONTOSONRASITUTAR", "90.0000"},
        {"DVZBELGEISKONTOSONRASIKDV", "16.2000"},
        {"DVZSATIRISKONTOTOPLAMI", "110.0000"},
        {"DVZSATIRISKONTOSUBIRIMISKONTO", "55.0000"},
        {"DVZSATIRISKONTOSUSONRATOPLAM", "81.0000"},
        {"DVZSATIRISKONTOSUSONRASIBF", "40.5000"},
        {"FIDETSAYIMHAVUZBASLIK", "NULL"},
        {"MASADANEKLENDI", "NULL"},
        {"KARYUZDESI", "0"},
        {"IDSTOKSATISTANURETIMBASLIK_F", "0"},
        {"STOKSAYIMONCESIMIKTAR", "0"},
        {"TAKIPALISFIYATI", "0"},
        {"TAKIPSATISFIYATI", "100.0000"},
        {"IDMASA_F", "0"},
        {"MASANO", "NULL"},
        {"MASAGROUP", "0"},
        {"IDMASAGROUP", "0"},
        {"IDSTOKSATISTANURETIMHAMMADDEB_F", "0"},
        {"IDSTOKSATISTANURETIM_F", "0"},
        {"CESNI", "NULL"},
        {"CESNIACIKLAMA", "NULL"},
        {"IDSTOKHAREKET_F_CESNI", "0"},
        {"SIRANO", "1"},
        {"IDIKRAMIYAPAN", "0"},
        {"IKRAM", "0"},
        {"SATISFIYATI", "0.0000"}};
    // As with the movement, 90 matches the length of the table's column list, so no column is left
    // to its default. The transfer rows start from this list and depend on it being complete.
    ASSERT_EQ(saleLine.size(), 90);
    run(db, insertSelect(QStringLiteral("STOKHAREKET"), saleLine));

    // Warehouse transfer of 2 units from 1 to 2: receiving row, then sending row.
    const QString transferNo =
        scalar(db, QStringLiteral("SELECT GEN_ID(DEPOTRANSFERNO_GEN, 1) FROM rdb$database")).toString();
    // The tail shared by the unit subselects, closing bracket included. The opening "(SELECT
    // BIRIM" or "(SELECT ALISFIYATI" is put in front of it where it is used.
    const QString unitRow = " FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = " + birim + ")";
    // Builds either side of the transfer from the sale line. With in set, warehouse 2 receives 2
    // units and the text names warehouse 1 as the source; otherwise warehouse 1 gives out 2 units
    // and the text names warehouse 2 as the target. Both rows carry the same transferNo, while
    // IDSTOKHAREKET and IDSATISSIRANO are drawn anew for each. Columns not listed here or below
    // keep the sale's values.
    const auto transferRow = [&](bool in) {
        Pairs p = with(
            saleLine,
            {{"IDSTOKHAREKET", "GEN_ID(STOKHAREKET_GEN, 1)"},
             {"IDFIRMA", "-1"},
             {"IDALISSATIS", "-1"},
             {"GIREN", in ? "2.0000" : "0"},
             {"CIKAN", in ? "0" : "2.0000"},
             {"BIRIM", "(SELECT BIRIM" + unitRow},
             {"BIRIMFIYATI", "(SELECT ALISFIYATI" + unitRow},
             {"ACIKLAMA",
              in ? "'( ' || (SELECT DEPOADI FROM DEPO WHERE IDDEPO = 1) || ' ) Depodan "
                   "Transfer Gelen Miktar'"
                 : "'( ' || (SELECT DEPOADI FROM DEPO WHERE IDDEPO = 2) || ' ) Depoya "
                   "Transfer Edilen Miktar'"},
             {"ISKONTO", "0"},
             {"ISKONTODURUMU", "1"},
             {"ALISSATISDURUMU", in ? "0" : "1"},
             {"IDDEPO", in ? "2" : "1"},
             {"DEPOTRANSFER", "1"},
             {"DEPOTRANSFERNO", transferNo},
             {"ISK2", "0"},
             {"IDSATISSIRANO", "GEN_ID(HIZLISATIS_GEN, 1)"},
             {"BIRIM2", "(SELECT FIRST 1 BIRIMI FROM STOKLAR WHERE IDSTOK = " + stok + ")"},
             {"BIRIM2CARPAN",
              "(SELECT FIRST 1 B.CARPANI FROM STOKBIRIMLERI B JOIN STOKLAR S ON "
              "S.IDSTOK = B.IDSTOK AND B.BIRIM = S.BIRIMI WHERE B.IDSTOK = "
                  + stok + ")"},
             {"BARKODAGIRLIK", "(SELECT FIRST 1 BARKOD FROM STOKBARKOD WHERE IDSTOK = " + stok + " AND BIRIMI = '')"},
             {"TAKIPALISFIYATI", "(SELECT ALISFIYATI" + unitRow},
             {"SATISFIYATI", "NULL"}});
        // Clears what the sale line had calculated, so that its prices and discounts do not end up
        // in the transfer rows. Each name goes through with(), so one that is not a column of the
        // sale line throws.
        for (const char* amount : {"KDVHARICBIRIMFIYAT",
                                   "SATIRISKONTOSUBIRIMISKONTO",
                                   "SATIRISKONTOSUSONRASIBIRIMFIYAT",
                                   "SATIRISKONTOTOPLAMI",
                                   "SATIRISKONTOSONRASITUTAR",
                                   "SATIRISKONTOSONRASIKDV",
                                   "SATIRISKONTOSUSONRATOPLAM",
                                   "BELGEISKONTOSONRASITUTAR",
                                   "BELGEISKONTOSONRASIKDV",
                                   "DVZBIRIMFIYAT",
                                   "DVZKDVHARICBIRIMFIYAT",
                                   "DVZSATIRISKONTOSONRASITUTAR",
                                   "DVZSATIRISKONTOSONRASIKDV",
                                   "DVZBELGEISKONTOSONRASITUTAR",
                                   "DVZBELGEISKONTOSONRASIKDV",
                                   "DVZSATIRISKONTOTOPLAMI",
                                   "DVZSATIRISKONTOSUBIRIMISKONTO",
                                   "DVZSATIRISKONTOSUSONRATOPLAM",
                                   "DVZSATIRISKONTOSUSONRASIBF",
                                   "KARYUZDESI",
                                   "IDSTOKSATISTANURETIMBASLIK_F",
                                   "STOKSAYIMONCESIMIKTAR",
                                   "IDMASA_F",
                                   "MASAGROUP",
                                   "IDMASAGROUP"})
            p = with(p, {{amount, "NULL"}});
        p = with(p, {{"TAKIPSATISFIYATI", "0"}, {"SIRANO", "0"}});
        // The transfer statement lists SATISFIYATI right after FIDETSAYIMHAVUZBASLIK.
        const auto last = p.takeLast();
        // Searched only after takeLast(), since changing the list may invalidate iterators taken
        // earlier. The step relies on SATISFIYATI being the last pair of saleLine, which holds
        // because with() never reorders. The name searched for must be present as well, or at + 1
        // would point past the end.
        const auto at =
            std::find_if(p.begin(), p.end(), [](const auto& c) { return c.first == "FIDETSAYIMHAVUZBASLIK"; });
        p.insert(at + 1, last);
        return p;
    };
    // The receiving row goes in first and so takes the lower id. The checks below sort by
    // IDSTOKHAREKET and expect the two rows in this order.
    run(db, insertSelect(QStringLiteral("STOKHAREKET"), transferRow(true)));
    run(db, insertSelect(QStringLiteral("STOKHAREKET"), transferRow(false)));
    // The warehouse name sits between the brackets, where column() does not trim. A DEPOADI column
    // padded with blanks would therefore show up here as extra spaces before the closing bracket.
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT ACIKLAMA FROM STOKHAREKET WHERE DEPOTRANSFER = 1 ORDER BY IDSTOKHAREKET")),
        QStringList({"( MERKEZ ) Depodan Transfer Gelen Miktar", "( ARAÇ 01 ) Depoya Transfer Edilen Miktar"}));
    // The transfer rows look for a barcode under a unit that does not match the stored row, and a
    // subselect without a row gives NULL. COALESCE makes that visible as the word NULL; otherwise
    // column() would return an empty string for both NULL and an empty barcode.
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT COALESCE(BARKODAGIRLIK, 'NULL') FROM STOKHAREKET ORDER BY IDSTOKHAREKET")),
        QStringList({"8690000000017", "NULL", "NULL"}));

    // Collection: cash, cheque with its portfolio card and movement, card payment.
    const Pairs collection = with(saleMovement,
                                  {{"OZELKOD1", "'Ayşe Yılmaz'"},
                                   {"IDALISSATIS", "-1"},
                                   {"OZELKOD5", "'VELMORA TAHSİLAT'"},
                                   {"IDKASA", "3"},
                                   {"BORC", "0"},
                                   {"BELGENO", "'T-1'"},
                                   {"ACIKLAMA", "'Tahsilat'"}});
    // The cash part, 40 on the ALACAK side. The id comes from the GEN_ID call inherited from
    // saleMovement, and so do date, time, IDPLASIYER and the commission rate.
    run(db,
        insertSelect(QStringLiteral("CARIHAREKETLER"), with(collection, {{"IDISLEM", "1"}, {"ALACAK", "40.0000"}})));
    // Fetched as a number first, unlike the id of the cash row, because the cheque's card stores
    // it and the UPDATE below finds the movement by it.
    const QString chequeMovement =
        scalar(db, QStringLiteral("SELECT GEN_ID(CARIHAREKETLER_GEN, 1) FROM rdb$database")).toString();
    // IDCEKSENET gets a provisional number here. The card itself draws the next one from the same
    // generator, so if this row takes 1 the card becomes 2, and the movement points to no card
    // until the UPDATE after the card's insert sets it to 2.
    run(db,
        insertSelect(QStringLiteral("CARIHAREKETLER"),
                     with(collection,
                          {{"IDCARIHAREKET", chequeMovement},
                           {"IDISLEM", "8"},
                           {"ALACAK", "250.0000"},
                           {"BELGENO", "'ÇEK-001'"},
                           {"BANKACEKNO", "'ÇEK-001'"},
                           {"ACIKLAMA", "'Portfoye Giris'"},
                           {"IDCEKSENET", "GEN_ID(CEKSENET_GEN, 1)"}})));
    // The card and its portfolio movement store each other's id, so both numbers have to be drawn
    // before either row is inserted.
    const QString portfolioMovement =
        scalar(db, QStringLiteral("Select  GEN_ID(CEKSENETHAREKET_GEN, 1) From rdb$database")).toString();
    const QString card = scalar(db, QStringLiteral("SELECT GEN_ID(CEKSENET_GEN, 1) FROM rdb$database")).toString();
    // The currency column is named IDPARABIMI in this table, IDPARABIRIMI in CEKSENETHAREKET and
    // IDPARABIRIM in KREDIKARTIHAREKET. Names cannot be carried over from one insert to another; a
    // wrong one makes the statement fail.
    run(db,
        insertSelect(QStringLiteral("CEKSENET"),
                     {{"IDCEKSENET", card},
                      {"IDFIRMA", cari},
                      {"IDCARIHAREKET", chequeMovement},
                      {"BELGENO", "'ÇEK-001'"},
                      {"DURUMU", "'Portfoyde'"},
                      {"ISLEMTARIHI", "'2024-03-03'"},
                      {"VERGIDAIRESI", "NULL"},
                      {"VERGINO", "NULL"},
                      {"ADRES1", "NULL"},
                      {"ADRES2", "NULL"},
                      {"CEKSENETNO", "'ÇEK-001'"},
                      {"IDBANKA", "NULL"},
                      {"ALACAK", "250.0000"},
                      {"BORC", "0"},
                      {"ACIKLAMA", "'Tahsilat'"},
                      {"FIRMAMUSTERI", "1"},
                      {"SUBE", "NULL"},
                      {"IDPARABIMI", "0"},
                      {"BANKAHESAPNO", "NULL"},
                      {"ISLEMTIPI", "8"},
                      {"VADETARIHI", "'2024-04-30'"},
                      {"IDCEKSAHIBI", "-1"},
                      {"IDCEKSENETONCEKI", portfolioMovement},
                      {"TAKIPNO", "'ÇEK-001'"},
                      {"IDTAKABANKA", "-1"},
                      {"IDALISSATIS", "-1"},
                      {"KURDEGERI", "1"},
                      {"IDKENDIPB", "NULL"},
                      {"OZELKOD1", "'Ayşe Yılmaz'"},
                      {"OZELKOD2", "'Ö2'"},
                      {"OZELKOD3", "'Ö3'"},
                      {"OZELKOD4", "'Ö4'"},
                      {"MUSTERIBANKA", "NULL"},
                      {"OZELKOD5", "'Ö5'"},
                      {"IDYURUYEN", "0"},
                      {"YURUYENMALIYET", "1"},
                      {"IDSIPARISLER", "-1"},
                      {"IDISEMRIFATURA", "-1"}}));
    // Replaces the provisional number with the card's real id. The second UPDATE, after the
    // portfolio movement, selects by this IDCEKSENET, so it depends on this one having run.
    run(db,
        QStringLiteral("UPDATE CARIHAREKETLER set IDCEKSENET = %1 WHERE IDCARIHAREKET = %2").arg(card, chequeMovement));
    // Uses the id drawn before the card was written, so the IDCEKSENETONCEKI already stored in the
    // card points to this row. IDCEKSENET closes the link in the other direction.
    run(db,
        insertSelect(QStringLiteral("CEKSENETHAREKET"),
                     {{"IDCEKSENETHAREKET", portfolioMovement},
                      {"IDFIRMA", cari},
                      {"IDCEKSENET", card},
                      {"DURUMU", "'Portfoyde'"},
                      {"INSUSER", "'ADMIN'"},
                      {"INSDATE", "'2024-03-03'"},
                      {"EDITUSER", "NULL"},
                      {"EDITDATE", "NULL"},
                      {"TAKIPNO", "'ÇEK-001'"},
                      {"ILK", "1"},
                      {"TUTAR", "250.0000"},
                      {"FIRMAMUSTERI", "1"},
                      {"ISLEMTARIHI", "'2024-03-03'"},
                      {"IDBANKATAKAS", "NULL"},
                      {"IDTAKABANKA", "NULL"},
                      {"IDISLEM", "8"},
                      {"BELGENO", "'ÇEK-001'"},
                      {"IDPARABIRIMI", "0"},
                      {"DURUMUSANAL", "'Portfoyde'"},
                      {"CEKASILSAHIBI", cari},
                      {"IDONCEKI", "NULL"},
                      {"IDKENDIPB", "0"},
                      {"KURDEGERI", "1"},
                      {"OZELKOD1", "'Ayşe Yılmaz'"},
                      {"OZELKOD2", "'Ö2'"},
                      {"OZELKOD3", "'Ö3'"},
                      {"OZELKOD4", "'Ö4'"},
                      {"VADETARIHI", "'2024-04-30'"},
                      {"OZELKOD5", "'Ö5'"},
                      {"IDYURUYEN", "0"},
                      {"YURUYENMALIYET", "1"}}));
    // Finds the cheque's movement through the card id set above. If that were not yet in place,
    // this would change no row and still succeed, because an UPDATE that matches nothing is not an
    // error.
    run(db,
        QStringLiteral("UPDATE CARIHAREKETLER set IDCEKSENETHAREKET = %1 WHERE IDCEKSENET = %2")
            .arg(portfolioMovement, card));
    // The card part, 75.50. It has to be the newest customer movement when the next statement
    // runs, because that one finds it by the highest id.
    run(db,
        insertSelect(QStringLiteral("CARIHAREKETLER"),
                     with(collection, {{"IDISLEM", "2"}, {"ALACAK", "75.5000"}, {"IDCEKSENETHAREKET", "NULL"}})));
    // IDCARIHAREKET is looked up as the maximum, which is the card payment only because its
    // movement was inserted just before and ids rise. Another insert into CARIHAREKETLER between
    // the two would attach this row to the wrong movement.
    run(db,
        insertSelect(QStringLiteral("KREDIKARTIHAREKET"),
                     {{"IDKREDIKARTI", "GEN_ID(KREDIKARTIHAREKET_GEN, 1)"},
                      {"IDBANKA", "1"},
                      {"IDISLEM", "2"},
                      {"KREDIKARTITUTARI", "75.5000"},
                      {"TAHSILEDILENTUTAR", "0"},
                      {"IDPARABIRIM", "0"},
                      {"OZELKOD1", "'Ayşe Yılmaz'"},
                      {"OZELKOD2", "NULL"},
                      {"ACIKLAMA", "NULL"},
                      {"IDCARIHAREKET", "(Select MAX(IDCARIHAREKET) FROM CARIHAREKETLER)"},
                      {"MASRAF", "0"},
                      {"TARIH", "'2024-03-03'"},
                      {"IDKENDIPB", "0"},
                      {"KURDEGERI", "1"},
                      {"SAAT", "'09:05:237'"}}));

    // Commission payment.
    run(db,
        insertSelect(QStringLiteral("CARIHAREKETLER"),
                     with(saleMovement,
                          {{"PRIM", "NULL"},
                           {"IDFIRMA", "-1"},
                           {"BELGENO", "NULL"},
                           {"IDISLEM", "1"},
                           {"ALACAK", "0"},
                           {"BORC", "12.5000"},
                           {"OZELKOD1", "'PRİM ÖDEME'"},
                           {"OZELKOD2", "(SELECT ADI || ' ' || SOYADI FROM KULLANICILAR WHERE IDKUL = 2)"},
                           {"ACIKLAMA", "NULL"},
                           {"IDALISSATIS", "-1"},
                           {"KASAHAREKET", "1"},
                           {"OZELKOD3", "''"},
                           {"OZELKOD4", "''"},
                           {"OZELKOD5", "'VELMORA PRİM'"},
                           {"YURUYENMALIYET", "0"},
                           {"SAAT", "'14:05'"}})));

    // Price change from a device.
    run(db,
        QStringLiteral("UPDATE STOKLAR SET SATISFIYATI = ROUND(13.25, 4), SATISFIYATI2 = ROUND(13, 4), "
                       "SATISFIYATI3 = ROUND(12.75, 4), SATISFIYATI4 = ROUND(12.5, 4) WHERE IDSTOK = %1")
            .arg(stok));
    // The prices are kept on the stock card and again on its unit, so a price change takes two
    // updates. The read further down takes SATISFIYATI3 from the unit row, which this statement
    // sets from 0 to 12.75.
    run(db,
        QStringLiteral("UPDATE STOKBIRIMLERI SET SATISFIYATI = ROUND(13.25, 4), SATISFIYATI2 = ROUND(13, 4), "
                       "SATISFIYATI3 = ROUND(12.75, 4), SATISFIYATI4 = ROUND(12.5, 4) WHERE IDSTOKBIRIMLERI = %1")
            .arg(birim));

    // What the reads make of it.
    EXPECT_DOUBLE_EQ(scalar(db, QStringLiteral("SELECT BAKIYE FROM FIRMABAKIYE(%1)").arg(cari)).toDouble(),
                     100.0 - 40.0 - 250.0 - 75.5);
    // The sale takes out 2 units, and the transfer adds 2 in one warehouse and removes 2 in the
    // other, which cancels out over both. Nothing was ever bought, so the balance goes below zero
    // to -2.
    EXPECT_DOUBLE_EQ(scalar(db, QStringLiteral("SELECT STOKBAKIYE FROM STOKBAKIYE(%1)").arg(stok)).toDouble(), -2.0);
    // Only the sale has IDISLEM 4; the collection rows replace that value. The time is compared as
    // plain text, so it must be stored exactly as it was written.
    EXPECT_EQ(scalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM CARIHAREKETLER CH WHERE CH.IDISLEM = 4 AND "
                                    "CH.TARIH = '2024-03-03' AND CH.SAAT = '09:05:237'"))
                  .toInt(),
              1);
    // Counts cash (1), cheque (8) and card (2). The commission payment also has IDISLEM 1 and the
    // same date, but its SAAT is '14:05', so the time alone keeps it out of the collection.
    EXPECT_EQ(scalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM CARIHAREKETLER CH WHERE CH.IDISLEM IN (1, 2, 8, 9) AND "
                                    "CH.TARIH = '2024-03-03' AND CH.SAAT = '09:05:237'"))
                  .toInt(),
              3);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT SATISFIYATI3 FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %1").arg(birim))
                  .toDouble(),
              12.75);

    QSqlQuery prim(db);
    // The collection rows inherited PRIM and IDPLASIYER from the sale and qualify too, while the
    // commission payment drops out because its PRIM is NULL and COALESCE makes that 0. The
    // KASAHAREKET condition belongs to the join: it would only blank the operation name, not
    // remove the row.
    ASSERT_TRUE(prim.prepare(QStringLiteral(
        "SELECT IK.ISLEMADI AS ISLEM, CH.BELGENO, CH.TARIH, F.CARIKODU AS FIRMAKODU, F.FIRMAADI, "
        "(CH.ALACAK + CH.BORC) AS TUTAR, CH.PRIM, CH.PRIM * (CH.ALACAK + CH.BORC) / 100.00 AS PRIMTUTARI "
        "FROM CARIHAREKETLER CH LEFT JOIN ISLEMKAYIT IK ON CH.IDISLEM = IK.IDISLEM AND CH.IDCARIHAREKET > 0 "
        "AND CH.KASAHAREKET = 0 LEFT JOIN FIRMALAR F ON F.IDFIRMALAR = CH.IDFIRMA WHERE CH.IDPLASIYER = :KARTNO "
        "AND COALESCE(CH.PRIM, 0) <> 0 AND EXTRACT(YEAR FROM CH.TARIH) = 2024 AND EXTRACT(MONTH FROM CH.TARIH) = 3 "
        "ORDER BY CH.IDCARIHAREKET")));
    // The value is IDKUL 2 of the user inserted at the start, stored as IDPLASIYER in the
    // movements.
    prim.bindValue(QStringLiteral(":KARTNO"), 2);
    ASSERT_TRUE(prim.exec()) << prim.lastError().text().toStdString();
    // The rows are sorted by id and the sale was the first movement inserted, so the first row is
    // the sale. Only this row is checked; the collection rows come after it.
    ASSERT_TRUE(prim.next());
    EXPECT_EQ(prim.value(QStringLiteral("ISLEM")).toString(), QStringLiteral("Satış Faturası"));
    // The name was written with a doubled apostrophe inside the SQL literal and has to come back
    // with a single one, along with its Turkish letters.
    EXPECT_EQ(prim.value(QStringLiteral("FIRMAADI")).toString(), QStringLiteral("Şahin'in Bakkalı"));
    // The rate 2.5 copied from the user, times the movement's 0 + 100, divided by 100.00, gives
    // 2.5.
    EXPECT_DOUBLE_EQ(prim.value(QStringLiteral("PRIMTUTARI")).toDouble(), 2.5);
}

// Does without the fixture because createDatabase() makes its own file. The temporary directory
// removes both databases when the test ends, including when it ends early by a skip or a failed
// ASSERT.
TEST(FourM1aLayoutFile, CreateDatabaseRefusesAnExistingFileAndRunsInIsql)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("erp.fdb"));
    vl::tools::FourM1aLayout::createDatabase(path);
    // Noted before the second call, so that a refusal which had already truncated or extended the
    // file would be noticed. The size is read through a new QFileInfo afterwards because such an
    // object may cache what it read.
    const qint64 size = QFileInfo(path).size();
    EXPECT_THROW(vl::tools::FourM1aLayout::createDatabase(path), std::runtime_error);
    EXPECT_EQ(QFileInfo(path).size(), size);

    // The script as kept in the project also runs as it is through isql.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // The skip leaves the test at this point, so on a machine without isql the comparison of the
    // script with the file at the end does not run either. The checks above have been made by
    // then.
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    const QString other = dir.filePath(QStringLiteral("isql.fdb"));
    // isql connects to the database named as its last argument, so the file must exist before the
    // script runs. It starts without the layout, since apply() is not called on it.
    vl::tools::createFirebirdDatabase(other);
    QProcess p;
    // -bail makes isql stop at the first error and end with a failure code; without it the script
    // would run on past errors. -ch UTF8 is needed for the Turkish letters in the seed rows. The
    // macro has to expand to a string literal, because QStringLiteral accepts nothing else.
    p.start(isql,
            {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
             QStringLiteral("-bail"), QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral(VL_FOURM1A_LAYOUT_SQL),
             other});
    // Waits for up to a minute and also returns false if isql could not be started. The check is
    // fatal because the exit code means nothing until the process has finished.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile file(QStringLiteral(VL_FOURM1A_LAYOUT_SQL));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the whole text, so script() must return the file just as isql read it. The file is
    // opened without text mode, so line endings count on platforms where that mode would convert
    // them.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), vl::tools::FourM1aLayout::script());
}
