// The document operations of the data module: customer snapshot, region
// balance, discount step, activity log, and the deletion of stored documents
// and collections with the reversal of their effect on balances and stock.

#include "client/core/db/TvlDM.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"
#include "core/Clock.h"

namespace vl::client {

namespace {

// Takes the next number of a discount list "10+5+2", 0 when none is left.
double NextDiscountPart(QString& text)
{
    if (text.isEmpty())
        return 0;
    // The part before the first '+' is returned and the rest stays in text for the next call:
    // "10+5+2" returns 10 and leaves "5+2". Without a '+' the whole text is the last part and an
    // empty text remains, so further calls give 0.
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    const QString part = plus < 0 ? text : text.left(plus);
    text = plus < 0 ? QString() : text.mid(plus + 1);
    return StrToFloatDot(part);
}

// The statement that takes one line's quantity back out of the stock totals; deleteFatura runs it
// once per line through ExecBatch. It touches the same column the kind counts in, with the sign
// turned round. The batch binds by position and SQLite numbers named parameters by first
// appearance, so :MIKTAR has to stay ahead of :KARTNO in each text. A kind not listed gets an
// empty text.
QString stockReversal(TFaturaType T)
{
    switch (T) {
    case TFaturaType::ftSatis:
    case TFaturaType::ftSatisIrsaliye:
    case TFaturaType::ftStokCikis:
        return QStringLiteral("UPDATE TBLSTOKLAR SET CIKAN = COALESCE(CIKAN, 0) - :MIKTAR WHERE KARTNO = :KARTNO");
    case TFaturaType::ftAlis:
    case TFaturaType::ftAlisIrsaliye:
        return QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = COALESCE(GIREN, 0) - :MIKTAR WHERE KARTNO = :KARTNO");
    case TFaturaType::ftSatisIade:
        return QStringLiteral("UPDATE TBLSTOKLAR SET CIKAN = COALESCE(CIKAN, 0) + :MIKTAR WHERE KARTNO = :KARTNO");
    case TFaturaType::ftAlisIade:
        return QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = COALESCE(GIREN, 0) + :MIKTAR WHERE KARTNO = :KARTNO");
    default: return {};
    }
}

} // namespace

// The stem is the middle of the table names: the document's header is in TBL<stem>BASLIK and its
// lines are in TBL<stem>HAREKET.
QString TvlDM::FaturaTableHeader(TFaturaType F)
{
    return faturaStem(F);
}

TFaturaType TvlDM::ReportTypeToFaturaType(TReportType R)
{
    // The qualified name reaches the free function; unqualified, the call would find this member
    // and recurse.
    return vl::client::ReportTypeToFaturaType(R);
}

void TvlDM::ReadMusteriData(TMusteri& M, TFaturaType T)
{
    // Kept aside because the next line wipes the whole record, so that no value of a customer read
    // earlier stays in M.
    const int kartNo = M.FKartNo;
    M = TMusteri{};
    Query q;
    // The outer join keeps a customer without a row in TBLBORCVADESI; VADE is then NULL. The local
    // query leaves the thread's scratch query to the caller.
    openQ(QStringLiteral("Select KARTNO, FIRMAADI, FIYATGRUBU, SATISISKONTO, ALISISKONTO, DOVIZID, OPSIYONGUN, "
                         "ROUND(COALESCE(BAKIYE, 0), 2) AS BAKIYE, ROUND(RISKLIMITI, 2) AS RISKLIMITI, V.VADE "
                         "FROM TBLCARI C LEFT OUTER JOIN TBLBORCVADESI V ON V.CARIID = C.KARTNO "
                         "WHERE C.DELETED = 0 AND C.KARTNO = :KARTNO"),
          &q, {{QStringLiteral("KARTNO"), kartNo}});

    M.FFirmaAdi = q.asString(QStringLiteral("FIRMAADI"));
    const QDateTime vade = parseDbDateTime(q.value(QStringLiteral("VADE")));
    // Without a readable due date the average falls on today at 00:00.
    M.ortalamaVade = vade.isValid() ? vade : QDateTime(vl::Clock::today(), QTime(0, 0));
    M.FKartNo = q.asInteger(QStringLiteral("KARTNO"));
    M.FOpsiyonGun = q.asInteger(QStringLiteral("OPSIYONGUN"));
    M.FFiyatGrubu = q.asInteger(QStringLiteral("FIYATGRUBU"));
    M.FDovizID = q.asInteger(QStringLiteral("DOVIZID"));

    const TActiveUser user = activeUser();
    // The customer's own price group counts only when FCariFiyatGrubu is set; otherwise the
    // salesperson's replaces it. The lower bound comes last so that it covers both sources: a
    // group of 0 from either one ends as 1.
    if (!user.FCariFiyatGrubu)
        M.FFiyatGrubu = user.FFiyatGrubu;
    if (M.FFiyatGrubu <= 0)
        M.FFiyatGrubu = 1;

    M.FBakiye = q.asDouble(QStringLiteral("BAKIYE"));
    M.FRiskLimiti = q.asDouble(QStringLiteral("RISKLIMITI"));

    // Only ftAlis reads the purchase discounts; every other kind reads the sales discounts.
    QString discounts =
        q.asString(T == TFaturaType::ftAlis ? QStringLiteral("ALISISKONTO") : QStringLiteral("SATISISKONTO"));
    // Each call consumes one part, so the order of the four lines is the order of the discounts.
    // "10+5" gives 10, 5, 0, 0; a fifth part would stay unread.
    M.FIskonto1 = NextDiscountPart(discounts);
    M.FIskonto2 = NextDiscountPart(discounts);
    M.FIskonto3 = NextDiscountPart(discounts);
    M.FIskonto4 = NextDiscountPart(discounts);
}

double TvlDM::bolgeBakiyesi()
{
    const TActiveUser user = activeUser();
    QString sql = QStringLiteral("SELECT ROUND(SUM(BAKIYE), 2) AS BAKIYE FROM TBLCARI");
    QVariantMap params;
    if (user.FBolgeCariler) {
        sql += QStringLiteral(" WHERE KARTNO IN (SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = "
                              "(SELECT ID FROM TBLBOLGELER WHERE PERSONEL = :PERSONEL))");
        params.insert(QStringLiteral("PERSONEL"), user.FPersonel);
    }
    // SUM over no rows is NULL, which GetDBValue turns into the default 0.
    return Query::toDouble(GetDBValue(sql, 0, params));
}

void TvlDM::IskontoDus(double& T, double I)
{
    // Each step works on what the previous one left: 100 less 10 is 90, and less 5 is then 85.5,
    // not 85. An unused step of 0 changes nothing.
    if (I > 0)
        T = T - I * T / 100;
}

void TvlDM::saveLog(int Islem, int modulID, int Plasiyer, int CariID, double Tutar, double Longitude, double Latitude,
                    double Miktar)
{
    const QDateTime now = vl::Clock::now();
    // The day checks look for the kilometre rows at midnight of the day.
    const bool kilometre = modulID == 998 || modulID == 999;
    // At 14:35 a row of modulID 998 is stored with 00:00 and a row of another modulID with 14:35;
    // seconds are not kept.
    const QString tarih = kilometre ? formatDatePicture(QStringLiteral("yyyy-mm-dd"), now) + QStringLiteral(" 00:00")
                                    : formatDatePicture(QStringLiteral("yyyy-mm-dd hh:nn"), now);
    // Amounts are written with two decimals and coordinates with six, formatted before binding.
    // SENDSERVER starts at 0.
    run(QStringLiteral("INSERT INTO TBLLOG(ISLEM, MODUL, TARIH, PLASIYER, CARIID, ISLEMTUTARI, LONGITUDE, LATITUDE, "
                       "MIKTAR, SENDSERVER) VALUES(:ISLEM, :MODUL, :TARIH, :PLASIYER, :CARIID, :TUTAR, :LONGITUDE, "
                       ":LATITUDE, :MIKTAR, 0)"),
        {
            {QStringLiteral("ISLEM"), Islem},
            {QStringLiteral("MODUL"), modulID},
            {QStringLiteral("TARIH"), tarih},
            {QStringLiteral("PLASIYER"), Plasiyer},
            {QStringLiteral("CARIID"), CariID},
            {QStringLiteral("TUTAR"), FormatFloatDot(QStringLiteral("0.00"), Tutar)},
            {QStringLiteral("LONGITUDE"), FormatFloatDot(QStringLiteral("0.000000"), Longitude)},
            {QStringLiteral("LATITUDE"), FormatFloatDot(QStringLiteral("0.000000"), Latitude)},
            {QStringLiteral("MIKTAR"), FormatFloatDot(QStringLiteral("0.00"), Miktar)},
        },
        false);
}

bool TvlDM::deleteFatura(TFaturaType T, int K)
{
    if (K < 1 || !isTradeKind(T))
        return false;
    // Table names cannot be bound as parameters, so they are built from the stem of the kind,
    // while K is bound in every statement.
    const QString stem = FaturaTableHeader(T);
    const QString header = QStringLiteral("TBL%1BASLIK").arg(stem);
    const QString lines = QStringLiteral("TBL%1HAREKET").arg(stem);
    const QVariantMap key = {{QStringLiteral("K"), K}};

    // Opened before the payments are touched: the transaction inside deleteTahsilat then nests as
    // a savepoint, and a failure further down also brings the payments back. salePayments joins
    // the sale's header, so it has to run while that row still exists.
    DbTransaction transaction(*this);
    // The payment the sale wrote goes with it while neither has been sent; a
    // sale already sent keeps its payment.
    for (const int payment : salePayments(T, K))
        deleteTahsilat(payment);
    // Orders change neither balance nor stock.
    if (!isOrder(T)) {
        // A document that raised the balance lowers it as it goes.
        const QString s = raisesBalance(T) ? QStringLiteral("-") : QStringLiteral("+");
        // The subselects read the amounts and the customer from the stored header, so this must
        // precede its deletion. BAKIYE moves by CARIDOVIZTUTARI and TLBAKIYE by TUTARI times KUR:
        // 50 at a KUR of 2 moves it by 100. If no header has number K, the outer WHERE matches no
        // customer.
        run(QStringLiteral("Update TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) %1 (Select CARIDOVIZTUTARI From %2 "
                           "WHERE KARTNO = :K), TLBAKIYE = COALESCE(TLBAKIYE, 0) %1 (Select COALESCE(TUTARI, 0) * KUR "
                           "From %2 WHERE KARTNO = :K) WHERE KARTNO = (Select CARIID From %2 WHERE KARTNO = :K)")
                .arg(s, header),
            key, false);
    }
    // Read before the lines are deleted. CARPAN converts the line's unit: 3 units with a CARPAN of
    // 12 count as 36 in stock.
    const Result quantities = run(QStringLiteral("Select CARPAN * MIKTARI AS MIKTARI, H.STOKID from %1 H "
                                                 "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID "
                                                 "WHERE H.FATURAID = :K")
                                      .arg(lines),
                                  key, true);
    if (!isOrder(T) && !quantities.rows.isEmpty()) {
        QList<QVariantList> batch;
        batch.reserve(quantities.rows.size());
        // Quantity first, then stock number, as the statement's parameters are numbered. A stock
        // item on two lines gets two updates that add up: quantities 36 and 4 bring a CIKAN of 50
        // down to 10.
        for (const QVariantList& row : quantities.rows)
            batch.append({row[0], row[1]});
        ExecBatch(stockReversal(T), batch);
    }
    // Header and lines go last, because the reversals above read them.
    run(QStringLiteral("DELETE FROM %1 WHERE KARTNO = :K").arg(header), key, false);
    run(QStringLiteral("DELETE FROM %1 WHERE FATURAID = :K").arg(lines), key, false);
    transaction.commit();
    return true;
}

QList<int> TvlDM::salePayments(TFaturaType T, int K)
{
    if (!isOutgoingSale(T))
        return {};
    const QString stem = FaturaTableHeader(T);
    // FATURAKARTNO alone does not tell which kind's table the number belongs to, so OZELKOD3 must
    // also hold the stem. A NULL ENTEGRE counts as 0 on both sides, and a sale whose ENTEGRE is
    // not 0 drops out of the join, leaving the list empty.
    const Result payments =
        run(QStringLiteral("SELECT G.KARTNO FROM TBLCARIGIRIS G JOIN TBL%1BASLIK H ON H.KARTNO = "
                           "G.FATURAKARTNO WHERE H.KARTNO = :K AND COALESCE(H.ENTEGRE, 0) = 0 "
                           "AND G.OZELKOD3 = :STEM AND COALESCE(G.ENTEGRE, 0) = 0 ORDER BY G.KARTNO")
                .arg(stem),
            {{QStringLiteral("K"), K}, {QStringLiteral("STEM"), stem}}, true);
    QList<int> keys;
    for (const QVariantList& row : payments.rows)
        keys.append(row[0].toInt());
    return keys;
}

// Adds the collected amount back to the customer, then removes the collection and its parts.
// BAKIYE falls back to TUTARI when CARIDOVIZTUTARI is NULL: with TUTARI 50 and KUR 2, BAKIYE rises
// by 50 and TLBAKIYE by 100. An unknown K matches no customer, so no balance moves.
bool TvlDM::deleteTahsilat(int K)
{
    const QVariantMap key = {{QStringLiteral("K"), K}};
    DbTransaction transaction(*this);
    // BAKIYE in the customer's currency, as the save took it.
    run(QStringLiteral("Update TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) + (Select COALESCE(CARIDOVIZTUTARI, TUTARI) "
                       "From TBLCARIGIRIS WHERE KARTNO = :K), TLBAKIYE = COALESCE(TLBAKIYE, 0) + (Select "
                       "COALESCE(TUTARI, 0) * KUR "
                       "From TBLCARIGIRIS WHERE KARTNO = :K) WHERE KARTNO = (Select CARIID From TBLCARIGIRIS "
                       "WHERE KARTNO = :K)"),
        key, false);
    // Only after the balance update, which reads this row for both amounts and the customer. The
    // part tables refer to it through BASLIKID.
    run(QStringLiteral("DELETE FROM TBLCARIGIRIS WHERE KARTNO = :K"), key, false);
    for (const char* table : {"TBLCARIGIRISDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS"})
        run(QStringLiteral("DELETE FROM %1 WHERE BASLIKID = :K").arg(QLatin1String(table)), key, false);
    transaction.commit();
    // The result says nothing about success; a failure leaves as an exception. deleteFatura
    // ignores the value.
    return false;
}

} // namespace vl::client
