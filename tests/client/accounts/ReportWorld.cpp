/*
 * Fills a fresh client database with a small, fixed set of business records and turns query
 * results into text that tests can compare. The constructor does all the seeding, linking rows
 * through hand-chosen keys. Tests rely on these keys, names and amounts, so a changed value here
 * changes expected totals, row counts and lookups there.
 */
#include "ReportWorld.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

namespace vl::test {

ReportWorld::ReportWorld()
{
    home.insert(QStringLiteral("TBLSTOKLAR"),
                {{"KARTNO", 1}, {"STOKKODU", "S1"}, {"CINSI", "Çay"}, {"MALIYET", 6}, {"KDV", 18}});
    home.insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 2}, {"STOKKODU", "S2"}, {"CINSI", "Şeker"}, {"KDV", 8}});
    home.insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 11}, {"STOKID", 1}, {"BIRIMADI", "ADET"}, {"CARPAN", 1}});
    home.insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 12}, {"STOKID", 2}, {"BIRIMADI", "KOLI"}, {"CARPAN", 6}});
    // Customer k gets invoice 100 + k, so a customer key mistaken for an invoice key finds
    // nothing. Names are padded to two digits, Firma 02 before Firma 10, which makes text order
    // equal number order; document numbers such as SF1 are not padded.
    for (int k = 1; k <= 12; ++k) {
        home.insert(QStringLiteral("TBLCARI"),
                    {{"KARTNO", k},
                     {"FIRMAKODU", QStringLiteral("C%1").arg(k, 2, 10, QLatin1Char('0'))},
                     {"FIRMAADI", QStringLiteral("Firma %1").arg(k, 2, 10, QLatin1Char('0'))},
                     {"BAKIYE", 0}});
        home.insert(QStringLiteral("TBLSATFATBASLIK"),
                    {{"KARTNO", 100 + k},
                     {"CARIID", k},
                     {"BELGENO", QStringLiteral("SF%1").arg(k)},
                     {"TARIH", QStringLiteral("2024-04-%1 10:00:00").arg(k, 2, 10, QLatin1Char('0'))},
                     {"TUTARI", 10.0 * k + 20.25},
                     {"ENTEGRE", k == 1 ? 1 : 0},
                     {"OZELKOD1", "O1"},
                     {"OZELKOD2", "O2"}});
        home.insert(
            QStringLiteral("TBLSATFATHAREKET"),
            {{"FATURAID", 100 + k}, {"STOKID", 1}, {"BIRIMID", 11}, {"MIKTARI", k}, {"FIYATI", 10}, {"KDV", 18}});
        home.insert(
            QStringLiteral("TBLSATFATHAREKET"),
            {{"FATURAID", 100 + k}, {"STOKID", 2}, {"BIRIMID", 12}, {"MIKTARI", 1}, {"FIYATI", 20}, {"KDV", 8}});
    }
    // The parts below add up to the header: 100 + 200 + 150 = 450 here, and 25 + 50 = 75 for the
    // second collection. The customers' balances stay 0, as these inserts do not post anything to
    // them.
    home.insert(
        QStringLiteral("TBLCARIGIRIS"),
        {{"KARTNO", 1}, {"CARIID", 1}, {"BELGENO", "T1"}, {"TARIH", "2024-04-20"}, {"TUTARI", 450}, {"ENTEGRE", 0}});
    home.insert(QStringLiteral("TBLCARIGIRIS"),
                {{"KARTNO", 2}, {"CARIID", 2}, {"BELGENO", "T2"}, {"TARIH", "2024-04-21"}, {"TUTARI", 75}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"), {{"BASLIKID", 1}, {"ISLEM", 0}, {"TUTAR", 100}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"), {{"BASLIKID", 1}, {"ISLEM", 1}, {"TUTAR", 200}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"), {{"BASLIKID", 1}, {"ISLEM", 3}, {"TUTAR", 150}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"), {{"BASLIKID", 2}, {"ISLEM", 0}, {"TUTAR", 25}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"), {{"BASLIKID", 2}, {"ISLEM", 3}, {"TUTAR", 50}});
    // Each card row repeats the amount of its collection's part with ISLEM 3, 150 and 50, and adds
    // the bank.
    home.insert(QStringLiteral("TBLVISAGIRIS"), {{"BASLIKID", 1}, {"BANKA", "Ziraat"}, {"TUTARI", 150}});
    home.insert(QStringLiteral("TBLVISAGIRIS"), {{"BASLIKID", 2}, {"BANKA", "Garanti"}, {"TUTARI", 50}});
    home.insert(QStringLiteral("TBLDEPOLAR"), {{"KARTNO", 1}, {"KOD", "MRK"}, {"ACIKLAMA", "Merkez"}});
    home.insert(QStringLiteral("TBLDEPOLAR"), {{"KARTNO", 2}, {"KOD", "ARC"}, {"ACIKLAMA", "Araç"}});
    home.insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                {{"KARTNO", 7}, {"DEPOID", 1}, {"GIRDEPOID", 2}, {"TARIH", "2024-04-30"}, {"OZELKOD2", "X"}});
    home.insert(QStringLiteral("TBLDEPOHAREKETHAREKET"), {{"FATURAID", 7}, {"STOKID", 1}, {"MIKTARI", 4}});
    home.insert(QStringLiteral("TBLDEPOHAREKETHAREKET"), {{"FATURAID", 7}, {"STOKID", 2}, {"MIKTARI", 5}});
    // A count has no header table: the rows sharing a SAYIMADI form one count, so Raf A is two
    // rows and Depo one.
    home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "Raf A"}, {"STOKID", 1}, {"MIKTAR", 3}, {"ENTEGRE", 1}});
    home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "Raf A"}, {"STOKID", 2}, {"MIKTAR", 4}, {"ENTEGRE", 1}});
    home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "Depo"}, {"STOKID", 1}, {"MIKTAR", 9}, {"ENTEGRE", 0}});
    home.insert(QStringLiteral("TBLPERSONEL"), {{"KARTNO", 5}, {"AD", "Ali"}, {"SOYAD", "Veli"}});
    home.insert(QStringLiteral("TBLTALEPBASLIK"), {{"ID", 3}, {"TARIH", "2024-04-29"}, {"PLASIYER", 5}});
    // Both lines have the same article and unit, so a report that groups by them has to add 2 and
    // 3.
    home.insert(QStringLiteral("TBLTALEPDETAY"), {{"BASLIKID", 3}, {"STOKID", 1}, {"BIRIMID", 11}, {"MIKTAR", 2}});
    home.insert(QStringLiteral("TBLTALEPDETAY"), {{"BASLIKID", 3}, {"STOKID", 1}, {"BIRIMID", 11}, {"MIKTAR", 3}});
}

QStringList ReportWorld::rows(const QString& sql, const QStringList& columns)
{
    const std::unique_ptr<vl::client::Query> q = home.dm().CreateQ();
    home.dm().openQ(sql, q.get());
    QStringList out;
    for (q->first(); !q->eof(); q->next()) {
        QStringList row;
        for (const QString& c : columns) {
            const QVariant v = q->value(c);
            // Values that arrive as doubles get two fixed decimals, so 30.5 reads 30.50 and
            // comparisons do not hang on how a real prints. Other types keep their own text.
            row.append(c + QLatin1Char('=')
                       + (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString()));
        }
        out.append(row.join(QLatin1Char('|')));
    }
    return out;
}

} // namespace vl::test
