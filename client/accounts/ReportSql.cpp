/*
 * Builds report requests as text; no query runs here. The builders fill in a title, a summary
 * query yielding BASLIK and TUTAR, and a detail query whose columns the viewer reads by name, such
 * as KARTNO, ACIKLAMA, TARIH, TUTARI and ENTEGRE. The codes handed out by buttons come back
 * through asksCustomer and compose, so the three must agree on what a code means. Kinds with a
 * table stem share the document builders, and the remaining reports have builders of their own.
 * Nothing is stored between calls.
 */
#include "client/accounts/ReportSql.h"

#include "client/core/db/TurkishSql.h"

namespace vl::client {

namespace {

using R = TReportType;

// The one date format of the report rows.
QString date(const QString& column)
{
    // arg replaces only a percent sign followed by a digit, so the %d, %m and %Y of strftime pass
    // through untouched, here and again when the result goes into a larger query text.
    return QStringLiteral("strftime('%d.%m.%Y', %1)").arg(column);
}

// Date and number joined by two backslashes, as the viewer's small line shows them.
const QString kJoin = QStringLiteral(" || '\\\\' || ");

// Null marks a kind that is not a document, and isDocumentKind tests for just that. Adding a kind
// here therefore also gives it the document buttons and reports, and its two tables must have the
// columns those queries use.
const char* stem(R kind)
{
    switch (kind) {
    case R::rtSatis: return "SATFAT";
    case R::rtAlis: return "ALFAT";
    case R::rtSatisIrsaliye: return "SATIRS";
    case R::rtAlisIrsaliye: return "ALIRS";
    case R::rtSatisIade: return "SATFATIADE";
    case R::rtAlisIAde: return "ALFATIADE";
    case R::rtAlinanSiparis: return "ALSIP";
    case R::rtVerilenSiparis: return "VERSIP";
    case R::rtStokCikis: return "STOKCIKIS";
    default: return nullptr;
    }
}

bool isDocumentKind(R kind)
{
    return stem(kind) != nullptr;
}

// For rtSatis the stem SATFAT gives TBLSATFATBASLIK here and TBLSATFATHAREKET in lineTable. Call
// both only for document kinds: a null stem becomes an empty string and yields TBLBASLIK, with no
// error at this point.
QString headerTable(R kind)
{
    return QStringLiteral("TBL%1BASLIK").arg(QString::fromLatin1(stem(kind)));
}

QString lineTable(R kind)
{
    return QStringLiteral("TBL%1HAREKET").arg(QString::fromLatin1(stem(kind)));
}

// Gives the filter with its leading space, or an empty string, so it can be appended to a FROM
// clause that has no WHERE of its own. The customer number is ignored unless byCustomer is set.
QString customerWhere(const QString& column, int customer, bool byCustomer)
{
    return byCustomer ? QStringLiteral(" WHERE %1 = %2").arg(column).arg(customer) : QString();
}

ReportViewRequest documentAll(R kind, const QString& title, int customer, bool byCustomer)
{
    // Shared by both queries, so that summary and detail cover the same documents. The inner join
    // leaves out a document whose CARIID has no row in TBLCARI.
    const QString from = QStringLiteral(" FROM %1 G JOIN TBLCARI C ON C.KARTNO = G.CARIID").arg(headerTable(kind))
        + customerWhere(QStringLiteral("G.CARIID"), customer, byCustomer);
    ReportViewRequest r;
    r.title = title;
    r.reportType = kind;
    // Grouping is by name alone, so customers with the same FIRMAADI share one line; the top-ten
    // and profit summaries also group by FIRMAKODU and keep them apart.
    r.ozetSql = QStringLiteral("SELECT C.FIRMAADI AS BASLIK, %1 AS TUTAR")
                    .arg(byCustomer ? QStringLiteral("SUM(G.TUTARI)") : QStringLiteral("ROUND(SUM(G.TUTARI), 2)"))
        + from + QStringLiteral(" GROUP BY C.FIRMAADI ORDER BY ") + TurkishSql::orderBy(QStringLiteral("C.FIRMAADI"));
    r.detaySql = QStringLiteral("SELECT C.FIRMAADI AS ACIKLAMA, G.KARTNO, %1 AS BELGETARIH, G.BELGENO, "
                                "ROUND(G.TUTARI, 2) AS GIREN, ROUND(G.TUTARI, 2) AS TUTARI, %1%2G.BELGENO AS TARIH, "
                                "COALESCE(G.ENTEGRE, 0) AS ENTEGRE, G.OZELKOD1, G.OZELKOD2")
                     .arg(date(QStringLiteral("G.TARIH")), kJoin)
        + from + QStringLiteral(" ORDER BY TARIH");
    return r;
}

// Ranks by quantity, not money. MIKTARI times CARPAN brings lines in different units to one
// measure before they are added: 3 of a unit with CARPAN 12 and 5 of a unit with CARPAN 1 make 36
// + 5 = 41. The join needs BIRIMID and STOKID to match the same unit row and drops a line that has
// none.
ReportViewRequest documentTop(R kind, bool descending)
{
    const QString order = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    ReportViewRequest r;
    r.title = descending ? QStringLiteral("İlk 10") : QStringLiteral("Son 10");
    r.reportType = kind;
    r.ozetCaption = QStringLiteral("Müşteri Bazlı");
    r.detayCaption = QStringLiteral("Stok Bazlı");
    r.toolBarVisible = false;
    r.ozetSql = QStringLiteral("SELECT C.FIRMAADI AS BASLIK, SUM(H.MIKTARI * BR.CARPAN) AS TUTAR FROM %1 H "
                               "JOIN %2 B ON B.KARTNO = H.FATURAID JOIN TBLCARI C ON C.KARTNO = B.CARIID "
                               "JOIN TBLBIRIMLEREX BR ON BR.KARTNO = H.BIRIMID AND BR.STOKID = H.STOKID "
                               "GROUP BY C.FIRMAKODU, C.FIRMAADI ORDER BY TUTAR %3 LIMIT 10")
                    .arg(lineTable(kind), headerTable(kind), order);
    // A row here can sum lines from several documents, so no single KARTNO fits; -1 and 0 fill the
    // KARTNO and ENTEGRE columns that the viewer reads.
    r.detaySql = QStringLiteral("SELECT -1 AS KARTNO, 0 AS ENTEGRE, S.CINSI AS ACIKLAMA, '' AS OZELKOD1, "
                                "'' AS OZELKOD2, S.STOKKODU AS TARIH, '' AS BELGENO, "
                                "SUM(H.MIKTARI * B.CARPAN) AS TUTARI, ROUND(H.MIKTARI * B.CARPAN, 2) AS GIREN "
                                "FROM %1 H JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID AND B.STOKID = H.STOKID "
                                "JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                                "GROUP BY S.STOKKODU, S.CINSI ORDER BY TUTARI %2 LIMIT 10")
                     .arg(lineTable(kind), order);
    return r;
}

ReportViewRequest documentProfit(R kind)
{
    // Price less cost, times the converted quantity: 2 of a unit with CARPAN 12, FIYATI 5 and
    // MALIYET 3.5 give 2 * 12 * 1.5 = 36. An item without MALIYET counts as costing 0, so its full
    // price appears as profit. A price below cost lowers the sum.
    const QString profit = QStringLiteral("SUM(H.MIKTARI * BR.CARPAN * (H.FIYATI - COALESCE(S.MALIYET, 0)))");
    ReportViewRequest r;
    r.title = QStringLiteral("Karlılık Raporu");
    r.reportType = kind;
    r.ozetCaption = QStringLiteral("Müşteri Bazlı");
    r.detayCaption = QStringLiteral("Stok Bazlı");
    r.toolBarVisible = false;
    r.ozetSql = QStringLiteral("SELECT C.FIRMAADI AS BASLIK, B.OZELKOD1, B.OZELKOD2, %1 AS TUTAR FROM %2 H "
                               "JOIN %3 B ON B.KARTNO = H.FATURAID JOIN TBLCARI C ON C.KARTNO = B.CARIID "
                               "JOIN TBLBIRIMLEREX BR ON BR.KARTNO = H.BIRIMID AND BR.STOKID = H.STOKID "
                               "JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                               "GROUP BY C.FIRMAKODU, C.FIRMAADI ORDER BY TUTAR DESC")
                    .arg(profit, lineTable(kind), headerTable(kind));
    // arg fills every occurrence of %1, so the unrounded TUTARI and the rounded GIREN come from
    // the same expression. TARIH carries the item code and total quantity instead of a date.
    r.detaySql = QStringLiteral("SELECT -1 AS KARTNO, 0 AS ENTEGRE, '' AS BELGENO, S.CINSI AS ACIKLAMA, "
                                "S.STOKKODU || ' ( Miktar: ' || SUM(H.MIKTARI * BR.CARPAN) || ' )' AS TARIH, "
                                "%1 AS TUTARI, ROUND(%1, 2) AS GIREN FROM %2 H "
                                "JOIN TBLBIRIMLEREX BR ON BR.KARTNO = H.BIRIMID AND BR.STOKID = H.STOKID "
                                "JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                                "GROUP BY S.STOKKODU, S.CINSI ORDER BY TUTARI DESC")
                     .arg(profit, lineTable(kind));
    return r;
}

ReportViewRequest documentStock(R kind, int customer, bool byCustomer)
{
    const QString from =
        QStringLiteral(" FROM %1 D JOIN %2 B ON B.KARTNO = D.FATURAID "
                       "JOIN TBLCARI C ON C.KARTNO = B.CARIID JOIN TBLSTOKLAR S ON S.KARTNO = D.STOKID "
                       "JOIN TBLBIRIMLEREX BX ON BX.KARTNO = D.BIRIMID AND BX.STOKID = D.STOKID")
            .arg(lineTable(kind), headerTable(kind))
        + customerWhere(QStringLiteral("B.CARIID"), customer, byCustomer);
    ReportViewRequest r;
    r.title = QStringLiteral("Stok Detay Raporu");
    r.reportType = kind;
    r.ozetCaption = QStringLiteral("Miktar");
    r.detayCaption = QStringLiteral("Tutar");
    r.onlyListPrint = true;
    // Quantities stay in the unit they were recorded in, without CARPAN, so the unit name has to
    // be part of the grouping: an item recorded in two units gives two lines.
    r.ozetSql = QStringLiteral("SELECT S.CINSI AS BASLIK, SUM(D.MIKTARI) AS TUTAR, BX.BIRIMADI AS OZELKOD1, "
                               "'' AS OZELKOD2")
        + from + QStringLiteral(" GROUP BY S.CINSI, BX.BIRIMADI");
    // The inner query adds KDV to the unit price and rounds it before anything is multiplied:
    // FIYATI 9.99 with KDV 18 gives 1.18 * 9.99 = 11.7882, so 11.79, and 3 of them make 35.37.
    // Dividing by 100.00 avoids integer division, where 118 / 100 would be 1. A missing KDV leaves
    // the rate at 0. Lines of a document merge only when item, unit and price all match.
    r.detaySql =
        QStringLiteral("SELECT -1 AS KARTNO, 0 AS ENTEGRE, BELGENO, CINSI AS ACIKLAMA, SUM(MIKTARI) AS MIKTARI, "
                       "BIRIMADI, KDVDAHILFIYATI, "
                       "SUM(MIKTARI) || ' ' || BIRIMADI || ' x ' || KDVDAHILFIYATI || ' TL' AS TARIH, "
                       "KDVDAHILFIYATI * SUM(MIKTARI) AS TUTARI, KDVDAHILFIYATI * SUM(MIKTARI) AS GIREN "
                       "FROM (SELECT B.BELGENO, S.CINSI, BX.BIRIMADI, D.MIKTARI, "
                       "ROUND(((100 + COALESCE(D.KDV, 0)) / 100.00) * D.FIYATI, 2) AS KDVDAHILFIYATI")
        + from + QStringLiteral(") GROUP BY BELGENO, CINSI, BIRIMADI, KDVDAHILFIYATI");
    return r;
}

// There is no ELSE, so an ISLEM outside 0 to 3 gets NULL as its name.
const QString kIslemNames = QStringLiteral("CASE %1 WHEN 0 THEN 'NAKİT' WHEN 1 THEN 'ÇEK' WHEN 2 THEN 'SENET' "
                                           "WHEN 3 THEN 'VİSA' END");

ReportViewRequest collections(int customer, const QString& name, bool byCustomer)
{
    ReportViewRequest r;
    r.reportType = R::rtTahsilat;
    if (!byCustomer) {
        r.title = QStringLiteral("Tüm Tahsilatlar");
        // ISLEM 3 is left out of the first half because the second half takes VİSA from
        // TBLVISAGIRIS, split by BANKA; keeping it would add a further VİSA line from
        // TBLCARIGIRISDETAY.
        r.ozetSql = QStringLiteral("SELECT BASLIK, ACIKLAMA, SUM(TUTAR) AS TUTAR FROM ("
                                   "SELECT %1 AS BASLIK, '' AS ACIKLAMA, ROUND(SUM(TUTAR), 2) AS TUTAR "
                                   "FROM TBLCARIGIRISDETAY WHERE ISLEM <> 3 GROUP BY ISLEM UNION ALL "
                                   "SELECT 'VİSA' AS BASLIK, BANKA AS ACIKLAMA, ROUND(SUM(TUTARI), 2) AS TUTAR "
                                   "FROM TBLVISAGIRIS GROUP BY BANKA) GROUP BY BASLIK, ACIKLAMA")
                        .arg(kIslemNames.arg(QStringLiteral("ISLEM")));
        r.detaySql = QStringLiteral("SELECT G.KARTNO, G.BELGENO, C.FIRMAADI AS ACIKLAMA, %1 AS TARIH, "
                                    "ROUND(G.TUTARI, 2) AS TUTARI, ROUND(G.TUTARI, 2) AS GIREN, "
                                    "COALESCE(G.ENTEGRE, 0) AS ENTEGRE, G.OZELKOD1, G.OZELKOD2, %1 AS BELGETARIH "
                                    "FROM TBLCARIGIRIS G JOIN TBLCARI C ON C.KARTNO = G.CARIID")
                         .arg(date(QStringLiteral("G.TARIH")));
        return r;
    }
    r.title = name + QStringLiteral(" Tahsilatlar");
    // For one customer ISLEM 3 comes from TBLCARIGIRISDETAY like the others, so VİSA is a single
    // line without a bank.
    r.ozetSql = QStringLiteral("SELECT %1 AS BASLIK, '' AS ACIKLAMA, SUM(D.TUTAR) AS TUTAR FROM TBLCARIGIRISDETAY D "
                               "JOIN TBLCARIGIRIS G ON G.KARTNO = D.BASLIKID WHERE G.CARIID = %2 GROUP BY D.ISLEM")
                    .arg(kIslemNames.arg(QStringLiteral("D.ISLEM")))
                    .arg(customer);
    r.detaySql = QStringLiteral("SELECT G.KARTNO, C.FIRMAADI AS ACIKLAMA, G.BELGENO, G.TARIH AS BELGETARIH, "
                                "%1 AS TARIH, G.TUTARI, G.TUTARI AS GIREN, COALESCE(G.ENTEGRE, 0) AS ENTEGRE, "
                                "G.OZELKOD1, G.OZELKOD2 FROM TBLCARIGIRIS G JOIN TBLCARI C ON C.KARTNO = G.CARIID "
                                "WHERE G.CARIID = %2")
                     .arg(date(QStringLiteral("G.TARIH")))
                     .arg(customer);
    return r;
}

ReportViewRequest transfers()
{
    // A subquery for each header instead of a join, so a transfer stays one row however many lines
    // it has. Without lines the total is NULL.
    const QString lines = QStringLiteral("(SELECT SUM(MIKTARI) FROM TBLDEPOHAREKETHAREKET WHERE FATURAID = B.KARTNO)");
    ReportViewRequest r;
    r.title = QStringLiteral("Depo Hareketleri");
    r.reportType = R::rtDepoHareket;
    r.ozetSql = QStringLiteral("SELECT CD.ACIKLAMA AS BASLIK, %1 AS TUTAR FROM TBLDEPOHAREKETBASLIK B "
                               "LEFT JOIN TBLDEPOLAR CD ON CD.KARTNO = B.DEPOID")
                    .arg(lines);
    // The left joins keep a transfer whose depot row is missing. Joining text to NULL gives NULL
    // in SQL, so without the GIRDEPOID depot TARIH and OZELKOD1 are NULL.
    r.detaySql = QStringLiteral("SELECT B.KARTNO, %1 AS BELGETARIH, %1%2GD.ACIKLAMA AS TARIH, CD.ACIKLAMA AS ACIKLAMA, "
                                "%3 AS TUTARI, %3 AS GIREN, COALESCE(B.ENTEGRE, 0) AS ENTEGRE, "
                                "'Giriş Deposu: ' || GD.KOD AS OZELKOD1, B.OZELKOD2 FROM TBLDEPOHAREKETBASLIK B "
                                "LEFT JOIN TBLDEPOLAR CD ON CD.KARTNO = B.DEPOID "
                                "LEFT JOIN TBLDEPOLAR GD ON GD.KARTNO = B.GIRDEPOID ORDER BY TARIH")
                     .arg(date(QStringLiteral("B.TARIH")), kJoin, lines);
    return r;
}

// A count is identified by SAYIMADI, not by a key: rows with the same name form one count, KARTNO
// is the filler -1, and the name travels in ACIKLAMA, by which ReportViewLogic later opens,
// deletes or resends it.
ReportViewRequest counts(const QDate& today)
{
    ReportViewRequest r;
    r.title = QStringLiteral("Sayımlar");
    r.reportType = R::rtSayim;
    const QString byName = TurkishSql::orderBy(QStringLiteral("SAYIMADI"));
    r.ozetSql =
        QStringLiteral("SELECT SAYIMADI AS BASLIK, SUM(MIKTAR) AS TUTAR FROM TBLSAYIM GROUP BY SAYIMADI ORDER BY ")
        + byName;
    // No date is read from TBLSAYIM; the caller's date is written into the text, with dashes for
    // TARIH and dots for BELGETARIH.
    r.detaySql =
        QStringLiteral("SELECT SAYIMADI AS ACIKLAMA, COALESCE(ENTEGRE, 0) AS ENTEGRE, '%1' AS TARIH, "
                       "-1 AS KARTNO, '%2' AS BELGETARIH, SUM(MIKTAR) AS GIREN, SUM(MIKTAR) AS TUTARI, "
                       "'' AS OZELKOD1, '' AS OZELKOD2 FROM TBLSAYIM GROUP BY SAYIMADI ORDER BY %3")
            .arg(today.toString(QStringLiteral("dd-MM-yyyy")), today.toString(QStringLiteral("dd.MM.yyyy")), byName);
    return r;
}

ReportViewRequest requests()
{
    ReportViewRequest r;
    r.title = QStringLiteral("Talepler");
    r.reportType = R::rtTalep;
    // COALESCE is needed on each name part, since one NULL would turn the whole joined name into
    // NULL. A request whose PLASIYER has no TBLPERSONEL row stays, with a blank name.
    r.ozetSql = QStringLiteral("SELECT COALESCE(P.AD, ' ') || ' ' || COALESCE(P.SOYAD, ' ') AS BASLIK, "
                               "(SELECT SUM(MIKTAR) FROM TBLTALEPDETAY WHERE BASLIKID = B.ID) AS TUTAR "
                               "FROM TBLTALEPBASLIK B LEFT JOIN TBLPERSONEL P ON P.KARTNO = B.PLASIYER");
    // ID and SENDSERVER take the names KARTNO and ENTEGRE that the viewer reads. A request for
    // three different items shows as three rows with the same KARTNO, and deleting through one of
    // them removes the whole request.
    r.detaySql =
        QStringLiteral("SELECT B.ID AS KARTNO, B.SENDSERVER AS ENTEGRE, S.CINSI AS ACIKLAMA, %1 AS BELGETARIH, "
                       "%1 AS TARIH, SUM(D.MIKTAR) AS TUTARI, SUM(D.MIKTAR) AS GIREN, '' AS OZELKOD1, "
                       "'' AS OZELKOD2 FROM TBLTALEPDETAY D JOIN TBLTALEPBASLIK B ON B.ID = D.BASLIKID "
                       "JOIN TBLBIRIMLEREX BX ON D.BIRIMID = BX.KARTNO AND D.STOKID = BX.STOKID "
                       "JOIN TBLSTOKLAR S ON BX.STOKID = S.KARTNO GROUP BY B.ID, S.CINSI, B.TARIH")
            .arg(date(QStringLiteral("B.TARIH")));
    return r;
}

} // namespace

QString ReportSql::title(TReportType kind)
{
    switch (kind) {
    case R::rtSatis: return QStringLiteral("Satışlar");
    case R::rtAlis: return QStringLiteral("Alımlar");
    case R::rtSatisIrsaliye: return QStringLiteral("Satış İrsaliyeleri");
    case R::rtAlisIrsaliye: return QStringLiteral("Alım İrsaliyeleri");
    case R::rtSatisIade: return QStringLiteral("Satış İadeleri");
    case R::rtAlisIAde: return QStringLiteral("Alım İadeleri");
    case R::rtAlinanSiparis: return QStringLiteral("Alınan Siparişler");
    case R::rtVerilenSiparis: return QStringLiteral("Verilen Siparişler");
    case R::rtTahsilat: return QStringLiteral("Tahsilatlar");
    case R::rtSayim: return QStringLiteral("Sayımlar");
    case R::rtDepoHareket: return QStringLiteral("Depo Hareketleri");
    case R::rtTalep: return QStringLiteral("Talepler");
    case R::rtStokCikis: return QStringLiteral("Stok Çıkışları");
    default: return {};
    }
}

int ReportSql::icon(TReportType kind)
{
    switch (kind) {
    case R::rtAlis:
    case R::rtAlisIrsaliye:
    case R::rtAlisIAde: return 12;
    case R::rtAlinanSiparis:
    case R::rtVerilenSiparis: return 13;
    case R::rtTahsilat: return 2;
    case R::rtSayim: return 14;
    case R::rtDepoHareket: return 15;
    case R::rtAracDeposu:
    case R::rtFaaliyet: return -1;
    default: return 11;
    }
}

ReportSql::Grid ReportSql::grid(TReportType kind)
{
    switch (kind) {
    case R::rtTahsilat: return {1, 4, 100};
    case R::rtDepoHareket: return {1, 3, 100};
    case R::rtSayim:
    case R::rtTalep: return {1, 1, 100};
    // A document kind has at most 2 + 1 + 4 = 7 buttons, which just fill this single column of
    // seven rows.
    default: return {1, 7, 75};
    }
}

QList<ReportSql::Button> ReportSql::buttons(TReportType kind, bool karlilik)
{
    if (isDocumentKind(kind)) {
        const QString t = title(kind);
        QList<Button> list{{QStringLiteral("Tüm ") + t, 0}, {QStringLiteral("Firmaya Göre ") + t, 1}};
        // Leaving the button out is how a missing right takes effect. It goes in before the detail
        // reports, so the full list of codes runs 0, 1, 6, 7, 8, 2, 3 on screen.
        if (karlilik && (kind == R::rtSatis || kind == R::rtStokCikis))
            list.append({QStringLiteral("Karlılık Raporu"), 6});
        list += QList<Button>{{QStringLiteral("Müşteri Bazlı Detay ") + t, 7},
                              {QStringLiteral("Stok Bazlı Detay ") + t, 8},
                              {QStringLiteral("En Çok 10 ") + t, 2},
                              {QStringLiteral("En Az 10 ") + t, 3}};
        return list;
    }
    switch (kind) {
    case R::rtTahsilat: return {{QStringLiteral("Tüm Tahsilatlar"), 0}, {QStringLiteral("Müşteri Tahsilatları"), 1}};
    case R::rtDepoHareket:
        return {{QStringLiteral("Tüm Hareketler"), 4},
                {QStringLiteral("Giriş Deposuna Göre"), 4},
                {QStringLiteral("Çıkış Deposuna Göre"), 4}};
    case R::rtSayim: return {{QStringLiteral("Tüm Sayımlar"), 4}};
    case R::rtTalep: return {{QStringLiteral("Tüm Talepler"), 4}};
    default: return {};
    }
}

// Must name the codes for which compose passes true as byCustomer. ReportBuilderLogic hands over
// customer 0 when this is false, and a report filtered by it would look for CARIID 0.
bool ReportSql::asksCustomer(TReportType kind, int code)
{
    if (isDocumentKind(kind))
        return code == 1 || code == 7;
    return kind == R::rtTahsilat && code == 1;
}

std::optional<ReportViewRequest> ReportSql::compose(TReportType kind, int code, int customer,
                                                    const QString& customerName, const QDate& today)
{
    if (isDocumentKind(kind)) {
        switch (code) {
        case 0: return documentAll(kind, QStringLiteral("Tüm ") + title(kind), customer, false);
        case 1: return documentAll(kind, customerName + QLatin1Char(' ') + title(kind), customer, true);
        case 2: return documentTop(kind, true);
        case 3: return documentTop(kind, false);
        case 6: return documentProfit(kind);
        case 7: return documentStock(kind, customer, true);
        case 8: return documentStock(kind, customer, false);
        default: return std::nullopt;
        }
    }
    switch (kind) {
    case R::rtTahsilat:
        if (code != 0 && code != 1)
            return std::nullopt;
        return collections(customer, customerName, code == 1);
    // This kind and the next two ignore the code; the kind alone picks the report.
    case R::rtDepoHareket: return transfers();
    case R::rtSayim: return counts(today);
    case R::rtTalep: return requests();
    default: return std::nullopt;
    }
}

ReportViewRequest ReportSql::faaliyet()
{
    ReportViewRequest r;
    r.title = QStringLiteral("Faaliyet");
    r.reportType = R::rtFaaliyet;
    r.onlyListPrint = true;
    r.ozetSql = QStringLiteral("SELECT ROUND(SUM(TUTARI), 2) AS TUTAR, ISLEMADI AS BASLIK FROM FAALIYET GROUP BY TIP");
    // TARIH becomes the operation name, the date and the document number, with two backslashes
    // between them. The left join keeps an activity that has no customer row.
    r.detaySql = QStringLiteral("SELECT F.KARTNO, C.FIRMAADI AS ACIKLAMA, ROUND(F.TUTARI, 2) AS TUTARI, F.ENTEGRE, "
                                "F.OZELKOD1, F.OZELKOD2, %1 AS BELGETARIH, F.BORC AS GIREN, F.ALACAK AS CIKAN, "
                                "F.BELGENO, F.ISLEMADI AS ISLEM, F.ISLEMADI%2%1%2F.BELGENO AS TARIH "
                                "FROM FAALIYET F LEFT JOIN TBLCARI C ON C.KARTNO = F.CARIID")
                     .arg(date(QStringLiteral("F.TARIH")), kJoin);
    return r;
}

ReportViewRequest ReportSql::hesapHareketleri(int customer)
{
    const QString names = QStringLiteral("CASE TIP WHEN 1 THEN 'SAT.FAT' WHEN 2 THEN 'SAT.İADE' WHEN 3 THEN 'SAT.İRS' "
                                         "WHEN 4 THEN 'AL.FAT' WHEN 5 THEN 'AL.İADE' WHEN 6 THEN 'AL.IRS' "
                                         "WHEN 7 THEN 'AL.SİP.' WHEN 8 THEN 'VER.SİP' WHEN 9 THEN 'TAHSİLAT' END");
    ReportViewRequest r;
    r.title = QStringLiteral("Hesap Hareketleri");
    r.reportType = R::rtSayim;
    r.toolBarVisible = false;
    r.ozetSql = QStringLiteral("SELECT SUM(TUTARI) AS TUTAR, %1 AS BASLIK FROM FAALIYET WHERE CARIID = %2 GROUP BY TIP")
                    .arg(names)
                    .arg(customer);
    // The second arg scans the text that the first has filled in, so names and kJoin must hold no
    // percent sign followed by a digit. Neither does, which leaves %3 for the customer number.
    r.detaySql = QStringLiteral("SELECT %1 AS ACIKLAMA, strftime('%d-%m-%Y', TARIH)%2BELGENO AS TARIH, BELGENO, "
                                "ENTEGRE, OZELKOD1, OZELKOD2, KARTNO, TUTARI FROM FAALIYET WHERE CARIID = %3")
                     .arg(names, kJoin)
                     .arg(customer);
    return r;
}

// Also covers rtFaaliyet, for which title returns an empty string.
QString ReportSql::listTitle(TReportType kind)
{
    switch (kind) {
    case R::rtSatis: return QStringLiteral("SATIŞ RAPORLARI");
    case R::rtAlis: return QStringLiteral("ALIŞ RAPORLARI");
    case R::rtSatisIrsaliye: return QStringLiteral("SATIŞ İRSALİESİ RAPORLARI");
    case R::rtAlisIrsaliye: return QStringLiteral("ALIŞ İRSALİYESİ RAPORLARI");
    case R::rtSatisIade: return QStringLiteral("SATIŞ İADE RAPORLARI");
    case R::rtAlisIAde: return QStringLiteral("ALIŞ İADE RAPORLARI");
    case R::rtAlinanSiparis: return QStringLiteral("ALINAN SİPARİŞ RAPORLARI");
    case R::rtVerilenSiparis: return QStringLiteral("VERİLEN SİPARİŞ RAPORLARI");
    case R::rtTahsilat: return QStringLiteral("TAHSİLAT RAPORLARI");
    case R::rtSayim: return QStringLiteral("SAYIM RAPORLARI");
    case R::rtDepoHareket: return QStringLiteral("DEPO HAREKET RAPORLARI");
    case R::rtTalep: return QStringLiteral("TALEP RAPORLARI");
    case R::rtStokCikis: return QStringLiteral("STOK ÇIKIŞ RAPORLARI");
    case R::rtFaaliyet: return QStringLiteral("FAALİYET RAPORU");
    default: return {};
    }
}

} // namespace vl::client
