/*
 * Turns the lines of a trade document into the T-SQL text that writes them to the STLINE table.
 * For each line, Set statements load its values into batch variables, then an insert names those
 * variables in its columns, and one more insert follows for each discount the chain yields. The
 * document discounts come after the last line. All text goes into one list held by Writer, so the
 * order of the calls is the order in which SQL Server runs the statements. A variable keeps its
 * value until the next Set, and the batch must have declared them all and set the keys, date and
 * counters beforehand.
 */
#include "logo/LogoFaturaLines.h"

#include "adapters/base/SqlText.h"

#include "logo/LogoDiscountChain.h"
#include "logo/LogoLayouts.h"
#include "logo/LogoRow.h"
#include "logo/LogoValues.h"

#include "records/TextFields.h"

namespace vl::server {

namespace {

// The columns every discount row shares.
void discountRow(LogoRow& row)
{
    // The strings are SQL text evaluated when the insert runs, so a row takes the counters,
    // currency and rate in force at that moment. TOTAL is left to the caller, because line
    // discounts and document discounts read it from different variables.
    row.set("LINETYPE", 2)
        .set("TRCODE", 8)
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("FTIME", QStringLiteral("@Time"))
        .set("CALCTYPE", 1)
        .set("IOCODE", 4)
        .set("STFICHEREF", QStringLiteral("@FisRef"))
        .set("STFICHELNNO", QStringLiteral("@FisSatirNo"))
        .set("INVOICEREF", QStringLiteral("@FaturaRef"))
        .set("INVOICELNNO", QStringLiteral("@SiraNo"))
        .set("CLIENTREF", QStringLiteral("@CariID"))
        .set("TRCURR", QStringLiteral("@DovizID"))
        .set("TRRATE", QStringLiteral("@Kur"))
        .set("REPORTRATE", QStringLiteral("@Kur"))
        .set("BILLED", 1)
        .set("SALESMANREF", QStringLiteral("@PersonelID"))
        .set("RECSTATUS", 1)
        .set("AFFECTRISK", 1);
}

// Holds what the inserts share: the period's STLINE table and whether LOGO GO 2 is the target. The
// caller adds its own Set lines to the same list through out(), so they fall between the inserts
// in call order.
class Writer {
public:
    Writer(const LogoTables& tables, bool logoGO2)
        : m_table(tables.period(QStringLiteral("STLINE")))
        , m_logoGO2(logoGO2)
    {
    }

    // Must run once before each insert, since insert does not move the counters itself.
    // LogoFaturaScript::build sets both to 0 ahead of the lines, so an item with two discounts
    // takes 1, 2 and 3, and the next item takes 4.
    void counters()
    {
        m_out << QStringLiteral("Set @FisSatirNo = @FisSatirNo + 1") << QStringLiteral("Set @SiraNo     = @SiraNo + 1");
    }
    void insert(const LogoRow& row, const QString& last)
    {
        // The key line names this table and has to come before the insert that uses @LR. Without
        // LOGO GO 2 neither @LR nor the last column is passed on.
        if (m_logoGO2)
            m_out << LogoValues::keyLine(m_table);
        m_out << row.lines(m_table, m_logoGO2 ? QStringLiteral("@LR") : QString(), m_logoGO2 ? last : QString());
    }
    QStringList& out() { return m_out; }

private:
    QString m_table;
    bool m_logoGO2;
    QStringList m_out;
};

} // namespace

// Expects the line prices as uploaded, without VAT, even when kdvDahil is set, because the VAT is
// added here. The header supplies only the order number and the two document discounts.
QStringList LogoFaturaLines::build(const LogoTables& tables, const LogoFaturaKind& kind,
                                   const records::TFaturaBaslikRecord& header,
                                   const std::vector<records::TFaturaSatirRecord>& lines, bool logoGO2, bool kdvDahil,
                                   bool sigara)
{
    Writer w(tables, logoGO2);
    QStringList& out = w.out();
    for (const records::TFaturaSatirRecord& original : lines) {
        // The caller's lines are const, so the price change below is made on a copy.
        records::TFaturaSatirRecord line = original;
        if (kdvDahil) {
            // The price must be raised before the rate is cleared. A price of 100 with KDV 18
            // becomes 118 / 100.0 * 100 = 118, and the zeroed rate and amount keep the VAT from
            // being counted again.
            line.FIYATI = (line.KDV + 100) / 100.0 * line.FIYATI;
            line.KDV = 0;
            line.KDVTUTARI = 0;
        }
        // The order matters: @BirimRef has to be set before the two factors that look it up, and a
        // unit without a UNITSETL row leaves them NULL. The two-argument arg() fills both places
        // at once, so a percent sign in the unit's name is not taken for a placeholder. @DovizID
        // and @Kur replace the values the batch head gave them.
        out << QStringLiteral("Set @SatirKDVDahil       = ") + sqlInteger(kdvDahil ? 1 : 0)
            << QStringLiteral("Set @StokRef             = ") + sqlInteger(line.STOKID)
            << QStringLiteral("Set @Miktar              = ") + LogoValues::amount(line.MIKTARI)
            << QStringLiteral("Set @Fiat                = ") + LogoValues::amount(line.FIYATI)
            << QStringLiteral("Set @BirimRef            = ") + sqlInteger(line.BIRIMID)
            << QStringLiteral("Set @BirimSetRef         = ISNULL((SELECT LOGICALREF FROM %1 WHERE CODE = %2), 5)")
                   .arg(tables.firm(QStringLiteral("UNITSETF")),
                        LogoValues::text(records::ShortWideArrayToStr(line.BIRIMADI)))
            << QStringLiteral("Set @SatirKDVsi          = ") + sqlInteger(line.KDV)
            << QStringLiteral("Set @SatirKDVTutari      = ") + LogoValues::amount(line.KDVTUTARI)
            << QStringLiteral("Set @Carpan1             = (Select CONVFACT1 From %1 WHERE LOGICALREF = @BirimRef)")
                   .arg(tables.firm(QStringLiteral("UNITSETL")))
            << QStringLiteral("Set @Carpan2             = (Select CONVFACT2 From %1 WHERE LOGICALREF = @BirimRef)")
                   .arg(tables.firm(QStringLiteral("UNITSETL")))
            << QStringLiteral("Set @DovizID             = ") + sqlInteger(line.DOVIZID)
            << QStringLiteral("Set @VaryantID           = ") + sqlInteger(line.VARYANTID)
            << QStringLiteral("Set @Kur                 = 1");
        w.counters();
        // Both look-ups depend on variables set above, @StokRef and @SatirKDVsi, and fall back to
        // 0 when no account is found. With VAT included prices the second one searches for the
        // rate 0.
        out << QStringLiteral("Set @StokMuhKod          = ISNULL((SELECT ACCOUNTREF FROM %1 WHERE CARDREF = @StokRef"
                              " AND TRCODE = 1 AND TYP = %2), 0)")
                   .arg(tables.firm(QStringLiteral("CRDACREF")))
                   .arg(kind.stokTyp)
            << QStringLiteral("Set @StokKDVMuhKod       = ISNULL((SELECT ACCOUNTREF FROM %1 WHERE MODNR = %2"
                              " AND VATRATE = @SatirKDVsi), 0)")
                   .arg(tables.firm(QStringLiteral("ACCCODES")))
                   .arg(kind.kdvModnr)
            << QStringLiteral("Set @SiparisNo = ") + sqlInteger(header.SIPARISID)
            << QStringLiteral("Set @SiparisSatirNo = ") + sqlInteger(line.SATIRID) << QString();

        // A new row for each line starts again from the layout's defaults, so nothing carries over
        // from the line before.
        LogoRow item(LogoLayouts::stlineItem());
        item.set("STOCKREF", QStringLiteral("@StokRef"))
            .set("TRCODE", QStringLiteral("@IslemTuru"))
            .set("DATE_", QStringLiteral("@FaturaTarihi"))
            .set("FTIME", QStringLiteral("@Time"))
            .set("SOURCEINDEX", QStringLiteral("@DepoID"))
            .set("DESTINDEX", QStringLiteral("@DepoID"))
            .set("SOURCECOSTGRP", QStringLiteral("@CostGrp"))
            .set("DESTCOSTGRP", QStringLiteral("@CostGrp"))
            .set("IOCODE", QStringLiteral("@IOCode"))
            .set("STFICHEREF", QStringLiteral("@FisRef"))
            .set("STFICHELNNO", QStringLiteral("@FisSatirNo"))
            .set("INVOICEREF", QStringLiteral("@FaturaRef"))
            .set("INVOICELNNO", QStringLiteral("@SiraNo"))
            .set("CLIENTREF", QStringLiteral("@CariID"))
            .set("ORDTRANSREF", QStringLiteral("@SiparisSatirNo"))
            .set("ORDFICHEREF", QStringLiteral("@SiparisNo"))
            .set("ACCOUNTREF", QStringLiteral("@StokMuhKod"))
            .set("VATACCREF", QStringLiteral("@StokKDVMuhKod"))
            .set("AMOUNT", QStringLiteral("@Miktar"))
            .set("PRICE", QStringLiteral("@Fiat"))
            .set("PRPRICE", QStringLiteral("@Fiat"))
            .set("TOTAL", QStringLiteral("@Fiat * @Miktar"))
            .set("VATMATRAH", QStringLiteral("@Fiat * @Miktar"))
            .set("LINENET", QStringLiteral("@Fiat * @Miktar"))
            .set("PRCURR", QStringLiteral("@DovizID"))
            .set("TRCURR", QStringLiteral("@DovizID"))
            .set("REPORTRATE", QStringLiteral("@Kur"))
            .set("UOMREF", QStringLiteral("@BirimRef"))
            .set("USREF", QStringLiteral("@BirimSetRef"))
            .set("UINFO1", QStringLiteral("@Carpan1"))
            .set("UINFO2", QStringLiteral("@Carpan2"))
            .set("VATINC", QStringLiteral("@SatirKDVDahil"))
            .set("VAT", QStringLiteral("@SatirKDVsi"))
            .set("VATAMNT", QStringLiteral("@SatirKDVTutari"))
            .set("BILLED", QStringLiteral("@Billed"))
            .set("RETCOSTTYPE", kind.iade)
            .set("SALESMANREF", QStringLiteral("@PersonelID"))
            .set("RECSTATUS", 1)
            .set("MONTH_", QStringLiteral("MONTH(@FaturaTarihi)"))
            .set("YEAR_", QStringLiteral("YEAR(@FaturaTarihi)"))
            .set("VARIANTREF", QStringLiteral("@VaryantID"))
            .set("AFFECTRISK", 1)
            .set("GUID", QStringLiteral("newID()"))
            .set("ADDTAXAMNTISUPD", kdvDahil ? 1 : 0)
            .vatException(sigara);
        w.insert(item, QStringLiteral("CAMPPAYDEFREF"));

        // The base is the gross amount at the adjusted price: 10 pieces at 100 with 18 percent VAT
        // included give 10 * 118 = 1180, so the discounts are worked out on the price that is
        // written.
        const LogoDiscountChain chain(line.MIKTARI * line.FIYATI,
                                      {line.ISKONTO1, line.ISKONTO2, line.ISKONTO3, line.ISKONTO4});
        for (const LogoDiscountChain::Discount& d : chain.discounts()) {
            // From here on @SatirIndirim holds a discount rate and no longer the header's total.
            // The stock fiche and @NetTutar read that total, so they have to come earlier in the
            // batch.
            out << QStringLiteral("Set @SatirIndirim = ") + LogoValues::amount(d.rate)
                << QStringLiteral("Set @IndirimToplam = ") + LogoValues::amount(d.amount);
            w.counters();
            LogoRow row(LogoLayouts::stlineLineDiscount());
            discountRow(row);
            row.set("TOTAL", QStringLiteral("@IndirimToplam"))
                .set("DISCPER", QStringLiteral("@SatirIndirim"))
                .set("MONTH_", QStringLiteral("MONTH(@FaturaTarihi)"))
                .set("YEAR_", QStringLiteral("YEAR(@FaturaTarihi)"));
            w.insert(row, QString());
        }
    }
    for (const double altIskonto : {header.ALTISKONTO1, header.ALTISKONTO2}) {
        // A zero discount writes no row and uses up no number.
        if (altIskonto == 0)
            continue;
        // Here @SatirIndirim carries an amount, which goes straight into TOTAL; for the line
        // discounts above it is the percentage. These rows also take @DovizID and @Kur as the last
        // line left them.
        out << QStringLiteral("Set @SatirIndirim = ") + LogoValues::amount(altIskonto);
        w.counters();
        LogoRow row(LogoLayouts::stlineDocumentDiscount());
        discountRow(row);
        row.set("GLOBTRANS", 1).set("TOTAL", QStringLiteral("@SatirIndirim"));
        w.insert(row, QString());
    }
    return out;
}

} // namespace vl::server
