// The downloads of the Velmora back office: one query on the period
// database per call, one record per row, and the counts of StartSend.

#include "velmora/TvlVelmoraDataMod.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "core/Clock.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

// The largest number after the salesperson's prefix among the document
// numbers of a table (of any salesperson); only numbers whose rest after
// the prefix is all digits count, so one odd number cannot fail the query.
// The numbers are taken in a derived table because SQL Server refuses an
// aggregate over an expression that mixes inner and outer columns.
QString counterAfterPrefix(const char* table)
{
    // SUBSTRING counts from 1, so the rest begins one past the prefix. With the prefix AB, the
    // number AB000123 gives 000123, which is cast to 123. The alias H must exist in the query that
    // takes in this text.
    const QString rest = QStringLiteral("SUBSTRING(F.BELGENO, LEN(H.BELGEBASLIK) + 1, 18)");
    // The CASE has no ELSE, so a number that does not qualify yields NULL, which MAX passes over;
    // if none qualifies, the result is NULL. The limit of 18 characters matches the 18 digits of
    // the DECIMAL.
    return QStringLiteral("(SELECT MAX(X.N) FROM (SELECT CASE WHEN LEFT(F.BELGENO, LEN(H.BELGEBASLIK)) = H.BELGEBASLIK"
                          " AND LEN(F.BELGENO) > LEN(H.BELGEBASLIK) AND LEN(F.BELGENO) - LEN(H.BELGEBASLIK) <= 18"
                          " AND %1 NOT LIKE '%[^0-9]%' THEN CAST(%1 AS DECIMAL(18, 0)) END AS N FROM %2 F) X)")
        .arg(rest, QLatin1String(table));
}

// The table stem of a statement's document kind.
QString faturaDetayStem(qint32 T)
{
    // An unknown kind gives an empty stem, which CreateFaturaDetayStream turns into an error
    // before any SQL is built.
    switch (T) {
    case 0: return QStringLiteral("SATFAT");
    case 1: return QStringLiteral("SATFATIADE");
    case 2: return QStringLiteral("ALFAT");
    case 3: return QStringLiteral("ALFATIADE");
    default: return {};
    }
}

} // namespace

// Sends the cards in pages ordered by key. uS is the key after which the page starts, so passing
// the last KARTNO of one page gives the next page, and ORDER BY is what makes that work.
void TvlVelmoraDataMod::CreateStokStream(QByteArray& S, qint32 uS)
{
    // The filter follows the last condition without a space, so it has to be empty or bring its
    // own leading space and AND. The numbers are turned into strings because this form of arg()
    // takes strings and fills all markers in one pass.
    const QueryRows rows = openQ(QStringLiteral("SELECT TOP %1 * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > %2%3"
                                                " ORDER BY KARTNO")
                                     .arg(QString::number(MAXSENDRECCOUNT), QString::number(uS), stokFilter()));
    S.append(recordsFrom<records::TStokRecord>(rows));
}

// Pages by the unit's own key, as CreateStokStream does by the card's key. The filter sits inside
// the subquery because it is written for TBLSTOKLAR, so only units of cards that pass it are sent.
void TvlVelmoraDataMod::CreateBirimStream(QByteArray& S, qint32 uS)
{
    // The unit's own key comes first, so it wins over a column of that name.
    const QueryRows rows = openQ(QStringLiteral("SELECT TOP %1 B.KARTNO AS EXTERNALDBIND, B.* FROM TBLBIRIMLEREX B"
                                                " WHERE B.STOKID IN (SELECT KARTNO FROM TBLSTOKLAR WHERE DELETED = 0%2)"
                                                " AND B.KARTNO > %3 ORDER BY B.KARTNO")
                                     .arg(QString::number(MAXSENDRECCOUNT), stokFilter(), QString::number(uS)));
    S.append(recordsFrom<records::TStokBirimRecord>(rows));
}

void TvlVelmoraDataMod::CreateCariStream(QByteArray& S, qint32 uS)
{
    // The constant comes after the table's columns: a back office whose
    // TBLCARI has EFATURACARI sends its value, an older one 0.
    const QueryRows rows = openQ(QStringLiteral("SELECT TOP %1 *, 0 AS EFATURACARI FROM TBLCARI"
                                                " WHERE DELETED = 0%2 AND KARTNO > %3 ORDER BY KARTNO")
                                     .arg(QString::number(MAXSENDRECCOUNT), cariFilter(), QString::number(uS)));
    S.append(recordsFrom<records::TCariRecord>(rows));
}

void TvlVelmoraDataMod::CreateDepoStream(QByteArray& S)
{
    S.append(recordsFrom<records::TDepoRecord>(openQ(QStringLiteral("SELECT * FROM TBLDEPOLAR WHERE DELETED = 0"))));
}

// Joins each person with the helper row that holds limits and the document prefix, and finds the
// last used invoice and receipt numbers by that prefix. The records are corrected and their
// passwords hidden before any of them reaches S.
void TvlVelmoraDataMod::CreatePersonelStream(QByteArray& S)
{
    const QString helper = extraTable(QStringLiteral("TBLPERSONELHELPER"), false, false);
    // The helper table must carry the alias H, because the two counter subqueries refer to
    // H.BELGEBASLIK.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT P.*, H.MAXISKONTO, H.SATISLIMITI, H.KAPASITE, H.BELGEBASLIK,"
                             " %1 AS FATURANO, %2 AS THSILATNO"
                             " FROM TBLPERSONEL P LEFT JOIN %3 H ON H.PERSONEL = P.KARTNO"
                             " WHERE ISNULL(P.DELETED, 0) = 0")
                  .arg(counterAfterPrefix("TBLSATFATBASLIK"), counterAfterPrefix("TBLCARIGIRIS"), helper));
    std::vector<records::TPersonelRecord> people =
        recordsOf<records::TPersonelRecord>(rows, [](const QSqlRecord& row, records::TPersonelRecord& rec) {
            // A person without a prefix, or without a helper row, gets the prefix B.
            if (row.value(QStringLiteral("BELGEBASLIK")).isNull())
                records::StrToShortWideArray(QStringLiteral("B"), rec.BELGEBASLIK);
            // The two depot fields stand in for each other. With DEPOKARTNO 0 and DEPO 3 both
            // become 3, and with DEPOKARTNO 5 and DEPO 0 both become 5. If both are 0, they stay
            // 0.
            if (rec.DEPOKARTNO < 1)
                rec.DEPOKARTNO = rec.DEPO;
            if (rec.DEPO < 1)
                rec.DEPO = rec.DEPOKARTNO;
        });
    // Has to run before the loop below, which copies the records into S as they are at that
    // moment.
    SalespersonPasswordHashes(exeDir()).hidePasswords(people);
    for (const auto& rec : people)
        records::appendRecord(S, rec);
}

void TvlVelmoraDataMod::CreateBayrakKodStream(QByteArray& S)
{
    S.append(recordsFrom<records::TKodAdRecord>(openQ(QStringLiteral("SELECT * FROM TBLBAYRAKKODLARI"))));
}

void TvlVelmoraDataMod::CreateMuadilKodStream(QByteArray& S)
{
    S.append(recordsFrom<records::TMuadilKodRecord>(openQ(QStringLiteral("SELECT * FROM TBLBIRIMMUADILKOD"))));
}

void TvlVelmoraDataMod::CreateDovizStream(QByteArray& S)
{
    // With currencies switched off, nothing is queried and S stays as it was.
    if (!FSendDoviz)
        return;
    // The latest rate of the currency dated today or earlier.
    const QString tomorrow = TsqlValues::moment(QDateTime(vl::Clock::today().addDays(1), QTime(0, 0)));
    // Builds a subquery for one rate column, tied to the outer currency by D.KARTNO. The bound is
    // the coming midnight, so a rate stamped 15:30 today still counts, while one stamped tomorrow
    // at 00:00 does not.
    const auto latest = [&tomorrow](const char* column) {
        return QStringLiteral("(SELECT TOP 1 K.%1 FROM TBLKURLAR K WHERE K.DOVIZID = D.KARTNO AND K.TARIH < %2"
                              " ORDER BY K.TARIH DESC)")
            .arg(QLatin1String(column), tomorrow);
    };
    const QueryRows rows = openQ(QStringLiteral("SELECT D.KARTNO AS ID, D.SEMBOL, D.ACIKLAMA, %1 AS SATISKURU,"
                                                " %2 AS ALISKURU FROM TBLDOVIZLER D WHERE ISNULL(D.DELETED, 0) = 0")
                                     .arg(latest("SATIS"), latest("ALIS")));
    S.append(recordsFrom<records::TDovizRecord>(rows, [](const QSqlRecord& row, records::TDovizRecord& rec) {
        // A currency without a rate up to today goes out at 1.
        if (row.value(QStringLiteral("SATISKURU")).isNull())
            rec.SATISKURU = 1;
        // Each rate is tested by itself, so a currency with a sale rate but no purchase rate gets
        // 1 only for the purchase. The test looks for NULL in the row, so a stored rate of 0 is
        // not replaced.
        if (row.value(QStringLiteral("ALISKURU")).isNull())
            rec.ALISKURU = 1;
    }));
}

// Sends a single picture per call, that of the first card with a key above uS. The DATALENGTH test
// leaves out both NULL and empty pictures. Like the PICTURE count in StartSend, the query does not
// use stokFilter.
void TvlVelmoraDataMod::CreatePictureStream(QByteArray& S, qint32 uS)
{
    const QueryRows rows = openQ(QStringLiteral("SELECT TOP 1 KARTNO, RESIM FROM TBLSTOKLAR"
                                                " WHERE ISNULL(DELETED, 0) = 0 AND DATALENGTH(RESIM) > 0"
                                                " AND KARTNO > %1 ORDER BY KARTNO")
                                     .arg(uS));
    S.append(pictureFrom(rows, QStringLiteral("KARTNO")));
}

// The bank filter is added straight after the WHERE, so it has to be empty or begin with its own
// AND.
void TvlVelmoraDataMod::CreateBankalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TBankaRecord>(
        openQ(QStringLiteral("SELECT * FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0") + bankaFilter())));
}

void TvlVelmoraDataMod::CreateKasalarStream(QByteArray& S)
{
    // Cash boxes are keyed by ID, and every one goes out as live.
    S.append(recordsFrom<records::TKasaRecord>(
        openQ(QStringLiteral("SELECT ID AS KARTNO, KASAADI, ACIKLAMA, 0 AS DELETED, KAYITTARIHI FROM TBLKASALAR"))));
}

void TvlVelmoraDataMod::CreateCariSubelerStream(QByteArray& S)
{
    S.append(recordsFrom<records::TCariSubeRecord>(openQ(QStringLiteral("SELECT * FROM TBLCARISUBELER"))));
}

// Entries go out in order of date; two entries with the same TARIH have no fixed order between
// them.
void TvlVelmoraDataMod::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    S.append(recordsFrom<records::TEkstreRecord>(
        openQ(QStringLiteral("SELECT TARIH, ISLEMTIPI, KARTNO, ISLEM, BORC, ALACAK FROM CARIDOKUM"
                             " WHERE CARIID = %1 ORDER BY TARIH")
                  .arg(CariID))));
}

void TvlVelmoraDataMod::CreateDetayEkstreStream(qint32 CariID, QByteArray& S)
{
    // Both names of an entry are the operation's name.
    S.append(recordsFrom<records::TDetayEkstreRecord>(
        openQ(QStringLiteral("SELECT TARIH, ISLEM, ISLEM AS ISLEMADI, ISLEM AS HAREKETADI, BELGENO, BIRIMADI,"
                             " CINSI AS MALINCINSI, STOKKODU, BORC, ALACAK, MIKTARI AS MIKTAR,"
                             " FIYATI AS BIRIMFIYATI FROM DETAYCARIDOKUM WHERE CARIID = %1")
                  .arg(CariID))));
}

// Adds up the rows per depot and stock card, so each pair goes out once: two rows of 4 and 6 for
// the same pair give one record of 10.
void TvlVelmoraDataMod::CreateEnvanterStream(QByteArray& S)
{
    S.append(recordsFrom<records::TEnvanterRecord>(openQ(
        QStringLiteral("SELECT DEPOID, STOKID, SUM(DEPO) AS ENVANTER FROM DEPOSTOKDURUMU GROUP BY DEPOID, STOKID"))));
}

// T picks the table of lines and IslemNo the document in it. Kind 1, for example, reads
// TBLSATFATIADEHAREKET.
void TvlVelmoraDataMod::CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S)
{
    const QString stem = faturaDetayStem(T);
    if (stem.isEmpty())
        throw AdapterError(QStringLiteral("CreateFaturaDetayStream: document kind %1 is not 0 to 3").arg(T));
    const QString lines = QStringLiteral("TBL") + stem + QStringLiteral("HAREKET");
    // The index name is derived from the table, such as TBLSATFATHAREKET_FATURAID for kind 0. SQL
    // Server refuses a query whose hint names an index that does not exist, so all the indexes
    // named here must be present. The LEFT JOINs keep a line whose card or unit is gone.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT S.STOKKODU, S.CINSI, B.BIRIMADI, H.ISKONTO1, H.ISKONTO2, H.ISKONTO3, H.ISKONTO4,"
                             " H.FIYATI, H.FIYATI * H.MIKTARI AS TUTARI, H.MIKTARI FROM %1 H WITH(INDEX=%1_FATURAID)"
                             " LEFT JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = H.STOKID"
                             " LEFT JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON B.KARTNO = H.BIRIMID"
                             " WHERE H.FATURAID = %2")
                  .arg(lines)
                  .arg(IslemNo));
    S.append(recordsFrom<records::TFaturaDetayRecord>(rows));
}

// Gives one SELECT over two invoice tables and the opening balances, for use as a derived table.
// invoiceCondition applies to the invoices alone, must refer to F and must begin with its own AND.
// The year comes from the marker row: a KARTNO of 2024 adds 124 years to day 0, 1 January 1900,
// and gives 1 January 2024. Without a marker row, the first of January of the current year is
// used.
QString TvlVelmoraDataMod::openItemsSql(const QDateTime& now, const QString& invoiceCondition)
{
    // Opening balances are due on the first of January of the period's
    // year, which the back office keeps as the KARTNO of a marker row.
    const QString periodStart =
        QStringLiteral("ISNULL((SELECT TOP 1 DATEADD(YEAR, KARTNO - 1900, 0) FROM TBLDEVIR WHERE MODULID = -99999),"
                       " CAST(%1 AS DATETIME))")
            .arg(TsqlValues::moment(QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0, 1))));
    // Sums what has been paid on one document. islem tells the kinds apart, since the same key can
    // occur in several tables: 0 and 2 for the two invoice tables, -1 for opening balances. No
    // payment gives 0 instead of NULL, which would make the open amount NULL too.
    const auto paid = [](int islem, const char* key) {
        return QStringLiteral("ISNULL((SELECT SUM(K.TUTAR) FROM TBLFATURAKAPAT K WHERE K.ISLEM = %1"
                              " AND K.BELGENO = %2), 0)")
            .arg(islem)
            .arg(QLatin1String(key));
    };
    // Both invoice tables go through the same text, so their columns stay in the same order, which
    // UNION ALL needs because it pairs columns by position.
    const auto invoices = [&](const char* table, int islem) {
        return QStringLiteral("SELECT F.CARIID, F.ACIKLAMA, F.KARTNO, F.TUTARI, F.BELGENO, F.TARIH, F.VADE,"
                              " %1 AS ODENEN FROM %2 F WHERE F.DELETED = 0 AND F.CARIID <> -1%3")
            .arg(paid(islem, "F.KARTNO"), QLatin1String(table), invoiceCondition);
    };
    // An opening balance has no document number, so a fixed text fills both ACIKLAMA and BELGENO.
    // D.KARTNO is the customer here, and payments are looked up by it, while D.ID goes out as the
    // entry's KARTNO. MODULID = 1 also keeps the marker row of the period out.
    const QString devir = QStringLiteral("SELECT D.KARTNO AS CARIID, %1 AS ACIKLAMA, D.ID AS KARTNO, D.DEVIR AS TUTARI,"
                                         " %1 AS BELGENO, %2 AS TARIH, %2 AS VADE, %3 AS ODENEN"
                                         " FROM TBLDEVIR D WHERE D.MODULID = 1")
                              .arg(tsqlText(QStringLiteral("DEVİR")), periodStart, paid(-1, "D.KARTNO"));
    return QStringLiteral("%1 UNION ALL %2 UNION ALL %3")
        .arg(invoices("TBLURETIMSATFATBASLIK", 2), devir, invoices("TBLSATFATBASLIK", 0));
}

void TvlVelmoraDataMod::createVadesiGecenFaturaStream(qint32 C, QByteArray& M)
{
    // The time is taken once, so the day count, both due date tests and the opening balance's
    // fallback year use the same moment.
    const QDateTime now = vl::Clock::now();
    const QString nowLiteral = QStringLiteral("CAST(%1 AS DATETIME)").arg(TsqlValues::moment(now));
    // Invoices are already narrowed by due date inside openItemsSql; the outer test on A.VADE is
    // still needed for opening balances. ROUND drops remainders below half a cent: 100 less 99.996
    // leaves 0.004, which rounds to 0 and is not listed. For datetime values the cast to INT
    // rounds, so 3.75 days overdue shows as 4.
    const QueryRows rows = openQ(
        QStringLiteral("SELECT A.BELGENO, A.ACIKLAMA, A.KARTNO, CAST(%1 - A.VADE AS INT) AS GUN, A.TUTARI,"
                       " A.ODENEN, A.TUTARI - A.ODENEN AS KALAN, A.TARIH, A.VADE FROM (%2) A WHERE A.CARIID = %3"
                       " AND ROUND(A.TUTARI - A.ODENEN, 2) > 0 AND A.VADE < %1 ORDER BY A.VADE")
            .arg(nowLiteral, openItemsSql(now, QStringLiteral(" AND F.VADE < ") + nowLiteral), QString::number(C)));
    M.append(recordsFrom<records::TVadesiGecenFaturaRecord>(rows));
}

void TvlVelmoraDataMod::CreateBorcVadesiStream(QByteArray& S)
{
    // What is still open of each invoice and opening balance, summed per
    // customer and due day, due or not yet.
    const QString day = QStringLiteral("DATEADD(DAY, DATEDIFF(DAY, 0, A.VADE), 0)");
    // The time of day is cut off before grouping, so documents due at 09:00 and 14:30 on one day
    // add up to one row. WHERE tests each document before the sum, so an overpaid one does not
    // reduce the others: 100 open and 30 overpaid give 100. The empty condition keeps invoices
    // that are not yet due.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT A.CARIID, %1 AS VADE, SUM(A.TUTARI - A.ODENEN) AS BORC FROM (%2) A"
                             " WHERE ROUND(A.TUTARI - A.ODENEN, 2) > 0 GROUP BY A.CARIID, %1 ORDER BY A.CARIID, VADE")
                  .arg(day, openItemsSql(vl::Clock::now(), QString())));
    S.append(recordsFrom<records::TBorcVadesiRecord>(rows));
}

// The markers are filled with the unit first and the customer second, the reverse of the parameter
// order.
void TvlVelmoraDataMod::createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S)
{
    S.append(recordsFrom<records::TStokSatisFiyatRecord>(
        openQ(QStringLiteral("SELECT BELGENO, TARIH, MIKTARI, FIYATI FROM STOKHAREKET"
                             " WHERE BIRIMID = %1 AND CARIID = %2 AND ISLEMTIPI = 2")
                  .arg(BirimID)
                  .arg(CariID))));
}

// Answers one record with the number of rows per kind and the options for the device. All counts
// are subqueries of a single SELECT without a FROM, so exactly one row comes back.
void TvlVelmoraDataMod::StartSend(QByteArray& S)
{
    // The same filter is used for the card count and, through this subquery, for the unit count,
    // so units of cards that are filtered out are not counted.
    const QString liveStok =
        QStringLiteral("SELECT KARTNO FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0") + stokFilter();
    const QueryRows rows =
        openQ(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0%1) AS CARI,"
                             " (SELECT COUNT(*) FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0%2) AS STOK,"
                             " (SELECT COUNT(*) FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0 AND DATALENGTH(RESIM) > 0)"
                             " AS PICTURE,"
                             " (SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE STOKID IN (%3)) AS BIRIM,"
                             " (SELECT COUNT(*) FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0) AS PERSONEL,"
                             " (SELECT COUNT(*) FROM TBLDEPOLAR WHERE ISNULL(DELETED, 0) = 0) AS DEPO,"
                             " (SELECT COUNT(*) FROM TBLKASALAR WHERE ISNULL(DELETED, 0) = 0) AS KASA,"
                             " (SELECT COUNT(*) FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0) AS BANKA")
                  .arg(cariFilter(), stokFilter(), liveStok));

    // The record starts from the counts and then takes the options. FYeniKayit is set after
    // setDeviceOptions, so the value 1 is the one that goes out.
    auto rec = sendCounts(rows);
    setDeviceOptions(rec, creditCardCommission(FKrediKartKomisyon));
    // This back office takes the customers and stock cards made on devices.
    rec.FYeniKayit = 1;
    records::appendRecord(S, rec);
}

} // namespace vl::server
