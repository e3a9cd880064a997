/*
 * Builds one T-SQL batch as a list of lines, joined at the end. The header writer sets the shared
 * SQL variables, and the item writers that follow refer to them by name. Each payment adds one
 * item row; cheques, notes and card payments first take a portfolio number and then add a row in
 * their own table. The item counter links that row to its item row, so the two must be written one
 * right after the other. The customer's balance update comes last.
 */
#include "velmora/VelmoraTahsilatScript.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"

#include <utility>

namespace vl::server {

namespace {

using records::WideArrayToStr;

// Text from the record's TString255 fields becomes a SQL literal here, already quoted for pasting
// into the script. Callers must not quote it again.
QString recordText(const records::TString255& t)
{
    return tsqlText(WideArrayToStr(t));
}

// The largest number of the collections and of the keys reserved for
// collections that carry the prefix in @BelgeNo, plus one.
QString nextNumberOf(const char* table, const char* condition)
{
    // A query text with one column, ID, so that two of these can be joined with UNION ALL. ISNULL
    // turns the empty result of a prefix not used yet into 0, so numbering starts at 1. With
    // prefix 'B' and 41 as the highest number, it gives 42.
    return QStringLiteral("Select") + kScriptLineBreak + QStringLiteral("  ISNULL(")
        + TsqlValues::maxNumberAfter(QStringLiteral("BELGENO"), QStringLiteral("LEN(@BelgeNo)"))
        + QStringLiteral(", 0) + 1 AS ID") + kScriptLineBreak + QStringLiteral("FROM ") + QLatin1String(table)
        + kScriptLineBreak + QStringLiteral("WHERE ") + QLatin1String(condition);
}

} // namespace

QString VelmoraTahsilatScript::premiumText(qint32 primTipi, qint32 personelId)
{
    // The rate is a subquery in brackets, so it can stand as one value in an item row's SELECT
    // list. It gives NULL when no TBLPERSONEL row has this key.
    if (primTipi == 1 || primTipi == 2)
        return QStringLiteral("(SELECT PRIMORANI FROM TBLPERSONEL WHERE KARTNO = ") + sqlInteger(personelId)
            + QLatin1Char(')');
    return QStringLiteral("0");
}

// The header is kept by reference, so the record must outlive this object. The premium text is
// copied or moved in.
VelmoraTahsilatScript::VelmoraTahsilatScript(const records::TCariGirisRecord& header, QString premium)
    : m_header(header)
    , m_premium(std::move(premium))
{
}

QString VelmoraTahsilatScript::build(const records::CollectionStream& c, qint32 kartNo, const QString& premium)
{
    // The date format is set before any date is assigned, because a text such as 03.04 would
    // otherwise follow the login's setting and could be read as 4 March instead of 3 April.
    VelmoraTahsilatScript t(c.header, premium);
    // @Aciklama is national text: a description in Turkish keeps its letters
    // whatever the database's code page.
    t.m_s << QStringLiteral("Set DateFormat DMY")
          << QStringLiteral("Declare @BelgeNo nVarChar(32), @BNS nVarChar(64), @KartNo Int, @Kasa Int,"
                            " @Aciklama nVarChar(64),")
          << QStringLiteral("@Tarih DateTime, @Tutar decimal(18,8), @PersonelID Int, @CariID Integer, @PN Integer,")
          << QStringLiteral("@PortfoyNo nVarChar(32), @KayitTarihi DateTime, @Banka Integer") << QString();
    // A number sent with the collection is used as it is; the numbering queries are written only
    // when it is empty.
    const QString belgeNo = WideArrayToStr(c.header.BELGENO);
    if (!belgeNo.isEmpty()) {
        t.m_s << QStringLiteral("SET @BelgeNo = ") + tsqlText(belgeNo);
    } else {
        // The prefix falls back to 'B' in three cases: no row for module 9, a NULL BASLIK, and an
        // empty BASLIK, which ISNULL does not catch and the IF does. The next number is the larger
        // result from the stored collections and the reserved keys, so a number already reserved
        // is not taken again. @KartNo holds it for now; 42 is padded with six zeros to B00000042.
        t.m_s << QStringLiteral("SET @BelgeNo = ISNULL((Select ISNULL(BASLIK, 'B') from TBLBELGEBASLIKLARI WHERE"
                                " MODULID = 9), 'B')")
              << QString() << QStringLiteral("IF @BelgeNo = '' SET @BelgeNo = 'B'")
              << QStringLiteral("SET @BNS = @BelgeNo + '%'") << QStringLiteral("SET @KartNo = (")
              << QStringLiteral("  SELECT MAX(ID) FROM(") << nextNumberOf("TBLCARIGIRIS", "BELGENO LIKE @BNS")
              << QStringLiteral("UNION ALL") << nextNumberOf("IDRESERV", "BELGENO LIKE @BNS AND MODULID = 9")
              << QStringLiteral(") AS A)")
              << QStringLiteral("SET @BelgeNo = @BelgeNo + REPLICATE('0', 8 - LEN(CAST(@KartNo As nVarChar)))"
                                " + Cast(@KartNo As nVarChar)");
    }
    // From here @KartNo is the reserved header key. This must stay after the numbering above,
    // which uses the same variable for its counter, and before the first INSERT, which stores it
    // as KARTNO.
    t.m_s << QStringLiteral("Set @KartNo = ") + sqlInteger(kartNo) << QString();
    // Goes before the item writers, because it sets @Tarih, @KayitTarihi and @CariID, which they
    // or the balance update read.
    t.addTahsilatBaslik();

    // Only cash and other payments are written from the item list. Cheques, notes and card
    // payments get their item rows from their own lists below, so writing them here as well would
    // enter them twice.
    for (const records::TCariGirisSatirRecord& item : c.items) {
        if (item.ISLEM == records::kItemNakit)
            t.addNakitSatir(item);
        else if (item.ISLEM == records::kItemDiger)
            t.addDigerSatir(item);
    }
    if (!c.cekler.empty())
        t.addCekSatirlari(c.cekler);
    if (!c.senetler.empty())
        t.addSenetSatirlari(c.senetler);
    if (!c.kartlar.empty())
        t.addVisaSatirlari(c.kartlar);

    // Only this customer's balance is recomputed.
    t.m_s << QString()
          << QStringLiteral("UPDATE TBLCARI SET BAKIYE = (Select SUM(CARIBORC) - SUM(CARIALACAK) From CARIDOKUM WHERE"
                            " CARIID = @CariID), TLBAKIYE= (Select SUM(TLBORC) - SUM(TLALACAK) From CARIDOKUM WHERE"
                            " CARIID = @CariID)  WHERE KARTNO = @CariID");
    // T-SQL variables live only within one batch, so the joined text has to be run as a whole and
    // must not be split.
    return t.m_s.join(kScriptLineBreak);
}

// Sets the shared variables, then inserts the header from them. Currency 0 and rate 1 are fixed,
// which is why @Tutar fills both TUTARI and CARIDOVIZTUTARI. YIL and AY are derived from @Tarih,
// so they cannot differ from the stored date.
void VelmoraTahsilatScript::addTahsilatBaslik()
{
    const records::TCariGirisRecord& h = m_header;
    m_s << QStringLiteral("Set @Aciklama = ") + recordText(h.ACIKLAMA)
        << QStringLiteral("Set @PersonelID = ") + sqlInteger(h.PERSONELID)
        << QStringLiteral("Set @CariID = ") + sqlInteger(h.CARIID)
        << QStringLiteral("Set @Tarih = ") + TsqlValues::date(h.TARIH)
        << QStringLiteral("Set @Tutar = ") + fixedSql(h.TUTARI, 4)
        << QStringLiteral("Set @Kasa = ") + sqlInteger(h.KASA)
        << QStringLiteral("Set @KayitTarihi = ") + TsqlValues::dateTime(h.KAYITTARIHI)
        << QStringLiteral("INSERT INTO TBLCARIGIRIS(")
        << QStringLiteral("  KARTNO, KASA, ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID, KUR, TUTARI,"
                          " CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, KAYITTARIHI, DELETED,"
                          " YIL, AY, ENTEGRE)")
        << QStringLiteral("SELECT")
        << QStringLiteral("  @KartNo, @Kasa, @Aciklama, @BelgeNo, @Tarih, @CariID, @PersonelID, 0, 1, @Tutar, @Tutar, ")
            + recordText(h.OZELKOD1)
            + QStringLiteral(", N'', N'', N'', N'', @KayitTarihi, 0, YEAR(@Tarih), MONTH(@Tarih), 0");
}

// The text arguments are finished SQL, either literals or variables such as @PortfoyNo, and are
// pasted in unchanged; callers must quote them first. BASLIKID comes from @KartNo.
void VelmoraTahsilatScript::addItem(int islem, const QString& portfoyNo, const QString& aciklama, const QString& vade,
                                    const QString& tutar)
{
    // Counted before use, so the first item is 1. After two cash items a cheque becomes 3, and its
    // TBLCEKGIRIS row reads the same 3 through collectionLink.
    ++m_sira;
    m_s << QStringLiteral("INSERT INTO TBLCARIGIRISDETAY(")
        << QStringLiteral("  BASLIKID, ISLEM, PORTFOYNO, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, SIRANO, PRIM)")
        << QStringLiteral("SELECT")
        << QStringLiteral("  @KartNo, ") + sqlInteger(islem) + QStringLiteral(", ") + portfoyNo + QStringLiteral(", ")
            + aciklama + QStringLiteral(", ") + vade + QStringLiteral(", ") + tutar + QStringLiteral(", 0, 1, ")
            + sqlInteger(m_sira) + QStringLiteral(", ") + m_premium;
}

// Cash has no portfolio number or description, so both are empty literals, and the collection's
// own date stands as the due date.
void VelmoraTahsilatScript::addNakitSatir(const records::TCariGirisSatirRecord& item)
{
    m_s << QString();
    addItem(records::kItemNakit, tsqlText(QString()), tsqlText(QString()), TsqlValues::date(m_header.TARIH),
            fixedSql(item.TUTAR, 4));
}

// Like a cash row, but the item's description is kept.
void VelmoraTahsilatScript::addDigerSatir(const records::TCariGirisSatirRecord& item)
{
    m_s << QString();
    addItem(records::kItemDiger, tsqlText(QString()), recordText(item.ACIKLAMA), TsqlValues::date(m_header.TARIH),
            fixedSql(item.TUTAR, 4));
}

// The highest number is read when the script runs: 'B00000041' gives 42 and so 'B00000042', while
// an empty table gives 'B00000001'. The row carrying @PortfoyNo must be inserted into the same
// table before the next call for that table, or both payments would get the same number. Each
// table has its own series, so a cheque and a note can share a number.
void VelmoraTahsilatScript::addPortfolioItem(int islem, const char* table, const QString& vade, const QString& tutar)
{
    m_s << QString()
        << QStringLiteral("SET @PN = ISNULL((SELECT ")
            + TsqlValues::maxNumberAfter(QStringLiteral("PORTFOYNO"), QStringLiteral("1")) + QStringLiteral(" FROM ")
            + QLatin1String(table) + QStringLiteral("), 0) + 1")
        << QStringLiteral(
               "SET @PortfoyNo = 'B' + REPLICATE('0', 8 - LEN(CAST(@PN As nVarChar))) + Cast(@PN As nVarChar)")
        << QString();
    addItem(islem, QStringLiteral("@PortfoyNo"), tsqlText(QString()), vade, tutar);
}

// Call it after addPortfolioItem and before the next item, since it reads the current item
// counter. The order of the values must match the four columns that callers list.
QStringList VelmoraTahsilatScript::collectionLink() const
{
    return {QStringLiteral("@KartNo"), QStringLiteral("0"), QStringLiteral("@KayitTarihi"), sqlInteger(m_sira)};
}

// Columns and values are paired by position only, and nothing here compares their counts. A new
// column needs its value at the same place in the list.
void VelmoraTahsilatScript::addInsertSelect(const char* table, const char* columns, const QStringList& values)
{
    m_s << QString() << QStringLiteral("INSERT INTO ") + QLatin1String(table) + QLatin1Char('(')
        << QStringLiteral("  ") + QLatin1String(columns) + QLatin1Char(')') << QStringLiteral("SELECT")
        << QStringLiteral("  ") + values.join(QStringLiteral(", "));
}

// For each cheque the item row comes first, because it sets @PortfoyNo and advances the counter
// that the cheque row then uses.
void VelmoraTahsilatScript::addCekSatirlari(const std::vector<records::TCekGirisRecord>& cekler)
{
    for (const records::TCekGirisRecord& c : cekler) {
        // Due date and amount are formatted once and go into both rows, so the item and the cheque
        // agree.
        const QString vade = TsqlValues::date(c.VADE);
        const QString tutar = fixedSql(c.TUTARI, 4);
        addPortfolioItem(records::kItemCek, "TBLCEKGIRIS", vade, tutar);
        // The closing 1 and 0 are KUR and DOVIZID, in the opposite order to the item row, where
        // DOVIZID comes first.
        QStringList values{recordText(c.BANKA),
                           recordText(c.SUBE),
                           recordText(c.HESAPNO),
                           recordText(c.BELGENO),
                           QStringLiteral("@PortfoyNo"),
                           recordText(c.KESIDEYERI),
                           recordText(c.KESIDEEDEN),
                           TsqlValues::date(c.KESIDETARIHI),
                           recordText(c.CIROEDEN),
                           tutar,
                           vade,
                           QStringLiteral("1"),
                           QStringLiteral("0")};
        // The added 0 is ODENEN, which follows the link columns here and for notes but is absent
        // for card payments.
        values << collectionLink() << QStringLiteral("0");
        addInsertSelect("TBLCEKGIRIS",
                        "BANKA, SUBE, HESAPNO, BELGENO, PORTFOYNO, KESIDEYERI, KESIDEEDEN, KESIDETARIHI, CIROEDEN,"
                        " TUTARI, VADE, KUR, DOVIZID, BASLIKID, STATUS, KAYITTARIHI, SIRANO, ODENEN",
                        values);
    }
}

// The same sequence as for cheques, with the portfolio numbers counted in TBLSENETGIRIS.
void VelmoraTahsilatScript::addSenetSatirlari(const std::vector<records::TSenetGirisRecord>& senetler)
{
    for (const records::TSenetGirisRecord& n : senetler) {
        const QString vade = TsqlValues::date(n.VADE);
        const QString tutar = fixedSql(n.TUTARI, 4);
        addPortfolioItem(records::kItemSenet, "TBLSENETGIRIS", vade, tutar);
        QStringList values{recordText(n.KESIDEYERI),
                           recordText(n.KESIDEEDEN),
                           TsqlValues::date(n.KESIDETARIHI),
                           recordText(n.SEHIR),
                           recordText(n.VERGIDAIRESI),
                           recordText(n.VERGINOSU),
                           recordText(n.CIROEDEN),
                           recordText(n.BELGENO),
                           QStringLiteral("@PortfoyNo"),
                           recordText(n.ADRES1),
                           recordText(n.ADRES2),
                           tutar,
                           vade,
                           QStringLiteral("1"),
                           QStringLiteral("0")};
        values << collectionLink() << QStringLiteral("0");
        addInsertSelect("TBLSENETGIRIS",
                        "KESIDEYERI, KESIDEEDEN, KESIDETARIHI, SEHIR, VERGIDAIRESI, VERGINOSU, CIROEDEN, BELGENO,"
                        " PORTFOYNO, ADRES1, ADRES2, TUTARI, VADE, KUR, DOVIZID, BASLIKID, STATUS, KAYITTARIHI,"
                        " SIRANO, ODENEN",
                        values);
    }
}

void VelmoraTahsilatScript::addVisaSatirlari(const std::vector<records::TVisaGirisRecord>& kartlar)
{
    for (const records::TVisaGirisRecord& k : kartlar) {
        const QString tutar = fixedSql(k.TUTARI, 4);
        // A card payment has no due date of its own, so its item row takes the collection's date
        // from @Tarih, set with the header.
        addPortfolioItem(records::kItemKart, "TBLVISAGIRIS", QStringLiteral("@Tarih"), tutar);
        // The bank by its key, or else by its code; 0 when the back office has no such bank.
        const QString banka = k.BANKAID > 0
            ? sqlInteger(k.BANKAID)
            : QStringLiteral("(Select ISNULL((Select ISNULL(KARTNO, 0) From TBLBANKALAR WHERE BANKAKODU = ")
                + recordText(k.BANKA) + QStringLiteral("), 0))");
        // The card number is masked before it becomes a literal, so the script text carries only
        // the masked form. This table's column list has no currency or rate.
        QStringList values{QStringLiteral("@PortfoyNo"),
                           banka,
                           recordText(k.KARTADI),
                           tsqlText(maskCardNumber(WideArrayToStr(k.KARTNOSU))),
                           recordText(k.BELGENO),
                           recordText(k.ONAYKODU),
                           TsqlValues::date(k.SONKULLANMATARIHI),
                           TsqlValues::date(k.ISLEMTARIHI),
                           tutar,
                           sqlInteger(k.TAKSITSAYISI)};
        values << collectionLink();
        addInsertSelect("TBLVISAGIRIS",
                        "PORTFOYNO, BANKA, KARTADI, KARTNOSU, BELGENO, ONAYKODU, SONKULLANMATARIHI, ISLEMTARIHI,"
                        " TUTARI, TAKSITSAYISI, BASLIKID, STATUS, KAYITTARIHI, SIRANO",
                        values);
    }
}

} // namespace vl::server
