/*
 * Builds the SELECT texts that download VEGA's reference data and account movements; nothing here
 * runs a statement. The settings given to the constructor are the only shared state: they supply
 * table names, the price name and the bank filter, and the methods just read them, so one object
 * serves calls in any order. tables.firm() and tables.period() decide which set of tables a
 * statement reads. Result columns are matched by alias, so an alias changes only together with the
 * record field it fills.
 */
#include "vega/VegaAccountSql.h"

#include "vega/VegaDetayEkstreSql.h"
#include "vega/VegaSql.h"

#include "store/AdapterError.h"

#include <array>
#include <utility>

namespace vl::server {

VegaAccountSql::VegaAccountSql(VegaDownloadSettings settings)
    : m_s(std::move(settings))
{
}

QString VegaAccountSql::muadilKod() const
{
    const VegaTables& t = m_s.tables;
    // Without a price name a barcode gets its card's main unit ANABIRIM, or 0 when the stock card
    // is missing.
    if (m_s.fiyatAdi.isEmpty())
        return QStringLiteral("SELECT ISNULL(S.ANABIRIM, 0) AS BIRIMKARTNO, K.KOD AS BARKOD, 0 AS RENK, 0 AS DESEN,"
                              " 0 AS BEDEN FROM %1 K LEFT OUTER JOIN %2 S ON S.IND = K.STOKNO")
            .arg(t.firm("TBLMUASTOKKODU"), t.firm("TBLSTOKLAR"));
    // With a price name the unit whose ACIKLAMA equals it wins, and ANABIRIM is the fallback. A
    // card with two such units returns its barcode twice, once per unit.
    return QStringLiteral("SELECT ISNULL(B.IND, S.ANABIRIM) AS BIRIMKARTNO, K.KOD AS BARKOD, 0 AS RENK, 0 AS DESEN,"
                          " 0 AS BEDEN FROM %1 K LEFT OUTER JOIN %2 S ON S.IND = K.STOKNO"
                          " LEFT OUTER JOIN %3 B ON B.STOKNO = K.STOKNO AND B.ACIKLAMA = %4")
        .arg(t.firm("TBLMUASTOKKODU"), t.firm("TBLSTOKLAR"), t.firm("TBLBIRIMLEREX"), VegaSql::text(m_s.fiyatAdi));
}

QString VegaAccountSql::doviz(const QDate& tomorrow) const
{
    // 'yyyymmdd' reads the same under every language and DATEFORMAT.
    const QString before = QLatin1Char('\'') + tomorrow.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    // Makes one correlated subquery per rate column. The comparison is strict, so with tomorrow =
    // 6 March 2024 the bound is '20240306' and a rate stamped 5 March 17:30 still counts. ISNULL
    // gives 1 both for a currency without rates and for a latest row whose rate is NULL.
    const auto latest = [&before](const char* column) {
        return QStringLiteral("ISNULL((SELECT TOP 1 K.%1 FROM TBLDOVIZKURU K WHERE K.DOVIZ = D.IND AND K.TARIH < %2"
                              " ORDER BY K.TARIH DESC), 1)")
            .arg(QLatin1String(column), before);
    };
    return QStringLiteral("SELECT D.IND AS ID, D.DOVIZCINSI AS SEMBOL, D.DOVIZSEMBOLU AS ACIKLAMA, %1 AS SATISKURU,"
                          " %2 AS ALISKURU FROM TBLDOVIZLER D")
        .arg(latest("SATISFIYATI"), latest("ALISFIYATI"));
}

QString VegaAccountSql::bankalar() const
{
    // bankaFilter is a bare SQL condition without a leading AND; an empty one adds nothing.
    return QStringLiteral("SELECT KOD AS BANKAKODU, ADI AS BANKAADI, YETKILI AS MUDUR, TEL AS MUDURCEPTEL, YETKILI,"
                          " TEL AS TELEFON, FAX, HESAPNO, KOD1, KOD2, KOD3, KOD4, KOD5, KOMISYON, SUBE,"
                          " IND AS KARTNO, IBAN AS IBANNO, GETDATE() AS KAYITTARIHI, 0 AS DOVIZID, 0 AS DELETED,"
                          " '' AS ADRES, '' AS ISLEMUYARISI, '' AS UYARIACIKLAMA FROM %1"
                          " WHERE MUSBANKA = 0 AND STATUS = 1%2")
        .arg(m_s.tables.firm("TBLBANKALAR"),
             m_s.bankaFilter.isEmpty() ? QString() : QStringLiteral(" AND ") + m_s.bankaFilter);
}

QString VegaAccountSql::kasalar() const
{
    // The inner cast drops the time and the outer one restores the DATETIME type, so KAYITTARIHI
    // is today at midnight.
    return QStringLiteral("SELECT IND AS KARTNO, SUBEADI + ' - ' + KASAADI AS KASAADI, '' AS ACIKLAMA, 0 AS DELETED,"
                          " CAST(CAST(GETDATE() AS DATE) AS DATETIME) AS KAYITTARIHI FROM %1")
        .arg(m_s.tables.firm("TBLKRDKASALAR"));
}

QString VegaAccountSql::kartAnlasma() const
{
    const VegaTables& t = m_s.tables;
    // The same bankaFilter is put straight behind "BN." here, so it must begin with a column name
    // of TBLBANKALAR: KOD1 = 'A' becomes WHERE BN.KOD1 = 'A'. Without a filter, agreements that
    // have no bank stay in the result with a NULL BANKA.
    return QStringLiteral("SELECT B.IND AS BASLIKID, H.IND AS KARTNO, BN.KOD AS BANKA, B.ANLASMANO, H.KARTADI,"
                          " 0 AS DELETED, CAST(CAST(GETDATE() AS DATE) AS DATETIME) AS KAYITTARIHI FROM %1 H"
                          " LEFT OUTER JOIN %2 B ON H.BASLIKNO = B.IND LEFT OUTER JOIN %3 BN ON B.BANKANO = BN.IND%4")
        .arg(t.firm("TBLBNKKARTANLASMAHAREKET"), t.firm("TBLBNKKARTANLASMABASLIK"), t.firm("TBLBANKALAR"),
             m_s.bankaFilter.isEmpty() ? QString() : QStringLiteral(" WHERE BN.") + m_s.bankaFilter);
}

QString VegaAccountSql::envanter() const
{
    const VegaTables& t = m_s.tables;
    // The test S.IND > 99 also drops stock rows without a card, despite the outer join. A NULL
    // STATUS counts as 1. Movements of 10 and -10 in one warehouse cancel out and give no row,
    // while 5 and -8 give -3.
    return QStringLiteral("Select E.STOKNO AS STOKID, E.DEPO AS DEPOID, SUM(E.ENVANTER) AS ENVANTER  from %1 E"
                          " LEFT OUTER JOIN %2 S ON S.IND = E.STOKNO WHERE S.IND > 99 AND ISNULL(S.STATUS, 1) = 1"
                          "  GROUP BY E.STOKNO, E.DEPO  HAVING SUM(E.ENVANTER) <> 0")
        .arg(t.period("TBLDEPOENVANTER"), t.firm("TBLSTOKLAR"));
}

QString VegaAccountSql::ekstre(qint32 cariId) const
{
    // VEGA's kinds of ledger entry (IZAHAT) as the devices number them.
    static constexpr std::array<std::pair<int, int>, 14> kKinds{{{10, 167},
                                                                 {11, 0},
                                                                 {12, 11},
                                                                 {13, 1},
                                                                 {14, 12},
                                                                 {20, 3},
                                                                 {21, 2},
                                                                 {22, 5},
                                                                 {23, 4},
                                                                 {25, 31},
                                                                 {26, 158},
                                                                 {27, 157},
                                                                 {83, 20},
                                                                 {84, 21}}};
    // The table becomes "CASE IZAHAT WHEN 10 THEN 167 WHEN 11 THEN 0 ... END". There is no ELSE,
    // so an IZAHAT outside the table yields a NULL ISLEMTIPI.
    QString kind = QStringLiteral("CASE IZAHAT");
    for (const auto& [izahat, islem] : kKinds)
        kind += QStringLiteral(" WHEN %1 THEN %2").arg(izahat).arg(islem);
    kind += QStringLiteral(" END");
    // dbo.IZAHATTOSTR has to exist in the connected database. No order is requested for the rows.
    return QStringLiteral("SELECT TARIH, LN AS KARTNO, BORC, ALACAK, dbo.IZAHATTOSTR(IZAHAT) AS ISLEM, %1 AS ISLEMTIPI"
                          " FROM %2 WHERE FIRMANO = %3")
        .arg(kind, m_s.tables.period("TBLCARIHAREKETLERI"), QString::number(cariId));
}

QString VegaAccountSql::detayEkstre(qint32 cariId) const
{
    return VegaDetayEkstreSql(m_s.tables).statement(cariId);
}

QString VegaAccountSql::faturaDetay(qint32 t, qint32 islemNo) const
{
    // Returns lie in the invoice tables of the other direction (IADE 1):
    // a sales return among the purchases, a purchase return among the sales.
    static constexpr std::array<const char*, 4> kLines{"TBLSATFATHAREKET", "TBLALFATHAREKET", "TBLALFATHAREKET",
                                                       "TBLSATFATHAREKET"};
    // Checked before the cast to size_t, which would turn a negative t into a huge index. Kind 2,
    // for instance, passes and reads TBLALFATHAREKET.
    if (t < 0 || t >= static_cast<qint32>(kLines.size()))
        throw AdapterError(QStringLiteral("CreateFaturaDetayStream: document kind %1 is not 0 to 3").arg(t));
    return QStringLiteral("SELECT STOKKODU, MALINCINSI AS CINSI, MIKTAR AS MIKTARI, BIRIM AS BIRIMADI, FIYATI,"
                          " GERCEKTOPLAM AS TUTARI, ISK1 AS ISKONTO1, ISK2 AS ISKONTO2, ISK3 AS ISKONTO3,"
                          " ISK4 AS ISKONTO4 FROM %1 WHERE EVRAKNO = %2")
        .arg(m_s.tables.period(kLines[static_cast<std::size_t>(t)]), QString::number(islemNo));
}

QString VegaAccountSql::stokSatisFiyatlari(qint32 cariId, qint32 birimId) const
{
    const VegaTables& t = m_s.tables;
    // A NULL IPTAL or IADE counts as 0, so such invoices are kept. The condition on H.BIRIMEX
    // removes invoices without a matching line, and an invoice with two matching lines gives two
    // rows.
    return QStringLiteral("SELECT B.TARIH, B.BELGENO, H.MIKTAR AS MIKTARI, H.FIYATI FROM %1 B"
                          " LEFT OUTER JOIN %2 H ON H.EVRAKNO = B.IND WHERE ISNULL(B.IPTAL, 0) = 0"
                          " AND ISNULL(B.IADE, 0) = 0 AND B.FIRMANO = %3 AND H.BIRIMEX = %4")
        .arg(t.period("TBLSATFATBASLIK"), t.period("TBLSATFATHAREKET"), QString::number(cariId),
             QString::number(birimId));
}

QString VegaAccountSql::talepFatura(const QDate& day, qint32 depoId, qint32 personelId) const
{
    // DATEFORMAT is set in the same batch, ahead of the date literal it governs. Units are summed
    // apart: lines of 3 and 2 in one unit give 5, and another unit of the same card gets its own
    // row.
    return QStringLiteral("SET DATEFORMAT DMY Select BIRIMEX AS BIRIMID, STOKNO AS STOKID, SUM(MIKTAR) AS MIKTAR  from"
                          " %1 H WHERE TARIH = %2 AND DEPO = %3 AND PERSONEL = %4 GROUP BY BIRIMEX, STOKNO")
        .arg(m_s.tables.period("TBLSATFATHAREKET"), VegaSql::date(day), QString::number(depoId),
             QString::number(personelId));
}

} // namespace vl::server
