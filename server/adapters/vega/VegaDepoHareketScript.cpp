/*
 * Composes the whole booking of a warehouse transfer as one T-SQL batch. It sets up the variables,
 * draws a document number, inserts the header, then for each line inserts the movement and two
 * opposite stock rows, and finally recomputes the header's total and appends the log row. The
 * order matters: the keys @BaslikID and @HareketID are taken right after their inserts and used by
 * what follows. Prices, factors and names are looked up by the server while the batch runs, so the
 * device's records mainly supply ids, dates and quantities.
 */
#include "vega/VegaDepoHareketScript.h"

#include "vega/VegaSql.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"

#include <QStringList>

namespace vl::server {

// Returns text only; running it, and the transaction around it, are the caller's part. logRow is a
// finished statement that goes in unchanged at the end.
QString VegaDepoHareketScript::build(TDepoHareketTip tip, const records::TDepoHareketBaslikRecord& header,
                                     const std::vector<records::TDepoHareketSatirRecord>& lines,
                                     const VegaTables& tables, const QString& logRow)
{
    const records::TDepoHareketBaslikRecord& h = header;
    // A transfer as the devices send it (tip 0) books into @GDepo the
    // receiving warehouse; any other tip names the issuing one there. Either
    // way the issuing warehouse DEPOID loses what the receiving one gains.
    const bool sent = tip == TDepoHareketTip::dhtDepoHareket;
    // The sign belongs to @GDepo, and @CDepo gets its opposite. Take DEPOID 1, GIRDEPOID 2 and 36
    // pieces: sent, @GDepo is 2 with +36 and @CDepo is 1 with -36; otherwise @GDepo is 1 with -36
    // and @CDepo is 2 with +36. Both ways warehouse 1 loses 36 and warehouse 2 gains them, so this
    // sign and the assignments of the two variables must change together.
    const int sign = sent ? 1 : -1;
    // A template for one column of one unit. The table name is concatenated so that %1 and %2 stay
    // open for the column and the unit's key, filled in for each use further down.
    const QString unit =
        QStringLiteral("(Select %1 From ") + tables.firm("TBLBIRIMLEREX") + QStringLiteral(" WHERE IND = %2)");
    // T-SQL variables live for one batch, so the script must never be split. @DepoAdi holds 15
    // characters, and a longer DEPOKODU is cut to that.
    QStringList s{QStringLiteral("Set DateFormat DMY"), QStringLiteral("Declare "),
                  QStringLiteral(" @GDepo Int, @CDepo Int, @Personel Int, @Tarih nVarChar(32), @BelgeNo nVarChar(30),"
                                 " @DepoAdi nVarChar(15),"),
                  QStringLiteral(" @BaslikID Int, @HareketID Int, @Fiyat Decimal(18, 4), @Carpan Decimal(18, 4),"
                                 " @Miktar Decimal(18, 4)"),
                  QString()};
    // Must come before the lookup of @DepoAdi and the header insert, which read these variables.
    if (sent)
        s << QStringLiteral("Set @GDepo = %1").arg(h.GIRDEPOID) << QStringLiteral("Set @CDepo = %1").arg(h.DEPOID);
    else
        s << QStringLiteral("Set @CDepo = %1").arg(h.GIRDEPOID) << QStringLiteral("Set @GDepo = %1").arg(h.DEPOID);
    // The document number below is the highest one plus 1, padded to seven digits: 41 gives 42,
    // five zeros and B0000042; 999999 gives 1000000, no zeros and B1000000; a table without B
    // numbers starts at B0000001. No transaction is opened here, so the lock outlasts its own
    // statement only inside one opened by the caller.
    s << QStringLiteral("Set @Tarih = ") + VegaSql::date(h.TARIH)
      << QStringLiteral("Set @Personel = %1").arg(h.PERSONELID);
    // Every 'B' + digits number counts, so numbering goes on past B0999999;
    // the lock keeps the number until the batch commits.
    s << QStringLiteral(
             "Set @BelgeNo = CAST(ISNULL((Select %1 From %2 WITH (UPDLOCK, HOLDLOCK) WHERE BELGENO LIKE 'B%'),"
             " 0) + 1 AS VARCHAR(10))")
             .arg(TsqlValues::maxNumberAfter(QStringLiteral("BELGENO"), QStringLiteral("1")),
                  tables.period("TBLDEPOHARBASLIK"))
      << QStringLiteral("Set @BelgeNo = 'B' + CASE WHEN LEN(@BelgeNo) < 7 THEN Replicate('0', 7 - Len(@BelgeNo))"
                        " ELSE '' END + @BelgeNo")
      << QStringLiteral("Set @DepoAdi = (Select DEPOKODU FROM %1 WHERE IND = @CDepo)").arg(tables.firm("TBLDEPOLAR"))
      << QString();
    // DEPO and the name in ALTNOT come from @GDepo, while HAREKETDEPOSU and the code in OZELKOD1
    // and OZELKOD2 come from @CDepo. GIRIS is 0 for a sent transfer and 1 otherwise, in step with
    // the swapped variables. TUTAR starts with the device's total and is replaced at the end of
    // the batch; ARATOPLAM keeps the device's figure.
    s << SqlInsert(
             tables.period("TBLDEPOHARBASLIK"),
             {{"MASRAFKDV1", QStringLiteral("0")},
              {"MASRAFKDV2", QStringLiteral("0")},
              {"MASRAFKDV3", QStringLiteral("0")},
              {"MASRAFKDV4", QStringLiteral("0")},
              {"BELGETIPI", QStringLiteral("37")},
              {"EKBELGETIPI", QStringLiteral("0")},
              {"HAREKETDEPOSU", QStringLiteral("@CDepo")},
              {"ODEMEOPSIYONU", QStringLiteral("NULL")},
              {"STATUS", QStringLiteral("NULL")},
              {"ENTEGRE", QStringLiteral("0")},
              {"USERNO", QStringLiteral("@Personel")},
              {"SATISSEKLI", QStringLiteral("NULL")},
              {"KONSOLIDE", QStringLiteral("NULL")},
              {"FIRMANO", QStringLiteral("NULL")},
              {"OZELKOD", QStringLiteral("NULL")},
              {"DEPO", QStringLiteral("@GDepo")},
              {"TARIH", QStringLiteral("@Tarih")},
              {"ODEMETARIHI", QStringLiteral("@Tarih")},
              {"CREDATE", QStringLiteral("GetDate()")},
              {"LADATE", QStringLiteral("GetDate()")},
              {"ALTBELGETARIHI", QStringLiteral("NULL")},
              {"ALTNOT", QStringLiteral("(Select DEPOADI FROM %1 WHERE IND = @GDepo)").arg(tables.firm("TBLDEPOLAR"))},
              {"KDV", QStringLiteral("0")},
              {"AK", QStringLiteral("0")},
              {"YURTDISI", QStringLiteral("0")},
              {"MUHASEBELESMEYECEK", QStringLiteral("0")},
              {"GIRIS", sent ? QStringLiteral("0") : QStringLiteral("1")},
              {"SELECTED", QStringLiteral("NULL")},
              {"ALLOWYUVARLAMA", QStringLiteral("0")},
              {"IADE", QStringLiteral("0")},
              {"IPTAL", QStringLiteral("0")},
              {"CONVERTED", QStringLiteral("0")},
              {"SUCCESS", QStringLiteral("NULL")},
              {"ENVANTERUPDATE", QStringLiteral("NULL")},
              {"ODMODIFIED", QStringLiteral("0")},
              {"TUTAR", VegaSql::cents(h.TUTARI)},
              {"ARATOPLAM", VegaSql::cents(h.TUTARI)},
              {"TEVKIFATORAN", QStringLiteral("NULL")},
              {"KDVISK", QStringLiteral("NULL")},
              {"MASRAF3", QStringLiteral("0")},
              {"MASRAF4", QStringLiteral("0")},
              {"MASRAF1", QStringLiteral("0")},
              {"MASRAF2", QStringLiteral("0")},
              {"KUR", QStringLiteral("1")},
              {"YUVARLAMA", QStringLiteral("0")},
              {"ODENEN", QStringLiteral("0")},
              {"KALEM4", QStringLiteral("NULL")},
              {"KALEM1", QStringLiteral("NULL")},
              {"KALEM2", QStringLiteral("NULL")},
              {"KALEM3", QStringLiteral("NULL")},
              {"ALT2", QStringLiteral("0")},
              {"ALT3", QStringLiteral("0")},
              {"ALT4", QStringLiteral("0")},
              {"ALT1", QStringLiteral("0")},
              {"FIRMAADI", QStringLiteral("NULL")},
              {"BELGENO", QStringLiteral("@BelgeNo")},
              {"OZELKOD4", QStringLiteral("NULL")},
              {"OZELKOD3", QStringLiteral("NULL")},
              {"PARABIRIMI", QStringLiteral("'TL'")},
              {"OZELKOD1", QStringLiteral("@DepoAdi")},
              {"OZELKOD2", QStringLiteral("@DepoAdi")},
              {"ALTBELGENO", QStringLiteral("NULL")}})
             .lines();
    // Read at once, because the next insert into a table with an identity column changes
    // SCOPE_IDENTITY(). The lines, the stock rows and the closing update all refer to the header
    // through this variable.
    s << QStringLiteral("Set @BaslikID = SCOPE_IDENTITY()") << QString();

    // The stock rows carry two dates: TARIH is the day of the transfer, while the SIRALAMA columns
    // take the record date KAYITTARIHI, once as a date and once as a day number. Both are the same
    // for every line, so they are made once.
    const QString recordDate = VegaSql::date(h.KAYITTARIHI);
    const QString recordDay = VegaSql::dayNumber(h.KAYITTARIHI);
    for (const records::TDepoHareketSatirRecord& line : lines) {
        const QString birim = sqlInteger(line.BIRIMID);
        const QString stok = sqlInteger(line.STOKID);
        // Like the unit template, but with the card's key already in place; only the column is
        // left open.
        const QString card = QStringLiteral("(Select %1 From ") + tables.firm("TBLSTOKLAR")
            + QStringLiteral(" WHERE IND = ") + stok + QLatin1Char(')');
        // Set anew for every line, before the inserts that multiply them. A Set from a subquery
        // without a row assigns NULL, so an unknown BIRIMID does not carry over the price or
        // factor of the line before.
        s << QString() << QStringLiteral("Set @Fiyat = ") + unit.arg(QStringLiteral("SATISFIYATI1"), birim)
          << QStringLiteral("Set @Carpan = ") + unit.arg(QStringLiteral("CARPAN"), birim)
          << QStringLiteral("Set @Miktar = ") + VegaSql::quantity(line.MIKTARI);
        // The price is the unit's SATISFIYATI1, not a figure from the device, whereas KDVTUTARI is
        // the device's. MIKTAR counts units and ENVANTER counts pieces: 3 units with a CARPAN of
        // 12 at 24.00 give MIKTAR 3, ENVANTER 36 and GERCEKTOPLAM 72.00.
        s << SqlInsert(tables.period("TBLDEPOHARHAREKET"),
                       {{"KDV", unit.arg(QStringLiteral("KDV"), birim)},
                        {"DETAY", QStringLiteral("0")},
                        {"EVRAKNO", QStringLiteral("@BaslikID")},
                        {"FIRMANO", QStringLiteral("NULL")},
                        {"STOKNO", stok},
                        {"GK", QStringLiteral("NULL")},
                        {"TAKSIT", QStringLiteral("NULL")},
                        {"OPSIYON", QStringLiteral("0")},
                        {"PROMOSYON", QStringLiteral("0")},
                        {"SATISKOSULU", QStringLiteral("0")},
                        {"DEPO", QStringLiteral("@CDepo")},
                        {"PERSONEL", QStringLiteral("@Personel")},
                        {"BIRIMEX", birim},
                        {"STOKTIPI", QStringLiteral("0")},
                        {"TARIH", QStringLiteral("@Tarih")},
                        {"TERMIN", QStringLiteral("NULL")},
                        {"PACIKLAMA", QStringLiteral("NULL")},
                        {"SELECTED", QStringLiteral("NULL")},
                        {"GRUPMIKTAR", QStringLiteral("1")},
                        {"OIV", QStringLiteral("0")},
                        {"INDIRIM", QStringLiteral("0")},
                        {"OTV", QStringLiteral("0")},
                        {"HURDAINDIRIMI", QStringLiteral("NULL")},
                        {"GUMRUKVERGISI", QStringLiteral("NULL")},
                        {"DIGERVERGILER", QStringLiteral("NULL")},
                        {"PESINAT", QStringLiteral("NULL")},
                        {"MASRAF", QStringLiteral("0")},
                        {"MASRAFKDV", QStringLiteral("0")},
                        {"KUR", QStringLiteral("1")},
                        {"PIRIM", QStringLiteral("0")},
                        {"SERIMIKTAR", QStringLiteral("1")},
                        {"ENVANTER", QStringLiteral("@Carpan * @Miktar")},
                        {"ISK4", QStringLiteral("0")},
                        {"AFIYATI", QStringLiteral("@Fiyat")},
                        {"FIYATI", QStringLiteral("@Fiyat")},
                        {"GERCEKTOPLAM", QStringLiteral("@Fiyat * @Miktar")},
                        {"KDVTUTARI", VegaSql::whole(line.KDVTUTARI)},
                        {"ISK1", QStringLiteral("0")},
                        {"ISK2", QStringLiteral("0")},
                        {"ISK3", QStringLiteral("0")},
                        {"MIKTAR", QStringLiteral("@Miktar")},
                        {"BIRIMMIKTAR", QStringLiteral("@Carpan")},
                        {"MIKTARSTR", QStringLiteral("NULL")},
                        {"BARKOD", unit.arg(QStringLiteral("BARCODE"), birim)},
                        {"ACIKLAMA", QStringLiteral("NULL")},
                        {"KARSISTOKKODU", QStringLiteral("NULL")},
                        {"KARSIBARKOD", QStringLiteral("NULL")},
                        {"PARABIRIMI", QStringLiteral("'TL'")},
                        {"MALINCINSI", card.arg(QStringLiteral("MALINCINSI"))},
                        {"STOKKODU", card.arg(QStringLiteral("STOKKODU"))},
                        {"BIRIM", unit.arg(QStringLiteral("BIRIMADI"), birim)}})
                 .lines();
        // Taken before the stock rows are inserted, since both of them must name this line and not
        // each other.
        s << QStringLiteral("Set @HareketID = SCOPE_IDENTITY()");
        // Writes one stock row per warehouse with opposite factors, so the two sum to zero and a
        // transfer leaves the stock over all warehouses unchanged.
        for (const auto& [depo, factor] : {std::pair{"@GDepo", sign}, std::pair{"@CDepo", -sign}}) {
            s << QString();
            // VegaAccountSql::envanter sums this table per card and warehouse, so the sign written
            // here is what moves the stock the devices see. BELGEIND and HAREKETIND lead back to
            // the header and the line.
            s << SqlInsert(tables.period("TBLDEPOENVANTER"),
                           {{"BELGETIPI", QStringLiteral("37")},
                            {"STOKNO", stok},
                            {"DEPO", QLatin1String(depo)},
                            {"BELGEIND", QStringLiteral("@BaslikID")},
                            {"HAREKETIND", QStringLiteral("@HareketID")},
                            {"TARIH", QStringLiteral("@Tarih")},
                            {"SIRALAMATARIHI", recordDate},
                            {"ENVANTER", QStringLiteral("%1 * @Carpan * @Miktar").arg(factor)},
                            {"SIRALAMATARIHIEX", recordDay}})
                     .lines();
        }
    }
    // The header's total: the lines at the units' first sales price with VAT.
    s << QString()
      << QStringLiteral(
             "UPDATE %1 SET TUTAR = (Select SUM(MIKTAR * FIYATI) + (SUM(MIKTAR * FIYATI * KDV / 100.00)) From"
             " %2 WHERE EVRAKNO = @BaslikID)  WHERE IND = @BaslikID")
             .arg(tables.period("TBLDEPOHARBASLIK"), tables.period("TBLDEPOHARHAREKET"))
      << logRow;
    // The total is computed from the rows just inserted, so its update has to stay behind the
    // loop. One line of 72.00 with a KDV of 20 gives 72.00 + 14.40 = 86.40.
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
