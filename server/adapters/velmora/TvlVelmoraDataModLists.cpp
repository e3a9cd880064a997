// The lists of the administration windows and the further operations of the
// Velmora back office that no code of the server calls: look-ups, document
// numbers, point-of-sale and price lists, branches, users and reports.

#include "velmora/TvlVelmoraDataMod.h"

#include "velmora/VelmoraSql.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/WireError.h"
#include "settings/IniFile.h"
#include "store/BaseFunctions.h"
#include "store/SqlScript.h"
#include "store/SqlText.h"

#include <QRegularExpression>

#include <cstring>

namespace vl::server {

namespace {

QString num(qint64 v)
{
    return QString::number(v);
}

QString t(const QString& s)
{
    return VelmoraSql::text(s);
}

// A day as a literal that reads the same under every DATEFORMAT.
QString dayLiteral(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
}

// The rows of a column that fall on the day.
QString onDay(const QString& column, const QDate& d)
{
    return column + QStringLiteral(" >= ") + dayLiteral(d) + QStringLiteral(" AND ") + column + QStringLiteral(" < ")
        + dayLiteral(d.addDays(1));
}

// Records of fixed size filled field by field at their offsets.
class FixedRecord {
public:
    explicit FixedRecord(qsizetype size)
        : m_bytes(size, '\0')
    {
    }
    void putInt(qsizetype offset, qint32 v) { std::memcpy(m_bytes.data() + offset, &v, sizeof v); }
    void putText(qsizetype offset, const QString& s)
    {
        records::TString64 text;
        std::memset(&text, 0, sizeof text);
        records::StrToShortWideArray(s, text);
        std::memcpy(m_bytes.data() + offset, &text, sizeof text);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The ISLEMADI of the activity log's modules.
const char* const kLogIslemleri[][2] = {
    {"1", "SATIŞ"},
    {"2", "STOK ÇIKIŞ"},
    {"3", "ALIŞ"},
    {"4", "SATIŞ İRSALİYESİ"},
    {"5", "ALIŞ İRSALİYESİ"},
    {"6", "SATIŞ İADE"},
    {"7", "ALIŞ İADE"},
    {"8", "ALINAN SİPARİŞ"},
    {"9", "VERİLEN SİPARİŞ"},
    {"10", "CARİ GİRİŞ"},
    {"11", "SAYIM"},
    {"12", "TALEP"},
    {"13", "DEPO HAREKET"},
    {"14", "MÜŞTERİ ZİYARETİ"},
    {"998", "GÜN BAŞLAMA KM"},
    {"999", "GÜN KAPATMA KM"},
};

} // namespace

// ---- lists of the administration windows ----

QString TvlVelmoraDataMod::SelectCariSQL(const QString& EID, bool isNot)
{
    const QString keys = VelmoraSql::keyList(EID, QStringLiteral("customer"));
    const QString pesin = t(QStringLiteral("PEŞİN"));
    const QString empty = t(QString());
    QString sql = QStringLiteral("SELECT 0 AS KARTNO, 0 AS ISSEL, ") + pesin + QStringLiteral(" AS FIRMAKODU, ") + pesin
        + QStringLiteral(" AS FIRMAADI, ") + pesin + QStringLiteral(" AS FIRMAUNVANI");
    for (int k = 1; k <= 5; ++k)
        sql += QStringLiteral(", ") + empty + QStringLiteral(" AS KOD") + num(k);
    sql += QStringLiteral(", 0 AS BAKIYE, ") + empty
        + QStringLiteral(" AS TELEFON UNION ALL SELECT KARTNO, 0 AS ISSEL, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KOD1,"
                         " KOD2, KOD3, KOD4, KOD5, ROUND(BAKIYE, 2) AS BAKIYE, TELEFON1 FROM TBLCARI"
                         " WHERE ISNULL(DELETED, 0) = 0");
    if (!keys.isEmpty())
        sql += (isNot ? QStringLiteral(" AND KARTNO NOT IN (") : QStringLiteral(" AND KARTNO IN (")) + keys
            + QLatin1Char(')');
    return sql;
}

QString TvlVelmoraDataMod::ReadCariSQL(const QString& EID)
{
    const QString keys = VelmoraSql::keyList(EID, QStringLiteral("customer"));
    QString sql = QStringLiteral("SELECT KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0");
    if (!keys.isEmpty())
        sql += QStringLiteral(" AND KARTNO IN (") + keys + QLatin1Char(')');
    return sql;
}

QString TvlVelmoraDataMod::SelectPersonelSQL()
{
    return QStringLiteral("SELECT KARTNO, AD + ' ' + SOYAD AS ADSOYAD FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectStokSQL(qint32 DepoID)
{
    const QString depo = DepoID == -1
        ? QStringLiteral("S.GIREN - S.CIKAN")
        : QStringLiteral("(SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D WHERE D.STOKID = S.KARTNO AND D.DEPOID = ")
            + num(DepoID) + QLatin1Char(')');
    return QStringLiteral("SELECT S.KARTNO, S.ANABIRIM, S.STOKKODU, S.CINSI, ") + depo
        + QStringLiteral(" AS DEPO FROM TBLSTOKLAR S WHERE ISNULL(S.DELETED, 0) = 0");
}

// ---- look-ups and single statements ----

QString TvlVelmoraDataMod::BankaAdi(qint32 ID)
{
    return GetDBValue(QStringLiteral("SELECT BANKAADI FROM TBLBANKALAR WHERE KARTNO = ") + num(ID), QString()).toString();
}

QString TvlVelmoraDataMod::BankaKodu(qint32 ID)
{
    return GetDBValue(QStringLiteral("SELECT BANKAKODU FROM TBLBANKALAR WHERE KARTNO = ") + num(ID), QString()).toString();
}

QVariant TvlVelmoraDataMod::FindBirimID(const QString& SID, const QString& PK)
{
    const qint32 stok = VelmoraSql::key(SID, QStringLiteral("stock card"));
    return GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLBIRIMLEREX WHERE STOKID = ") + num(stok)
                          + QStringLiteral(" AND BIRIMADI = ") + t(PK),
                      0)
        .toInt();
}

qint32 TvlVelmoraDataMod::FindStokKartNo(qint32 BirimID)
{
    return GetDBValue(QStringLiteral("SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = ") + num(BirimID), -1).toInt();
}

qint32 TvlVelmoraDataMod::FindBirimKartNo(const QString& Barkod, qint32& stokID, double& Miktar)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}"));
    static const QRegularExpression quantity(QStringLiteral("^[0-9]{5}$"));
    QString code = Barkod;
    if (Barkod.size() > 2 && twoDigits.match(Barkod).hasMatch()
        && GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLBAYRAKKODLARI WHERE KOD = ") + num(Barkod.left(2).toInt()), 0)
                   .toInt()
            > 0) {
        // A scale's label: the item's code, then its weight as NN.NNN.
        code = Barkod.mid(2, 5);
        const QString weight = Barkod.mid(7, 5);
        if (quantity.match(weight).hasMatch())
            Miktar = weight.left(2).toInt() + weight.mid(2).toInt() / 1000.0;
    }
    const QString c = t(code);
    const QueryRows rows = openQ(
        QStringLiteral("SELECT B.KARTNO AS BIRIMKARTNO, S.KARTNO AS STOKKARTNO FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S"
                       " ON S.KARTNO = B.STOKID WHERE ISNULL(S.DELETED, 0) = 0 AND B.BARKOD = ")
        + c
        + QStringLiteral(" UNION ALL SELECT B.KARTNO, S.KARTNO FROM TBLBIRIMMUADILKOD M INNER JOIN TBLBIRIMLEREX B ON"
                         " B.KARTNO = M.BIRIMKARTNO INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE"
                         " ISNULL(S.DELETED, 0) = 0 AND M.BARKOD = ")
        + c);
    if (rows.empty())
        return -1;
    stokID = rows.front().value(1).toInt();
    return rows.front().value(0).toInt();
}

void TvlVelmoraDataMod::FindCariIskonto(qint32 KNo, double& Isk1, double& Isk2)
{
    Isk1 = 0;
    Isk2 = 0;
    const QString iskonto =
        GetDBValue(QStringLiteral("SELECT SATISISKONTO FROM TBLCARI WHERE KARTNO = ") + num(KNo)
                       + QStringLiteral(" AND ISNULL(DELETED, 0) = 0"),
                   QString())
            .toString();
    const QStringList parts = iskonto.split(QLatin1Char('+'));
    if (!parts.isEmpty() && IsNumber(parts.at(0)))
        Isk1 = parts.at(0).trimmed().toDouble();
    if (parts.size() > 1 && IsNumber(parts.at(1)))
        Isk2 = parts.at(1).trimmed().toDouble();
}

QString TvlVelmoraDataMod::FindCariSQL(const QVariant& K)
{
    const QString cari = num(VelmoraSql::key(K.toString(), QStringLiteral("customer")));
    return QStringLiteral("SELECT C.FIRMAKODU, C.FIRMAADI, C.FIRMAUNVANI, C.KOD1, C.KOD2, C.KOD3, C.KOD4, C.KOD5,"
                          " ISNULL(C.BAKIYE, 0) AS BAKIYE, C.RISKLIMITI, C.FIYATGRUBU, (SELECT MAX(D.TARIH) FROM"
                          " CARIDOKUM D WHERE D.CARIID = C.KARTNO AND D.ISLEMTIPI IN (2, 157)) AS SONFATURATARIHI,"
                          " (SELECT MAX(G.TARIH) FROM TBLCARIGIRIS G WHERE G.CARIID = C.KARTNO AND"
                          " ISNULL(G.DELETED, 0) = 0) AS SONODEMETARIHI FROM TBLCARI C WHERE C.KARTNO = ")
        + cari + QStringLiteral(" AND ISNULL(C.DELETED, 0) = 0");
}

qint32 TvlVelmoraDataMod::FindCariKartWithFirmaKodu(const QString& FKodu)
{
    return GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0 AND FIRMAKODU = ")
                          + t(FKodu),
                      -1)
        .toInt();
}

qint32 TvlVelmoraDataMod::FindCariKartWithTel(const QString& TelNo)
{
    const QString tel = t(TelNo);
    return GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0 AND (TELEFON1 = ") + tel
                          + QStringLiteral(" OR TELEFON2 = ") + tel + QStringLiteral(" OR TELEFON3 = ") + tel
                          + QStringLiteral(" OR FAKS = ") + tel + QLatin1Char(')'),
                      -1)
        .toInt();
}

void TvlVelmoraDataMod::readCariData(qint32 KN, TCariKart& K)
{
    K = TCariKart{};
    const QueryRows rows = openQ(QStringLiteral("SELECT KARTNO, TELEFON1, FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI,"
                                                " VERGINO, ADRES, SEHIR, ILCE FROM TBLCARI WHERE KARTNO = ")
                                 + num(KN));
    if (rows.empty())
        return;
    const QSqlRecord& r = rows.front();
    const auto v = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    K.FTelefon = v("TELEFON1");
    K.FFirmaKodu = v("FIRMAKODU");
    K.FFirmaAdi = v("FIRMAADI");
    K.FFirmaUnvani = v("FIRMAUNVANI");
    K.FVergiDairesi = v("VERGIDAIRESI");
    K.FVergiNosu = v("VERGINO");
    K.FAdres = v("ADRES");
    K.FSehir = v("SEHIR");
    K.FIlce = v("ILCE");
}

bool TvlVelmoraDataMod::changeBirimFiyat(qint32 BirimID, double Fiyat)
{
    ExecQuery(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI") + num(VelmoraSql::priceGroup(FFiyatGrubu))
                  + QStringLiteral(" = ") + VelmoraSql::amount(Fiyat) + QStringLiteral(" WHERE KARTNO = ") + num(BirimID),
              false);
    return true;
}

double TvlVelmoraDataMod::stokBirimFiyat(qint32 BirimID, qint32 fiyatGrubu)
{
    const QString price = QStringLiteral("B.SATISFIYATI") + num(VelmoraSql::requirePriceGroup(fiyatGrubu));
    return GetDBValue(QStringLiteral("SELECT CASE WHEN S.KDVDAHIL = 1 THEN ") + price
                          + QStringLiteral(" / ((100.0 + S.KDV) / 100.0) ELSE ") + price
                          + QStringLiteral(" END FROM TBLBIRIMLEREX B LEFT JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                                           " WHERE B.KARTNO = ")
                          + num(BirimID),
                      0)
        .toDouble();
}

void TvlVelmoraDataMod::SaveDeleteLog(qint32 Personel, qint32 Tip, double Tutar)
{
    openQ(QStringLiteral("INSERT INTO TBLDELETELOG(TARIH, PERSONEL, TIP, TUTAR) VALUES(GETDATE(), ") + num(Personel)
          + QStringLiteral(", ") + num(Tip) + QStringLiteral(", ") + fixedSql(Tutar, 2) + QLatin1Char(')'));
}

void TvlVelmoraDataMod::ReadKasaIslem(const QByteArray& S)
{
    // TARIH (Double at 0), KASA, ISLEM, PARABIRIMI (Int32 at 8, 12, 16),
    // ACIKLAMA (64 characters at 20), TUTAR (Double at 152).
    constexpr qsizetype kSize = 160;
    if (S.isEmpty())
        return;
    if (S.size() != kSize)
        throw records::WireError(QStringLiteral("a cash-box entry of %1 bytes; exactly %2 expected").arg(S.size()).arg(kSize));
    const auto value = [&S](qsizetype offset, auto v) {
        std::memcpy(&v, S.constData() + offset, sizeof v);
        return v;
    };
    records::TString64 aciklama;
    std::memcpy(&aciklama, S.constData() + 20, sizeof aciklama);
    ExecQuery(QStringLiteral("Set DateFormat DMY") + kScriptLineBreak
                  + QStringLiteral("INSERT INTO TBLKASAHAREKET(PARABIRIMI, TARIH, KASA, ISLEM, TUTAR, ACIKLAMA, ENTEGRE)"
                                   " VALUES(")
                  + num(value(16, qint32{})) + QStringLiteral(", ") + VelmoraSql::dateTime(value(0, double{}))
                  + QStringLiteral(", ") + num(value(8, qint32{})) + QStringLiteral(", ") + num(value(12, qint32{}))
                  + QStringLiteral(", ") + VelmoraSql::amount(value(152, double{})) + QStringLiteral(", ")
                  + t(records::ShortWideArrayToStr(aciklama)) + QStringLiteral(", 0)"),
              false);
}

void TvlVelmoraDataMod::readSubeData(qint32 ID, qint32& PersonelID, qint32& DepoID, qint32& KasaID)
{
    PersonelID = -1;
    DepoID = -1;
    KasaID = -1;
    const QueryRows rows = openQ(QStringLiteral("SELECT PERSONEL, DEPO, KASA FROM TBLSUBELER WHERE ID = ") + num(ID));
    if (rows.empty())
        return;
    PersonelID = rows.front().value(0).toInt();
    DepoID = rows.front().value(1).toInt();
    KasaID = rows.front().value(2).toInt();
}

// ---- document numbers ----

QString TvlVelmoraDataMod::newBelgeNo(qint32 modul)
{
    const QString table = moduleHeaderTable(modul);
    QString prefix =
        GetDBValue(QStringLiteral("SELECT BASLIK FROM TBLBELGEBASLIKLARI WHERE MODULID = ") + num(modul), QString())
            .toString();
    if (prefix.isEmpty())
        prefix = QStringLiteral("B");
    const QString like = t(VelmoraSql::likePrefix(prefix) + QStringLiteral("00%"));
    const QString largest = VelmoraSql::maxNumberAfter(QStringLiteral("BELGENO"), num(prefix.size()));
    const qint64 number =
        GetDBValue(QStringLiteral("SELECT MAX(N) FROM (SELECT ") + largest + QStringLiteral(" AS N FROM ") + table
                       + QStringLiteral(" WHERE BELGENO LIKE ") + like + QStringLiteral(" UNION ALL SELECT ") + largest
                       + QStringLiteral(" FROM IDRESERV WHERE MODULID = ") + num(modul)
                       + QStringLiteral(" AND BELGENO LIKE ") + like + QStringLiteral(") AS A"),
                   0)
            .toLongLong()
        + 1;
    return t(prefix + ZeroPadInt(number, 7));
}

QString TvlVelmoraDataMod::YeniSatisBelgeNo()
{
    return newBelgeNo(FSatisModulID);
}

QString TvlVelmoraDataMod::YeniAlisBelgeNo()
{
    return newBelgeNo(13);
}

QString TvlVelmoraDataMod::YeniSatisIadeBelgeNo()
{
    return newBelgeNo(14);
}

QString TvlVelmoraDataMod::YeniCariGirisBelgeNo()
{
    return newBelgeNo(FTahsilatModulID);
}

qint32 TvlVelmoraDataMod::SonBelgeKartNo(qint32 modNo, double Tutar)
{
    switch (modNo) {
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 72:
        break;
    default:
        throw AdapterError(QStringLiteral("SonBelgeKartNo: module %1 has no document table here").arg(modNo));
    }
    return GetDBValue(QStringLiteral("SELECT MAX(KARTNO) FROM ") + moduleHeaderTable(modNo)
                          + QStringLiteral(" WHERE ROUND(TUTARI, 2) = ROUND(") + fixedSql(Tutar, 2)
                          + QStringLiteral(", 2)"),
                      0)
        .toInt();
}

QString TvlVelmoraDataMod::generateFaturaBarkod(const QString& Baslama)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QueryRows rows = openQ(QStringLiteral("SELECT BARKOD FROM TBLSATFATBASLIK WHERE BARKOD LIKE ")
                                 + t(VelmoraSql::likePrefix(Baslama) + QLatin1Char('%')));
    qint64 largest = 0;
    for (const QSqlRecord& row : rows) {
        QString rest = row.value(0).toString().mid(Baslama.size());
        // A check letter at the end is not part of the number.
        if (!rest.isEmpty() && !rest.back().isDigit())
            rest.chop(1);
        if (digits.match(rest).hasMatch())
            largest = std::max(largest, rest.toLongLong());
    }
    return Baslama + ZeroPadInt(largest + 1, 8).right(8);
}

void TvlVelmoraDataMod::setFaturaBarkod(qint32 K, const QString& B)
{
    ExecQuery(QStringLiteral("UPDATE TBLSATFATBASLIK SET BARKOD = ") + t(B) + QStringLiteral(" WHERE KARTNO = ") + num(K),
              false);
}

QString TvlVelmoraDataMod::listFaturaBaslikSQL(const QDateTime& T)
{
    QString sql = QStringLiteral("SELECT F.KARTNO, F.BELGENO, C.FIRMAADI FROM TBLSATFATBASLIK F LEFT JOIN TBLCARI C ON"
                                 " C.KARTNO = F.CARIID");
    if (T.isValid() && records::toDayNumber(T) > 100)
        sql += QStringLiteral(" WHERE ") + onDay(QStringLiteral("F.TARIH"), T.date());
    return sql;
}

QString TvlVelmoraDataMod::listFaturaDetaySQL(qint32 ID, qint32 kodID)
{
    QString sql = QStringLiteral("SELECT H.FATURAID, H.STOKID, S.CINSI, H.MIKTARI, B.BIRIMADI, S.") + VelmoraSql::kodColumn(kodID)
        + QStringLiteral(" AS KOLIADI FROM TBLSATFATHAREKET H LEFT JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID"
                         " LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID");
    if (ID > 0)
        sql += QStringLiteral(" WHERE H.FATURAID = ") + num(ID);
    return sql;
}

void TvlVelmoraDataMod::addKoliListSQL(QStringList& FSQL, qint32 KN)
{
    FSQL << QStringLiteral("SELECT K.KOLINO, S.") + VelmoraSql::kodColumn(KN)
                + QStringLiteral(" AS KOLIADI, S.CINSI, K.SIRANO, K.ADET")
         << QStringLiteral("FROM @KoliTable K") << QStringLiteral("LEFT JOIN TBLSTOKLAR S ON S.KARTNO = K.STOKID");
}

QString TvlVelmoraDataMod::CreateAracYuklemeListSQL()
{
    return {};
}

// ---- point of sale and price lists ----

QString TvlVelmoraDataMod::FindPCPOSStokSQL(qint32 BirimKNo, qint32, qint32 DepoNo)
{
    FFiyatGrubu = VelmoraSql::priceGroup(FFiyatGrubu);
    if (FFiyatGrubu2 < 1)
        FFiyatGrubu2 = FFiyatGrubu;
    return QStringLiteral("SELECT S.KARTNO AS STOKKARTNO, B.KARTNO AS BIRIMKARTNO, S.STOKKODU, S.CINSI, B.BIRIMADI, S.KDV,"
                          " B.BARKOD, S.KDVDAHIL, S.MODELI, ROUND(B.SATISFIYATI")
        + num(FFiyatGrubu) + QStringLiteral(", 4) AS FIYATI, ROUND(B.SATISFIYATI")
        + num(VelmoraSql::priceGroup(FFiyatGrubu2))
        + QStringLiteral(", 4) AS ANAFIYAT, B.CARPAN, dbo.DEPOSTOKMIKTARI(S.KARTNO, ") + num(DepoNo)
        + QStringLiteral(") AS DEPO, B.SATISINDIRIM FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                         " WHERE B.KARTNO = ")
        + num(BirimKNo) + QStringLiteral(" AND ISNULL(S.DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::FiyatGorSQL(qint32 BirimID, qint32 StokID, qint32 DepoID)
{
    const QString group = num(VelmoraSql::priceGroup(FFiyatGrubu));
    return QStringLiteral("SELECT S.KARTNO AS STOKKARTNO, B.KARTNO AS BIRIMKARTNO, S.ETKENMADDE AS GRUPADI, S.GRUPADI AS"
                          " ALTGRUP, S.STOKKODU, S.CINSI, B.BIRIMADI, B.SATISFIYATI")
        + group + QStringLiteral(" AS FIYATI, B.ALISFIYATI") + group
        + QStringLiteral(", S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, ROUND((SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D"
                         " WHERE D.STOKID = ")
        + num(StokID) + QStringLiteral(" AND D.DEPOID = ") + num(DepoID)
        + QStringLiteral("), 2) AS DEPO FROM TBLBIRIMLEREX B LEFT JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE"
                         " B.KARTNO = ")
        + num(BirimID);
}

QString TvlVelmoraDataMod::hizliMenuSQL()
{
    return QStringLiteral("SELECT H.ID, H.BIRIMID, S.KDV, S.KDVDAHIL, S.KARTNO, S.STOKKODU, S.CINSI, B.BIRIMADI,"
                          " ROUND(B.SATISFIYATI")
        + num(VelmoraSql::priceGroup(FFiyatGrubu))
        + QStringLiteral(", 4) AS FIYATI, S.RESIM FROM TBLPCPOSHIZLIMENU H LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO ="
                         " H.BIRIMID LEFT JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE S.")
        + VelmoraSql::stockListColumn(FFilterFld) + QStringLiteral(" = ") + t(FFilterFldValue);
}

QString TvlVelmoraDataMod::selectBirimSQL()
{
    return QStringLiteral("SELECT B.KARTNO AS BIRIMKARTNO, S.KARTNO AS STOKKARTNO, S.STOKKODU, S.CINSI, S.GIREN - S.CIKAN"
                          " AS DEPO, B.BIRIMADI FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                          " WHERE ISNULL(S.DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::CreateStokListSQL()
{
    const QString grup = VelmoraSql::stockListColumn(FGrupFld);
    return QStringLiteral("SELECT DISTINCT ") + grup + QStringLiteral(" AS GRUPADI FROM TBLSTOKLAR WHERE ")
        + VelmoraSql::stockListColumn(FFilterFld) + QStringLiteral(" = ") + t(FFilterFldValue)
        + QStringLiteral(" ORDER BY GRUPADI");
}

QString TvlVelmoraDataMod::CreateStokAltGrupSQL(const QString& G)
{
    return QStringLiteral("SELECT DISTINCT ") + VelmoraSql::stockListColumn(FAltGrupFld)
        + QStringLiteral(" AS GRUPADI FROM TBLSTOKLAR WHERE ") + VelmoraSql::stockListColumn(FFilterFld)
        + QStringLiteral(" = ") + t(FFilterFldValue) + QStringLiteral(" AND ") + VelmoraSql::stockListColumn(FGrupFld)
        + QStringLiteral(" = ") + t(G) + QStringLiteral(" ORDER BY GRUPADI");
}

QString TvlVelmoraDataMod::CreateStoklarSQL(const QString& G)
{
    const QString alt = QStringLiteral("S.") + VelmoraSql::stockListColumn(FAltGrupFld);
    QString sql = QStringLiteral("SELECT S.KARTNO AS STOKKARTNO, B.KARTNO AS BIRIMKARTNO, S.CINSI, B.BIRIMADI, S.GIREN -"
                                 " S.CIKAN AS DEPO, S.KDVDAHIL, S.KDV, ROUND(B.SATISFIYATI")
        + num(VelmoraSql::priceGroup(FFiyatGrubu))
        + QStringLiteral(", 4) AS FIYATI, S.RESIM FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                         " WHERE 1 = 1");
    if (!FAllList)
        sql += QStringLiteral(" AND S.") + VelmoraSql::stockListColumn(FFilterFld) + QStringLiteral(" = ")
            + t(FFilterFldValue);
    if (FBarkodsuzStok)
        sql += QStringLiteral(" AND ISNULL(B.BARKOD, N'') = N''");
    if (!G.isEmpty())
        sql += QStringLiteral(" AND ") + alt + QStringLiteral(" = ") + t(G);
    return sql + QStringLiteral(" ORDER BY ") + alt;
}

void TvlVelmoraDataMod::PCPOSVISAFiyatDegistir(const QString& TName, qint32 FG)
{
    const QString w = VelmoraSql::workTable(TName);
    const QString price = QStringLiteral("B.SATISFIYATI") + num(VelmoraSql::requirePriceGroup(FG));
    const QStringList statements{
        QStringLiteral("UPDATE W SET W.FIYATI = ROUND(CASE WHEN S.KDVDAHIL = 1 THEN ") + price
            + QStringLiteral(" / ((100.0 + W.KDV) / 100.0) ELSE ") + price + QStringLiteral(" END, 4) FROM ") + w
            + QStringLiteral(" W INNER JOIN TBLBIRIMLEREX B ON B.KARTNO = W.BIRIMID LEFT JOIN TBLSTOKLAR S ON S.KARTNO ="
                             " B.STOKID"),
        QStringLiteral("UPDATE ") + w + QStringLiteral(" SET KDVDAHILFIYATI = ROUND(FIYATI * (100.0 + KDV) / 100.0, 4)"),
        QStringLiteral("UPDATE ") + w
            + QStringLiteral(" SET TUTARI = MIKTARI * FIYATI, KDVDAHILTUTARI = MIKTARI * KDVDAHILFIYATI"),
        QStringLiteral("UPDATE ") + w + QStringLiteral(" SET KDVTUTARI = KDVDAHILTUTARI - TUTARI"),
    };
    openQ(statements.join(kScriptLineBreak));
}

qint32 TvlVelmoraDataMod::siraNo()
{
    const QDate today = vl::Clock::today();
    const QString receipt = VelmoraSql::maxNumberAfter(QStringLiteral("OZELKOD5"), QStringLiteral("0"));
    const QString sql =
        QStringLiteral("SELECT MAX(N) FROM (SELECT ") + receipt + QStringLiteral(" AS N FROM TBLSATFATBASLIK WHERE ")
        + onDay(QStringLiteral("TARIH"), today) + QStringLiteral(" UNION ALL SELECT ") + receipt
        + QStringLiteral(" FROM TBLSATIRSBASLIK WHERE ") + onDay(QStringLiteral("TARIH"), today)
        + QStringLiteral(" UNION ALL SELECT MAX(SIRANO) FROM TBLRQVPCPOSBASLIK WHERE ")
        + onDay(QStringLiteral("TARIH"), today) + QStringLiteral(") AS A");
    return GetDBValue(sql, 0).toInt() + 1;
}

QString TvlVelmoraDataMod::KasaIslemlerSQL()
{
    return QStringLiteral("SELECT ID, ISLEMADI, ISLEMADI AS ISLEM FROM TBLKASAISLEMLER WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::kasaAdiSQL(qint32 ID)
{
    return QStringLiteral("SELECT KASAADI FROM TBLKASALAR WHERE ID = ") + num(ID);
}

QString TvlVelmoraDataMod::kasaSubeAdiSQL(qint32)
{
    return QStringLiteral("Select NULL");
}

// ---- branches, users and the catalogue ----
// Passwords stay in the back office: the columns that would carry one
// (PASS, PASSWORD, SQLPASS, YONETICISIFRESI) answer NULL.

QString TvlVelmoraDataMod::subeSQL()
{
    return QStringLiteral("SELECT ID, SUBEADI FROM TBLSUBELER");
}

QString TvlVelmoraDataMod::SelectSubeSQL(qint32 ID)
{
    return QStringLiteral("SELECT M.*, S.SUBEADI, S.DATABASEADI, S.SQLUSER, NULL AS SQLPASS, S.YONETICIKULLANICIADI,"
                          " S.IPADRESI, NULL AS YONETICISIFRESI, S.POSIP, S.POSPORT, S.DEPO, D.ACIKLAMA AS DEPOADI,"
                          " S.BANKA, BK.BANKAADI, S.KASA, K.KASAADI FROM TBLSUBELER S LEFT JOIN TBLMAGAZASUBEAYAR M ON"
                          " M.SUBEID = S.ID LEFT JOIN TBLDEPOLAR D ON D.KARTNO = S.DEPO LEFT JOIN TBLBANKALAR BK ON"
                          " BK.KARTNO = S.BANKA LEFT JOIN TBLKASALAR K ON K.ID = S.KASA WHERE S.ID = ")
        + num(ID);
}

QString TvlVelmoraDataMod::SubePersonelAyarSQL(qint32 P, qint32 S)
{
    return QStringLiteral("SELECT A.*, S.ID AS SUBEID, S.SUBEADI, S.DATABASEADI, S.DEPO AS SUBEDEPO, S.KASA AS SUBEKASA,"
                          " S.BANKA AS SUBEBANKA, S.PERSONEL AS SUBEPERSONEL FROM TBLMAGAZAPERSONELAYAR A CROSS JOIN"
                          " TBLSUBELER S WHERE A.PERSONELID = ")
        + num(P) + QStringLiteral(" AND S.ID = ") + num(S);
}

QString TvlVelmoraDataMod::SubeUserNamesSQL(const QString& SAdi)
{
    QString sql = QStringLiteral("SELECT P.KARTNO AS ID, P.KULLANICIADI AS USERNAME, NULL AS PASS, P.AD + ' ' + P.SOYAD"
                                 " AS FULLNAME FROM TBLPERSONEL P");
    if (!SAdi.isEmpty())
        sql += QStringLiteral(" INNER JOIN TBLSUBELER S ON S.ID = P.SUBEID AND S.SUBEADI = ") + t(SAdi);
    return sql + QStringLiteral(" WHERE ISNULL(P.DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::catalogueTable(const char* table)
{
    vl::IniFile ini(FExeDir + QStringLiteral("VELMORA.DAT"));
    QString catalogue = FDatabaseName;
    try {
        ini.load();
        catalogue = ini.value(QStringLiteral("DATABASE"), QStringLiteral("DATABASE"), FDatabaseName);
    } catch (const vl::IniError& e) {
        throw AdapterError(QStringLiteral("cannot read the settings file: %1").arg(QString::fromUtf8(e.what())));
    }
    if (catalogue.isEmpty())
        return QLatin1String(table);
    return VelmoraSql::bracketed(catalogue) + QStringLiteral(".dbo.") + QLatin1String(table);
}

QString TvlVelmoraDataMod::UserNamesSQL()
{
    return QStringLiteral("SELECT ID, USERNAME, NULL AS PASS, FULLNAME FROM ") + catalogueTable("TBLKULLANICILAR");
}

QString TvlVelmoraDataMod::firmaNameSQL()
{
    return QStringLiteral("SELECT ID, FIRMAADI FROM ") + catalogueTable("TBLFIRMALAR");
}

QString TvlVelmoraDataMod::donemNameSQL(qint32 ID)
{
    return QStringLiteral("SELECT ID, DONEMADI FROM ") + catalogueTable("TBLDONEMLER") + QStringLiteral(" WHERE FIRMAID = ")
        + num(ID);
}

QString TvlVelmoraDataMod::firmaDBName(qint32, qint32 donemID)
{
    return GetDBValue(QStringLiteral("SELECT DATABASEADI FROM ") + catalogueTable("TBLDONEMLER")
                          + QStringLiteral(" WHERE ID = ") + num(donemID),
                      QString())
        .toString();
}

QString TvlVelmoraDataMod::SelectPersonelPrimSQL()
{
    return QStringLiteral("SELECT KARTNO, AD + ' ' + SOYAD AS ADSOYAD, 0.00 AS PRIMTUTARI, 0.00 AS PRIMODENEN FROM"
                          " TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubePersonelSQL()
{
    return QStringLiteral("SELECT P.KARTNO, P.AD + ' ' + P.SOYAD AS ADISOYADI, S.SUBEADI FROM TBLPERSONEL P LEFT JOIN"
                          " TBLSUBELER S ON S.ID = P.SUBEID WHERE ISNULL(P.DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubePersonelYetkiSQL(qint32 pID)
{
    return QStringLiteral("SELECT P.KARTNO, P.AD, P.SOYAD, P.SUBEID, P.KULLANICIADI, NULL AS PASSWORD, A.URUNFILTREFIELD,"
                          " A.URUNFILTREVALUE, A.GRUPADI, A.ALTGRUPADI, A.DEPO, A.KASA, A.BANKA, A.YETKI, A.FIYATGRUBU,"
                          " A.CARIFIYATGRUBU, A.ANAFIYAT FROM TBLPERSONEL P LEFT JOIN TBLMAGAZAPERSONELAYAR A ON"
                          " A.PERSONELID = P.KARTNO WHERE P.KARTNO = ")
        + num(pID);
}

QString TvlVelmoraDataMod::SelectSubeSendPersonelSQL()
{
    return QStringLiteral("SELECT KARTNO AS IND, AD, SOYAD, ISNULL(SUBEID, 0) AS SUBEID, KULLANICIADI, NULL AS PASSWORD,"
                          " ISNULL(KASAKARTNO, 0) AS KASAKARTNO, ISNULL(DEPO, 0) AS DEPO, ISNULL(DEPOKARTNO, 0) AS"
                          " DEPOKARTNO FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubeSendBankaSQL()
{
    return QStringLiteral("SELECT KARTNO AS IND, CONVERT(NVARCHAR(32), BANKAADI) AS ADI, CONVERT(NVARCHAR(16), BANKAKODU)"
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

QString TvlVelmoraDataMod::SelectKasaSQL()
{
    return QStringLiteral("SELECT ID AS IND, ACIKLAMA AS SUBEADI, KASAADI, ACIKLAMA FROM TBLKASALAR WHERE"
                          " ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubeCariSQL()
{
    return QStringLiteral("SELECT KARTNO AS IND, FIRMAKODU, FIRMAADI, FIRMAUNVANI AS UNVAN, YETKILI, BAKIYE, VERGIDAIRESI,"
                          " VERGINO, KOD1, KOD2, KOD3, KOD4, KOD5, ISTIHBARAT, EMAIL, URL, TELEFON1, TELEFON2, TELEFON3,"
                          " FAKS, ADRES AS ADRESFATURA, ISNULL(RISKLIMITI, 0) AS RISKLIMITI, DOVIZID AS PARABIRIMI,"
                          " SATISISKONTO AS ISKONTO, 0 AS GECIKMEFAIZI, OPSIYONGUN AS OPSIYON, FIYATGRUBU FROM TBLCARI"
                          " WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubeStokSQL()
{
    return QStringLiteral("SELECT KARTNO AS IND, STOKKODU, CONVERT(NVARCHAR(50), CINSI) AS CINSI, KOD1, KOD2, KOD3, KOD4,"
                          " KOD5, KDV, ANABIRIM, KDVDAHIL, ISNULL(GIREN, 0) - ISNULL(CIKAN, 0) AS DEPO, ETKENMADDE AS"
                          " GRUPADI, GRUPADI AS ALTGRUPADI FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubeBirimSQL()
{
    QString sql = QStringLiteral("SELECT B.KARTNO AS IND, B.STOKID AS STOKNO, B.BARKOD, B.BIRIMADI");
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral(", ISNULL(B.SATISFIYATI%1, 0) AS SATISFIYATI%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral(", D%1.SEMBOL AS PB%1").arg(i);
    sql += QStringLiteral(", B.EN, B.BOY, B.YUKSEKLIK, ISNULL(B.CARPAN, 0) AS CARPAN, B.SATISINDIRIM FROM TBLBIRIMLEREX B"
                          " INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID");
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral(" LEFT JOIN TBLDOVIZLER D%1 ON D%1.KARTNO = B.SATISFIYATIPB%1").arg(i);
    return sql + QStringLiteral(" WHERE ISNULL(S.DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectSubeMuadilKodSQL()
{
    return QStringLiteral("SELECT M.* FROM TBLBIRIMMUADILKOD M INNER JOIN TBLBIRIMLEREX B ON B.KARTNO = M.BIRIMKARTNO"
                          " INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE ISNULL(S.DELETED, 0) = 0");
}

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
    const QString keys = VelmoraSql::keyList(EID, QStringLiteral("stock card"));
    QString sql = QStringLiteral("SELECT KARTNO, STOKKODU, CINSI FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0");
    if (!keys.isEmpty())
        sql += QStringLiteral(" AND KARTNO IN (") + keys + QLatin1Char(')');
    return sql;
}

QString TvlVelmoraDataMod::YeniCariKartSQL()
{
    return QStringLiteral("SELECT KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI, VERGINO, TELEFON1, ADRES, ILCE,"
                          " SEHIR, KOD1, KOD2 FROM TBLCARI WHERE KARTNO < 0");
}

// ---- reports and code lists ----

QString TvlVelmoraDataMod::GPSDataSQL()
{
    return QStringLiteral("SELECT P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, G.LONGITUDE, G.LATITUDE, CONVERT(DATE,"
                          " G.TARIH) AS TARIH, CONVERT(TIME, G.TARIH) AS SAAT FROM ")
        + extraTable(QStringLiteral("TBLGPSDATA"), true, false)
        + QStringLiteral(" G LEFT JOIN TBLPERSONEL P ON P.KARTNO = G.PLASIYER LEFT JOIN TBLCARI C ON C.KARTNO = G.CARIID"
                         " ORDER BY G.TARIH");
}

QString TvlVelmoraDataMod::ziyaretSQL()
{
    return QStringLiteral("SELECT Z.ID, Z.PERSONEL, P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, Z.ACIKLAMA,"
                          " CONVERT(DATE, Z.TARIH) AS TARIH, CONVERT(TIME, Z.TARIH) AS SAAT FROM ")
        + extraTable(QStringLiteral("TBLVLZIYARET"), true, true)
        + QStringLiteral(" Z LEFT JOIN TBLPERSONEL P ON P.KARTNO = Z.PERSONEL LEFT JOIN TBLCARI C ON C.KARTNO = Z.CARIID"
                         " ORDER BY Z.TARIH");
}

QString TvlVelmoraDataMod::LOGDataSQL()
{
    QString islem = QStringLiteral("CASE L.MODUL");
    for (const auto& [modul, adi] : kLogIslemleri)
        islem += QStringLiteral(" WHEN ") + QLatin1String(modul) + QStringLiteral(" THEN ") + t(QString::fromUtf8(adi));
    islem += QStringLiteral(" ELSE ") + t(QStringLiteral("BİLİNMİYOR")) + QStringLiteral(" END");
    return QStringLiteral("SELECT ") + islem
        + QStringLiteral(" AS ISLEMADI, L.ID, P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, L.LONGITUDE, L.LATITUDE,"
                         " L.TOPLAMMIKTAR, CONVERT(DATE, L.TARIH) AS TARIH, CONVERT(TIME, L.TARIH) AS SAAT,"
                         " CAST(L.ISLEMTUTARI AS DECIMAL(18, 4)) AS ISLEMTUTARI FROM ")
        + extraTable(QStringLiteral("TBLLOG"), true, true)
        + QStringLiteral(" L LEFT JOIN TBLPERSONEL P ON P.KARTNO = L.PLASIYER LEFT JOIN TBLCARI C ON C.KARTNO = L.CARIID"
                         " ORDER BY L.TARIH");
}

QString TvlVelmoraDataMod::talepBaslikSQL()
{
    return QStringLiteral("SELECT T.ID, T.SENDSERVER, T.TARIH, P.AD + ' ' + P.SOYAD AS ADSOYAD FROM ")
        + extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true)
        + QStringLiteral(" T LEFT JOIN TBLPERSONEL P ON P.KARTNO = T.PLASIYER");
}

QString TvlVelmoraDataMod::talepDetaySQL()
{
    return QStringLiteral("SELECT S.CINSI, B.BIRIMADI, D.MIKTAR FROM ") + extraTable(QStringLiteral("TBLTALEPDETAY"), true, true)
        + QStringLiteral(" D LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO = D.BIRIMID LEFT JOIN TBLSTOKLAR S ON S.KARTNO ="
                         " B.STOKID");
}

void TvlVelmoraDataMod::CreateStokHareketTanimStream(QByteArray& S)
{
    for (const QSqlRecord& row : openQ(QStringLiteral("SELECT ID, ACIKLAMA, GIRIS FROM TBLSTOKHAREKETTANIMLAR"))) {
        FixedRecord rec(140);
        rec.putInt(0, row.value(0).toInt());
        rec.putText(4, row.value(1).toString());
        rec.putInt(136, row.value(2).toInt());
        S.append(rec.bytes());
    }
}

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
