/*
 * Composes the SELECT text of one customer's detailed statement and runs nothing. statement()
 * joins the ledger entries to their stock movements, cards and headers and calls amount() once for
 * the credit and once for the debit column; amount() chooses between zero, lineValue() and the
 * entry's own amount. The fragments name the aliases A, SH, BR, BASLIK, HAREKET and MUSORAN, which
 * are bound in statement()'s FROM text, so an alias renamed there has to change in the fragments
 * too.
 */
#include "vega/VegaDetayEkstreSql.h"

#include <utility>

namespace vl::server {

namespace {

// A ledger entry of these kinds is the document itself; any other is a
// line of it (a line row).
const QString kLineRow = QStringLiteral("A.ISLEMIZAHAT NOT IN (1, 2, 3, 4, 5, 6, 9, 10, 11, 13)");
// Built from kLineRow, so it must stay below it: these constants are initialized in the order they
// stand.
const QString kPricedLine = kLineRow + QStringLiteral(" AND SH.STOKTIPI NOT IN (7, 9)");
// The line's VAT as a factor.
const QString kVat = QStringLiteral("((CAST(SH.KDV AS FLOAT) + 100) / 100)");
const QString kVatDiscount = QStringLiteral("ISNULL(BASLIK.KDVISK, 0)");

QString line(const char* column)
{
    // A missing line row or value counts as 0; a single NULL would otherwise turn the whole sum
    // NULL.
    return QStringLiteral("ISNULL(HAREKET.%1, 0)").arg(QLatin1String(column));
}

QString rate(const char* column)
{
    // The rates are joined for document type 108 alone; elsewhere ISNULL gives 0 and the producer
    // deductions come to nothing.
    return QStringLiteral("ISNULL(MUSORAN.%1, 0)").arg(QLatin1String(column));
}

QString rounded(const QString& x)
{
    return QStringLiteral("DBO.ROUNDYTL(") + x + QLatin1Char(')');
}

// The document's VAT discount share of a value: 0 without a discount.
QString vatDiscountShare(const QString& value, const QString& total)
{
    // The value must come in parentheses, as it is divided directly. With a discount of 20 on a
    // total of 180, a value of 50 bears 50 / (180 + 20) * 20 = 5.
    return QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE %2 / (%3 + %1) * %1 END").arg(kVatDiscount, value, total);
}

} // namespace

VegaDetayEkstreSql::VegaDetayEkstreSql(VegaTables tables)
    : m_tables(std::move(tables))
{
}

QString VegaDetayEkstreSql::lineValue(Side side)
{
    const bool alacak = side == Side::Alacak;
    const QString q =
        alacak ? QStringLiteral("(SH.BIRIMFIYAT * SH.GIREN)") : QStringLiteral("(SH.BIRIMFIYAT * SH.CIKAN)");
    const QString total = alacak ? QStringLiteral("A.ALACAK") : QStringLiteral("A.BORC");
    // Expenses and discounts count on the credit side only.
    const QString expenses =
        alacak ? QStringLiteral(" - %1 * %2 + %3 * %2").arg(line("MASRAF"), kVat, line("INDIRIM")) : QString();
    const QString oiv = QStringLiteral("%1 * %2 / 100").arg(q, line("OIV"));
    const QString otv = QStringLiteral("%1 * %2 / 100").arg(q, line("OTV"));

    // Communication-tax lines of a document without VAT in its prices.
    const QString gross = QStringLiteral("((SH.TUTAR + %1) * %2 + %3%4)").arg(otv, kVat, oiv, expenses);
    const QString communication =
        rounded(QStringLiteral("SH.TUTAR * SH.KDV / 100 - %1 + %2").arg(vatDiscountShare(gross, total), oiv));

    const QString net = QStringLiteral("((SH.TUTAR + %1 - %2) * %3)").arg(otv, line("HURDAINDIRIMI"), kVat);
    // expenses brings its own leading sign, so its empty text on the debit side still leaves a
    // valid sum.
    QString sum = QStringLiteral("%1 - %2 + %3 + %4 + %5%6")
                      .arg(net, vatDiscountShare(QStringLiteral("(%1 + %2%3)").arg(net, oiv, expenses), total), oiv,
                           line("GUMRUKVERGISI"), line("DIGERVERGILER"), expenses);
    if (alacak) {
        // A purchase from a producer: exchange, social security, withholding
        // and the further rate are deducted from the gross value W.
        const QString w = QStringLiteral("(%1 + %1 * SH.KDV / 100)").arg(q);
        // With W = 1000 and rates of 2, 4 and 0 the deductions are 60; a BORSA rate of 1 then
        // takes 1% of the remaining 940, so 69.4 comes off the sum.
        const QString deductions = QStringLiteral("(%1 * %2 + %1 * %3 + %1 * %4) / 100")
                                       .arg(w, rate("BAGKUR"), rate("STOPAJ"), rate("EKORAN1"));
        sum += QStringLiteral(" - ((%1 - %2) * %3 / 100 + %2)").arg(w, deductions, rate("BORSA"));
    }
    // A type 13 line whose KDVDAHIL is NULL matches neither type 13 branch and gets the full sum.
    return QStringLiteral("CASE WHEN SH.STOKTIPI = 14 THEN 0 WHEN SH.STOKTIPI = 13 AND BASLIK.KDVDAHIL = 1 THEN 0"
                          " WHEN SH.STOKTIPI = 13 AND BASLIK.KDVDAHIL = 0 THEN %1 ELSE %2 END")
        .arg(communication, rounded(sum));
}

QString VegaDetayEkstreSql::amount(Side side)
{
    const QString entry = side == Side::Alacak ? QStringLiteral("A.ALACAK") : QStringLiteral("A.BORC");
    return QStringLiteral("CASE WHEN %1 = 0 THEN 0 WHEN %2 THEN %3 ELSE %4 END")
        .arg(entry, kPricedLine, lineValue(side), rounded(entry));
}

QString VegaDetayEkstreSql::statement(qint32 cariId) const
{
    const VegaTables& t = m_tables;
    // GIREN and CIKAN are divided by the unit's factor: a movement of 24 with CARPAN 12 shows as
    // 2.
    const QString columns =
        QStringLiteral(
            "A.TARIH, dbo.IZAHATTOSTR(A.BELGEIZAHAT) AS ISLEMADI,"
            " CASE WHEN STOK.STOKKODU IS NULL THEN dbo.ISLEMIZAHATTOSTR(A.ISLEMIZAHAT) ELSE '' END AS HAREKETADI,"
            " CASE WHEN %1 THEN SH.EVRAKNO ELSE A.BELGENO END AS BELGENO,"
            " CASE WHEN %1 THEN STOK.STOKKODU ELSE '' END AS STOKKODU,"
            " CASE WHEN %1 THEN STOK.MALINCINSI ELSE '' END AS MALINCINSI,"
            " CASE WHEN %1 THEN ABS(SH.GIREN - SH.CIKAN) / BR.CARPAN ELSE 0 END AS MIKTAR, BR.BIRIMADI,"
            " CASE WHEN %2 THEN CASE WHEN BASLIK.KDVDAHIL = 1 THEN (SH.BIRIMMALIYET + SH.BIRIMFIYAT * SH.KDV / 100)"
            " * BR.CARPAN ELSE SH.BIRIMMALIYET * BR.CARPAN END ELSE 0 END AS BIRIMFIYATI,"
            " %3 AS ALACAK, %4 AS BORC")
            .arg(kLineRow, kPricedLine, amount(Side::Alacak), amount(Side::Borc));
    // A sales invoice's entry, type 21, is a line row here and comes out once per stock movement
    // that shares its BELGEIND and type, so three lines give three rows.
    const QString sources =
        QStringLiteral(
            "%1 A INNER JOIN %2 CARI ON CARI.IND = A.FIRMANO"
            " LEFT OUTER JOIN %1 B ON A.FIRMANO = B.FIRMANO AND B.SIRALAMATARIHI <= A.SIRALAMATARIHI AND A.IND = B.IND"
            " LEFT OUTER JOIN %3 SH ON SH.BELGENO = A.BELGEIND AND SH.BELGENO = B.BELGEIND"
            " AND SH.FIRMANO = CARI.IND AND SH.IZAHAT = A.BELGEIZAHAT"
            " LEFT OUTER JOIN %4 STOK ON SH.STOKNO = STOK.IND"
            " LEFT OUTER JOIN %5 BR ON BR.IND = SH.BIRIMEX"
            " LEFT OUTER JOIN %6 MUSORAN ON A.BELGEIND = MUSORAN.BELGENO AND A.BELGEIZAHAT = 108"
            " LEFT OUTER JOIN %7 BASLIK ON A.BELGEIND = BASLIK.IND AND A.FIRMANO = BASLIK.FIRMANO"
            " AND A.BELGEIZAHAT = BASLIK.BELGETIPI"
            " LEFT OUTER JOIN %8 HAREKET ON HAREKET.IND = SH.LN AND HAREKET.EVRAKNO = SH.BELGENO"
            " AND HAREKET.FIRMANO = SH.FIRMANO AND HAREKET.BELGETIPI = BASLIK.BELGETIPI")
            .arg(t.period("TBLCARIGENELHAREKET"), t.firm("TBLCARI"), t.period("TBLSTOKHAREKETLERI"),
                 t.firm("TBLSTOKLAR"), t.firm("TBLBIRIMLEREX"), t.period("TBLMUSORANLARI"), t.period("VBASLIKLAR"),
                 t.period("VFATURAHAREKETLER"));
    // A line row without a stock movement drops out, since NOT IN on a NULL STOKTIPI is not true.
    // The lower bound of 100 also leaves out customer 1, which VegaFaturaScript uses for documents
    // without a customer.
    return QStringLiteral("SELECT %1 FROM %2 WHERE (A.ISLEMIZAHAT IN (1, 2, 3, 4, 5, 6, 9, 10, 11, 13) OR (%3"
                          " AND SH.STOKTIPI NOT IN (12, 7, 9))) AND A.BELGEIZAHAT NOT IN (15, 16, 17, 18, 19, 57)"
                          " AND CARI.IND >= 100 AND CARI.FIRMATIPI NOT IN (11, 12) AND A.FIRMANO = %4"
                          " ORDER BY A.SIRALAMATARIHI")
        .arg(columns, sources, kLineRow, QString::number(cariId));
}

} // namespace vl::server
