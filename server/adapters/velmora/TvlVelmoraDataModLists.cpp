// The lists of the administration windows and the further operations of the
// Velmora back office that no code of the server calls: look-ups, single
// statements and document numbers.

#include "velmora/TvlVelmoraDataMod.h"

#include "velmora/VelmoraSql.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <QRegularExpression>

#include <cstring>

namespace vl::server {

// ---- lists of the administration windows ----

namespace {

// The customers the region editor's picker lists: the cash-sales row, then
// the live customers.
QString pickerCustomers()
{
    // UNION ALL pairs columns by position and takes their names from the first SELECT, so both
    // halves must keep the same columns in the same order. That is also why TELEFON1 reaches the
    // caller as TELEFON.
    const QString pesin = tsqlText(QStringLiteral("PEŞİN"));
    const QString empty = tsqlText(QString());
    QString sql = QStringLiteral("SELECT 0 AS KARTNO, 0 AS ISSEL, ") + pesin + QStringLiteral(" AS FIRMAKODU, ") + pesin
        + QStringLiteral(" AS FIRMAADI, ") + pesin + QStringLiteral(" AS FIRMAUNVANI");
    // Fills the places of KOD1 to KOD5, which the cash-sales row does not have, with empty text.
    for (int k = 1; k <= 5; ++k)
        sql += QStringLiteral(", ") + empty + QStringLiteral(" AS KOD") + sqlInteger(k);
    // The text ends inside the second SELECT's WHERE, so a caller can append a condition that
    // starts with AND.
    return sql + QStringLiteral(", 0 AS BAKIYE, ") + empty
        + QStringLiteral(" AS TELEFON UNION ALL SELECT KARTNO, 0 AS ISSEL, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KOD1,"
                         " KOD2, KOD3, KOD4, KOD5, ROUND(BAKIYE, 2) AS BAKIYE, TELEFON1 FROM TBLCARI"
                         " WHERE ISNULL(DELETED, 0) = 0");
}

} // namespace

// The appended condition belongs to the second SELECT alone, so the cash-sales row stays in the
// list whatever keys are given and whichever way isNot points. Without keys there is no filter,
// and the live customers are all listed.
QString TvlVelmoraDataMod::SelectCariSQL(const QString& EID, bool isNot)
{
    const QString keys = sqlKeyList(EID, QStringLiteral("customer"));
    QString sql = pickerCustomers();
    if (!keys.isEmpty())
        sql += (isNot ? QStringLiteral(" AND KARTNO NOT IN (") : QStringLiteral(" AND KARTNO IN (")) + keys
            + QLatin1Char(')');
    return sql;
}

// The region editor stores the customers ticked in the picker by reading
// them back: the read takes its rows from the picker's own list, so the
// cash-sales row is read back like any customer offered.
QString TvlVelmoraDataMod::ReadCariSQL(const QString& EID)
{
    const QString keys = sqlKeyList(EID, QStringLiteral("customer"));
    // The list is wrapped as X so that the WHERE covers both halves of the union. Keys 0 and 15
    // then give the cash-sales row and customer 15; a condition appended as in SelectCariSQL could
    // not pick out row 0.
    QString sql = QStringLiteral("SELECT X.KARTNO, X.FIRMAKODU, X.FIRMAADI, X.FIRMAUNVANI FROM (") + pickerCustomers()
        + QStringLiteral(") X");
    if (!keys.isEmpty())
        sql += QStringLiteral(" WHERE X.KARTNO IN (") + keys + QLatin1Char(')');
    return sql;
}

QString TvlVelmoraDataMod::SelectPersonelSQL()
{
    return QStringLiteral("SELECT KARTNO, AD + ' ' + SOYAD AS ADSOYAD FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::SelectStokSQL(qint32 DepoID)
{
    // A DepoID of -1 stands for the item's overall stock, taken from its own totals. For a single
    // warehouse the sum is NULL, not 0, when DEPOSTOKDURUMU has no row for the item there.
    const QString depo = DepoID == -1
        ? QStringLiteral("S.GIREN - S.CIKAN")
        : QStringLiteral("(SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D WHERE D.STOKID = S.KARTNO AND D.DEPOID = ")
            + sqlInteger(DepoID) + QLatin1Char(')');
    return QStringLiteral("SELECT S.KARTNO, S.ANABIRIM, S.STOKKODU, S.CINSI, ") + depo
        + QStringLiteral(" AS DEPO FROM TBLSTOKLAR S WHERE ISNULL(S.DELETED, 0) = 0");
}

// ---- look-ups and single statements ----

QString TvlVelmoraDataMod::BankaAdi(qint32 ID)
{
    // An unknown bank gives an empty text, as it does in BankaKodu.
    return GetDBValue(QStringLiteral("SELECT BANKAADI FROM TBLBANKALAR WHERE KARTNO = ") + sqlInteger(ID), QString())
        .toString();
}

QString TvlVelmoraDataMod::BankaKodu(qint32 ID)
{
    return GetDBValue(QStringLiteral("SELECT BANKAKODU FROM TBLBANKALAR WHERE KARTNO = ") + sqlInteger(ID), QString())
        .toString();
}

// A unit that is not found gives 0, unlike FindStokKartNo and FindBirimKartNo, which give -1.
// Callers must test for the right one.
QVariant TvlVelmoraDataMod::FindBirimID(const QString& SID, const QString& PK)
{
    const qint32 stok = sqlKey(SID, QStringLiteral("stock card"));
    return GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLBIRIMLEREX WHERE STOKID = ") + sqlInteger(stok)
                          + QStringLiteral(" AND BIRIMADI = ") + tsqlText(PK),
                      0)
        .toInt();
}

qint32 TvlVelmoraDataMod::FindStokKartNo(qint32 BirimID)
{
    return GetDBValue(QStringLiteral("SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = ") + sqlInteger(BirimID), -1)
        .toInt();
}

// Gives the unit's key, or -1 when no live item has the code. stokID is written only on a hit and
// Miktar only for a scale's label with a readable weight, so the caller must set both beforehand.
// Miktar may have changed even when the result is -1.
qint32 TvlVelmoraDataMod::FindBirimKartNo(const QString& Barkod, qint32& stokID, double& Miktar)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}"));
    static const QRegularExpression quantity(QStringLiteral("^[0-9]{5}$"));
    QString code = Barkod;
    // The tests run from left to right: the table of scale prefixes is queried only for a code
    // that starts with two digits and goes on after them, so toInt gets a proper number.
    if (Barkod.size() > 2 && twoDigits.match(Barkod).hasMatch()
        && GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLBAYRAKKODLARI WHERE KOD = ")
                          + sqlInteger(Barkod.left(2).toInt()),
                      0)
                .toInt()
            > 0) {
        // A scale's label: the item's code, then its weight as NN.NNN.
        code = Barkod.mid(2, 5);
        // For 2712345012507 with prefix 27 listed, the code is 12345 and the weight text 01250,
        // giving 1 + 250 / 1000.0 = 1.25; the last digit is not read. Dividing by 1000.0 rather
        // than 1000 keeps the fraction. A weight that is not five digits leaves Miktar alone, but
        // the shortened code is still searched.
        const QString weight = Barkod.mid(7, 5);
        if (quantity.match(weight).hasMatch())
            Miktar = weight.left(2).toInt() + weight.mid(2).toInt() / 1000.0;
    }
    const QString c = tsqlText(code);
    // Searches the unit's own BARKOD and the further codes in TBLBIRIMMUADILKOD. Both halves must
    // give unit key, then item key, since the result is read by position.
    const QueryRows rows = openQ(
        QStringLiteral(
            "SELECT B.KARTNO AS BIRIMKARTNO, S.KARTNO AS STOKKARTNO FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S"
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
    // Both results are cleared first, so an unknown or deleted customer gives no discount.
    Isk1 = 0;
    Isk2 = 0;
    const QString iskonto = GetDBValue(QStringLiteral("SELECT SATISISKONTO FROM TBLCARI WHERE KARTNO = ")
                                           + sqlInteger(KNo) + QStringLiteral(" AND ISNULL(DELETED, 0) = 0"),
                                       QString())
                                .toString();
    // The discount is kept as text with up to two steps read from it: 10+5 gives 10 and 5, a plain
    // 10 gives 10 and 0, and a third step is passed over. A part that fails IsNumber leaves its
    // result at 0.
    const QStringList parts = iskonto.split(QLatin1Char('+'));
    if (!parts.isEmpty() && IsNumber(parts.at(0)))
        Isk1 = parts.at(0).trimmed().toDouble();
    if (parts.size() > 1 && IsNumber(parts.at(1)))
        Isk2 = parts.at(1).trimmed().toDouble();
}

QString TvlVelmoraDataMod::FindCariSQL(const QVariant& K)
{
    const QString cari = sqlInteger(sqlKey(K.toString(), QStringLiteral("customer")));
    // The two dates are sub-queries, so a customer with no invoice or payment still gives its row,
    // with NULL in that column. As joins they could multiply the row.
    return QStringLiteral("SELECT C.FIRMAKODU, C.FIRMAADI, C.FIRMAUNVANI, C.KOD1, C.KOD2, C.KOD3, C.KOD4, C.KOD5,"
                          " ISNULL(C.BAKIYE, 0) AS BAKIYE, C.RISKLIMITI, C.FIYATGRUBU, (SELECT MAX(D.TARIH) FROM"
                          " CARIDOKUM D WHERE D.CARIID = C.KARTNO AND D.ISLEMTIPI IN (2, 157)) AS SONFATURATARIHI,"
                          " (SELECT MAX(G.TARIH) FROM TBLCARIGIRIS G WHERE G.CARIID = C.KARTNO AND"
                          " ISNULL(G.DELETED, 0) = 0) AS SONODEMETARIHI FROM TBLCARI C WHERE C.KARTNO = ")
        + cari + QStringLiteral(" AND ISNULL(C.DELETED, 0) = 0");
}

// A code that no live customer has gives -1, and so does FindCariKartWithTel.
qint32 TvlVelmoraDataMod::FindCariKartWithFirmaKodu(const QString& FKodu)
{
    return GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0 AND FIRMAKODU = ")
                          + tsqlText(FKodu),
                      -1)
        .toInt();
}

qint32 TvlVelmoraDataMod::FindCariKartWithTel(const QString& TelNo)
{
    const QString tel = tsqlText(TelNo);
    // The number is compared as text with four columns, as it was passed in. One stored with
    // blanks is not found by the same digits without them.
    return GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0 AND (TELEFON1 = ") + tel
                          + QStringLiteral(" OR TELEFON2 = ") + tel + QStringLiteral(" OR TELEFON3 = ") + tel
                          + QStringLiteral(" OR FAKS = ") + tel + QLatin1Char(')'),
                      -1)
        .toInt();
}

void TvlVelmoraDataMod::readCariData(qint32 KN, TCariKart& K)
{
    // The card is emptied first, so an unknown key leaves no values of an earlier customer in it.
    // Deleted customers are read too, since the query does not test DELETED.
    K = TCariKart{};
    const QueryRows rows =
        openQ(QStringLiteral("SELECT KARTNO, TELEFON1, FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI,"
                             " VERGINO, ADRES, SEHIR, ILCE FROM TBLCARI WHERE KARTNO = ")
              + sqlInteger(KN));
    if (rows.empty())
        return;
    const QSqlRecord& r = rows.front();
    // Columns are read by name, so their order in the SELECT is free, but a renamed column must be
    // changed in both places. A NULL becomes an empty text.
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
    // The price group is part of the column name: group 2 writes SATISFIYATI2. The price is
    // written with four decimals.
    ExecQuery(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI") + sqlInteger(VelmoraSql::priceGroup(FFiyatGrubu))
                  + QStringLiteral(" = ") + fixedSql(Fiyat, 4) + QStringLiteral(" WHERE KARTNO = ")
                  + sqlInteger(BirimID),
              false);
    // The result does not depend on whether a row was matched, so an unknown BirimID also gives
    // true.
    return true;
}

// Gives the price without KDV. With KDVDAHIL = 1 the stored price includes it and is divided: 120
// at a KDV of 20 gives 120 / 1.2 = 100. Otherwise the price is given as stored, and so it is for a
// unit whose item is missing. An unknown unit gives 0.
double TvlVelmoraDataMod::stokBirimFiyat(qint32 BirimID, qint32 fiyatGrubu)
{
    const QString price = QStringLiteral("B.SATISFIYATI") + sqlInteger(VelmoraSql::requirePriceGroup(fiyatGrubu));
    return GetDBValue(QStringLiteral("SELECT CASE WHEN S.KDVDAHIL = 1 THEN ") + price
                          + QStringLiteral(" / ((100.0 + S.KDV) / 100.0) ELSE ") + price
                          + QStringLiteral(" END FROM TBLBIRIMLEREX B LEFT JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                                           " WHERE B.KARTNO = ")
                          + sqlInteger(BirimID),
                      0)
        .toDouble();
}

void TvlVelmoraDataMod::SaveDeleteLog(qint32 Personel, qint32 Tip, double Tutar)
{
    // The time comes from the database server's clock through GETDATE, not from this program's.
    openQ(QStringLiteral("INSERT INTO TBLDELETELOG(TARIH, PERSONEL, TIP, TUTAR) VALUES(GETDATE(), ")
          + sqlInteger(Personel) + QStringLiteral(", ") + sqlInteger(Tip) + QStringLiteral(", ") + fixedSql(Tutar, 2)
          + QLatin1Char(')'));
}

void TvlVelmoraDataMod::ReadKasaIslem(const QByteArray& S)
{
    // TARIH (Double at 0), KASA, ISLEM, PARABIRIMI (Int32 at 8, 12, 16),
    // ACIKLAMA (64 characters at 20), TUTAR (Double at 152).
    constexpr qsizetype kSize = 160;
    if (S.isEmpty())
        return;
    // The reads below do not check bounds themselves. The last one takes 8 bytes at 152 and so
    // ends exactly at 160; a shorter stream would be read past its end.
    if (S.size() != kSize)
        throw records::WireError(
            QStringLiteral("a cash-box entry of %1 bytes; exactly %2 expected").arg(S.size()).arg(kSize));
    // The second argument serves only to name the type to read. Copying the bytes avoids a cast to
    // a pointer that may not be aligned; the bytes must be in the machine's own order.
    const auto value = [&S](qsizetype offset, auto v) {
        std::memcpy(&v, S.constData() + offset, sizeof v);
        return v;
    };
    records::TString64 aciklama;
    std::memcpy(&aciklama, S.constData() + 20, sizeof aciklama);
    // The columns are not in the order of the stream, so each offset has to be matched with its
    // column: PARABIRIMI is at 16, TARIH at 0, KASA at 8, ISLEM at 12.
    ExecQuery(
        QStringLiteral("Set DateFormat DMY") + kScriptLineBreak
            + QStringLiteral("INSERT INTO TBLKASAHAREKET(PARABIRIMI, TARIH, KASA, ISLEM, TUTAR, ACIKLAMA, ENTEGRE)"
                             " VALUES(")
            + sqlInteger(value(16, qint32{})) + QStringLiteral(", ") + TsqlValues::dateTime(value(0, double{}))
            + QStringLiteral(", ") + sqlInteger(value(8, qint32{})) + QStringLiteral(", ")
            + sqlInteger(value(12, qint32{})) + QStringLiteral(", ") + fixedSql(value(152, double{}), 4)
            + QStringLiteral(", ") + tsqlText(records::ShortWideArrayToStr(aciklama)) + QStringLiteral(", 0)"),
        false);
}

void TvlVelmoraDataMod::readSubeData(qint32 ID, qint32& PersonelID, qint32& DepoID, qint32& KasaID)
{
    // An unknown branch leaves -1 in the three results. A branch that exists but has NULL in a
    // column gives 0 there, because toInt makes 0 of it.
    PersonelID = -1;
    DepoID = -1;
    KasaID = -1;
    const QueryRows rows =
        openQ(QStringLiteral("SELECT PERSONEL, DEPO, KASA FROM TBLSUBELER WHERE ID = ") + sqlInteger(ID));
    if (rows.empty())
        return;
    PersonelID = rows.front().value(0).toInt();
    DepoID = rows.front().value(1).toInt();
    KasaID = rows.front().value(2).toInt();
}

// ---- document numbers ----

QString TvlVelmoraDataMod::newBelgeNo(qint32 modul)
{
    // Only reads, and reserves nothing: a second call gives the same number until a document or an
    // IDRESERV row with the first one exists.
    const QString table = moduleHeaderTable(modul);
    QString prefix =
        GetDBValue(QStringLiteral("SELECT BASLIK FROM TBLBELGEBASLIKLARI WHERE MODULID = ") + sqlInteger(modul),
                   QString())
            .toString();
    // B stands in both for a module without a row and for one whose BASLIK is empty.
    if (prefix.isEmpty())
        prefix = QStringLiteral("B");
    const QString like = tsqlText(TsqlValues::likePrefix(prefix) + QStringLiteral("00%"));
    const QString largest = TsqlValues::maxNumberAfter(QStringLiteral("BELGENO"), sqlInteger(prefix.size()));
    // Numbers held in IDRESERV count along with those of stored documents, so a reserved one is
    // not given out again. MAX passes over a half that found nothing; if both are empty the value
    // is 0 and numbering starts at 1.
    const qint64 number =
        GetDBValue(QStringLiteral("SELECT MAX(N) FROM (SELECT ") + largest + QStringLiteral(" AS N FROM ") + table
                       + QStringLiteral(" WHERE BELGENO LIKE ") + like + QStringLiteral(" UNION ALL SELECT ") + largest
                       + QStringLiteral(" FROM IDRESERV WHERE MODULID = ") + sqlInteger(modul)
                       + QStringLiteral(" AND BELGENO LIKE ") + like + QStringLiteral(") AS A"),
                   0)
            .toLongLong()
        + 1;
    // With prefix B and 41 as the largest number this makes B0000042. The result is already a
    // T-SQL literal, to be put into a script as it is and not quoted again.
    return tsqlText(prefix + ZeroPadInt(number, 7));
}

QString TvlVelmoraDataMod::YeniSatisBelgeNo()
{
    // Sales and collections take their module from a member of the class, while the two methods
    // between them use fixed numbers.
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
    // The modules 43, 44 and 73, which keepsDeviceNumber accepts, are refused here with an error
    // before a query is built.
    switch (modNo) {
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 72: break;
    default: throw AdapterError(QStringLiteral("SonBelgeKartNo: module %1 has no document table here").arg(modNo));
    }
    // The document is found by its amount alone, rounded to two decimals, and the highest key wins
    // when several match. Deleted ones are not left out. No match gives 0.
    return GetDBValue(QStringLiteral("SELECT MAX(KARTNO) FROM ") + moduleHeaderTable(modNo)
                          + QStringLiteral(" WHERE ROUND(TUTARI, 2) = ROUND(") + fixedSql(Tutar, 2)
                          + QStringLiteral(", 2)"),
                      0)
        .toInt();
}

QString TvlVelmoraDataMod::generateFaturaBarkod(const QString& Baslama)
{
    // Eighteen digits are the most that fit a qint64 whatever their values, so toLongLong cannot
    // overflow. Barcodes with other characters after the prefix are passed over.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QueryRows rows = openQ(QStringLiteral("SELECT BARKOD FROM TBLSATFATBASLIK WHERE BARKOD LIKE ")
                                 + tsqlText(TsqlValues::likePrefix(Baslama) + QLatin1Char('%')));
    qint64 largest = 0;
    for (const QSqlRecord& row : rows) {
        QString rest = row.value(0).toString().mid(Baslama.size());
        // A check letter at the end is not part of the number.
        if (!rest.isEmpty() && !rest.back().isDigit())
            rest.chop(1);
        if (digits.match(rest).hasMatch())
            largest = std::max(largest, rest.toLongLong());
    }
    // With Baslama F, a stored F00000041K is read as 41 and the result is F00000042, without a
    // check letter. When no barcode matches, the result ends in 00000001.
    return Baslama + ZeroPadInt(largest + 1, 8).right(8);
}

void TvlVelmoraDataMod::setFaturaBarkod(qint32 K, const QString& B)
{
    ExecQuery(QStringLiteral("UPDATE TBLSATFATBASLIK SET BARKOD = ") + tsqlText(B) + QStringLiteral(" WHERE KARTNO = ")
                  + sqlInteger(K),
              false);
}

QString TvlVelmoraDataMod::listFaturaBaslikSQL(const QDateTime& T)
{
    QString sql = QStringLiteral("SELECT F.KARTNO, F.BELGENO, C.FIRMAADI FROM TBLSATFATBASLIK F LEFT JOIN TBLCARI C ON"
                                 " C.KARTNO = F.CARIID");
    // An invalid date, or one with a day number of 100 or less, counts as no date, and the list
    // then covers every day. Otherwise only the date part of T matters.
    if (T.isValid() && records::toDayNumber(T) > 100)
        sql += QStringLiteral(" WHERE ") + TsqlValues::onDay(QStringLiteral("F.TARIH"), T.date());
    return sql;
}

QString TvlVelmoraDataMod::listFaturaDetaySQL(qint32 ID, qint32 kodID)
{
    // A column name cannot be passed as quoted text, so kodColumn turns the number into one. The
    // left joins keep a line whose item or unit is missing.
    QString sql = QStringLiteral("SELECT H.FATURAID, H.STOKID, S.CINSI, H.MIKTARI, B.BIRIMADI, S.")
        + VelmoraSql::kodColumn(kodID)
        + QStringLiteral(" AS KOLIADI FROM TBLSATFATHAREKET H LEFT JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID"
                         " LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID");
    // An ID of 0 or less lists the lines of every invoice.
    if (ID > 0)
        sql += QStringLiteral(" WHERE H.FATURAID = ") + sqlInteger(ID);
    return sql;
}

void TvlVelmoraDataMod::addKoliListSQL(QStringList& FSQL, qint32 KN)
{
    // The three entries make up one SELECT, so they must stay together and in this order.
    // @KoliTable is a table variable: the caller has to declare it earlier in the same batch.
    FSQL << QStringLiteral("SELECT K.KOLINO, S.") + VelmoraSql::kodColumn(KN)
            + QStringLiteral(" AS KOLIADI, S.CINSI, K.SIRANO, K.ADET")
         << QStringLiteral("FROM @KoliTable K") << QStringLiteral("LEFT JOIN TBLSTOKLAR S ON S.KARTNO = K.STOKID");
}

QString TvlVelmoraDataMod::CreateAracYuklemeListSQL()
{
    // There is no such list here; the caller gets an empty text, which is not a query it can run.
    return {};
}

} // namespace vl::server
