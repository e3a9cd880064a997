// Store campaigns and loyalty points, and e-invoicing, of the Velmora back
// office; no code of the server calls them. Conditions and work tables from
// the caller are checked before they reach SQL.

#include "velmora/TvlVelmoraDataMod.h"

#include "velmora/UygulamaCondition.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "core/Clock.h"

namespace vl::server {

namespace {

// The date is the application's clock, not the SQL server's GETDATE(), so expiry and campaign
// checks follow the same day as the rest of the program. The yyyyMMdd form reads the same under
// every DATEFORMAT: 5 March 2024 becomes CAST('20240305' AS DATE).
QString today()
{
    return QStringLiteral("CAST('") + vl::Clock::today().toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral("' AS DATE)");
}

// A blank W adds nothing, so the statement keeps only its own filters; "TIP = 1" becomes " AND
// (TIP = 1)". The result starts with AND, so the caller must already have a WHERE with at least
// one term. Text the parser cannot read ends in an AdapterError before the statement is run.
QString andCondition(const QString& W)
{
    const QString c = UygulamaCondition::toSql(W);
    return c.isEmpty() ? QString() : QStringLiteral(" AND (") + c + QLatin1Char(')');
}

// The sales invoice or the sales return of an e-invoice kind ("SATIS", or
// anything else for a return).
struct EFaturaTables {
    QString baslik;
    QString hareket;
    // The MODULID under which the e-invoice log keeps this kind; a KARTNO alone does not tell a
    // sale from a return.
    qint32 modul;
};

// The comparison is exact and case-sensitive, so "IADE", an empty text and "satis" all lead to the
// return tables.
EFaturaTables eFaturaTables(const QString& tip)
{
    if (tip == QLatin1String("SATIS"))
        return {QStringLiteral("TBLSATFATBASLIK"), QStringLiteral("TBLSATFATHAREKET"), 12};
    return {QStringLiteral("TBLSATFATIADEBASLIK"), QStringLiteral("TBLSATFATIADEHAREKET"), 14};
}

} // namespace

// ---- store campaigns ----

QString TvlVelmoraDataMod::uygulamaQuery(qint32 Sube)
{
    // Only builds the statement; the caller runs it. Both ends are cut to a date so that the last
    // day counts in full: a campaign whose BITIS is 10 March 00:00 still matches on 10 March. A
    // null BASLAMA or BITIS leaves the campaign out. The lowest ONCELIK comes first.
    return QStringLiteral("SELECT U.ID, U.MINSATISTUTARI, U.TIP, U.UYGULAMATIPI, U.ONCELIK, U.MINIMUMTUTAR, U.DEGER,"
                          " U.UYGULAMATLDEGERI, U.BASLAMA, U.BITIS FROM ")
        + extraTable(QStringLiteral("TBLMAGAZAUYGULAMA"), true, true) + QStringLiteral(" U INNER JOIN ")
        + extraTable(QStringLiteral("TBLMAGAZAUYGULAMASUBE"), true, true)
        + QStringLiteral(" S ON S.BASLIKID = U.ID WHERE S.SUBE = ") + sqlInteger(Sube) + QStringLiteral(" AND ")
        + today() + QStringLiteral(" BETWEEN CAST(U.BASLAMA AS DATE) AND CAST(U.BITIS AS DATE) ORDER BY U.ONCELIK");
}

// Records an earned movement (ISLEM 0) and answers its new document number as text, or an empty
// string when nothing was written. Numbers run separately for each Tip.
QString TvlVelmoraDataMod::saveuygulama(qint32 Tip, qint32 CariID, qint32 Adet, const QString& BArkod, double FTutar,
                                        const QDateTime& FSonKullanma)
{
    // Written as a negation so that NaN is turned away together with zero and negative amounts.
    if (!(FTutar > 0))
        return {};
    const QString h = extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true);
    // MAX without GROUP BY yields one row even when the Tip has no movement yet, so the first
    // insert still happens and gets 0 + 1 = 1; with a highest number of 41 the new one is 42.
    // OUTPUT hands back the number this very insert stored, where a later MAX query could pick up
    // another session's.
    const QStringList script{
        QStringLiteral("Set DateFormat DMY"),
        QStringLiteral("Declare @Yeni TABLE (UYGULAMABELGENO Int)"),
        QStringLiteral("INSERT INTO ") + h
            + QStringLiteral("(ISLEM, CARIID, TIP, ADET, BARKOD, SONKULLANMA, TUTAR, UYGULAMABELGENO, TARIH)"),
        QStringLiteral("OUTPUT INSERTED.UYGULAMABELGENO INTO @Yeni"),
        QStringLiteral("SELECT 0, ") + sqlInteger(CariID) + QStringLiteral(", ") + sqlInteger(Tip)
            + QStringLiteral(", ") + sqlInteger(Adet) + QStringLiteral(", ") + tsqlText(BArkod) + QStringLiteral(", ")
            + dateTimeLiteral(ErpDialect::SqlServer, FSonKullanma, TimePrecision::Date) + QStringLiteral(", ")
            + fixedSql(FTutar, 4) + QStringLiteral(", ISNULL(MAX(UYGULAMABELGENO), 0) + 1, GETDATE() FROM ") + h
            + QStringLiteral(" WHERE TIP = ") + sqlInteger(Tip),
        QStringLiteral("SELECT UYGULAMABELGENO FROM @Yeni"),
    };
    // The lines go out as one batch because the table variable @Yeni exists only within the batch
    // that declares it.
    const QueryRows rows = ExecQuery(script.join(kScriptLineBreak), false);
    return rows.empty() ? QString() : rows.front().value(0).toString();
}

// Gives the points (TIP 1) a customer has left, as a count and as an amount. Both outputs are
// cleared first, so each early return leaves them at zero.
void TvlVelmoraDataMod::uygulamaKalanPuan(qint32 cariID, qint32& puanToplam, double& TutarToplam)
{
    puanToplam = 0;
    TutarToplam = 0;
    // Unexpired points count as earned or used; every used row is taken off
    // once more, as the back office's own loyalty report does.
    const auto remaining = [](const char* column) {
        // With 100 earned and 30 used, both unexpired, the result is 100 - 30 - 30 = 40. A used
        // row without SONKULLANMA fails the date test and is taken off by the second sum alone,
        // giving 70. Expired earnings count as 0, while used rows still count in the second sum,
        // so the result can be negative.
        return QStringLiteral(
                   "ISNULL(SUM(CASE WHEN SONKULLANMA >= %2 THEN CASE WHEN ISLEM = 0 THEN %1 ELSE -%1 END ELSE 0"
                   " END), 0) - ISNULL(SUM(CASE WHEN ISLEM = 1 THEN %1 ELSE 0 END), 0)")
            .arg(QLatin1String(column), today());
    };
    const QueryRows rows = openQ(
        QStringLiteral("SELECT ") + remaining("ADET") + QStringLiteral(" AS KALANADET, ") + remaining("TUTAR")
        + QStringLiteral(" AS KALANTUTAR FROM ") + extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true)
        + QStringLiteral(" WHERE CARIID = ") + sqlInteger(cariID) + QStringLiteral(" AND TIP = 1"));
    if (rows.empty())
        return;
    const double tutar = rows.front().value(QStringLiteral("KALANTUTAR")).toDouble();
    // The amount decides for both outputs: without a positive amount the count stays 0 too, even
    // if KALANADET is above zero.
    if (tutar <= 0)
        return;
    puanToplam = rows.front().value(QStringLiteral("KALANADET")).toInt();
    TutarToplam = tutar;
}

// Builds the list of vouchers that still have a balance or, with isToplam, the one-row total of
// that list less ExtraToplam. Both forms name the balance KALAN.
QString TvlVelmoraDataMod::uygulamaKalanSQL(qint32 cariID, qint32 Tip, const QString& W, bool isToplam,
                                            double ExtraToplam)
{
    const QString kalan = QStringLiteral("SUM(CASE WHEN ISLEM = 0 THEN TUTAR ELSE -TUTAR END)");
    // Earned and used rows meet in one group because uygulmaKullan copies number, barcode and
    // expiry unchanged: 50 earned and 50 used give 0, and HAVING drops the voucher. W filters rows
    // before they are summed, so a condition such as ISLEM = 0 would hide the usage and show the
    // full 50. Rows with a null SONKULLANMA do not take part.
    const QString rows = QStringLiteral("SELECT UYGULAMABELGENO, BARKOD, SONKULLANMA, ") + kalan
        + QStringLiteral(" AS KALAN FROM ") + extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true)
        + QStringLiteral(" WHERE CARIID = ") + sqlInteger(cariID) + QStringLiteral(" AND TIP = ") + sqlInteger(Tip)
        + QStringLiteral(" AND SONKULLANMA >= ") + today() + andCondition(W)
        + QStringLiteral(" GROUP BY UYGULAMABELGENO, BARKOD, SONKULLANMA HAVING ") + kalan + QStringLiteral(" > 0");
    if (!isToplam)
        return rows;
    // ISNULL covers the case of no open voucher. The total may fall below zero: no vouchers and an
    // ExtraToplam of 20 give -20.
    return QStringLiteral("SELECT ISNULL(SUM(A.KALAN), 0) - ") + fixedSql(ExtraToplam, 4)
        + QStringLiteral(" AS KALAN FROM (") + rows + QStringLiteral(") AS A");
}

// Sums what was earned (ISLEM 0) under the condition; usage is not deducted and expiry is not
// looked at. For an open balance use uygulamaKalanSQL. A blank W sums the earned rows of the whole
// table.
double TvlVelmoraDataMod::uygulamaTutar(const QString& W)
{
    return GetDBValue(QStringLiteral("SELECT ISNULL(SUM(TUTAR), 0) FROM ")
                          + extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true)
                          + QStringLiteral(" WHERE ISLEM = 0") + andCondition(W),
                      0)
        .toDouble();
}

// Turns a condition into a comma list of movement ids such as "4,7,9", or an empty string when no
// row matches. A blank W answers the id of every movement.
QString TvlVelmoraDataMod::readUygulamaID(qint32, const QString& W)
{
    // The constant 1 = 1 gives andCondition a WHERE to attach to, whether or not W holds anything.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT ID FROM ") + extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true)
              + QStringLiteral(" WHERE 1 = 1") + andCondition(W));
    QStringList ids;
    for (const QSqlRecord& row : rows)
        ids << sqlInteger(row.value(0).toLongLong());
    return ids.join(QLatin1Char(','));
}

// W is a list of movement ids here, not a condition as in the neighbouring methods. A use is
// booked by adding a copy of the row with ISLEM 1; the earned row itself stays unchanged, and
// balances come from netting the two.
void TvlVelmoraDataMod::uygulmaKullan(const QString& W)
{
    const QString ids = sqlKeyList(W, QStringLiteral("campaign movement"));
    if (ids.isEmpty())
        return;
    const QString h = extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true);
    // The copy takes the whole TUTAR and ADET, so a voucher is used up entirely, never in part.
    // Number, barcode and expiry must be copied as they are, or uygulamaKalanSQL would put the use
    // in a different group and keep showing the voucher as open.
    ExecQuery(
        QStringLiteral("INSERT INTO ") + h
            + QStringLiteral("(CARIID, TIP, SONKULLANMA, TUTAR, UYGULAMABELGENO, TARIH, BARKOD, ADET, ISLEM)"
                             " SELECT CARIID, TIP, SONKULLANMA, TUTAR, UYGULAMABELGENO, GETDATE(), BARKOD, ADET, 1"
                             " FROM ")
            + h + QStringLiteral(" WHERE ID IN (") + ids + QLatin1Char(')'),
        false);
}

// Books used points as a row of their own, for any part of the balance, since points are not tied
// to one earned document. Amount and count are passed as positive values; ISLEM 1 is what makes
// uygulamaKalanPuan subtract them.
void TvlVelmoraDataMod::uygulmaPuanKullan(qint32 CariID, double PuanTutari, qint32 PuanAdet)
{
    if (!(PuanTutari > 0))
        return;
    // The row names neither SONKULLANMA nor UYGULAMABELGENO, so it belongs to no voucher group and
    // is matched to the customer by CARIID and TIP 1 alone.
    ExecQuery(QStringLiteral("INSERT INTO ") + extraTable(QStringLiteral("TBLMAGAZAUYGULAMAHAREKET"), true, true)
                  + QStringLiteral("(CARIID, TIP, TUTAR, ADET, ISLEM, TARIH) VALUES(") + sqlInteger(CariID)
                  + QStringLiteral(", 1, ") + fixedSql(PuanTutari, 4) + QStringLiteral(", ") + sqlInteger(PuanAdet)
                  + QStringLiteral(", 1, GETDATE())"),
              false);
}

// Writes one summary row of the campaign discount, points and vouchers of a sale. It moves no
// balance; that is the work of uygulmaKullan and uygulmaPuanKullan.
void TvlVelmoraDataMod::saveuygulamaLink(qint32 Sube, qint32 Personel, qint32 CariID, double KampanyaIndirim,
                                         qint32 PuanAdet, double PuanTutar, qint32 IndirimCekiAdet,
                                         double IndirimCekiTutar, qint32 HediyeCekiAdet)
{
    // The order must follow the column list from SUBE onwards, because the values are joined by
    // position; TARIH comes first and is filled by GETDATE().
    const QStringList values{
        sqlInteger(Sube),          sqlInteger(Personel),   sqlInteger(CariID),          fixedSql(KampanyaIndirim, 4),
        sqlInteger(PuanAdet),      fixedSql(PuanTutar, 4), sqlInteger(IndirimCekiAdet), fixedSql(IndirimCekiTutar, 4),
        sqlInteger(HediyeCekiAdet)};
    ExecQuery(QStringLiteral("INSERT INTO ") + extraTable(QStringLiteral("TBLMAGAZAUYGULAMALINK"), true, true)
                  + QStringLiteral("(TARIH, SUBE, PERSONEL, CARIID, KAMPANYAINDIRIM, PUANADET, PUANTUTAR,"
                                   " INDIRIMCEKIADET, INDIRIMCEKITUTAR, HEDIYECEKIADET) VALUES(GETDATE(), ")
                  + values.join(QStringLiteral(", ")) + QLatin1Char(')'),
              false);
}

// ---- e-invoicing ----

QString TvlVelmoraDataMod::checkEFaturaEmptySQL(const QString& MN, const QString& DN)
{
    // The single row answers counts, despite the column names: CARIID is the number of different
    // tax numbers without a customer, STOKID the number of different item codes not yet linked to
    // a stock card. Three invoices from one unknown sender count as 1. FIRMAID is compared as text
    // so that the test works for a numeric column as well as a text one.
    return QStringLiteral("SELECT (SELECT COUNT(DISTINCT VERGINO) FROM ") + TsqlValues::workTable(MN)
        + QStringLiteral(" WHERE FIRMAID IS NULL OR CAST(FIRMAID AS NVARCHAR(64)) = N'') AS CARIID,"
                         " (SELECT COUNT(DISTINCT KODU) FROM ")
        + TsqlValues::workTable(DN) + QStringLiteral(" D WHERE NOT EXISTS (SELECT 1 FROM ")
        + extraTable(QStringLiteral("TBLEFATURASTOK"), true, true)
        + QStringLiteral(" E WHERE E.CINSI = D.KODU)) AS STOKID");
}

// Fills the imported work tables with this system's own keys: TN holds the invoice headers, DN
// their lines. It can be run again after customers or stock links were added, to pick those up.
void TvlVelmoraDataMod::updateEFatura(const QString& TN, const QString& DN)
{
    const QString tn = TsqlValues::workTable(TN);
    const QString dn = TsqlValues::workTable(DN);
    const QString stok = extraTable(QStringLiteral("TBLEFATURASTOK"), true, true);
    const QString birim = extraTable(QStringLiteral("TBLEFATURABIRIM"), true, true);
    // The inner join touches only rows whose tax number is known, so an unmatched header keeps its
    // FIRMAID and still shows up in checkEFaturaEmptySQL if that was empty.
    ExecQuery(QStringLiteral("UPDATE T SET T.FIRMAID = C.KARTNO FROM ") + tn
                  + QStringLiteral(" T INNER JOIN TBLCARI C ON C.VERGINO = T.VERGINO"),
              false);
    ExecQuery(QStringLiteral("UPDATE T SET T.UNVAN = C.FIRMAUNVANI FROM ") + tn
                  + QStringLiteral(" T INNER JOIN TBLCARI C ON C.VERGINO = T.VERGINO"),
              false);
    // An unlinked code gets -1 rather than null, which saveStok reads as "no card yet". TOP 1
    // keeps the subquery to a single value when a code is linked more than once.
    ExecQuery(QStringLiteral("UPDATE D SET D.STOKID = ISNULL((SELECT TOP 1 E.KARTNO FROM ") + stok
                  + QStringLiteral(" E WHERE E.CINSI = D.KODU), -1) FROM ") + dn + QStringLiteral(" D"),
              false);
    // Translates the e-invoice unit name into the own one; a name without a translation stays as
    // it came.
    ExecQuery(QStringLiteral("UPDATE D SET D.BIRIMI = ISNULL((SELECT TOP 1 E.BIRIMADI FROM ") + birim
                  + QStringLiteral(" E WHERE E.EFATURABIRIMADI = D.BIRIMI), D.BIRIMI) FROM ") + dn
                  + QStringLiteral(" D"),
              false);
}

// Note the order of the texts: tax office first, then tax number. The tax number is what
// updateEFatura joins on, so a corrected customer is found when that method runs next.
void TvlVelmoraDataMod::updateCariVergiDairesi(const QVariant& ID, const QString& VD, const QString& VN)
{
    const qint32 cari = sqlKey(ID.toString(), QStringLiteral("customer"));
    ExecQuery(QStringLiteral("UPDATE TBLCARI SET VERGINO = ") + tsqlText(VN) + QStringLiteral(", VERGIDAIRESI = ")
                  + tsqlText(VD) + QStringLiteral(" WHERE KARTNO = ") + sqlInteger(cari),
              false);
}

// Creates a customer from the sender details of an imported invoice. The temporary table
// #FATURABASLIK must already exist on the same connection and hold a row with this tax number;
// without one, nothing is inserted and no error is raised.
void TvlVelmoraDataMod::appendCari(const QString& VN)
{
    const QString empty = tsqlText(QString());
    // Columns and values pair up by position only, so a new column needs its value at the same
    // place in the SELECT. TOP 1 makes one customer out of several invoices of the same sender.
    // The key is the highest KARTNO plus one, or 1 in an empty table. CONVERT cuts long texts to
    // fit: a 70-character name leaves its first 50 as FIRMAKODU but stays whole in FIRMAADI.
    ExecQuery(
        QStringLiteral("INSERT INTO TBLCARI(KAYITTARIHI, DELETED, BAKIYE, TLBAKIYE, SATISYAPILMASIN, KARTNO, DOVIZID,"
                       " FIRMAKODU, FIRMAADI, FIRMAUNVANI, YETKILI, FIRMATIPI, VERGIDAIRESI, VERGINO, KOD1, KOD2,"
                       " KOD3, KOD4, KOD5, URL, EMAIL, TELEFON1, TELEFON2, FAKS, ADRES, RISKLIMITI, SATISISKONTO,"
                       " ALISISKONTO, FIYATGRUBU, VADEFARKI, OPSIYONGUN, SEHIR, ILCE, GRUPADI)")
            + kScriptLineBreak
            + QStringLiteral("SELECT TOP 1 GETDATE(), 0, 0, 0, 0, ISNULL((SELECT MAX(KARTNO) FROM TBLCARI), 0) + 1,"
                             " 0, CONVERT(NVARCHAR(50), ORGUNVAN), ORGUNVAN, ORGUNVAN, ")
            + empty + QStringLiteral(", 2, CONVERT(NVARCHAR(64), ORGVERGIDAIRESI), CONVERT(NVARCHAR(15), VERGINO), ")
            + empty + QStringLiteral(", ") + empty + QStringLiteral(", ") + empty + QStringLiteral(", ") + empty
            + QStringLiteral(", ") + empty + QStringLiteral(", ORGWEB, ORGEMAIL, CONVERT(NVARCHAR(64), ORGTEL), ")
            + empty + QStringLiteral(", CONVERT(NVARCHAR(64), ORGFAX), ORGADRES, 0, ") + empty + QStringLiteral(", ")
            + empty + QStringLiteral(", 1, 0, 0, ORGSEHIR, ORGILCE, ") + empty
            + QStringLiteral(" FROM #FATURABASLIK WHERE VERGINO = ") + tsqlText(VN),
        false);
}

// Links item codes to stock cards in two steps: lines that already have a card are recorded as
// they are, the others get a new card first. The work table itself is not changed, so
// updateEFatura has to run afterwards to bring the new keys into STOKID.
void TvlVelmoraDataMod::saveStok(const QString& TN)
{
    const QString tn = TsqlValues::workTable(TN);
    const QString stok = extraTable(QStringLiteral("TBLEFATURASTOK"), true, true);
    ExecQuery(QStringLiteral("INSERT INTO ") + stok + QStringLiteral("(CINSI, KARTNO) SELECT KODU, STOKID FROM ") + tn
                  + QStringLiteral(" WHERE STOKID > 0"),
              false);
    // Takes null, 0 and the -1 of updateEFatura alike as "no card". Lines without a code are
    // passed over, since there would be nothing to link the card by.
    const QueryRows rows = openQ(QStringLiteral("SELECT * FROM ") + tn
                                 + QStringLiteral(" WHERE ISNULL(STOKID, 0) <= 0 AND ISNULL(KODU, N'') <> N''"));
    for (const QSqlRecord& row : rows) {
        TStokKart card;
        card.FStokKodu = row.value(QStringLiteral("KODU")).toString();
        card.FCinsi = card.FStokKodu;
        card.FBirimAdi = row.value(QStringLiteral("BIRIMI")).toString();
        // The work table is read with SELECT * and may lack a KDV column, so its presence is
        // tested before its value. Without a rate the card keeps the default of TStokKart.
        if (row.contains(QStringLiteral("KDV")) && !row.value(QStringLiteral("KDV")).isNull())
            card.FKDV = row.value(QStringLiteral("KDV")).toInt();
        // The key the new card's own batch answered, never the largest one afterwards.
        const qint32 key = createStok(card);
        ExecQuery(QStringLiteral("INSERT INTO ") + stok + QStringLiteral("(CINSI, KARTNO) VALUES(")
                      + tsqlText(card.FStokKodu) + QStringLiteral(", ") + sqlInteger(key) + QLatin1Char(')'),
                  false);
    }
}

// Tells whether the customer already has a live document with this number. The customer is part of
// the test because two senders may use the same number; deleted documents do not count, and a null
// DELETED means not deleted.
bool TvlVelmoraDataMod::EFaturaExists(qint32 modul, qint32 cariID, const QString& BNo)
{
    const QString table = moduleHeaderTable(modul);
    // An unknown module raises an error instead of answering false, which a caller would take as
    // "not there yet".
    if (table.isEmpty())
        throw AdapterError(QStringLiteral("EFaturaExists: module %1 has no document table here").arg(modul));
    return GetDBValue(QStringLiteral("SELECT COUNT(*) FROM ") + table
                          + QStringLiteral(" WHERE ISNULL(DELETED, 0) = 0 AND CARIID = ") + sqlInteger(cariID)
                          + QStringLiteral(" AND BELGENO = ") + tsqlText(BNo),
                      0)
               .toInt()
        > 0;
}

// Imports one invoice and logs its ETTN under the key it was stored with. The import has to come
// first, because that key is known only afterwards; when it answers no key, no log row is written.
void TvlVelmoraDataMod::ReadEFatura(TFaturaTip tip, const QByteArray& S, const QString& ETTN)
{
    const qint32 modul = faturaModul(tip);
    const std::optional<qint32> key = importFatura(tip, S);
    if (!key)
        return;
    ExecQuery(QStringLiteral("INSERT INTO ") + extraTable(QStringLiteral("TBLEFATURALOG"), true, true)
                  + QStringLiteral("(MODULID, KARTNO, ETTN, TARIH) VALUES(") + sqlInteger(modul) + QStringLiteral(", ")
                  + sqlInteger(*key) + QStringLiteral(", ") + tsqlText(ETTN) + QStringLiteral(", GETDATE())"),
              false);
}

QString TvlVelmoraDataMod::EFaturaListSQL(const QDateTime& T1, const QDateTime& T2)
{
    // The range is half open and ignores the time of day: 10 to 12 March becomes >= '20240310' and
    // < '20240313', so an invoice of 12 March at 23:59 is still included.
    const QString from = QLatin1Char('\'') + T1.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    const QString to =
        QLatin1Char('\'') + T2.date().addDays(1).toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    const QString log = extraTable(QStringLiteral("TBLEFATURALOG"), true, true);
    // Builds one half of the list; sharing it keeps the columns of both halves equal, as UNION ALL
    // requires. OID comes from the newest log row and is null for an invoice without one. The
    // module numbers must match eFaturaTables, under which saveEFaturaOID logs.
    const auto part = [&](const char* table, int modul, const char* tip) {
        return QStringLiteral("SELECT F.KARTNO, F.CARIID, F.BELGENO, F.TARIH, C.FIRMAKODU, C.FIRMAUNVANI, F.TUTARI,"
                              " CASE WHEN C.EFATURACARI = 1 THEN 'EFATURA' ELSE 'EARSIV' END AS SENARYO, C.EMAIL,"
                              " (SELECT TOP 1 L.OID FROM ")
            + log + QStringLiteral(" L WHERE L.MODULID = ") + sqlInteger(modul)
            + QStringLiteral(" AND L.KARTNO = F.KARTNO ORDER BY L.ID DESC) AS OID, '") + QLatin1String(tip)
            + QStringLiteral("' AS TIP FROM ") + QLatin1String(table)
            + QStringLiteral(" F INNER JOIN TBLCARI C ON C.KARTNO = F.CARIID WHERE ISNULL(C.FIRMAUNVANI, N'') <> N''"
                             " AND F.TARIH >= ")
            + from + QStringLiteral(" AND F.TARIH < ") + to;
    };
    // TIP goes with the row so that it can be handed back as the kind in createEFAtSQLS and
    // saveEFaturaOID; "IADE" selects the return tables there, as does anything but "SATIS".
    return part("TBLSATFATBASLIK", 12, "SATIS") + QStringLiteral(" UNION ALL ")
        + part("TBLSATFATIADEBASLIK", 14, "IADE");
}

// Reads all that one outgoing invoice needs into five row sets: sender, customer, header, lines
// and totals by tax rate. An unknown key is no error here; all sets but the sender's come back
// empty.
void TvlVelmoraDataMod::createEFAtSQLS(const QString& Tip, const QVariant& KNo, QueryRows& saticiQ, QueryRows& cariQ,
                                       QueryRows& baslikQ, QueryRows& detayQ, QueryRows& KDVQ)
{
    const EFaturaTables tables = eFaturaTables(Tip);
    const QString key = sqlInteger(sqlKey(KNo.toString(), QStringLiteral("invoice")));
    // TUTARI includes tax and is net of discounts, so the header works backwards from it. With
    // TUTARI 108, KDV 18 and discounts of 10, TUTAR is 108 + 10 - 18 = 100, MATRAH is 90 and
    // ISKONTO is 10.
    const QString discounts =
        QStringLiteral("ISNULL(F.ALTISKONTO1, 0) + ISNULL(F.ALTISKONTO2, 0) + ISNULL(F.SATIRISKONTOSU, 0)");
    // The taxable amount of a line, used by both the line and the tax queries so that they agree:
    // 3 pieces at 20 with a discount of 5 give 55.
    const QString lineBase = QStringLiteral("H.MIKTARI * H.FIYATI - ISNULL(H.ISKONTOTOPLAMI, 0)");
    saticiQ =
        openQ(QStringLiteral("SELECT TOP 1 * FROM ") + extraTable(QStringLiteral("TBLEFATURAGONDERICI"), true, true));
    baslikQ =
        openQ(QStringLiteral("SELECT F.KARTNO, F.CARIID, F.BELGENO, F.TARIH, CONVERT(VARCHAR(8), F.KAYITTARIHI, 108)"
                             " AS SAAT, 'TRY' AS PARABIRIMI, 1 AS KUR, ROUND(F.KDV, 2) AS KDV, ROUND(F.TUTARI + ")
              + discounts
              + QStringLiteral(" - F.KDV, 2) AS TUTAR, ROUND(F.TUTARI - F.KDV, 2) AS MATRAH,"
                               " (SELECT ROUND(SUM(H.MIKTARI * H.FIYATI), 2) FROM ")
              + tables.hareket + QStringLiteral(" H WHERE H.FATURAID = F.KARTNO) AS HARTUT, ROUND(") + discounts
              + QStringLiteral(", 2) AS ISKONTO, ROUND(F.TUTARI, 2) AS TUTARI FROM ") + tables.baslik
              + QStringLiteral(" F WHERE F.KARTNO = ") + key);
    // Left joins keep a line in the invoice even when its card or unit is missing. The unit goes
    // out under its e-invoice name, the reverse of the translation in updateEFatura, and under its
    // own name if none is set.
    detayQ = openQ(
        QStringLiteral("SELECT H.SIRANO, S.STOKKODU, S.CINSI, H.MIKTARI, ISNULL(E.EFATURABIRIMADI, B.BIRIMADI)"
                       " AS BIRIMADI, H.FIYATI, ROUND(H.MIKTARI * H.FIYATI, 2) AS TUTAR, H.ISKONTO1 AS"
                       " ISKONTOORANI, ROUND(ISNULL(H.ISKONTOTOPLAMI, 0), 2) AS ISKONTO, ROUND(")
        + lineBase + QStringLiteral(", 2) AS MATRAH, H.KDV, ROUND(H.KDVTUTARI, 2) AS KDVTUTARI FROM ") + tables.hareket
        + QStringLiteral(" H LEFT JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID LEFT JOIN TBLBIRIMLEREX B ON"
                         " B.KARTNO = H.BIRIMID LEFT JOIN ")
        + extraTable(QStringLiteral("TBLEFATURABIRIM"), true, true)
        + QStringLiteral(" E ON E.BIRIMADI = B.BIRIMADI WHERE H.FATURAID = ") + key
        + QStringLiteral(" ORDER BY H.SIRANO"));
    // Rounds after summing, so the totals can differ from the sum of the rounded lines: 0.004 +
    // 0.004 gives 0.01 here but 0.00 line by line.
    KDVQ = openQ(QStringLiteral("SELECT H.KDV, ROUND(SUM(") + lineBase
                 + QStringLiteral("), 2) AS MATRAH, ROUND(SUM(H.KDVTUTARI), 2) AS KDVTUTARI FROM ") + tables.hareket
                 + QStringLiteral(" H WHERE H.FATURAID = ") + key + QStringLiteral(" GROUP BY H.KDV"));
    cariQ =
        openQ(QStringLiteral("SELECT C.KARTNO, C.FIRMAKODU, C.FIRMAUNVANI, C.VERGIDAIRESI, C.VERGINO, C.ADRES, C.ILCE,"
                             " C.SEHIR, C.ULKE, C.POSTAKODU, C.TELEFON1, C.FAKS, C.EMAIL, C.URL, C.EFATURACARI FROM"
                             " TBLCARI C WHERE C.KARTNO = (SELECT CARIID FROM ")
              + tables.baslik + QStringLiteral(" WHERE KARTNO = ") + key + QLatin1Char(')'));
}

// Q must be the header rows, baslikQ of createEFAtSQLS. The customer rows carry a KARTNO as well,
// but it is the customer's and would log the wrong document.
void TvlVelmoraDataMod::saveEFaturaOID(const QString& Tip, const QString& guid, const QString& oid, QueryRows& Q)
{
    if (Q.empty())
        throw AdapterError(QStringLiteral("saveEFaturaOID: no invoice row to log"));
    const QString key =
        sqlInteger(sqlKey(Q.front().value(QStringLiteral("KARTNO")).toString(), QStringLiteral("invoice")));
    // Each call adds a log row and updates none; EFaturaListSQL shows the OID of the row with the
    // highest ID, so the last one logged counts.
    ExecQuery(QStringLiteral("INSERT INTO ") + extraTable(QStringLiteral("TBLEFATURALOG"), true, true)
                  + QStringLiteral("(MODULID, KARTNO, ETTN, TARIH, OID) VALUES(") + sqlInteger(eFaturaTables(Tip).modul)
                  + QStringLiteral(", ") + key + QStringLiteral(", ") + tsqlText(guid) + QStringLiteral(", GETDATE(), ")
                  + tsqlText(oid) + QLatin1Char(')'),
              false);
}

} // namespace vl::server
