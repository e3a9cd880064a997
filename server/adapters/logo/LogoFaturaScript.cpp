/*
 * Assembles the single T-SQL batch that stores a trade document, as text only; nothing is executed
 * here. The helpers each return a list of statements, and build appends them in a fixed order:
 * head, invoice, stock fiche, e-document detail, customer and payment rows, then the lines. They
 * pass data on through batch variables, not through C++ values, so a later part relies on what an
 * earlier one has set, such as @FaturaRef and @FisRef. Some variables change their meaning on the
 * way, among them @BelgeNo, @SatirIndirim and @Kur, so moving a part changes what its rows
 * contain.
 */
#include "logo/LogoFaturaScript.h"

#include "logo/LogoFaturaLines.h"
#include "logo/LogoLayouts.h"
#include "logo/LogoRow.h"
#include "logo/LogoValues.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

QString amount(double v)
{
    return LogoValues::amount(v);
}

// Declares the variables and gives the document-wide ones their values. It has to come first,
// because a T-SQL variable that is declared but not set is NULL, and NULL would spread through
// every sum it enters.
QStringList head(const LogoTables& t, const LogoFaturaKind& kind, const LogoFaturaScript::Input& in)
{
    const records::TFaturaBaslikRecord& h = in.header;
    // The date format applies to text dates converted later in the session, so it stands ahead of
    // them. The bare Declare is completed by the lines of declarations().
    QStringList out{QStringLiteral("Set DateFormat DMY"), QStringLiteral("Declare")};
    out << LogoFaturaScript::declarations() << QString();
    // @NetTutar is computed once, at its Set, so its four inputs must stand above it. With an
    // amount of 1000, document discounts of 50, line discounts of 20 and VAT of 180 it becomes
    // 1000 - 50 - 20 + 180 = 1110. The salesman's code and name are cut to 11 characters by the
    // Convert, which matches the declared length of @FaturaOzelKod.
    out << QStringLiteral("Set @FaturaTarihi = ") + LogoValues::date(records::fromDayNumber(h.TARIH))
        << QStringLiteral("Set @KayitTarihi = ") + LogoValues::dateTime(records::fromDayNumber(h.KAYITTARIHI))
        << QStringLiteral("Set @SatirIndirim = ") + amount(h.SATIRISKONTOSU)
        << QStringLiteral("Set @ToplamIndirim = ") + amount(h.ALTISKONTO1 + h.ALTISKONTO2)
        << QStringLiteral("Set @FaturaTutari = ") + amount(in.faturaTutari)
        << QStringLiteral("Set @FaturaKDV = ") + amount(h.KDV)
        << QStringLiteral("Set @NetTutar = @FaturaTutari  - @ToplamIndirim - @SatirIndirim + @FaturaKDV")
        << QStringLiteral("Set @FaturaOzelKod = Convert(VarChar(11), (SELECT CODE + ' ' + DEFINITION_ FROM LG_SLSMAN"
                          " WHERE LOGICALREF = %1))")
               .arg(h.PERSONELID)
        << QStringLiteral("Set @CariID = ") + sqlInteger(h.CARIID) << QStringLiteral("Set @Aciklama = ''");
    out << LogoValues::timeLines();
    // @DepoID comes before @CostGrp, whose look-up uses it and yields NULL for an unknown
    // warehouse. The zero @DovizID and @Kur hold for the invoice, customer and payment rows; the
    // document's lines set their own later. @BelgeNo starts as the invoice's number and is
    // replaced in stockFiche.
    out << QStringLiteral("Set @IslemTuru     = ") + sqlInteger(kind.islemTuru)
        << QStringLiteral("Set @IOCode        = ") + sqlInteger(kind.ioCode)
        << QStringLiteral("Set @CariHesapTuru = ") + sqlInteger(kind.cariHesapTuru)
        << QStringLiteral("Set @IslemTuru2    = ") + sqlInteger(kind.islemTuru2)
        << QStringLiteral("Set @ExtType       = ") + sqlInteger(kind.islemTuru2)
        << QStringLiteral("Set @DovizID       = 0") << QStringLiteral("Set @Kur           = 0")
        << QStringLiteral("Set @DepoID        = ") + sqlInteger(h.DEPOID)
        << QStringLiteral("Set @CostGrp       = (Select COSTGRP from L_CAPIWHOUSE WHERE NR = @DepoID and FIRMNR = %1)")
               .arg(t.firmNr())
        << QStringLiteral("Set @PersonelID    = ") + sqlInteger(h.PERSONELID)
        << QStringLiteral("Set @Kampanya      = ") + LogoValues::text(records::WideArrayToStr(h.KAMPANYA))
        << QStringLiteral("Set @BelgeNo = ") + LogoValues::text(in.faturaNo) << QString();
    // A sale drops the salesman text set above and is marked by the header's ISTIYOR instead: 1
    // gives 'R', any other value 'GR'.
    if (kind.sale)
        out << (h.ISTIYOR == 1 ? QStringLiteral("Set @FaturaOzelKod = 'R'")
                               : QStringLiteral("Set @FaturaOzelKod = 'GR'"));
    return out;
}

// Writes the INVOICE row and leaves @FaturaRef, @FaturaNo and @Billed for the stock fiche and the
// lines to read.
QStringList invoice(const LogoTables& t, const LogoFaturaKind& kind, const LogoFaturaScript::Input& in,
                    const LogoFaturaScript::Settings& s)
{
    QStringList out;
    // Without an invoice the three variables still get values, so the later rows store 0 and an
    // empty text where they would otherwise store NULL.
    if (!kind.invoice)
        return {QStringLiteral("Set @FaturaRef = 0"), QStringLiteral("Set @FaturaNo = ''"),
                QStringLiteral("Set @Billed = 0")};
    const QString table = t.period(QStringLiteral("INVOICE"));
    LogoRow row(LogoLayouts::invoice());
    // Text values are SQL expressions, which is why literals such as '1' carry their own quotes.
    // The account look-up gives 0 when the customer has none. DOCDATE is today without the time:
    // style 104 writes dd.mm.yyyy, which the DMY setting of the head reads back correctly. The
    // discounts here are the document's alone, while the stock fiche's total adds the line
    // discounts.
    row.set("GRPCODE", QStringLiteral("@IslemTuru2"))
        .set("TRCODE", QStringLiteral("@IslemTuru"))
        .set("FICHENO", QStringLiteral("@BelgeNo"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("TIME_", QStringLiteral("@Time"))
        .set("SPECODE", QStringLiteral("@FaturaOzelKod"))
        .set("CLIENTREF", QStringLiteral("@CariID"))
        .set("ACCOUNTREF",
             QStringLiteral("ISNULL((SELECT ACCOUNTREF from %1 WHERE CARDREF = @CariID AND TYP = 1"
                            " AND TRCODE = 5), 0)")
                 .arg(t.firm(QStringLiteral("CRDACREF"))))
        .set("SOURCEINDEX", QStringLiteral("@DepoID"))
        .set("SOURCECOSTGRP", QStringLiteral("@CostGrp"))
        .set("ENTEGSET", 247)
        .set("VAT", 18)
        .set("ADDDISCOUNTS", QStringLiteral("@ToplamIndirim"))
        .set("TOTALDISCOUNTS", QStringLiteral("@ToplamIndirim"))
        .set("TOTALDISCOUNTED", QStringLiteral("@FaturaTutari"))
        .set("GROSSTOTAL", QStringLiteral("@FaturaTutari"))
        .set("TOTALVAT", QStringLiteral("@FaturaKDV"))
        .set("NETTOTAL", QStringLiteral("@NetTutar"))
        .set("TRNET", QStringLiteral("@NetTutar"))
        .set("REPORTNET", QStringLiteral("@NetTutar"))
        .set("TRCURR", QStringLiteral("@DovizID"))
        .set("TRRATE", QStringLiteral("@Kur"))
        .set("REPORTRATE", QStringLiteral("@Kur"))
        .creationStamp()
        .set("SALESMANREF", QStringLiteral("@PersonelID"))
        .set("GENEXCTYP", QStringLiteral("@ExtType"))
        .set("RECSTATUS", 1)
        .set("DEDUCTIONPART1", 2)
        .set("DEDUCTIONPART2", 3)
        .set("AFFECTRISK", 1)
        .set("DOCDATE", QStringLiteral("CONVERT(VarChar, GetDate(), 104)"))
        .set("EINVOICE", in.eFaturaFlag)
        .set("PROFILEID", s.eFatura ? 1 : 0)
        .set("GUID", QStringLiteral("newID()"))
        .set("EDESCRIPTION", s.eFatura ? QStringLiteral("'1'") : QStringLiteral("''"))
        .set("CAMPAIGNCODE", QStringLiteral("@Kampanya"))
        .set("EINVOICETYP", 1)
        .set("INSTEADOFDESP", 1);
    row.vatException(s.sigara);
    // LOGO GO 2 takes the row's key from @LR, so its key line must precede the insert.
    if (s.logoGO2)
        out << LogoValues::keyLine(table);
    // The new key is saved directly after the insert, before another insert can replace it.
    // @FaturaNo keeps the invoice's number, because stockFiche is about to overwrite @BelgeNo.
    out << row.lines(table, s.logoGO2 ? QStringLiteral("@LR") : QString(),
                     s.logoGO2 ? QStringLiteral("APPROVE") : QString())
        << QString() << QStringLiteral("Set @FaturaRef = ") + LogoValues::insertedKey(s.logoGO2)
        << QStringLiteral("Set @FaturaNo = @BelgeNo") << QStringLiteral("Set @Billed = 1");
    return out;
}

// Writes the STFICHE row, for documents with and without an invoice, and leaves its key in @FisRef
// for the lines and the rows that follow. It has to run after invoice(), whose three variables it
// stores.
QStringList stockFiche(const LogoTables& t, const LogoFaturaScript::Input& in, const LogoFaturaScript::Settings& s)
{
    const QString table = t.period(QStringLiteral("STFICHE"));
    LogoRow row(LogoLayouts::stficheTrade());
    // @SatirIndirim is still the header's line discount total here, so TOTALDISCOUNTS is the sum
    // of both kinds: 20 + 50 = 70. The lines reuse that variable for single discounts later.
    row.set("GRPCODE", QStringLiteral("@IslemTuru2"))
        .set("TRCODE", QStringLiteral("@IslemTuru"))
        .set("IOCODE", QStringLiteral("@IOCode"))
        .set("FICHENO", QStringLiteral("@BelgeNo"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("FTIME", QStringLiteral("@Time"))
        .set("INVNO", QStringLiteral("@FaturaNo"))
        .set("SPECODE", QStringLiteral("@FaturaOzelKod"))
        .set("INVOICEREF", QStringLiteral("@FaturaRef"))
        .set("CLIENTREF", QStringLiteral("@CariID"))
        .set("SOURCEINDEX", QStringLiteral("@DepoID"))
        .set("SOURCECOSTGRP", QStringLiteral("@CostGrp"))
        .set("BILLED", QStringLiteral("@Billed"))
        .set("ADDDISCOUNTS", QStringLiteral("@SatirIndirim"))
        .set("TOTALDISCOUNTS", QStringLiteral("@SatirIndirim + @ToplamIndirim"))
        .set("TOTALDISCOUNTED", QStringLiteral("@FaturaTutari"))
        .set("GROSSTOTAL", QStringLiteral("@FaturaTutari"))
        .set("TOTALVAT", QStringLiteral("@FaturaKDV"))
        .set("NETTOTAL", QStringLiteral("@NetTutar"))
        .set("REPORTNET", QStringLiteral("@NetTutar"))
        .set("REPORTRATE", 1)
        .set("FICHECNT", 1)
        .creationStamp()
        .set("SALESMANREF", QStringLiteral("@PersonelID"))
        .set("GENEXCTYP", QStringLiteral("@ExtType"))
        .set("DEDUCTIONPART1", 2)
        .set("DEDUCTIONPART2", 3)
        .set("AFFECTRISK", 1)
        .set("DISPSTATUS", 1)
        .set("GUID", QStringLiteral("newID()"))
        .set("CAMPAIGNCODE", QStringLiteral("@Kampanya"))
        .set("EINVOICE", s.eFatura ? 1 : 0)
        .set("DOCDATE", QStringLiteral("@FaturaTarihi"))
        .set("DOCTIME", QStringLiteral("@Time"));
    row.vatException(s.sigara);
    // The row above only names @BelgeNo; the server reads it when the insert runs. Setting it
    // here, ahead of the insert, is therefore enough to give FICHENO the stock fiche's number, and
    // the variable keeps that number for the rest of the batch.
    QStringList out{QStringLiteral("Set @BelgeNo = ") + LogoValues::text(in.fisNo)};
    if (s.logoGO2)
        out << LogoValues::keyLine(table);
    out << row.lines(table, s.logoGO2 ? QStringLiteral("@LR") : QString(),
                     s.logoGO2 ? QStringLiteral("CANTCREDEDUCT") : QString())
        << QStringLiteral("Set @FisRef = ") + LogoValues::insertedKey(s.logoGO2) << QString();
    return out;
}

// Needs both @FaturaRef and @FisRef, so it follows the two inserts that supply them. No key is
// passed to the row, as build calls this only when LOGO GO 2 is off.
QStringList eDocument(const LogoTables& t, const LogoFaturaScript::Input& in)
{
    // Flag 1 selects the e-invoice table. Every other value, 0 included, falls through to the
    // e-archive row.
    if (in.eFaturaFlag == 1) {
        LogoRow row(LogoLayouts::einvoicedet());
        row.set("INVOICEREF", QStringLiteral("@FaturaRef"))
            .set("STFREF", QStringLiteral("@FisRef"))
            .set("EINVOICETYP", QStringLiteral("'1'"))
            .set("PROFILEID", QStringLiteral("'1'"));
        return row.lines(t.period(QStringLiteral("EINVOICEDET")));
    }
    LogoRow row(LogoLayouts::earchivedet());
    row.set("INVOICEREF", QStringLiteral("@FaturaRef"))
        .set("SENDMOD", 2)
        .set("INTPAYMENTTYPE", 4)
        .set("STFREF", QStringLiteral("@FisRef"))
        .set("INSTEADOFDESP", 1);
    return row.lines(t.period(QStringLiteral("EARCHIVEDET")));
}

// Writes the customer's account line and the payment line, both for @NetTutar and with the same
// sign from the document's kind. It uses the keys of the invoice and the stock fiche, so both must
// already be stored.
QStringList accounting(const LogoTables& t, const LogoFaturaKind& kind, const LogoFaturaScript::Settings& s)
{
    const QString clfline = t.period(QStringLiteral("CLFLINE"));
    const QString paytrans = t.period(QStringLiteral("PAYTRANS"));
    LogoRow customer(LogoLayouts::clfline());
    // TRANNO takes the last nine characters of @BelgeNo, which by now is the stock fiche's number:
    // 'ABC0000000123' gives '000000123'.
    customer.set("CLIENTREF", QStringLiteral("@CariID"))
        .set("SOURCEFREF", QStringLiteral("@FaturaRef"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("MODULENR", 4)
        .set("TRCODE", QStringLiteral("@CariHesapTuru"))
        .set("SPECODE", QStringLiteral("@FaturaOzelKod"))
        .set("TRANNO", QStringLiteral("RIGHT(@BelgeNo, 9)"))
        .set("SIGN", kind.sign)
        .set("AMOUNT", QStringLiteral("@NetTutar"))
        .set("TRNET", QStringLiteral("@NetTutar"))
        .set("REPORTNET", QStringLiteral("@NetTutar"))
        .set("TRCURR", QStringLiteral("@DovizID"))
        .set("TRRATE", QStringLiteral("@Kur"))
        .set("REPORTRATE", 1)
        .creationStamp()
        .set("RECSTATUS", 1)
        .set("MONTH_", QStringLiteral("MONTH(@FaturaTarihi)"))
        .set("YEAR_", QStringLiteral("YEAR(@FaturaTarihi)"))
        .set("AFFECTRISK", 1)
        .set("FTIME", QStringLiteral("@Time"))
        .set("DOCDATE", QStringLiteral("@FaturaTarihi"))
        .set("GUID", QStringLiteral("newID()"));
    LogoRow payment(LogoLayouts::paytrans());
    payment.set("CARDREF", QStringLiteral("@CariID"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("PROCDATE", QStringLiteral("@FaturaTarihi"))
        .set("DISCDUEDATE", QStringLiteral("@FaturaTarihi"))
        .set("MODULENR", 4)
        .set("SIGN", kind.sign)
        .set("FICHEREF", QStringLiteral("@FisRef"))
        .set("TRCODE", 8)
        .set("TOTAL", QStringLiteral("@NetTutar"))
        .set("EARLYINTRATE", 1)
        .set("LATELYINTRATE", 1)
        .set("TRCURR", QStringLiteral("@DovizID"))
        .set("TRRATE", QStringLiteral("@Kur"))
        .set("PAYNO", 1);
    QStringList out;
    const QString key = s.logoGO2 ? QStringLiteral("@LR") : QString();
    // The key line is made for one table, so each of the two inserts gets its own just before it;
    // @LR is reused and holds only the latest key.
    if (s.logoGO2)
        out << LogoValues::keyLine(clfline);
    out << customer.lines(clfline, key, s.logoGO2 ? QStringLiteral("BNCENTERREF") : QString());
    if (s.logoGO2)
        out << LogoValues::keyLine(paytrans);
    out << payment.lines(paytrans, key, s.logoGO2 ? QStringLiteral("LINEEXP") : QString());
    return out;
}

} // namespace

QStringList LogoFaturaScript::declarations()
{
    // The entries form one Declare statement, so each but the last must end in a comma.
    // Decimal(18, 8) leaves ten digits before the point, and a larger value makes the Set fail.
    // @IndirimToplam keeps four decimals, so 12.345678 is stored as 12.3457. Text longer than its
    // variable is cut without an error.
    return {
        QStringLiteral("  @BelgeNo nVarChar(32), @FaturaNo nVarChar(32), @FaturaTarihi DateTime, @Saat Int,"
                       " @Dakika Int, @Saniye Int, "),
        QStringLiteral("  @Time Int, @Depo Int, @KayitTarihi DateTime, @SatirIndirim Decimal(18, 8),"
                       " @ToplamIndirim Decimal(18, 8),"),
        QStringLiteral("  @FaturaTutari Decimal(18, 8), @NetTutar Decimal(18, 8), @FaturaKDV Decimal(18, 8),"
                       " @FaturaOzelKod VarChar(11),"),
        QStringLiteral("  @CariID Int, @Aciklama VarChar(40), @DepoID Int, @CostGrp Int, @PersonelID Int,"
                       " @FaturaRef Int, @ExtType Int,"),
        QStringLiteral("  @FisRef Int, @FisSatirNo Int, @SatirNo Int, @StokRef Int, @BirimRef Int, @BirimSetRef Int,"
                       " @SatirKDVDahil Int,"),
        QStringLiteral("  @SatirKDV Int, @SatirKDVTutari Decimal(18, 8), @SatirKDVMatrah Decimal(18, 8),"
                       " @FaturaSatirNetTutar Decimal(18, 8),"),
        QStringLiteral("  @Carpan1 Decimal(18, 8), @Carpan2 Decimal(18, 8), @MuhasebeKodu Int, @DovizID Int,"
                       " @Kur Decimal(18, 8), @LogicalRef Int,"),
        QStringLiteral("  @IslemTuru Int, @IOCode Int, @CariHesapTuru Int, @IslemTuru2 Int,@Billed Int, @FicheInt Int,"
                       " @VaryantID Int, @Kampanya VarChar(64), "),
        QStringLiteral("  @SiraNo Int, @Miktar Decimal(18, 8), @Fiat Decimal(18, 8), @SatirKDVsi Int, @LR Int,"
                       " @StokMuhKod Int, @StokKDVMuhKod Int,"),
        QStringLiteral("  @SiparisNo Int, @SiparisSatirNo Int, @IndirimToplam Decimal(18, 4)"),
    };
}

// Leaves the lines' prices as uploaded, since LogoFaturaLines::build adds the VAT to them itself.
// The kdvDahil given here must therefore match the one in the Settings passed to build, or the
// document's amount and its lines would disagree.
LogoFaturaScript::Input LogoFaturaScript::prepare(const records::FaturaStream& document, bool kdvDahil)
{
    Input in;
    in.header = document.header;
    in.lines = document.lines;
    // The sum is taken before any discount, as the head subtracts the discounts later. Ten pieces
    // at 100 with a VAT amount of 180 give 1000, or 1180 when the prices include VAT.
    for (const records::TFaturaSatirRecord& l : document.lines)
        in.faturaTutari += l.MIKTARI * l.FIYATI + (kdvDahil ? l.KDVTUTARI : 0);
    if (kdvDahil) {
        // The VAT is added to the amount before it is cleared. With KDV at 0 the head's @NetTutar
        // adds nothing more to a sum that already contains the VAT.
        in.header.TUTARI += in.header.KDV;
        in.header.CARIDOVIZTUTARI = in.faturaTutari;
        in.header.KDV = 0;
    }
    return in;
}

// Joins the parts in the order their variables require. The input should come from prepare, with
// the numbers and the flag filled in afterwards.
QString LogoFaturaScript::build(const LogoTables& tables, TFaturaTip tip, const Input& input, const Settings& settings)
{
    const LogoFaturaKind kind = LogoFaturaKind::of(tip, input.header.CARIID);
    QStringList out = head(tables, kind, input);
    // The invoice goes first because the stock fiche stores its key and number.
    out << invoice(tables, kind, input, settings) << stockFiche(tables, input, settings);
    if (kind.invoice) {
        // Only a sales invoice with EFATURA on and LOGO GO 2 off gets the detail row; other
        // invoices go straight on to the accounting rows.
        if (tip == TFaturaTip::ftSatis && settings.eFatura && !settings.logoGO2)
            out << eDocument(tables, input);
        out << accounting(tables, kind, settings);
    }
    // The lines count up from these values before each insert, so without the zeros the counters
    // would stay NULL, as NULL + 1 is NULL.
    out << QStringLiteral("Set @FisSatirNo   = 0") << QStringLiteral("Set @SiraNo       = 0");
    // The lines come last because they overwrite @SatirIndirim, @DovizID and @Kur, which the rows
    // above still read with the head's values.
    out << LogoFaturaLines::build(tables, kind, input.header, input.lines, settings.logoGO2, settings.kdvDahil,
                                  settings.sigara);
    return out.join(kScriptLineBreak);
}

} // namespace vl::server
