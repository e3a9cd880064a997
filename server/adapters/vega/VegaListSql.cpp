/*
 * Turns the settings handed to the constructor into ready SELECT texts over VEGA's tables. Nothing
 * is executed here and no call changes the object, so the methods can be called in any order.
 * Table names come from m_s.tables: firm() for cards such as customers, stock and units, period()
 * for documents and movements. Caller values enter a text as numbers, through VegaSql or after a
 * check, while the configured filters are appended as written. The joins are left outer, so a row
 * whose related card is gone still comes back, with NULL in that card's columns, unless the WHERE
 * drops it.
 */
#include "vega/VegaListSql.h"

#include "vega/VegaSql.h"

#include "adapters/base/LogIslemAdlari.h"
#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "store/AdapterError.h"

#include <utility>

namespace vl::server {

namespace {

// The filter continues an existing WHERE, hence the leading AND. The qualifier is put once, before
// the filter's first word, so a qualified filter has to begin with a column name: KOD1 = 'A' with
// "S." becomes AND S.KOD1 = 'A'.
QString andFilter(const QString& filter, const QString& qualifier = {})
{
    // An empty filter must add nothing at all, because a trailing AND would break the statement.
    return filter.isEmpty() ? QString() : QStringLiteral(" AND ") + qualifier + filter;
}

} // namespace

// The branch table's name is only stored here. It is checked when subePersonel-style texts ask for
// it through subeTable(), which are selectSubePersonel, sube and selectSube; the other texts work
// whatever the name is.
VegaListSql::VegaListSql(VegaDownloadSettings settings, const QString& subeTable)
    : m_s(std::move(settings))
    , m_subeTable(subeTable)
{
}

QString VegaListSql::subeTable() const
{
    // The firm's prefix is joined on before the check, so the whole table name is judged as one
    // identifier and not just the configured part.
    return sqlIdentifier(m_s.tables.firma() + m_subeTable);
}

// A column name cannot be sent as a query value, so the number is the only thing taken from the
// caller and the name is made here. 3 gives KOD3; 0 and 6 throw before any text exists.
QString VegaListSql::kodColumn(qint32 n)
{
    if (n < 1 || n > 5)
        throw AdapterError(QStringLiteral("KOD%1 is not a code column of VEGA's stock cards (KOD1 to KOD5)").arg(n));
    return QStringLiteral("KOD%1").arg(n);
}

QString VegaListSql::selectBanka() const
{
    return QStringLiteral("SELECT IND, KOD, ADI FROM %1").arg(m_s.tables.firm("TBLBANKALAR"));
}

QString VegaListSql::selectDepo() const
{
    return QStringLiteral("SELECT IND, DEPOADI, DEPOKODU FROM %1").arg(m_s.tables.firm("TBLDEPOLAR"));
}

QString VegaListSql::selectKasa() const
{
    return QStringLiteral("SELECT IND, SUBEADI, KASAADI, ACIKLAMA FROM %1").arg(m_s.tables.firm("TBLKRDKASALAR"));
}

// The same table as in selectKasa, but SUBEADI leaves under the name KOD, so the two results are
// not interchangeable for a reader that goes by column name.
QString VegaListSql::selectSubeSendKasa() const
{
    return QStringLiteral("SELECT IND, SUBEADI AS KOD, KASAADI, ACIKLAMA FROM %1")
        .arg(m_s.tables.firm("TBLKRDKASALAR"));
}

QString VegaListSql::selectSubeSendBanka() const
{
    // CAST to a fixed VarChar length cuts longer text without an error: a bank name of 40
    // characters arrives as its first 32. The bank filter follows the key condition, so it needs
    // the AND that andFilter puts in front.
    return QStringLiteral("SELECT IND, CAST(ADI AS VarChar(32)) AS ADI, CAST(KOD AS VarChar(16)) AS KOD FROM %1"
                          " WHERE IND > 99%2")
        .arg(m_s.tables.firm("TBLBANKALAR"), andFilter(m_s.bankaFilter));
}

QString VegaListSql::selectSubeSendPersonel() const
{
    // Missing branch, cash box and warehouse numbers become 0, so the reader gets a number in
    // these columns and has to take 0 as none.
    return QStringLiteral("SELECT IND, AD, SOYAD, ISNULL(SUBEID, 0) AS SUBEID, KULLANICIADI, NULL AS PASSWORD,"
                          " ISNULL(KASAKARTNO, 0) AS KASAKARTNO, ISNULL(DEPO, 0) AS DEPO,"
                          " ISNULL(DEPOKARTNO, 0) AS DEPOKARTNO FROM %1 WHERE IND > 99")
        .arg(m_s.tables.firm("TBLPERSONEL"));
}

QString VegaListSql::selectSubePersonel() const
{
    // AD + ' ' + SOYAD is NULL as soon as one of the two is NULL, so a person without a surname
    // has no ADISOYADI. A person without a matching branch still appears, with SUBEADI NULL.
    return QStringLiteral("SELECT P.IND AS KARTNO, AD + ' ' + SOYAD AS ADISOYADI, S.SUBEADI FROM %1 P"
                          " LEFT OUTER JOIN %2 S ON S.IND = P.SUBEID")
        .arg(m_s.tables.firm("TBLPERSONEL"), subeTable());
}

QString VegaListSql::selectSubePersonelYetki(qint32 personelId) const
{
    // The person's row leads and the settings row is optional: someone without an entry in
    // TBLMAGAZAPERSONELAYAR still gives a row, with the PA columns NULL. An unknown personelId
    // gives no row.
    return QStringLiteral(
               "SELECT P.IND AS KARTNO, P.AD, P.SOYAD, P.SUBEID, PA.URUNFILTREFIELD, PA.URUNFILTREVALUE,"
               " PA.GRUPADI, PA.ALTGRUPADI, PA.DEPO, PA.KASA, PA.BANKA, PA.YETKI, PA.FIYATGRUBU, PA.ANAFIYAT,"
               " P.KULLANICIADI, NULL AS PASSWORD, PA.CARIFIYATGRUBU FROM %1 P LEFT OUTER JOIN %2 PA"
               " ON PA.PERSONELID = P.IND WHERE P.IND = %3")
        .arg(m_s.tables.firm("TBLPERSONEL"), m_s.tables.firm("TBLMAGAZAPERSONELAYAR"), QString::number(personelId));
}

QString VegaListSql::sube() const
{
    return QStringLiteral("SELECT IND AS ID, SUBEADI FROM %1").arg(subeTable());
}

QString VegaListSql::selectSube(qint32 id) const
{
    const VegaTables& t = m_s.tables;
    // The branch S is the anchor: its DEPO, BANKA and KASA keys fetch the three names, and M adds
    // its settings. A branch that lacks one of them is still returned with NULL there, so DEPOID,
    // BANKAID and KASAID are NULL when the key in S matches no card.
    return QStringLiteral("SELECT M.*, S.SUBEADI, S.DATABASEADI, S.SQLUSER, NULL AS SQLPASS, S.YONETICIKULLANICIADI,"
                          " S.IPADRESI, NULL AS YONETICISIFRESI, D.IND AS DEPOID, B.IND AS BANKAID, K.IND AS KASAID,"
                          " D.DEPOADI, B.ADI AS BANKAADI, K.KASAADI, S.POSIP, S.POSPORT FROM %1 S"
                          " LEFT OUTER JOIN %2 M ON M.SUBEID = S.IND LEFT OUTER JOIN %3 D ON D.IND = S.DEPO"
                          " LEFT OUTER JOIN %4 B ON B.IND = S.BANKA LEFT OUTER JOIN %5 K ON K.IND = S.KASA"
                          " WHERE S.IND = %6")
        .arg(subeTable(), t.firm("TBLMAGAZASUBEAYAR"), t.firm("TBLDEPOLAR"), t.firm("TBLBANKALAR"),
             t.firm("TBLKRDKASALAR"), QString::number(id));
}

QString VegaListSql::selectSubeStok() const
{
    const VegaTables& t = m_s.tables;
    // DEPO is the stock of the warehouse rows added up and multiplied by the main unit's CARPAN:
    // rows of 30 and 18 with a factor of 0.5 give 24. A card without warehouse rows gives 0, but
    // one whose ANABIRIM finds no unit gives NULL, since the ISNULL covers only the sum. KDVDAHIL
    // is 0 only for a stored 0; NULL or a missing unit counts as 1.
    return QStringLiteral(
               "SELECT S.IND, CAST(S.STOKKODU AS VarChar(50)) AS STOKKODU, CAST(S.MALINCINSI AS VarChar(100))"
               " AS CINSI, CAST(S.KOD1 AS VarChar(50)) AS KOD1, CAST(S.KOD2 AS VarChar(50)) AS KOD2,"
               " CAST(S.KOD3 AS VarChar(50)) AS KOD3, CAST(S.KOD4 AS VarChar(50)) AS KOD4,"
               " CAST(S.KOD5 AS VarChar(50)) AS KOD5, K.KDV, S.ANABIRIM,"
               " CASE WHEN B.KDVDAHIL = 0 THEN 0 ELSE 1 END AS KDVDAHIL, '' AS GRUPADI, '' AS ALTGRUPADI,"
               " ISNULL((SELECT SUM(E.ENVANTER) FROM %1 E WHERE E.STOKNO = S.IND), 0) * B.CARPAN AS DEPO"
               " FROM %2 S LEFT OUTER JOIN %3 K ON K.IND = S.KDVGRUBU LEFT OUTER JOIN %4 B"
               " ON S.ANABIRIM = B.IND WHERE S.IND > 99 AND ISNULL(S.STATUS, 1) = 1")
        .arg(t.period("TBLDEPOENVANTER"), t.firm("TBLSTOKLAR"), t.firm("TBLKDVGRUPLARI"), t.firm("TBLBIRIMLEREX"));
}

QString VegaListSql::selectSubeBirim() const
{
    const VegaTables& t = m_s.tables;
    // With a price name set, only units whose ACIKLAMA equals it are listed; without one the
    // condition is left out and units of every ACIKLAMA come back. The name is free text, so it
    // goes through VegaSql::text to become a literal.
    const QString fiyatAdi =
        m_s.fiyatAdi.isEmpty() ? QString() : QStringLiteral(" AND B.ACIKLAMA = ") + VegaSql::text(m_s.fiyatAdi);
    // The fourth price and its currency are constants, 0 and 'TL', which keep the column set at
    // four prices. S is joined for its status, the stock filter and, with arctos set, the discount
    // S.ISK; hence the "S." handed to andFilter. The filters are put in by one arg call with
    // several strings, which does not scan inserted text again, so a % inside a filter stays as it
    // is.
    return QStringLiteral("SELECT B.IND, B.STOKNO, B.BARCODE AS BARKOD, B.BIRIMADI, ISNULL(B.SATISFIYATI1, 0) AS"
                          " SATISFIYATI1, ISNULL(B.SATISFIYATI2, 0) AS SATISFIYATI2, ISNULL(B.SATISFIYATI3, 0) AS"
                          " SATISFIYATI3, 0 AS SATISFIYATI4, ISNULL(B.PB1, 'TL') AS PB1, ISNULL(B.PB2, 'TL') AS PB2,"
                          " ISNULL(B.PB3, 'TL') AS PB3, 'TL' AS PB4, ISNULL(B.EN, 0) AS EN, ISNULL(B.BOY, 0) AS BOY,"
                          " 0 AS YUKSEKLIK, ISNULL(B.CARPAN, 0) AS CARPAN, B.ACIKLAMA AS FIYATADI, %1 AS SATISINDIRIM"
                          " FROM %2 B LEFT OUTER JOIN %3 S ON S.IND = B.STOKNO WHERE ISNULL(B.STOKNO, 0) > 0"
                          " AND ISNULL(S.STATUS, 1) = 1%4%5")
        .arg(m_s.arctos ? QStringLiteral("S.ISK") : QStringLiteral("0"), t.firm("TBLBIRIMLEREX"), t.firm("TBLSTOKLAR"),
             fiyatAdi, andFilter(m_s.stokFilter, QStringLiteral("S.")));
}

QString VegaListSql::selectSubeCari() const
{
    const VegaTables& t = m_s.tables;
    // BAKIYE is debit less credit over the customer's ledger rows of the period. ISNULL works on
    // each side, so a row with BORC 100 and ALACAK NULL still adds 100; a customer without rows
    // gets NULL, not 0. FIRMATIPI <> 12 also drops cards whose FIRMATIPI is NULL, because that
    // comparison is then not true.
    return QStringLiteral("SELECT C.IND, FIRMAKODU, FIRMAADI, UNVAN, YETKILI, (SELECT SUM(ISNULL(H.BORC, 0) -"
                          " ISNULL(H.ALACAK, 0)) FROM %1 H WHERE H.FIRMANO = C.IND) AS BAKIYE, VERGIDAIRESI, VERGINO,"
                          " KOD1, KOD2, KOD3, KOD4, KOD5, CONVERT(NVARCHAR(MAX), ISTIHBARAT) AS ISTIHBARAT,"
                          " CONVERT(VarChar(30), EMAIL) AS EMAIL, URL, TELEFON1, TELEFON2, TELEFON3, FAKS,"
                          " CONVERT(NVARCHAR(MAX), ADRESFATURA) AS ADRESFATURA, CAST(RISKLIMITI AS decimal(18, 4)) AS"
                          " RISKLIMITI, PARABIRIMI, CAST(ISKONTO AS INT) AS ISKONTO, CAST(GECIKMEFAIZI AS"
                          " decimal(18, 4)) AS GECIKMEFAIZI, OPSIYON, ISNULL(ZIMFIYAT, 1) AS FIYATGRUBU FROM %2 C"
                          " WHERE C.IND > 99 AND ISNULL(STATUS, 1) = 1 AND FIRMATIPI <> 12 AND ISNULL(DELETED, 0) = 0")
        .arg(t.period("TBLCARIHAREKETLERI"), t.firm("TBLCARI"));
}

QString VegaListSql::selectSubeMuadilKod() const
{
    const VegaTables& t = m_s.tables;
    // Without a price name a code points at the main unit of its stock card, or at 0 when there is
    // none.
    if (m_s.fiyatAdi.isEmpty())
        return QStringLiteral(
                   "SELECT K.IND AS ID, S.IND AS STOKID, K.IND AS ID, K.KOD AS BARKOD,"
                   " ISNULL(S.ANABIRIM, 0) AS BIRIMKARTNO FROM %1 K LEFT OUTER JOIN %2 S ON S.IND = K.STOKNO")
            .arg(t.firm("TBLMUASTOKKODU"), t.firm("TBLSTOKLAR"));
    // With a price name the code points at the unit of the same stock that carries this name, and
    // falls back to the main unit. The name is tested in the ON part: in a WHERE it would remove
    // the codes that need the fallback.
    return QStringLiteral("SELECT K.IND AS ID, K.KOD AS BARKOD, ISNULL(B.IND, S.ANABIRIM) AS BIRIMKARTNO FROM %1 K"
                          " LEFT OUTER JOIN %2 S ON S.IND = K.STOKNO LEFT OUTER JOIN %3 B ON B.STOKNO = K.STOKNO"
                          " AND B.ACIKLAMA = %4")
        .arg(t.firm("TBLMUASTOKKODU"), t.firm("TBLSTOKLAR"), t.firm("TBLBIRIMLEREX"), VegaSql::text(m_s.fiyatAdi));
}

QString VegaListSql::kasaAdi(qint32 id) const
{
    return QStringLiteral("SELECT KASAADI FROM %1 WHERE IND = %2")
        .arg(m_s.tables.firm("TBLKRDKASALAR"), QString::number(id));
}

QString VegaListSql::kasaSubeAdi(qint32 id) const
{
    return QStringLiteral("SELECT SUBEADI FROM %1 WHERE IND = %2")
        .arg(m_s.tables.firm("TBLKRDKASALAR"), QString::number(id));
}

QString VegaListSql::kasaIslemleri() const
{
    // The table is named bare, without firm() or period(), so the text does not depend on the
    // configured firm or period.
    return QStringLiteral("SELECT IND AS ID, ACIKLAMA AS ISLEMADI FROM TBLKASATANIMLARI");
}

QString VegaListSql::talepBaslik() const
{
    return QStringLiteral("SELECT B.ID, B.SENDSERVER, B.TARIH, AD + ' ' + SOYAD AS ADSOYAD FROM %1 B"
                          " LEFT OUTER JOIN %2 P ON P.IND = B.PLASIYER")
        .arg(m_s.tables.period("TBLTALEPBASLIK"), m_s.tables.firm("TBLPERSONEL"));
}

QString VegaListSql::talepDetay() const
{
    const VegaTables& t = m_s.tables;
    // The request line knows only its unit, so the stock card is reached through the unit's
    // STOKNO. B must therefore be joined before S, and a line whose unit is gone has neither a
    // unit nor a stock name.
    return QStringLiteral("SELECT S.MALINCINSI AS CINSI, B.BIRIMADI, D.MIKTAR FROM %1 D LEFT OUTER JOIN %2 B"
                          " ON B.IND = D.BIRIMID LEFT OUTER JOIN %3 S ON S.IND = B.STOKNO")
        .arg(t.period("TBLTALEPDETAY"), t.firm("TBLBIRIMLEREX"), t.firm("TBLSTOKLAR"));
}

QString VegaListSql::gpsData() const
{
    const VegaTables& t = m_s.tables;
    // The moment is split into a date and a time column, but the sort uses the stored Z.TARIH.
    // Sorting by the TARIH of the result would leave the points of one day in no fixed order.
    return QStringLiteral("SET DATEFORMAT DMY SELECT Z.ID, P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI, Z.LONGITUDE,"
                          " Z.LATITUDE, CONVERT(DATE, Z.TARIH) AS TARIH, CONVERT(TIME, Z.TARIH) AS SAAT FROM %1 Z"
                          " LEFT OUTER JOIN %2 P ON P.IND = Z.PLASIYER LEFT OUTER JOIN %3 C ON C.IND = Z.CARIID"
                          " ORDER BY Z.TARIH")
        .arg(t.period("TBLGPSDATA"), t.firm("TBLPERSONEL"), t.firm("TBLCARI"));
}

QString VegaListSql::logData() const
{
    const VegaTables& t = m_s.tables;
    // The activity's name is worked out by the server from Z.MODUL, with the expression
    // logIslemAdiCase returns. As in gpsData, the qualified Z.TARIH in ORDER BY keeps the time of
    // day in the sort.
    return QStringLiteral("SET DATEFORMAT DMY SELECT %1 AS ISLEMADI, Z.ID, P.AD + ' ' + P.SOYAD AS ADSOYAD,"
                          " C.FIRMAADI, Z.LONGITUDE, Z.LATITUDE, Z.TOPLAMMIKTAR, CONVERT(DATE, Z.TARIH) AS TARIH,"
                          " CONVERT(TIME, Z.TARIH) AS SAAT, CAST(Z.ISLEMTUTARI AS DECIMAL(18, 4)) AS ISLEMTUTARI"
                          " FROM %2 Z LEFT OUTER JOIN %3 P ON P.IND = Z.PLASIYER LEFT OUTER JOIN %4 C"
                          " ON C.IND = Z.CARIID ORDER BY Z.TARIH")
        .arg(logIslemAdiCase(QStringLiteral("Z.MODUL")), t.period("TBLLOG"), t.firm("TBLPERSONEL"), t.firm("TBLCARI"));
}

QString VegaListSql::ziyaret() const
{
    const VegaTables& t = m_s.tables;
    // Styles 104 and 108 turn the moment into text, as 31.01.2024 and 14:05:00. The sort has to
    // stay on Z.TARIH: as text, 01.02.2024 would come before 31.01.2024.
    return QStringLiteral("SET DATEFORMAT DMY SELECT Z.PERSONEL, P.AD + ' ' + P.SOYAD AS ADSOYAD, C.FIRMAADI,"
                          " Z.ACIKLAMA, CONVERT(VARCHAR, Z.TARIH, 104) AS TARIH, CONVERT(VARCHAR, Z.TARIH, 108) AS SAAT"
                          " FROM %1 Z LEFT OUTER JOIN %2 P ON P.IND = Z.PERSONEL LEFT OUTER JOIN %3 C"
                          " ON C.IND = Z.CARIID ORDER BY Z.TARIH")
        .arg(t.period("TBLVLZIYARET"), t.firm("TBLPERSONEL"), t.firm("TBLCARI"));
}

QString VegaListSql::listFaturaBaslik(const QDateTime& t) const
{
    QString sql = QStringLiteral(" SET DATEFORMAT DMY SELECT B.IND AS KARTNO, B.BELGENO, C.FIRMAADI FROM %1 B"
                                 " LEFT OUTER JOIN %2 C ON C.IND = B.FIRMANO")
                      .arg(m_s.tables.period("TBLSATFATBASLIK"), m_s.tables.firm("TBLCARI"));
    // The validity test comes first, so the day number is taken only from a real date. Style 104
    // leaves the time of day out of the comparison, so an invoice is not missed because of its
    // hour.
    if (t.isValid() && records::toDayNumber(t) > 100)
        sql += QStringLiteral(" WHERE CONVERT(VarChar, B.TARIH, 104) = ") + VegaSql::date(t.date());
    return sql;
}

QString VegaListSql::listFaturaDetay(qint32 id, qint32 kodId) const
{
    const VegaTables& t = m_s.tables;
    // kodId chooses which code column of the stock card is returned as KOLIADI: 2 reads S.KOD2. A
    // number outside 1 to 5 throws here, whatever id is.
    QString sql =
        QStringLiteral("SELECT H.EVRAKNO AS FATURAID, H.STOKNO AS STOKID, S.MALINCINSI AS CINSI,"
                       " H.MIKTAR AS MIKTARI, B.BIRIMADI, S.%1 AS KOLIADI FROM %2 H LEFT OUTER JOIN %3 S"
                       " ON S.IND = H.STOKNO LEFT OUTER JOIN %4 B ON B.IND = H.BIRIMEX")
            .arg(kodColumn(kodId), t.period("TBLSATFATHAREKET"), t.firm("TBLSTOKLAR"), t.firm("TBLBIRIMLEREX"));
    // An id of 0 or less means no particular invoice: the condition is left out and the lines of
    // all invoices of the period are returned.
    if (id > 0)
        sql += QStringLiteral(" WHERE H.EVRAKNO = ") + QString::number(id);
    return sql;
}

QString VegaListSql::aracYuklemeList() const
{
    const VegaTables& t = m_s.tables;
    // Each loading line D leads to its invoice through a chain: EXTERNALID is the key of the
    // invoice line SFH, whose EVRAKNO is the header SFB, whose FIRMANO is the customer C. The
    // joins must keep this order, since each uses the alias before it. FATURAMIKTAR is the
    // quantity invoiced and YUKLENEN the quantity of this loading line, so the two can differ.
    return QStringLiteral("SELECT D.ID AS INDEXID, C.IND AS CARIIND, C.FIRMAKODU, C.FIRMAADI, B.CIKISTARIHI, B.PLAKA,"
                          " B.SOFOR, B.CEPTEL, SFB.TARIH AS FATURATARIHI, SFB.BELGENO AS FATURANO, S.STOKKODU,"
                          " S.MALINCINSI, SFH.MIKTAR AS FATURAMIKTAR, D.MIKTAR AS YUKLENEN, D.TESLIMTARIHI,"
                          " D.TESLIMALAN, D.ACIKLAMA FROM %1 D LEFT OUTER JOIN %2 B ON B.ID = D.BASLIKID"
                          " LEFT OUTER JOIN %3 SFH ON SFH.IND = D.EXTERNALID LEFT OUTER JOIN %4 SFB"
                          " ON SFB.IND = SFH.EVRAKNO LEFT OUTER JOIN %5 S ON S.IND = SFH.STOKNO"
                          " LEFT OUTER JOIN %6 C ON C.IND = SFB.FIRMANO")
        .arg(t.period("TBLARACYUKLEMEDETAY"), t.period("TBLARACYUKLEMEBASLIK"), t.period("TBLSATFATHAREKET"),
             t.period("TBLSATFATBASLIK"), t.firm("TBLSTOKLAR"), t.firm("TBLCARI"));
}

QStringList VegaListSql::koliList(qint32 kn) const
{
    // The lines are a fragment of a larger batch: a table variable lives only within its batch, so
    // the caller has to declare and fill @KoliTable, with a STOKID column, ahead of them in the
    // same one.
    return {QStringLiteral("Select"),
            QStringLiteral(" KOLINO, S.%1 AS KOLIADI, MALINCINSI AS CINSI, SIRANO, ADET").arg(kodColumn(kn)),
            QStringLiteral("from @KoliTable K"),
            QStringLiteral("LEFT OUTER JOIN %1 S ON S.IND = K.STOKID").arg(m_s.tables.firm("TBLSTOKLAR"))};
}

} // namespace vl::server
