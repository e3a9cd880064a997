/*
 * Writes one trade document as the text of a single T-SQL batch: variables, number, header,
 * customer ledger, then the lines with their stock rows. The steps pass data on through T-SQL
 * variables, which Set statements fill and the INSERTs read; @IND carries the header's key to the
 * rows that follow, @IIND the key of the current line. The VegaFaturaKind row decides the tables,
 * the document type and the side to book. Orders leave out the ledger and stock rows and get a row
 * for the open quantity instead. The statements gather in m_s and are joined at the end.
 */
#include "vega/VegaFaturaScript.h"

#include "vega/VegaSql.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"
#include "store/AdapterError.h"

#include <cmath>

namespace vl::server {

// A given prefix wins for every kind. Without one, a sales invoice keeps the empty prefix and the
// other kinds get C00. addNumber() takes its prefix from the context and does not call this
// itself.
QString VegaFaturaScript::numberPrefix(const VegaFaturaKind& kind, const QString& belgeBaslik)
{
    if (!belgeBaslik.isEmpty() || kind.isSalesInvoice())
        return belgeBaslik;
    return QStringLiteral("C00");
}

VegaFaturaScript::VegaFaturaScript(const VegaFaturaKind& kind, const records::TFaturaBaslikRecord& header,
                                   const Context& context)
    : m_kind(kind)
    , m_header(header)
    , m_context(context)
{
}

// The order of the calls is fixed. addNumber() may replace the @BelgeNo that addVariables() set,
// addHeader() stores it and fills @IND, and addLedger() needs both. The ledger has to come before
// the lines because addLine() overwrites @Aciklama and @Personel, and the ledger entry must carry
// the document's note, not a line's. A document without lines still gets its header and ledger
// rows.
QString VegaFaturaScript::build(const VegaFaturaKind& kind, const records::TFaturaBaslikRecord& header,
                                const std::vector<records::TFaturaSatirRecord>& lines, const Context& context)
{
    VegaFaturaScript s(kind, header, context);
    s.addVariables();
    s.addNumber();
    s.addHeader();
    s.addLedger();
    for (const records::TFaturaSatirRecord& line : lines)
        s.addLine(line);
    // The empty last entry makes the joined text end in a line break, so text appended to it
    // starts on a line of its own.
    s.m_s << QString();
    return s.m_s.join(kScriptLineBreak);
}

// The value is pasted in as a SQL expression, so a caller has to pass a finished literal, a
// variable or a subquery in parentheses. Both placeholders are filled in one pass; a "%1" inside a
// document's note is therefore left as it is.
void VegaFaturaScript::set(const char* variable, const QString& value)
{
    m_s << QStringLiteral("Set @%1 = %2").arg(QLatin1String(variable), value);
}

// Declares the variables once and loads those that belong to the whole document. They live as long
// as the batch, so it cannot be split into several batches. DateFormat is set first because it
// governs how the date strings further down are read. Assignment fits a value to the declared
// type: decimals are rounded to the given scale, and text beyond the length, such as a note of
// more than 50 characters, is cut without an error.
void VegaFaturaScript::addVariables()
{
    const records::TFaturaBaslikRecord& h = m_header;
    const VegaTables& t = m_context.tables;
    m_s << QStringLiteral("Set DateFormat DMY")
        << QStringLiteral("Declare @IND Int, @IIND Int, @Depo Int, @OdemeOpsiyon Int, @UserNo Int, @CariID Int,")
        << QStringLiteral("  @Tarih DateTime, @KayitTarihi DateTime, @Giris Int,")
        << QStringLiteral("  @Kod1 nVarChar(30), @Kod2 nVarChar(30), @Kod3 nVarChar(30), @Kod4 nVarChar(30),"
                          " @Kod5 nVarChar(30),")
        << QStringLiteral(
               "  @Alt1 decimal(18, 4), @Alt2 decimal(18, 4), @Tutar Decimal(18, 4), @AraToplam Decimal(18, 4),")
        << QStringLiteral("  @BelgeNo nVarChar(30), @Personel Int, @StokID Int, @BirimID Int, @KDV smallint,"
                          " @Prim decimal(18, 4), @Aciklama nVarChar(50),")
        << QStringLiteral("  @Isk1 decimal(18, 4), @Isk2 decimal(18, 4), @Isk3 decimal(18, 4), @Isk4 decimal(18, 4),"
                          " @SatirNet decimal(18, 8), @BelgeTipi Int,")
        << QStringLiteral("  @AlisFiyati decimal(18, 4), @Fiyati decimal(18, 4), @Miktar decimal(18, 4),"
                          " @Carpan decimal(18, 4), @Iade Int, @BN Decimal(18, 0)")
        << QString();
    set("Iade", sqlInteger(m_kind.iade));
    set("Giris", sqlInteger(m_kind.giris));
    set("BelgeTipi", sqlInteger(m_kind.belgeTipi));
    set("UserNo", QStringLiteral("1"));
    // Zero and negative ids both count as no customer.
    if (h.CARIID > 0) {
        set("CariID", sqlInteger(h.CARIID));
    } else {
        // A document without a customer is the retail customer's.
        set("CariID", QStringLiteral("1"));
        // This second Set overrides the type from above: a sales invoice changes from 21 to 25, a
        // sales return from 22 to 87. Header, ledger and stock rows read @BelgeTipi and so agree
        // on the type.
        if (m_kind.belgeTipiWithoutCustomer != m_kind.belgeTipi)
            set("BelgeTipi", sqlInteger(m_kind.belgeTipiWithoutCustomer));
    }
    set("Tarih", VegaSql::date(h.TARIH));
    set("KayitTarihi", VegaSql::dateTime(h.KAYITTARIHI));
    set("Tutar", VegaSql::amount(h.TUTARI));
    set("AraToplam", VegaSql::amount(h.TUTARI - h.KDV));
    set("Alt1", VegaSql::amount(h.ALTISKONTO1));
    set("Alt2", VegaSql::amount(h.ALTISKONTO2));
    set("BelgeNo", VegaSql::text(records::WideArrayToStr(h.BELGENO)));
    // The salesperson's own branch and cash box win. Where the helper table has no row or holds
    // NULL, the name of the context's warehouse or cash box is used, and an unknown salesperson
    // gives an empty @Kod3. These are scalar subqueries, so a second matching row would make the
    // statement fail.
    const QString personel = sqlInteger(h.PERSONELID);
    set("Kod1",
        QStringLiteral("ISNULL((Select SUBE FROM %1 WHERE PERSONEL = %2), (Select DEPOADI FROM %3 WHERE IND = %4))")
            .arg(t.period("TBLPERSONELHELPER"), personel, t.firm("TBLDEPOLAR"), sqlInteger(m_context.depo)));
    set("Kod2",
        QStringLiteral(
            "ISNULL((Select FATURAKASA FROM %1 WHERE PERSONEL = %2), (Select KASAADI FROM %3 WHERE IND = %4))")
            .arg(t.period("TBLPERSONELHELPER"), personel, t.firm("TBLKRDKASALAR"), sqlInteger(m_context.kasa)));
    set("Kod3", QStringLiteral("ISNULL((Select AD FROM %1 WHERE IND = %2), '')").arg(t.firm("TBLPERSONEL"), personel));
    set("Kod4", VegaSql::text(QLatin1String(m_kind.stem)));
    set("Kod5", VegaSql::text(records::WideArrayToStr(h.OZELKOD3)));
    set("Aciklama", VegaSql::text(records::WideArrayToStr(h.ACIKLAMA)));
    set("Personel", personel);
    // The term in whole days, the fraction cut off (negative when VADE is earlier).
    const double days = h.VADE - h.TARIH;
    // Converting NaN or infinity to an integer is undefined, so this has to be checked before the
    // cast. A finite term of 10.75 days becomes 10, one of -1.5 becomes -1.
    if (!std::isfinite(days))
        throw AdapterError(QStringLiteral("the document's due date cannot be written"));
    set("OdemeOpsiyon", sqlInteger(static_cast<qint64>(std::trunc(days))));
    m_s << QString();
}

// The largest number after the prefix among this kind's documents, plus
// one, at least nine digits; numbers whose rest is not all digits are
// skipped, and the lock keeps the number until the batch commits.
void VegaFaturaScript::addNumber()
{
    // A number that came with the document stays as addVariables() set it; no search runs and no
    // lock is taken.
    if (!records::WideArrayToStr(m_header.BELGENO).isEmpty())
        return;
    const QString prefix = m_context.numberPrefix;
    // The search covers the kind's header table. Sales invoices and purchase returns share
    // TBLSATFATBASLIK, so they continue one run of numbers when their prefix is the same. UPDLOCK
    // with HOLDLOCK keeps a second batch from reading the same maximum, but the locks last just as
    // long as the transaction, so the batch has to run inside one. With no earlier number ISNULL
    // gives 0 and the run starts at 1.
    const QString length = sqlInteger(prefix.size());
    set("BN",
        QStringLiteral("ISNULL((Select %1 FROM %2 WITH (UPDLOCK, HOLDLOCK) WHERE BELGENO LIKE %3), 0) + 1")
            .arg(TsqlValues::maxNumberAfter(QStringLiteral("BELGENO"), length),
                 m_context.tables.period(m_kind.headerTable()),
                 VegaSql::text(TsqlValues::likePrefix(prefix) + QLatin1Char('%'))));
    // With @BN = 42 and the prefix C00, seven zeros are put in front and the number is C00
    // followed by 000000042. Numbers longer than nine digits need the first branch: Replicate
    // returns NULL for a negative count, and the whole number would become NULL. Each branch is a
    // single statement; a second one would need Begin and End.
    m_s << QStringLiteral("if LEN(CAST(@BN AS VARCHAR(18))) > 9")
        << QStringLiteral("  Set @BelgeNo = %1 + CAST(@BN AS VARCHAR(18))").arg(VegaSql::text(prefix))
        << QStringLiteral("Else")
        << QStringLiteral("  Set @BelgeNo = %1 + Replicate('0', 9 - LEN(CAST(@BN AS VARCHAR(18)))) + CAST(@BN AS"
                          " VARCHAR(18))")
               .arg(VegaSql::text(prefix))
        << QString();
}

// Inserts the header row and keeps its key in @IND, to which the ledger, line and stock rows
// refer. It must follow addNumber(), since @BelgeNo is final only then.
void VegaFaturaScript::addHeader()
{
    const records::TFaturaBaslikRecord& h = m_header;
    const QString stem = VegaSql::text(QLatin1String(m_kind.stem));
    // Each pair is a column and a SQL expression, which is why the text 'TL' brings its own
    // quotes. Adding @OdemeOpsiyon to a datetime adds whole days, so 1 March with a term of 10
    // falls due on 11 March. The code numbers do not line up: the record's OZELKOD3 travels in
    // @Kod5 to the column OZELKOD6, while the column OZELKOD3 gets the salesperson's name from
    // @Kod3.
    SqlInsert row(m_context.tables.period(m_kind.headerTable()),
                  {{"MASRAFKDV1", QStringLiteral("0")},
                   {"MASRAFKDV2", QStringLiteral("0")},
                   {"MASRAFKDV3", QStringLiteral("0")},
                   {"MASRAFKDV4", QStringLiteral("0")},
                   {"BELGETIPI", QStringLiteral("@BelgeTipi")},
                   {"EKBELGETIPI", QStringLiteral("0")},
                   {"HAREKETDEPOSU", sqlInteger(h.DEPOID)},
                   {"KONSOLIDE", QStringLiteral("NULL")},
                   {"ODEMEOPSIYONU", QStringLiteral("NULL")},
                   {"STATUS", QStringLiteral("0")},
                   {"ENTEGRE", QStringLiteral("0")},
                   {"USERNO", QStringLiteral("@UserNo")},
                   {"SATISSEKLI", QStringLiteral("0")},
                   {"FIRMANO", QStringLiteral("@CariID")},
                   {"OZELKOD", QStringLiteral("NULL")},
                   // The header's own warehouse: the lines set @Depo only later.
                   {"DEPO", sqlInteger(h.DEPOID)},
                   {"TARIH", QStringLiteral("@Tarih")},
                   {"CREDATE", VegaSql::dateTime(h.KAYITTARIHI)},
                   {"LADATE", QStringLiteral("GetDate()")},
                   {"ODEMETARIHI", QStringLiteral("@Tarih + @OdemeOpsiyon")},
                   {"ALTBELGETARIHI", QStringLiteral("NULL")},
                   {"ALTNOT", QStringLiteral("@Aciklama")},
                   {"KDV", QStringLiteral("0")},
                   {"AK", QStringLiteral("0")},
                   {"YURTDISI", QStringLiteral("0")},
                   {"MUHASEBELESMEYECEK", QStringLiteral("0")},
                   {"GIRIS", QStringLiteral("@Giris")},
                   {"SELECTED", QStringLiteral("NULL")},
                   {"ALLOWYUVARLAMA", QStringLiteral("0")},
                   {"IADE", QStringLiteral("@Iade")},
                   {"IPTAL", QStringLiteral("0")},
                   {"CONVERTED", QStringLiteral("0")},
                   {"SUCCESS", QStringLiteral("NULL")},
                   {"ENVANTERUPDATE", QStringLiteral("NULL")},
                   {"ODMODIFIED", QStringLiteral("0")},
                   {"TUTAR", QStringLiteral("@Tutar")},
                   {"TEVKIFATORAN", QStringLiteral("NULL")},
                   {"KDVISK", QStringLiteral("NULL")},
                   {"ARATOPLAM", QStringLiteral("@AraToplam")},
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
                   {"ALT2", QStringLiteral("@Alt2")},
                   {"ALT3", QStringLiteral("0")},
                   {"ALT4", QStringLiteral("0")},
                   {"ALT1", QStringLiteral("@Alt1")},
                   {"FIRMAADI", QStringLiteral("NULL")},
                   {"BELGENO", QStringLiteral("@BelgeNo")},
                   {"OZELKOD3", QStringLiteral("@Kod3")},
                   {"OZELKOD4", QStringLiteral("@Kod4")},
                   {"OZELKOD6", QStringLiteral("@Kod5")},
                   {"PARABIRIMI", QStringLiteral("'TL'")},
                   {"OZELKOD1", QStringLiteral("@Kod1")},
                   {"OZELKOD2", QStringLiteral("@Kod2")},
                   {"ALTBELGENO", stem}});
    // Other kinds do not name these two columns, not even purchase returns, which go into the same
    // table; there the columns take their defaults.
    if (m_kind.isSalesInvoice()) {
        if (m_context.eFatura) {
            row.add("EFATURA", QStringLiteral("1"));
            // Reads the alias from the card of @CariID, which is card 1 for a document without a
            // customer. A missing card gives NULL.
            row.add("EFATURAALIAS",
                    QStringLiteral("(Select ALIAS FROM %1 WHERE IND = @CariID)").arg(m_context.tables.firm("TBLCARI")));
        } else {
            row.add("EFATURA", QStringLiteral("0"));
            row.add("EFATURAALIAS", QStringLiteral("NULL"));
        }
    }
    add(row.lines());
    // Has to follow the header's INSERT directly, because SCOPE_IDENTITY() returns the last key
    // made in this scope and a later INSERT would replace it. Keys made by triggers do not count.
    m_s << QStringLiteral("Set @IND = SCOPE_IDENTITY()") << QString();
}

// Books the document's total on the customer and then brings the card's balance up to date. The
// first table is the one the balance is summed from; the second is the one the detailed statement
// reads. Both get the same amounts, dates and type.
void VegaFaturaScript::addLedger()
{
    const VegaTables& t = m_context.tables;
    // Orders add no ledger rows, yet the balance below is still worked out for them, from the rows
    // already there.
    if (!m_kind.isOrder()) {
        // With orders excluded, a side other than Borc is Alacak. A sales invoice of 118 gives
        // BORC 118 and ALACAK 0, a sales return the reverse.
        const bool borc = m_kind.side == VegaFaturaKind::Side::Borc;
        const QString debit = borc ? QStringLiteral("@Tutar") : QStringLiteral("0");
        const QString credit = borc ? QStringLiteral("0") : QStringLiteral("@Tutar");
        add(SqlInsert(t.period("TBLCARIHAREKETLERI"),
                      {{"FIRMANO", QStringLiteral("@CariID")},
                       {"LN", QStringLiteral("@IND")},
                       {"LN2", QStringLiteral("NULL")},
                       {"CONVNUM", QStringLiteral("NULL")},
                       {"CONVSTYLE", QStringLiteral("NULL")},
                       {"TARIH", QStringLiteral("@Tarih")},
                       {"ODEMETARIHI", QStringLiteral("@Tarih + @OdemeOpsiyon")},
                       {"ISLEMTARIHI", QStringLiteral("GETDATE()")},
                       {"SIRALAMATARIHI", QStringLiteral("@KayitTarihi")},
                       {"IADE", QStringLiteral("NULL")},
                       {"BORC", debit},
                       {"ALACAK", credit},
                       {"SIRALAMATARIHIEX", QStringLiteral("CAST(@KayitTarihi AS decimal(18, 8))")},
                       {"KUR", QStringLiteral("1")},
                       {"BAKIYE", QStringLiteral("NULL")},
                       {"IZAHAT", QStringLiteral("@BelgeTipi")},
                       {"EVRAKNO", QStringLiteral("@BelgeNo")},
                       {"PARABIRIMI", QStringLiteral("'TL'")},
                       {"OZELKOD", QStringLiteral("''")}})
                .lines());
        m_s << QStringLiteral("Set @IIND = SCOPE_IDENTITY()") << QString();
        // BELGEIND and BELGEIZAHAT are what the detailed statement matches with BELGENO and IZAHAT
        // of the stock movements. addLine() fills those from the same @IND and @BelgeTipi; if one
        // side changed alone, the statement would lose the document's lines.
        add(SqlInsert(t.period("TBLCARIGENELHAREKET"),
                      {{"FIRMANO", QStringLiteral("@CariID")},
                       {"BELGEIND", QStringLiteral("@IND")},
                       {"ISLEMIND", QStringLiteral("@IND")},
                       {"BELGEIZAHAT", QStringLiteral("@BelgeTipi")},
                       {"TAHSILLINK", QStringLiteral("NULL")},
                       {"ISLEMIZAHAT", QStringLiteral("@BelgeTipi")},
                       {"BELGELINK", QStringLiteral("NULL")},
                       {"TARIH", QStringLiteral("@Tarih")},
                       {"VADE", QStringLiteral("@Tarih + @OdemeOpsiyon")},
                       {"SIRALAMATARIHI", QStringLiteral("@KayitTarihi")},
                       {"CONVERTED", QStringLiteral("0")},
                       {"IPTAL", QStringLiteral("0")},
                       {"GECIKMEHESAPLA", QStringLiteral("NULL")},
                       {"KUR", QStringLiteral("1")},
                       {"BASLIKKURU", QStringLiteral("1")},
                       {"SIRALAMATARIHIEX", QStringLiteral("CAST(@KayitTarihi AS decimal(18, 8))")},
                       {"BORC", debit},
                       {"ALACAK", credit},
                       {"AYLIKVADE", QStringLiteral("0")},
                       {"PARABIRIMI", QStringLiteral("'TL'")},
                       {"BASLIKPARABIRIMI", QStringLiteral("'TL'")},
                       {"ACIKLAMA", QStringLiteral("@Aciklama")},
                       {"ISLEMNO", QStringLiteral("@BelgeNo")},
                       {"BELGENO", QStringLiteral("@BelgeNo")}})
                .lines());
    }
    // Sums the ledger afresh instead of adding to the old balance, so it has to come after the new
    // row. Debits of 100 and credits of 40 leave 60, which the customer owes. ISNULL turns the
    // empty sum of a customer without ledger rows into 0.
    m_s << QStringLiteral("UPDATE %1 SET BAKIYE = (ISNULL((Select SUM(BORC - ALACAK) FROM %2 WHERE FIRMANO = @CariID),"
                          " 0)) WHERE IND = @CariID")
               .arg(t.firm("TBLCARI"), t.period("TBLCARIHAREKETLERI"));
}

// Loads the variables for one line and writes its rows: the line itself, then either the order's
// open quantity or the stock movement and the warehouse stock. It needs @IND, @CariID, @BelgeNo
// and the dates from the earlier steps.
void VegaFaturaScript::addLine(const records::TFaturaSatirRecord& line)
{
    const VegaTables& t = m_context.tables;
    // The variables keep their values from line to line, so each of them has to be set again here.
    // Order matters as well: @AlisFiyati reads @StokID or @Fiyati, and @Carpan reads @BirimID.
    // @SatirNet is worked out from the record's values, not from the variables already rounded to
    // four places: 3 pieces at 10 less a discount of 5 give 25. The premium is that of the
    // header's salesperson, while @Personel becomes the line's. A unit that is not found leaves
    // @Carpan NULL, and with it the products of quantity and factor.
    m_s << QString();
    set("KDV", sqlInteger(line.KDV));
    set("StokID", sqlInteger(line.STOKID));
    set("BirimID", sqlInteger(line.BIRIMID));
    set("Fiyati", VegaSql::amount(line.FIYATI));
    set("SatirNet", VegaSql::amount(line.MIKTARI * line.FIYATI - line.ISKONTOTOPLAMI));
    set("Miktar", VegaSql::amount(line.MIKTARI));
    set("Aciklama", VegaSql::text(records::WideArrayToStr(line.ACIKLAMA)));
    set("Prim",
        m_kind.earnsPremium() ? QStringLiteral("(SELECT PRIM FROM %1 WHERE IND = %2)")
                                    .arg(t.firm("TBLPERSONEL"), sqlInteger(m_header.PERSONELID))
                              : QStringLiteral("0"));
    set("Depo", sqlInteger(line.DEPOID));
    set("Personel", sqlInteger(line.PERSONEL));
    set("Isk1", VegaSql::amount(line.ISKONTO1));
    set("Isk2", VegaSql::amount(line.ISKONTO2));
    set("Isk3", VegaSql::amount(line.ISKONTO3));
    set("Isk4", VegaSql::amount(line.ISKONTO4));
    set("AlisFiyati",
        m_kind.costsPurchasePrice()
            ? QStringLiteral("(Select ALISFIYATI From %1 WHERE IND = @StokID)").arg(t.firm("TBLSTOKLAR"))
            : QStringLiteral("@Fiyati"));
    set("Carpan", QStringLiteral("(Select CARPAN FROM %1 WHERE IND = @BirimID)").arg(t.firm("TBLBIRIMLEREX")));
    m_s << QString();
    // unit and stock keep an open %1 for the column, which arg() fills in the INSERT below. The
    // table name is joined with + because arg() would put it into that placeholder.
    const QString unit =
        QStringLiteral("(Select %1 FROM ") + t.firm("TBLBIRIMLEREX") + QStringLiteral(" WHERE IND = @BirimID)");
    const QString stock =
        QStringLiteral("(Select %1 FROM ") + t.firm("TBLSTOKLAR") + QStringLiteral(" WHERE IND = @StokID)");
    // EVRAKNO holds the header's key here, not the printed number. MIKTAR stays in the line's unit
    // and ENVANTER is converted: 2 boxes with a factor of 12 are stored as MIKTAR 2, BIRIMMIKTAR
    // 12 and ENVANTER 24. Barcode, stock code and names are copied from the cards at the time of
    // writing, the unit's name cut to five characters.
    add(SqlInsert(t.period(m_kind.lineTable()),
                  {{"KDV", QStringLiteral("@KDV")},
                   {"DETAY", QStringLiteral("0")},
                   {"EVRAKNO", QStringLiteral("@IND")},
                   {"FIRMANO", QStringLiteral("@CariID")},
                   {"STOKNO", QStringLiteral("@StokID")},
                   {"TAKSIT", QStringLiteral("NULL")},
                   {"OPSIYON", QStringLiteral("@OdemeOpsiyon")},
                   {"PROMOSYON", QStringLiteral("0")},
                   {"SATISKOSULU", QStringLiteral("0")},
                   {"DEPO", QStringLiteral("@Depo")},
                   {"PERSONEL", QStringLiteral("@Personel")},
                   {"BIRIMEX", QStringLiteral("@BirimID")},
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
                   {"MASRAFKDV", QStringLiteral("NULL")},
                   {"KUR", QStringLiteral("1")},
                   {"PIRIM", QStringLiteral("@Prim")},
                   {"SERIMIKTAR", QStringLiteral("1")},
                   {"ENVANTER", QStringLiteral("@Miktar * @Carpan")},
                   {"ISK4", QStringLiteral("@Isk4")},
                   {"AFIYATI", QStringLiteral("@AlisFiyati")},
                   {"FIYATI", QStringLiteral("@Fiyati")},
                   {"GERCEKTOPLAM", QStringLiteral("@SatirNet")},
                   {"KDVTUTARI", QStringLiteral("NULL")},
                   {"ISK1", QStringLiteral("@Isk1")},
                   {"ISK2", QStringLiteral("@Isk2")},
                   {"ISK3", QStringLiteral("@Isk3")},
                   {"MIKTAR", QStringLiteral("@Miktar")},
                   {"BIRIMMIKTAR", QStringLiteral("@Carpan")},
                   {"MIKTARSTR", QStringLiteral("NULL")},
                   {"BARKOD", unit.arg(QStringLiteral("BARCODE"))},
                   {"ACIKLAMA", QStringLiteral("@Aciklama")},
                   {"KARSISTOKKODU", QStringLiteral("''")},
                   {"KARSIBARKOD", QStringLiteral("NULL")},
                   {"PARABIRIMI", QStringLiteral("'TL'")},
                   {"MALINCINSI", stock.arg(QStringLiteral("MALINCINSI"))},
                   {"STOKKODU", stock.arg(QStringLiteral("STOKKODU"))},
                   {"BIRIM", unit.arg(QStringLiteral("CONVERT(nVarChar(5), BIRIMADI)"))}})
            .lines());
    // The line's key has to be taken before the next INSERT makes another one. The order's list
    // row or the two stock rows below point back to the line with it.
    m_s << QStringLiteral("Set @IIND = SCOPE_IDENTITY()") << QString();
    // An order moves no stock. Its list row starts with the full quantity as KALAN, in the line's
    // unit and without the factor, and with nothing reserved; the early return skips the stock
    // rows.
    if (m_kind.isOrder()) {
        add(SqlInsert(t.period(QStringLiteral("TBL%1LIST").arg(QLatin1String(m_kind.stem))),
                      {{"BELGENO", QStringLiteral("@IND")},
                       {"SATIRNO", QStringLiteral("@IIND")},
                       {"KALAN", QStringLiteral("@Miktar")},
                       {"REZERV", QStringLiteral("0")}})
                .lines());
        return;
    }
    // A SQL expression, not a number: the server multiplies when the INSERT runs.
    const QString quantity = QStringLiteral("@Miktar * @Carpan");
    // Orders have already returned, so false means that the goods go out.
    const bool in = m_kind.stockIn();
    // The quantity goes into either GIREN or CIKAN and the other gets 0. BELGENO is the header's
    // key and EVRAKNO the printed number, unlike in the line table, where EVRAKNO is the key.
    // BIRIMMALIYET is the price after discounts, BIRIMFIYAT the one before: 2 units at 50 with a
    // net of 90 give 45 and 50.
    add(SqlInsert(t.period("TBLSTOKHAREKETLERI"),
                  {{"STOKTIPI", QStringLiteral("0")},
                   {"BIRIMEX", QStringLiteral("@BirimID")},
                   {"KDV", QStringLiteral("@KDV")},
                   {"SERINO", QStringLiteral("NULL")},
                   {"PERSONEL", QStringLiteral("@Personel")},
                   {"OPSIYON", QStringLiteral("@OdemeOpsiyon")},
                   {"FIRMANO", QStringLiteral("@CariID")},
                   {"STOKNO", QStringLiteral("@StokID")},
                   {"BELGENO", QStringLiteral("@IND")},
                   {"LN", QStringLiteral("@IIND")},
                   {"DEPO", QStringLiteral("@Depo")},
                   {"TARIH", QStringLiteral("@Tarih")},
                   {"SIRALAMATARIHI", QStringLiteral("@KayitTarihi")},
                   {"IADE", QStringLiteral("0")},
                   {"GIREN", in ? quantity : QStringLiteral("0")},
                   {"CIKAN", in ? QStringLiteral("0") : quantity},
                   {"KALAN", QStringLiteral("NULL")},
                   {"SIRALAMATARIHIEX", QStringLiteral("CAST(@KayitTarihi AS decimal(18, 8))")},
                   {"BIRIMMALIYET", QStringLiteral("@SatirNet / @Miktar")},
                   {"KUR", QStringLiteral("1")},
                   {"BIRIMFIYAT", QStringLiteral("@Fiyati")},
                   {"TUTAR", QStringLiteral("@SatirNet")},
                   {"EVRAKNO", QStringLiteral("@BelgeNo")},
                   {"IZAHAT", QStringLiteral("@BelgeTipi")},
                   {"PARABIRIMI", QStringLiteral("'TL'")},
                   {"ACIKLAMA", QStringLiteral("@Aciklama")}})
            .lines());
    m_s << QString();
    // The warehouse stock is kept as signed movements instead of two columns: selling 2 boxes with
    // a factor of 12 writes -24, buying them 24. BELGEIND and HAREKETIND tie the row to the header
    // and the line.
    add(SqlInsert(t.period("TBLDEPOENVANTER"),
                  {{"BELGETIPI", QStringLiteral("@BelgeTipi")},
                   {"STOKNO", QStringLiteral("@StokID")},
                   {"DEPO", QStringLiteral("@Depo")},
                   {"BELGEIND", QStringLiteral("@IND")},
                   {"HAREKETIND", QStringLiteral("@IIND")},
                   {"TARIH", QStringLiteral("@Tarih")},
                   {"SIRALAMATARIHI", QStringLiteral("@KayitTarihi")},
                   {"ENVANTER", in ? quantity : QStringLiteral("-1 * ") + quantity},
                   {"SIRALAMATARIHIEX", QStringLiteral("CAST(@KayitTarihi AS decimal(18, 8))")}})
            .lines());
}

} // namespace vl::server
