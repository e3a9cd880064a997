/*
 * Builds the text of one SQL batch that stores an order: a Declare list, the assignments of the
 * header's values, the ORFICHE insert, then one block per order line that ends in an ORFLINE
 * insert. build() puts the pieces in order; the helpers return lines and run nothing. The pieces
 * share the batch's variables: header() and line() name variables such as @FaturaTarihi and
 * @PersonelID that build() has set before them, and line() also needs @FaturaRef, which gets its
 * value once the header is inserted.
 */
#include "logo/LogoSiparisScript.h"

#include "logo/LogoDiscountChain.h"
#include "logo/LogoFaturaScript.h"
#include "logo/LogoLayouts.h"
#include "logo/LogoRow.h"
#include "logo/LogoValues.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

// Puts the text between single quotes as it stands, without doubling a quote inside it, so it
// suits only the fixed literals of this code; a text from a record goes through LogoValues::text
// instead.
QString quoted(const char* text)
{
    return QLatin1Char('\'') + QLatin1String(text) + QLatin1Char('\'');
}

QStringList declarations()
{
    // The first seven entries of the invoice batch's list have to bring the variables that are
    // used here but not named below, such as @FaturaTarihi, @BelgeNo and @Time. One that moved
    // past the seventh entry there would be undeclared in this batch.
    QStringList d = LogoFaturaScript::declarations().mid(0, 7);
    // These go on with the same Declare statement, so the first of the two ends in a comma and the
    // last does not. T-SQL lets a batch declare a variable only once, so a name added here must
    // not be among the seven.
    d << QStringLiteral("  @IslemTuru Int, @IOCode Int, @CariHesapTuru Int, @IslemTuru2 Int,@Billed Int, @FicheInt Int,"
                        " @VaryantID Int, @KDV Int,")
      << QStringLiteral("  @SiraNo Int, @Miktar Decimal(18, 8), @Fiat Decimal(18, 8), @SatirKDVsi Int, @LR Int,"
                        " @StokMuhKod Int, @StokKDVMuhKod Int");
    return d;
}

QStringList header(const LogoTables& t, const records::TFaturaBaslikRecord& h)
{
    LogoRow row(LogoLayouts::orfiche());
    // Four columns take @FaturaTutari: an order with the total 118 gets 118 as TOTALDISCOUNTED,
    // GROSSTOTAL, NETTOTAL and REPORTNET, without a look at its lines.
    row.set("TRCODE", quoted("1"))
        .set("FICHENO", QStringLiteral("@BelgeNo"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("TIME_", QStringLiteral("@Time"))
        .set("CLIENTREF", h.CARIID)
        .set("SOURCEINDEX", quoted("0"))
        .set("SOURCECOSTGRP", QStringLiteral("@DepoID"))
        .set("TOTALDISCOUNTED", QStringLiteral("@FaturaTutari"))
        .set("GROSSTOTAL", QStringLiteral("@FaturaTutari"))
        .set("NETTOTAL", QStringLiteral("@FaturaTutari"))
        .set("REPORTNET", QStringLiteral("@FaturaTutari"))
        .set("TOTALVAT", QStringLiteral("@FaturaKDV"))
        .set("REPORTRATE", quoted("1"))
        .set("STATUS", quoted("4"))
        .set("CAPIBLOCK_CREATEDBY", quoted("1"))
        .set("CAPIBLOCK_CREADEDDATE", QStringLiteral("@KayitTarihi"))
        .set("CAPIBLOCK_CREATEDHOUR", QStringLiteral("@Saat"))
        .set("CAPIBLOCK_CREATEDMIN", QStringLiteral("@Dakika"))
        .set("CAPIBLOCK_CREATEDSEC", QStringLiteral("@Saniye"))
        .set("SALESMANREF", QStringLiteral("@PersonelID"))
        .set("GENEXCTYP", quoted("2"))
        .set("RECSTATUS", quoted("1"))
        .set("TRNET", quoted("108"))
        .set("WITHPAYTRANS", quoted("1"))
        .set("AFFECTRISK", quoted("1"))
        .set("GUID", QStringLiteral("NEWID()"))
        .set("DEDUCTIONPART1", quoted("2"))
        .set("DEDUCTIONPART2", quoted("3"))
        .set("CAMPAIGNCODE", LogoValues::text(records::WideArrayToStr(h.KAMPANYA)))
        .set("INSTEADOFDESP", quoted("1"));
    // No key is passed, so the row does not put a LOGICALREF of the batch's own first; build()
    // reads the key back after the insert.
    return row.lines(t.period(QStringLiteral("ORFICHE")));
}

QStringList line(const LogoTables& t, const records::TFaturaSatirRecord& l)
{
    // The chain starts from quantity × price, 50 for 10 pieces at 5, and gets the four discounts
    // in their order. Its net() serves as both VAT base and net amount, while TOTAL below stays
    // the undiscounted product, multiplied by the server.
    const LogoDiscountChain chain(l.MIKTARI * l.FIYATI, {l.ISKONTO1, l.ISKONTO2, l.ISKONTO3, l.ISKONTO4});
    // The whole batch is one scope, so each order line sets these variables anew before its insert
    // reads them. @BirimRef and @StokRef must come before the lookups that use them. A lookup that
    // finds no row sets its variable to NULL: without a matching item, USREF is NULL.
    QStringList out{QString(),
                    QStringLiteral("Set @Miktar = ") + LogoValues::amount(l.MIKTARI),
                    QStringLiteral("Set @Fiat = ") + LogoValues::amount(l.FIYATI),
                    QStringLiteral("Set @BirimRef = ") + sqlInteger(l.BIRIMID),
                    QStringLiteral("Set @StokRef = ") + sqlInteger(l.STOKID),
                    QStringLiteral("Set @KDV = ") + sqlInteger(l.KDV),
                    QStringLiteral("Set @SatirKDVTutari      = ") + LogoValues::amount(l.KDVTUTARI),
                    QStringLiteral("Set @SatirKDVMatrah      = ") + LogoValues::amount(chain.net()),
                    QStringLiteral("Set @FaturaSatirNetTutar = ") + LogoValues::amount(chain.net()),
                    QStringLiteral("Set @Carpan1             = (Select CONVFACT1 From %1 WHERE LOGICALREF = @BirimRef)")
                        .arg(t.firm(QStringLiteral("UNITSETL"))),
                    QStringLiteral("Set @Carpan2             = (Select CONVFACT2 From %1 WHERE LOGICALREF = @BirimRef)")
                        .arg(t.firm(QStringLiteral("UNITSETL"))),
                    QStringLiteral("Set @DovizID             = ") + sqlInteger(l.DOVIZID),
                    QStringLiteral("Set @VaryantID           = ") + sqlInteger(l.VARYANTID),
                    QStringLiteral("Set @IslemTuru2          = (SELECT UNITSETREF FROM %1 Where LOGICALREF = @StokRef)")
                        .arg(t.firm(QStringLiteral("ITEMS"))),
                    QString()};
    LogoRow row(LogoLayouts::orfline());
    row.set("STOCKREF", QStringLiteral("@StokRef"))
        .set("ORDFICHEREF", QStringLiteral("@FaturaRef"))
        .set("CLIENTREF", QStringLiteral("@CariID"))
        .set("LINENO_", quoted("1"))
        .set("TRCODE", quoted("1"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("DUEDATE", QStringLiteral("@FaturaTarihi"))
        .set("ORGDUEDATE", QStringLiteral("@FaturaTarihi"))
        .set("RESERVEDATE", QStringLiteral("@FaturaTarihi"))
        .set("TIME_", QStringLiteral("@Time"))
        .set("AMOUNT", QStringLiteral("@Miktar"))
        .set("PRICE", QStringLiteral("@Fiat"))
        .set("ORGPRICE", QStringLiteral("@Fiat"))
        .set("TOTAL", QStringLiteral("@Miktar * @Fiat"))
        .set("VAT", QStringLiteral("@KDV"))
        .set("VATAMNT", QStringLiteral("@SatirKDVTutari"))
        .set("VATMATRAH", QStringLiteral("@SatirKDVMatrah"))
        .set("LINENET", QStringLiteral("@FaturaSatirNetTutar"))
        .set("UOMREF", QStringLiteral("@BirimRef"))
        .set("USREF", QStringLiteral("@IslemTuru2"))
        .set("UINFO1", quoted("1"))
        .set("UINFO2", quoted("1"))
        .set("VATINC", quoted("1"))
        .set("DORESERVE", quoted("1"))
        .set("REPORTRATE", quoted("1"))
        .set("SALESMANREF", QStringLiteral("@PersonelID"))
        .set("STATUS", quoted("4"))
        .set("RECSTATUS", quoted("1"))
        .set("VARIANTREF", QStringLiteral("@VaryantID"))
        .set("AFFECTRISK", quoted("1"))
        .set("ORGAMOUNT", quoted("1"))
        .set("GUID", QStringLiteral("NEWID()"))
        .set("RESERVEAMOUNT", QStringLiteral("@Miktar"));
    out << row.lines(t.period(QStringLiteral("ORFLINE")));
    return out;
}

} // namespace

QString LogoSiparisScript::build(const LogoTables& tables, const records::FaturaStream& order)
{
    const records::TFaturaBaslikRecord& h = order.header;
    QStringList out{QStringLiteral("Set DateFormat DMY"), QStringLiteral("Declare")};
    // Set once for the header and the lines alike; a line's block does not repeat them, so none of
    // them may be changed further down.
    out << declarations() << QString()
        << QStringLiteral("Set @FaturaTarihi = ") + LogoValues::date(records::fromDayNumber(h.TARIH))
        << QStringLiteral("Set @KayitTarihi = ") + LogoValues::dateTime(records::fromDayNumber(h.KAYITTARIHI))
        << QStringLiteral("Set @BelgeNo = ") + LogoValues::text(records::WideArrayToStr(h.BELGENO))
        << QStringLiteral("Set @PersonelID    = ") + sqlInteger(h.PERSONELID)
        << QStringLiteral("Set @DepoID        = ") + sqlInteger(h.DEPOID)
        << QStringLiteral("Set @CariID = ") + sqlInteger(h.CARIID)
        << QStringLiteral("Set @FaturaTutari = ") + LogoValues::amount(h.TUTARI)
        << QStringLiteral("Set @FaturaKDV = ") + LogoValues::amount(h.KDV) << QStringLiteral("Set @DovizID       = 0")
        << QStringLiteral("Set @Kur           = 0");
    out << LogoValues::timeLines() << QString();
    // The key has to be read straight after the header's insert: once a line is inserted, the last
    // key given is no longer the header's. An order without lines ends here, with its header
    // alone.
    out << header(tables, h) << QStringLiteral("Set @FaturaRef = ") + LogoValues::insertedKey(false) << QString();
    for (const records::TFaturaSatirRecord& l : order.lines)
        out << line(tables, l);
    return out.join(kScriptLineBreak);
}

} // namespace vl::server
