/*
 * Composes one batch that stores a trade document in the tables its VelmoraFaturaKind names. build
 * sets the key and number, then adds the header row, one INSERT for all lines, the follow-up
 * updates of each line and finally the refresh of stock and customer totals. It uses the line
 * records as they come, so a caller that wants main units runs toMainUnit on them first and passes
 * the SQL from premiumText as the premium. Unlike the warehouse script, it takes both key and
 * document number from the caller.
 */
#include "velmora/VelmoraFaturaScript.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"
#include "store/AdapterError.h"

#include <QStringList>

#include <cmath>

namespace vl::server {

namespace {

using records::TFaturaBaslikRecord;
using records::TFaturaSatirRecord;
using F = VelmoraFaturaKind::FollowUp;

// Amounts below this count as none (negative ones included).
constexpr double kNoAmount = 0.00001;

// Turns a fixed-size record text into a quoted T-SQL literal; the header's texts and the document
// number all pass through here.
QString text(const records::TString255& t)
{
    return tsqlText(records::WideArrayToStr(t));
}

QStringList headerRow(const VelmoraFaturaKind& kind, const TFaturaBaslikRecord& h)
{
    // An excise amount of 0.000004 or -3 is written as 0, so no negative excise reaches the
    // header. The lines apply the same limit.
    const double otv = h.OTVTUTARI < kNoAmount ? 0.0 : h.OTVTUTARI;
    // The total is written twice, to TUTARI and CARIDOVIZTUTARI; with DOVIZID 0 and KUR 1 the two
    // amounts are the same.
    SqlInsert::Row row{
        {"CARIID", sqlInteger(h.CARIID)},
        {"TUTARI", fixedSql(h.TUTARI, 4)},
        {"BELGENO", QStringLiteral("@BelgeNo")},
        {"ACIKLAMA", text(h.ACIKLAMA)},
        {"TARIH", TsqlValues::date(h.TARIH)},
        {"ISKONTOTIP", sqlInteger(h.ISKONTOTIP)},
        {"ALTISKONTO1Y", fixedSql(h.ALTISKONTO1Y, 4)},
        {"ALTISKONTO2Y", fixedSql(h.ALTISKONTO2Y, 4)},
        {"ALTISKONTO1", fixedSql(h.ALTISKONTO1, 4)},
        {"ALTISKONTO2", fixedSql(h.ALTISKONTO2, 4)},
        {"SATIRISKONTOSU", fixedSql(h.SATIRISKONTOSU, 4)},
        {"OZELKOD1", text(h.OZELKOD1)},
        {"OZELKOD2", text(h.OZELKOD2)},
        {"OZELKOD3", text(h.OZELKOD3)},
        {"OZELKOD4", text(h.OZELKOD4)},
        {"OZELKOD5", text(h.OZELKOD5)},
        {"DOVIZID", QStringLiteral("0")},
        {"KUR", QStringLiteral("1")},
        {"DEPOID", sqlInteger(h.DEPOID)},
        {"PERSONELID", sqlInteger(h.PERSONELID)},
        {"CARIDOVIZTUTARI", fixedSql(h.TUTARI, 4)},
        {"KDV", fixedSql(h.KDV, 4)},
        {"AY", sqlInteger(h.AY)},
        {"YIL", sqlInteger(h.YIL)},
        {"DELETED", QStringLiteral("0")},
        {"KAYITTARIHI", TsqlValues::dateTime(h.KAYITTARIHI)},
        {"KARTNO", QStringLiteral("@KartNo")},
        {"VADE", TsqlValues::date(h.VADE)},
        {"MASRAF", QStringLiteral("0")},
        {"ENTEGRE", QStringLiteral("0")},
        {"OTVTUTARI", fixedSql(otv, 4)},
    };
    // The flags come from the kind table. A column is named only for the kinds that have it, since
    // an INSERT naming an unknown column fails as a whole.
    if (kind.faturalasti)
        row.emplace_back("FATURALASTI", QStringLiteral("0"));
    if (kind.subeId)
        row.emplace_back("SUBEID", sqlInteger(h.SUBEID));
    return SqlInsert(kind.headerTable(), row).lines() << QString();
}

// Pairs with lineValues by position: 25 columns, plus SIPARISID when the kind has a pending-order
// view. Both functions test the same field, and a change to one needs the same change in the
// other.
QStringList lineColumns(const VelmoraFaturaKind& kind)
{
    QStringList columns{QStringLiteral("FATURAID"), QStringLiteral("STOKID"),
                        QStringLiteral("BIRIMID"),  QStringLiteral("MIKTARI"),
                        QStringLiteral("KDV"),      QStringLiteral("KDVTUTARI"),
                        QStringLiteral("ISKONTO1"), QStringLiteral("ISKONTO2"),
                        QStringLiteral("ISKONTO3"), QStringLiteral("ISKONTO4"),
                        QStringLiteral("FIYATI"),   QStringLiteral("DOVIZID"),
                        QStringLiteral("KUR"),      QStringLiteral("ISKONTOTOPLAMI"),
                        QStringLiteral("SIRANO"),   QStringLiteral("SERINO"),
                        QStringLiteral("DEPOID"),   QStringLiteral("PERSONEL"),
                        QStringLiteral("MALIYET"),  QStringLiteral("RENKID"),
                        QStringLiteral("DESEN"),    QStringLiteral("BEDENID"),
                        QStringLiteral("OTVYUZDE"), QStringLiteral("OTVTUTARI"),
                        QStringLiteral("PRIM")};
    if (kind.pendingOrderView)
        columns << QStringLiteral("SIPARISID");
    return columns;
}

QString lineValues(const VelmoraFaturaKind& kind, const TFaturaBaslikRecord& h, const VelmoraFaturaScript::Line& line,
                   int sira, const QString& premium)
{
    const TFaturaSatirRecord& l = line.record;
    const double otvYuzde = l.OTVYUZDE < kNoAmount ? 0.0 : l.OTVYUZDE;
    const double otvTutari = l.OTVTUTARI < kNoAmount ? 0.0 : l.OTVTUTARI;
    // The index hint on the MALIYET lookup requires TBLSTOKLAR_KARTNO to exist; SQL Server raises
    // an error for a hinted index it cannot find. The warehouse and salesperson come from the
    // header, so every line of a document carries the same ones.
    QStringList v{QStringLiteral("@KartNo"), sqlInteger(l.STOKID), sqlInteger(l.BIRIMID), fixedSql(l.MIKTARI, 4),
                  sqlInteger(l.KDV), fixedSql(l.KDVTUTARI, 4), fixedSql(l.ISKONTO1, 4), fixedSql(l.ISKONTO2, 4),
                  fixedSql(l.ISKONTO3, 4), fixedSql(l.ISKONTO4, 4), fixedSql(l.FIYATI, 4), QStringLiteral("0"),
                  QStringLiteral("1"), fixedSql(l.ISKONTOTOPLAMI, 4), sqlInteger(sira), tsqlText(QString()),
                  sqlInteger(h.DEPOID), sqlInteger(h.PERSONELID),
                  // The cost before this document: the purchase follow-ups run after the lines.
                  QStringLiteral("(Select MALIYET From TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO) WHERE KARTNO = ")
                      + sqlInteger(l.STOKID) + QLatin1Char(')'),
                  sqlInteger(l.RENKID), sqlInteger(l.DESENID), sqlInteger(l.BEDENID), fixedSql(otvYuzde, 4),
                  fixedSql(otvTutari, 4), premium};
    if (kind.pendingOrderView)
        v << sqlInteger(line.siparisId);
    return QStringLiteral("  SELECT ") + v.join(QStringLiteral(", "));
}

QStringList followUps(const VelmoraFaturaKind& kind, const TFaturaBaslikRecord& h, const TFaturaSatirRecord& l,
                      int priceGroup)
{
    const QString stok = sqlInteger(l.STOKID);
    const QString birim = sqlInteger(l.BIRIMID);
    // Becomes part of a column name, as in ALISFIYATI2 or SATF2DTARIH, so it has to be a number
    // for which both columns exist. The stock card batch writes them for 1 to 4.
    const QString group = sqlInteger(priceGroup);
    switch (kind.followUp) {
    case F::Purchase:
        // The cost is kept per base unit, the purchase price per line unit. A price of 120 for a
        // unit with CARPAN 12 gives MALIYET 10, while the unit's ALISFIYATI column gets 120. A
        // NULL CARPAN counts as 1. If two lines carry the same stock, the later line's price is
        // the one that stays.
        return {QStringLiteral("UPDATE TBLSTOKLAR SET MALIYET = ") + fixedSql(l.FIYATI, 4)
                    + QStringLiteral(" / (SELECT ISNULL(CARPAN, 1) FROM TBLBIRIMLEREX WHERE KARTNO = ") + birim
                    + QStringLiteral(") WHERE KARTNO = ") + stok,
                QStringLiteral("UPDATE TBLBIRIMLEREX SET ALISFIYATI") + group + QStringLiteral(" = ")
                    + fixedSql(l.FIYATI, 4) + QStringLiteral(" WHERE KARTNO = ") + birim};
    case F::Sale:
        // The last-sale date is the document's own date, not the time of the run. The reservation
        // is matched by customer, RENKID, DESENID and any unit of the stock card, so it is found
        // even when it was made in another unit than the line's.
        return {QStringLiteral("UPDATE TBLSTOKLAR SET SATF") + group + QStringLiteral("DTARIH = ")
                    + TsqlValues::date(h.TARIH) + QStringLiteral(" WHERE KARTNO = ") + stok,
                QStringLiteral("UPDATE TBLRESERVE SET MIKTAR = ISNULL(MIKTAR, 0) - ") + fixedSql(l.MIKTARI, 4)
                    + QStringLiteral(" WHERE CARIID = ") + sqlInteger(h.CARIID)
                    + QStringLiteral(" AND BIRIMID IN (SELECT KARTNO FROM TBLBIRIMLEREX WHERE STOKID = ") + stok
                    + QStringLiteral(") AND RENKID = ") + sqlInteger(l.RENKID) + QStringLiteral(" AND DESENID = ")
                    + sqlInteger(l.DESENID)};
    case F::None: break;
    }
    return {};
}

} // namespace

QString VelmoraFaturaScript::premiumText(const VelmoraFaturaKind& kind, qint32 primTipi, qint32 personelId)
{
    // The result is SQL text that the server evaluates as the line is inserted, not a rate known
    // here. With primTipi 1, or for a kind without premium, it is the literal 0.
    if (kind.premium && (primTipi == 0 || primTipi == 2))
        return QStringLiteral("(SELECT PRIMORANI FROM TBLPERSONEL WHERE KARTNO = ") + sqlInteger(personelId)
            + QLatin1Char(')');
    return QStringLiteral("0");
}

void VelmoraFaturaScript::toMainUnit(TFaturaSatirRecord& line, double lineCarpan, qint32 mainUnit, double mainCarpan)
{
    // Captures the line by reference and is called before anything is changed, so the message
    // names the line's original unit and a refused line keeps its values.
    const auto refuse = [&line](qint32 unit, double carpan) {
        throw AdapterError(QStringLiteral("unit %1 of stock card %2 has the factor (CARPAN) %3; the line cannot be"
                                          " converted to the stock's main unit")
                               .arg(unit)
                               .arg(line.STOKID)
                               .arg(carpan));
    };
    // Both factors end up as divisors. The isfinite test also stops NaN, which the comparison with
    // 0 would let through.
    if (lineCarpan == 0 || !std::isfinite(lineCarpan))
        refuse(line.BIRIMID, lineCarpan);
    if (mainCarpan == 0 || !std::isfinite(mainCarpan))
        refuse(mainUnit, mainCarpan);
    line.BIRIMID = mainUnit;
    // With a line factor of 12 and a main factor of 1, 2 units at 120 become 24 at 10, and the
    // amount stays 240.
    line.FIYATI = line.FIYATI / lineCarpan;
    line.MIKTARI = lineCarpan * line.MIKTARI / mainCarpan;
}

QString VelmoraFaturaScript::build(const VelmoraFaturaKind& kind, const TFaturaBaslikRecord& header,
                                   const std::vector<Line>& lines, qint32 kartNo, const QString& premium,
                                   int priceGroup)
{
    // @KartNo and @BelgeNo are used by the header insert, and @KartNo again by every line, so both
    // are set first.
    QStringList s{QStringLiteral("Set DateFormat DMY"), QStringLiteral("Declare @BelgeNo nVarChar(32), @KartNo Int"),
                  QString(), QStringLiteral("Set @KartNo = ") + sqlInteger(kartNo),
                  // The device's number is kept as it is.
                  QStringLiteral("Set @BelgeNo = ") + text(header.BELGENO)};
    s << headerRow(kind, header);
    // The SELECTs from the loop supply this INSERT's rows, so lines must not be empty.
    s << QStringLiteral("INSERT INTO ") + kind.lineTable() + QLatin1Char('(')
      << SqlInsert::listLines(lineColumns(kind), QStringLiteral(")"));
    QStringList after;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            s << QStringLiteral("UNION ALL");
        // The index becomes SIRANO, counted from 0. The premium text is pasted into each line
        // unchanged and must therefore be a complete SQL expression.
        s << lineValues(kind, header, lines[i], static_cast<int>(i), premium);
        // Held back until the INSERT is complete, since its UNION ALL chain cannot be interrupted
        // by an UPDATE.
        after << followUps(kind, header, lines[i].record, priceGroup);
    }
    // The two closing updates come last so that their sums can take in the rows just written. They
    // have no WHERE and recompute every stock card and customer, not only those in this document.
    // A card without rows in STOKDURUMU gets NULL, which the warehouse script's ISNULL(GIREN, 0)
    // reads as 0.
    s << QString() << after
      << QStringLiteral("Update TBLSTOKLAR SET  GIREN = (Select SUM(GIREN) FROM STOKDURUMU WHERE STOKKARTNO ="
                        " TBLSTOKLAR.KARTNO),  CIKAN = (Select SUM(CIKAN) FROM STOKDURUMU WHERE STOKKARTNO ="
                        " TBLSTOKLAR.KARTNO)")
      << QStringLiteral("UPDATE TBLCARI SET  BAKIYE = (SELECT SUM(CARIBORC - CARIALACAK) FROM CARIDOKUM WHERE CARIID ="
                        " TBLCARI.KARTNO),  TLBAKIYE = (SELECT SUM(TLBORC - TLALACAK) FROM CARIDOKUM WHERE CARIID ="
                        " TBLCARI.KARTNO)");
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
