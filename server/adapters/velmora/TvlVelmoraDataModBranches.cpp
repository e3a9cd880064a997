// Branches, users, the catalogue, reports and code lists of the Velmora
// back office; no code of the server calls them.

#include "velmora/TvlVelmoraDataMod.h"

#include "adapters/base/LogIslemAdlari.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"
#include "settings/IniFile.h"

#include <cstring>

namespace vl::server {

namespace {

// Records of fixed size filled field by field at their offsets.
class FixedRecord {
public:
    // Every byte starts at zero, so gaps between fields and bytes that no field covers go out as
    // zero instead of leftover memory.
    explicit FixedRecord(qsizetype size)
        : m_bytes(size, '\0')
    {
    }
    // Copies the four bytes in the machine's own byte order. memcpy is used because an offset in
    // the buffer need not be aligned for an integer; the caller keeps offset + 4 within the size
    // given to the constructor.
    void putInt(qsizetype offset, qint32 v) { std::memcpy(m_bytes.data() + offset, &v, sizeof v); }
    // Writes the whole TString64 whatever the length of the text, so a field takes the same room
    // in each record. The offset plus sizeof text has to stay within the record.
    void putText(qsizetype offset, const QString& s)
    {
        records::TString64 text;
        // Clears the array before the conversion, so whatever the conversion leaves unwritten
        // behind a short text is zero and not stack content.
        std::memset(&text, 0, sizeof text);
        records::StrToShortWideArray(s, text);
        std::memcpy(m_bytes.data() + offset, &text, sizeof text);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

// ---- branches, users and the catalogue ----
// Passwords stay in the back office: the columns that would carry one
// (PASS, PASSWORD, SQLPASS, YONETICISIFRESI) answer NULL.

QString TvlVelmoraDataMod::subeSQL()
{
    return QStringLiteral("SELECT ID, SUBEADI FROM TBLSUBELER");
}

QString TvlVelmoraDataMod::SelectSubeSQL(qint32 ID)
{
    // The query starts from the branch and reaches settings, depot, bank and cash box by LEFT
    // JOIN. A branch without one of them still answers a row, with NULL in those columns.
    return QStringLiteral("SELECT M.*, S.SUBEADI, S.DATABASEADI, S.SQLUSER, NULL AS SQLPASS, S.YONETICIKULLANICIADI,"
                          " S.IPADRESI, NULL AS YONETICISIFRESI, S.POSIP, S.POSPORT, S.DEPO, D.ACIKLAMA AS DEPOADI,"
                          " S.BANKA, BK.BANKAADI, S.KASA, K.KASAADI FROM TBLSUBELER S LEFT JOIN TBLMAGAZASUBEAYAR M ON"
                          " M.SUBEID = S.ID LEFT JOIN TBLDEPOLAR D ON D.KARTNO = S.DEPO LEFT JOIN TBLBANKALAR BK ON"
                          " BK.KARTNO = S.BANKA LEFT JOIN TBLKASALAR K ON K.ID = S.KASA WHERE S.ID = ")
        + sqlInteger(ID);
}

// P is the salesperson's ID and S the branch's ID. The CROSS JOIN has no condition of its own; the
// two tests in WHERE cut it down to one person's settings beside one branch. If either is absent,
// there is no row at all.
QString TvlVelmoraDataMod::SubePersonelAyarSQL(qint32 P, qint32 S)
{
    return QStringLiteral(
               "SELECT A.*, S.ID AS SUBEID, S.SUBEADI, S.DATABASEADI, S.DEPO AS SUBEDEPO, S.KASA AS SUBEKASA,"
               " S.BANKA AS SUBEBANKA, S.PERSONEL AS SUBEPERSONEL FROM TBLMAGAZAPERSONELAYAR A CROSS JOIN"
               " TBLSUBELER S WHERE A.PERSONELID = ")
        + sqlInteger(P) + QStringLiteral(" AND S.ID = ") + sqlInteger(S);
}

// An empty branch name lists the users of all branches. With a name, the INNER JOIN keeps only
// people whose SUBEID points to a branch of that name, so people without a branch drop out.
QString TvlVelmoraDataMod::SubeUserNamesSQL(const QString& SAdi)
{
    QString sql = QStringLiteral("SELECT P.KARTNO AS ID, P.KULLANICIADI AS USERNAME, NULL AS PASS, P.AD + ' ' + P.SOYAD"
                                 " AS FULLNAME FROM TBLPERSONEL P");
    if (!SAdi.isEmpty())
        sql += QStringLiteral(" INNER JOIN TBLSUBELER S ON S.ID = P.SUBEID AND S.SUBEADI = ") + tsqlText(SAdi);
    // The WHERE is added last because the optional join has to stand before it. A NULL in DELETED
    // counts as not deleted.
    return sql + QStringLiteral(" WHERE ISNULL(P.DELETED, 0) = 0");
}

// Names a table of the catalogue database, which may differ from the database the connection is
// on. UserNamesSQL, firmaNameSQL, donemNameSQL and firmaDBName take their FROM from here, so the
// setting is read again each time one of them builds its text.
QString TvlVelmoraDataMod::catalogueTable(const char* table)
{
    QString catalogue;
    // The callback fills the local variable by reference, with FDatabaseName as the fallback for a
    // missing entry. If the callback does not run, the name stays empty and the plain table name
    // below is used.
    withSettingsFile("read", [&](vl::IniFile& ini) {
        catalogue = ini.value(QStringLiteral("DATABASE"), QStringLiteral("DATABASE"), FDatabaseName);
    });
    // Without a catalogue name the table is looked up in the connection's current database.
    if (catalogue.isEmpty())
        return QLatin1String(table);
    // A three-part name lets the query reach the catalogue without switching the connection. For a
    // catalogue named CAT and the table TBLFIRMALAR, the result ends in .dbo.TBLFIRMALAR behind
    // the bracketed CAT.
    return TsqlValues::bracketed(catalogue) + QStringLiteral(".dbo.") + QLatin1String(table);
}

QString TvlVelmoraDataMod::UserNamesSQL()
{
    return QStringLiteral("SELECT ID, USERNAME, NULL AS PASS, FULLNAME FROM ") + catalogueTable("TBLKULLANICILAR");
}

QString TvlVelmoraDataMod::firmaNameSQL()
{
    return QStringLiteral("SELECT ID, FIRMAADI FROM ") + catalogueTable("TBLFIRMALAR");
}

// ID is the key of the firm whose periods are listed, not the key of a period.
QString TvlVelmoraDataMod::donemNameSQL(qint32 ID)
{
    return QStringLiteral("SELECT ID, DONEMADI FROM ") + catalogueTable("TBLDONEMLER")
        + QStringLiteral(" WHERE FIRMAID = ") + sqlInteger(ID);
}

// The period's key alone picks the row; the first argument takes no part in the query. A NULL name
// comes back as an empty string.
QString TvlVelmoraDataMod::firmaDBName(qint32, qint32 donemID)
{
    return GetDBValue(QStringLiteral("SELECT DATABASEADI FROM ") + catalogueTable("TBLDONEMLER")
                          + QStringLiteral(" WHERE ID = ") + sqlInteger(donemID),
                      QString())
        .toString();
}

// Both amounts are the constant 0.00 in each row; no bonus is calculated here.
QString TvlVelmoraDataMod::SelectPersonelPrimSQL()
{
    return QStringLiteral("SELECT KARTNO, AD + ' ' + SOYAD AS ADSOYAD, 0.00 AS PRIMTUTARI, 0.00 AS PRIMODENEN FROM"
                          " TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0");
}

// The LEFT JOIN keeps people who belong to no branch; their SUBEADI is NULL.
QString TvlVelmoraDataMod::SelectSubePersonelSQL()
{
    return QStringLiteral("SELECT P.KARTNO, P.AD + ' ' + P.SOYAD AS ADISOYADI, S.SUBEADI FROM TBLPERSONEL P LEFT JOIN"
                          " TBLSUBELER S ON S.ID = P.SUBEID WHERE ISNULL(P.DELETED, 0) = 0");
}

// pID is matched with P.KARTNO. A person without a settings row still answers one row, with NULL
// in the columns taken from A.
QString TvlVelmoraDataMod::SelectSubePersonelYetkiSQL(qint32 pID)
{
    return QStringLiteral(
               "SELECT P.KARTNO, P.AD, P.SOYAD, P.SUBEID, P.KULLANICIADI, NULL AS PASSWORD, A.URUNFILTREFIELD,"
               " A.URUNFILTREVALUE, A.GRUPADI, A.ALTGRUPADI, A.DEPO, A.KASA, A.BANKA, A.YETKI, A.FIYATGRUBU,"
               " A.CARIFIYATGRUBU, A.ANAFIYAT FROM TBLPERSONEL P LEFT JOIN TBLMAGAZAPERSONELAYAR A ON"
               " A.PERSONELID = P.KARTNO WHERE P.KARTNO = ")
        + sqlInteger(pID);
}

// Missing branch, cash box and depot keys are sent as 0, so the reader of these rows meets no NULL
// in those columns.
QString TvlVelmoraDataMod::SelectSubeSendPersonelSQL()
{
    return QStringLiteral(
        "SELECT KARTNO AS IND, AD, SOYAD, ISNULL(SUBEID, 0) AS SUBEID, KULLANICIADI, NULL AS PASSWORD,"
        " ISNULL(KASAKARTNO, 0) AS KASAKARTNO, ISNULL(DEPO, 0) AS DEPO, ISNULL(DEPOKARTNO, 0) AS"
        " DEPOKARTNO FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0");
}

// CONVERT cuts longer texts: a bank name of 40 characters keeps its first 32, and a code keeps at
// most 16. SelectBankaSQL gives the same two columns uncut.
QString TvlVelmoraDataMod::SelectSubeSendBankaSQL()
{
    return QStringLiteral(
        "SELECT KARTNO AS IND, CONVERT(NVARCHAR(32), BANKAADI) AS ADI, CONVERT(NVARCHAR(16), BANKAKODU)"
        " AS KOD FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubeSendKasaSQL()
{
    return QStringLiteral("SELECT ID AS IND, KASAADI, ACIKLAMA FROM TBLKASALAR");
}

QString TvlVelmoraDataMod::SelectBankaSQL()
{
    return QStringLiteral("SELECT KARTNO AS IND, BANKAKODU AS KOD, BANKAADI AS ADI FROM TBLBANKALAR WHERE"
                          " ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectDepoSQL()
{
    return QStringLiteral("SELECT KARTNO AS IND, ACIKLAMA AS DEPOADI, KOD AS DEPOKODU FROM TBLDEPOLAR WHERE"
                          " ISNULL(DELETED, 0) = 0");
}

// ACIKLAMA goes out twice, once under its own name and once as SUBEADI.
QString TvlVelmoraDataMod::SelectKasaSQL()
{
    return QStringLiteral("SELECT ID AS IND, ACIKLAMA AS SUBEADI, KASAADI, ACIKLAMA FROM TBLKASALAR WHERE"
                          " ISNULL(DELETED, 0) = 0");
}

// The aliases rename table columns for the reader, such as DOVIZID to PARABIRIMI and SATISISKONTO
// to ISKONTO. GECIKMEFAIZI has no source column here and is a constant 0.
QString TvlVelmoraDataMod::SelectSubeCariSQL()
{
    return QStringLiteral(
        "SELECT KARTNO AS IND, FIRMAKODU, FIRMAADI, FIRMAUNVANI AS UNVAN, YETKILI, BAKIYE, VERGIDAIRESI,"
        " VERGINO, KOD1, KOD2, KOD3, KOD4, KOD5, ISTIHBARAT, EMAIL, URL, TELEFON1, TELEFON2, TELEFON3,"
        " FAKS, ADRES AS ADRESFATURA, ISNULL(RISKLIMITI, 0) AS RISKLIMITI, DOVIZID AS PARABIRIMI,"
        " SATISISKONTO AS ISKONTO, 0 AS GECIKMEFAIZI, OPSIYONGUN AS OPSIYON, FIYATGRUBU FROM TBLCARI"
        " WHERE ISNULL(DELETED, 0) = 0");
}

// DEPO is a quantity here, not a depot key: GIREN less CIKAN with NULL taken as 0, so 10 in and
// NULL out give 10. The group names move one step: ETKENMADDE goes out as GRUPADI, and the table's
// own GRUPADI as ALTGRUPADI.
QString TvlVelmoraDataMod::SelectSubeStokSQL()
{
    return QStringLiteral(
        "SELECT KARTNO AS IND, STOKKODU, CONVERT(NVARCHAR(50), CINSI) AS CINSI, KOD1, KOD2, KOD3, KOD4,"
        " KOD5, KDV, ANABIRIM, KDVDAHIL, ISNULL(GIREN, 0) - ISNULL(CIKAN, 0) AS DEPO, ETKENMADDE AS"
        " GRUPADI, GRUPADI AS ALTGRUPADI FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0");
}

// Builds the query in pieces because each unit carries four prices, each with its own currency.
// For the second price the loops add SATISFIYATI2, the symbol PB2 and a join of TBLDOVIZLER as D2.
// The number has to agree in all three, since PB2 is read from the alias D2.
QString TvlVelmoraDataMod::SelectSubeBirimSQL()
{
    QString sql = QStringLiteral("SELECT B.KARTNO AS IND, B.STOKID AS STOKNO, B.BARKOD, B.BIRIMADI");
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral(", ISNULL(B.SATISFIYATI%1, 0) AS SATISFIYATI%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral(", D%1.SEMBOL AS PB%1").arg(i);
    // The INNER JOIN drops units whose stock card does not exist and supplies S for the DELETED
    // test at the end.
    sql +=
        QStringLiteral(", B.EN, B.BOY, B.YUKSEKLIK, ISNULL(B.CARPAN, 0) AS CARPAN, B.SATISINDIRIM FROM TBLBIRIMLEREX B"
                       " INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID");
    // A LEFT JOIN for each currency keeps a unit whose price has no currency set; its symbol is
    // then NULL.
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral(" LEFT JOIN TBLDOVIZLER D%1 ON D%1.KARTNO = B.SATISFIYATIPB%1").arg(i);
    return sql + QStringLiteral(" WHERE ISNULL(S.DELETED, 0) = 0");
}

// The two joins lead from the code to its unit and on to the stock card. They add no columns and
// serve only to leave out codes of deleted or missing cards.
QString TvlVelmoraDataMod::SelectSubeMuadilKodSQL()
{
    return QStringLiteral("SELECT M.* FROM TBLBIRIMMUADILKOD M INNER JOIN TBLBIRIMLEREX B ON B.KARTNO = M.BIRIMKARTNO"
                          " INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE ISNULL(S.DELETED, 0) = 0");
}

// Collects the distinct codes of several columns in one list, with KNO telling the column: 1 to 5
// for KOD1 to KOD5, 97 for BIRIMADI, 98 for ETKENMADDE and 99 for GRUPADI. UNION without ALL
// removes repeated pairs, so a text found in both KOD1 and KOD2 appears twice, under 1 and under
// 2.
QString TvlVelmoraDataMod::SelectDistinctStokSQL()
{
    QStringList parts{QStringLiteral("SELECT 98 AS KNO, ETKENMADDE AS KOD FROM TBLSTOKLAR"),
                      QStringLiteral("SELECT 97, BIRIMADI FROM TBLBIRIMLEREX"),
                      QStringLiteral("SELECT 99, GRUPADI FROM TBLSTOKLAR")};
    for (int k = 1; k <= 5; ++k)
        parts << QStringLiteral("SELECT %1, KOD%1 FROM TBLSTOKLAR").arg(k);
    return parts.join(QStringLiteral(" UNION "));
}

QString TvlVelmoraDataMod::ReadStokSQL(const QString& EID)
{
    const QString keys = sqlKeyList(EID, QStringLiteral("stock card"));
    QString sql = QStringLiteral("SELECT KARTNO, STOKKODU, CINSI FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0");
    // An empty IN list is not valid T-SQL, so without keys the condition is left out and all cards
    // not deleted are listed.
    if (!keys.isEmpty())
        sql += QStringLiteral(" AND KARTNO IN (") + keys + QLatin1Char(')');
    return sql;
}

// Lists only customer cards with a key below zero.
QString TvlVelmoraDataMod::YeniCariKartSQL()
{
    return QStringLiteral(
        "SELECT KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI, VERGINO, TELEFON1, ADRES, ILCE,"
        " SEHIR, KOD1, KOD2 FROM TBLCARI WHERE KARTNO < 0");
}

// ---- reports and code lists ----

QString TvlVelmoraDataMod::GPSDataSQL()
{
    // TARIH is split into a day and a time column. ORDER BY names G.TARIH, the table's column, so
    // rows are sorted by the full moment and not by the alias that holds only the day.
    return QStringLiteral("SELECT P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, G.LONGITUDE, G.LATITUDE, CONVERT(DATE,"
                          " G.TARIH) AS TARIH, CONVERT(TIME, G.TARIH) AS SAAT FROM ")
        + extraTable(QStringLiteral("TBLGPSDATA"), true, false)
        + QStringLiteral(
               " G LEFT JOIN TBLPERSONEL P ON P.KARTNO = G.PLASIYER LEFT JOIN TBLCARI C ON C.KARTNO = G.CARIID"
               " ORDER BY G.TARIH");
}

// As in GPSDataSQL, the alias Z follows the name from extraTable, so the text after it must begin
// with a space. Visits whose person or customer is gone stay in the list with NULL names.
QString TvlVelmoraDataMod::ziyaretSQL()
{
    return QStringLiteral("SELECT Z.ID, Z.PERSONEL, P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, Z.ACIKLAMA,"
                          " CONVERT(DATE, Z.TARIH) AS TARIH, CONVERT(TIME, Z.TARIH) AS SAAT FROM ")
        + extraTable(QStringLiteral("TBLVLZIYARET"), true, true)
        + QStringLiteral(
               " Z LEFT JOIN TBLPERSONEL P ON P.KARTNO = Z.PERSONEL LEFT JOIN TBLCARI C ON C.KARTNO = Z.CARIID"
               " ORDER BY Z.TARIH");
}

QString TvlVelmoraDataMod::LOGDataSQL()
{
    // The CASE is built over L.MODUL and therefore depends on the alias L given to the log table
    // further down. The cast brings the amount to four decimals, so 12.34567 becomes 12.3457.
    return QStringLiteral("SELECT ") + logIslemAdiCase(QStringLiteral("L.MODUL"))
        + QStringLiteral(" AS ISLEMADI, L.ID, P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, L.LONGITUDE, L.LATITUDE,"
                         " L.TOPLAMMIKTAR, CONVERT(DATE, L.TARIH) AS TARIH, CONVERT(TIME, L.TARIH) AS SAAT,"
                         " CAST(L.ISLEMTUTARI AS DECIMAL(18, 4)) AS ISLEMTUTARI FROM ")
        + extraTable(QStringLiteral("TBLLOG"), true, true)
        + QStringLiteral(
               " L LEFT JOIN TBLPERSONEL P ON P.KARTNO = L.PLASIYER LEFT JOIN TBLCARI C ON C.KARTNO = L.CARIID"
               " ORDER BY L.TARIH");
}

QString TvlVelmoraDataMod::talepBaslikSQL()
{
    return QStringLiteral("SELECT T.ID, T.SENDSERVER, T.TARIH, P.AD + ' ' + P.SOYAD AS ADSOYAD FROM ")
        + extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true)
        + QStringLiteral(" T LEFT JOIN TBLPERSONEL P ON P.KARTNO = T.PLASIYER");
}

// A request line holds only the key of its unit, so the stock card is reached through the unit:
// D.BIRIMID to B.KARTNO, then B.STOKID to S.KARTNO. The lines of all requests are listed, with no
// condition on the request.
QString TvlVelmoraDataMod::talepDetaySQL()
{
    return QStringLiteral("SELECT S.CINSI, B.BIRIMADI, D.MIKTAR FROM ")
        + extraTable(QStringLiteral("TBLTALEPDETAY"), true, true)
        + QStringLiteral(" D LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO = D.BIRIMID LEFT JOIN TBLSTOKLAR S ON S.KARTNO ="
                         " B.STOKID");
}

// Appends one record of 140 bytes per row: the ID at 0, the text of 130 bytes at 4 and GIRIS at
// 136. The text ends at 134, and the two bytes after it stay zero to put the last integer on a
// multiple of four.
void TvlVelmoraDataMod::CreateStokHareketTanimStream(QByteArray& S)
{
    // The columns are read by position below, so their order in the SELECT must not change on its
    // own.
    for (const QSqlRecord& row : openQ(QStringLiteral("SELECT ID, ACIKLAMA, GIRIS FROM TBLSTOKHAREKETTANIMLAR"))) {
        FixedRecord rec(140);
        rec.putInt(0, row.value(0).toInt());
        rec.putText(4, row.value(1).toString());
        rec.putInt(136, row.value(2).toInt());
        S.append(rec.bytes());
    }
}

// Shared by the colour and pattern lists. A record is 264 bytes without gaps: 4 for the ID, then
// two texts of 130 bytes at 4 and 134. The table name goes into the SQL as it is, so callers pass
// literals.
void TvlVelmoraDataMod::codeListStream(const char* table, QByteArray& S)
{
    for (const QSqlRecord& row : openQ(QStringLiteral("SELECT ID, KOD, ACIKLAMA FROM ") + QLatin1String(table))) {
        FixedRecord rec(264);
        rec.putInt(0, row.value(0).toInt());
        rec.putText(4, row.value(1).toString());
        rec.putText(134, row.value(2).toString());
        S.append(rec.bytes());
    }
}

void TvlVelmoraDataMod::CreateRenkStream(QByteArray& S)
{
    codeListStream("TBLRENKLER", S);
}

void TvlVelmoraDataMod::CreateDesenStream(QByteArray& S)
{
    codeListStream("TBLHALIDESENLER", S);
}

} // namespace vl::server
