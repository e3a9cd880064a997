/*
 * Turns one collection into a single T-SQL script that books the header, the customer's ledger and
 * the rows for cash, cheques, notes and cards. build collects the lines in m_s section by section
 * and joins them; nothing is executed here. The sections work together through T-SQL variables:
 * addBaslik declares them and leaves the header's key in @DBIND and its number in @BelgeNo, and
 * the payment sections then reuse @DetailIND and @DetailIND2 for keys whose meaning changes on the
 * way. Moving a line can therefore change which row a key points at.
 */
#include "vega/VegaTahsilatScript.h"

#include "vega/VegaSql.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

template <class Array>
QString str(const Array& field)
{
    return records::WideArrayToStr(field);
}

// A date of a record as text 'dd.mm.yyyy' inside a description.
QString dayText(double dayNumber)
{
    return records::fromDayNumber(dayNumber).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

VegaTahsilatScript::VegaTahsilatScript(const records::CollectionStream& c, const VegaTables& tables)
    : m_c(c)
    , m_t(tables)
{
}

QString VegaTahsilatScript::build(const records::CollectionStream& c, const VegaTables& tables,
                                  const QString& numberPrefix)
{
    VegaTahsilatScript s(c, tables);
    // Must precede the first date literal: without it the server reads '03.04.2024' by the
    // session's language, which may make it 4 March instead of 3 April.
    s.m_s << QStringLiteral("Set DateFormat DMY");
    // The header comes first because it declares the variables and fills @DBIND, @BelgeNo,
    // @FirmaNo and @Tarih, which the payment rows below refer to.
    s.addBaslik(numberPrefix);
    // Only cash and "other" items are booked from this list; cheques, notes and cards have lists
    // of their own with the fields they need, so items with another ISLEM are passed over.
    for (const records::TCariGirisSatirRecord& item : c.items) {
        if (item.ISLEM == records::kItemNakit || item.ISLEM == records::kItemDiger)
            s.addNakit(item, item.ISLEM == records::kItemNakit);
    }
    // An empty list adds no lines at all, not even the section's opening comment and Set
    // statements.
    if (!c.cekler.empty())
        s.addCekler();
    if (!c.senetler.empty())
        s.addSenetler();
    if (!c.kartlar.empty())
        s.addKartlar();
    return s.m_s.join(kScriptLineBreak);
}

// Adds one income row to the cash desk table. The fields of the row are SQL expressions and go in
// unquoted, so a text must arrive as a finished literal or a Convert(...). Date, currency, rate,
// document key, branch and desk are read from script variables, which the header or the payment
// section has to set beforehand.
void VegaTahsilatScript::addKasa(const KasaRow& row)
{
    m_s << SqlInsert(m_t.period("TBLKASA"),
                     {{"TARIH", QStringLiteral("@Tarih")},
                      {"ISLEM", QLatin1String(row.islem)},
                      {"GELIR", QLatin1String(row.gelir)},
                      {"GIDER", QStringLiteral("0")},
                      {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                      {"KUR", QStringLiteral("@Kur")},
                      {"ACIKLAMA", row.aciklama},
                      {"BELGELINK", QStringLiteral("@DBIND")},
                      {"BELGEIZAHAT", QStringLiteral("13")},
                      {"LINELINK", QLatin1String(row.lineLink)},
                      {"USERNO", QLatin1String(row.userNo)},
                      {"ISLEMTIPI", QLatin1String(row.islemTipi)},
                      {"SUBEADI", QStringLiteral("@SubeAdi")},
                      {"KASAADI", QStringLiteral("@KasaAdi")},
                      {"ISLEMTARIHI", QStringLiteral("@SiralamaTarihi")}})
               .lines();
}

// The value is a SQL expression and is not quoted here: texts have to come through VegaSql::text
// first. Both arguments are filled in one pass, so a "%1" inside a customer's text stays as it is.
// When the value is a subquery that finds no row, the variable becomes NULL.
void VegaTahsilatScript::set(const char* variable, const QString& value)
{
    m_s << QStringLiteral("Set @%1 = %2").arg(QLatin1String(variable), value);
}

// Sets the shared variables, inserts the header, numbers it and books the ledger row. A CARIID
// below 1 is booked on customer 1. @SiralamaEx is the entry time as a decimal count of days since
// 1 January 1900, so noon on 2 January 1900 gives 1.5; it is calculated from @SiralamaTarihi and
// has to be set after it.
void VegaTahsilatScript::addBaslik(const QString& numberPrefix)
{
    const records::TCariGirisRecord& h = m_c.header;
    // One Declare, spread over several lines, holds the variables of all sections. T-SQL allows a
    // name to be declared once per batch, and the payment loops write their statements repeatedly,
    // so a Declare inside a loop would fail at the second cheque.
    m_s << QStringLiteral("Declare @DBIND Integer, @DetailIND Integer, @FirmaNo Integer, @BelgeNo VarChar(50),"
                          " @Tarih DateTime, @DetailIND2 Integer,")
        << QStringLiteral("  @SiralamaEx decimal(18, 8), @Tutar decimal(18,8), @Aciklama varchar(64),"
                          " @VISAAciklama varchar(64),")
        << QStringLiteral("  @CekIzahat Integer, @SenetIzahat Integer, @VISAIzahat Integer, @NakitIzahat Integer,"
                          " @FirmaAdi VarChar(50),")
        << QStringLiteral("  @CekTutar decimal(18,8), @SenetTutar decimal(18,8), @VISATutar decimal(18,8),"
                          " @CekVade DateTime, @SenetVade DateTime,")
        << QStringLiteral("  @Banka Varchar(50), @BankaID Integer, @PersonelID Int, @Il Varchar(50), @IlID Integer,"
                          " @ParaBirimi VarChar(4), @Kur decimal(18,8),")
        << QStringLiteral("  @SiralamaTarihi DateTime, @KasaAdi VarChar(50), @SubeAdi VarChar(50), @BirimID Int,"
                          " @Kod3 nVarChar(30),")
        << QStringLiteral("  @GirisID Integer, @HareketID Integer, @PortfoyID Integer") << QString();
    set("PersonelID", QString::number(h.PERSONELID));
    set("FirmaNo", QString::number(h.CARIID < 1 ? 1 : h.CARIID));
    set("SiralamaTarihi", VegaSql::dateTime(h.KAYITTARIHI));
    set("SiralamaEx", QStringLiteral("Convert(Decimal(18, 8), @SiralamaTarihi)"));
    set("Tarih", VegaSql::date(h.TARIH));
    set("ParaBirimi", QStringLiteral("'TL'"));
    set("Kur", QStringLiteral("1"));
    set("Tutar", VegaSql::cents(h.TUTARI));
    // One desk key finds both the desk's name and its branch's name. The salesperson's name
    // further down is wrapped in ISNULL, so an unknown PERSONELID gives an empty text instead of
    // NULL.
    const QString kasa = QString::number(h.KASA);
    set("KasaAdi", QStringLiteral("(Select KASAADI FROM %1 WHERE IND = %2)").arg(m_t.firm("TBLKRDKASALAR"), kasa));
    set("SubeAdi", QStringLiteral("(Select SUBEADI FROM %1 WHERE IND = %2)").arg(m_t.firm("TBLKRDKASALAR"), kasa));
    set("Aciklama", QStringLiteral("Convert(VarChar(15), %1)").arg(VegaSql::text(str(h.OZELKOD1))));
    set("Kod3", QStringLiteral("ISNULL((Select AD FROM %1 WHERE IND = @PersonelID), '')").arg(m_t.firm("TBLPERSONEL")));
    m_s << QString();
    // The OZELKOD numbers of record and table do not match: the table's 1 to 3 take branch, desk
    // and salesperson, while the record's OZELKOD3 goes to column 4 and its OZELKOD2 to column 6.
    // The record's OZELKOD1 is not stored here; it reaches the ledger row through @Aciklama, cut
    // to 15 characters.
    m_s << SqlInsert(m_t.period("TBLCARGIRBASLIK"),
                     {{"IADE", QStringLiteral("0")},
                      {"KAPATMABELGESI", QStringLiteral("0")},
                      {"ENTEGRE", QStringLiteral("0")},
                      {"CREDATE", VegaSql::dateTime(h.KAYITTARIHI)},
                      {"FIRMANO", QStringLiteral("@FirmaNo")},
                      // Numbered below, from the key the header gets.
                      {"BELGENO", QStringLiteral("''")},
                      {"TARIH", QStringLiteral("@Tarih")},
                      {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                      {"GIRIS", QStringLiteral("1")},
                      {"KUR", QStringLiteral("@Kur")},
                      {"BELGETIPI", QStringLiteral("13")},
                      {"IPTAL", QStringLiteral("0")},
                      {"USERNO", QStringLiteral("100")},
                      {"TUTAR", QStringLiteral("@Tutar")},
                      {"OZELKOD1", QStringLiteral("@SubeAdi")},
                      {"OZELKOD2", QStringLiteral("@KasaAdi")},
                      {"OZELKOD3", QStringLiteral("@Kod3")},
                      {"OZELKOD4", VegaSql::text(str(h.OZELKOD3))},
                      {"OZELKOD6", VegaSql::text(str(h.OZELKOD2))},
                      {"AYLIKVADE", QStringLiteral("0")},
                      {"MUHASEBELESMEYECEK", QStringLiteral("0")}})
               .lines();
    // The number is the prefix and the header's key, at least seven digits.
    const QString key = QStringLiteral("CAST(@DBIND AS VARCHAR(10))");
    // The identity has to be read before another insert replaces it. With prefix 'T', key 123
    // gives 'T0000123'. Key 12345678 already has eight digits and is kept whole by the ELSE
    // branch, where RIGHT(..., 7) would cut it to 2345678 and could produce a number twice.
    m_s << QStringLiteral("Set @DBIND = SCOPE_IDENTITY()")
        << QStringLiteral("Set @BelgeNo = %1 + CASE WHEN LEN(%2) < 7 THEN RIGHT('0000000' + %2, 7) ELSE %2 END")
               .arg(VegaSql::text(numberPrefix), key)
        << QStringLiteral("UPDATE %1 SET BELGENO = @BelgeNo WHERE IND = @DBIND").arg(m_t.period("TBLCARGIRBASLIK"))
        << QString();
    // Credits the customer with the whole collection in one row, however many payments it consists
    // of. It has to come after the numbering, for @BelgeNo, and before the cash items, which
    // overwrite @Tutar with their own amounts.
    m_s << SqlInsert(m_t.period("TBLCARIHAREKETLERI"),
                     {{"FIRMANO", QStringLiteral("@FirmaNo")},
                      {"TARIH", QStringLiteral("@Tarih")},
                      {"IZAHAT", QStringLiteral("'13'")},
                      {"EVRAKNO", QStringLiteral("@BelgeNo")},
                      {"BORC", QStringLiteral("0")},
                      {"ALACAK", QStringLiteral("@Tutar")},
                      {"LN", QStringLiteral("@DBIND")},
                      {"LN2", QStringLiteral("0")},
                      {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                      {"KUR", QStringLiteral("@Kur")},
                      {"ODEMETARIHI", QStringLiteral("@Tarih")},
                      {"ISLEMTARIHI", QStringLiteral("@SiralamaTarihi")},
                      {"SIRALAMATARIHI", QStringLiteral("@SiralamaEx")},
                      {"OZELKOD", QStringLiteral("@Aciklama")},
                      {"SIRALAMATARIHIEX", QStringLiteral("@SiralamaEx")}})
               .lines();
    m_s << QString();
}

void VegaTahsilatScript::setFirmaAdi()
{
    set("FirmaAdi", QStringLiteral("(Select UNVAN FROM %1 WHERE IND = @FirmaNo)").arg(m_t.firm("TBLCARI")));
}

// Books one payment in the customer's detailed ledger. The caller must have put the key of the
// payment's TBLCARGIRHAREKET row into @DetailIND2, which is stored as ISLEMIND. belgeLink is the
// key of the cheque, note or card row, or -1 where there is none. The string arguments are SQL
// expressions and go in as they are.
void VegaTahsilatScript::addGenelHareket(const QString& vade, int islemIzahat, const QString& belgeLink,
                                         const QString& tutar, const QString& islemNo, const QString& aciklama)
{
    m_s << SqlInsert(m_t.period("TBLCARIGENELHAREKET"),
                     {{"FIRMANO", QStringLiteral("@FirmaNo")},
                      {"TARIH", QStringLiteral("@Tarih")},
                      {"VADE", vade},
                      {"BELGEIND", QStringLiteral("@DBIND")},
                      {"ISLEMIND", QStringLiteral("@DetailIND2")},
                      {"BELGEIZAHAT", QStringLiteral("13")},
                      {"ISLEMIZAHAT", QString::number(islemIzahat)},
                      {"BELGELINK", belgeLink},
                      {"BORC", QStringLiteral("0")},
                      {"ALACAK", tutar},
                      {"AYLIKVADE", QStringLiteral("0")},
                      {"BELGENO", QStringLiteral("@BelgeNo")},
                      {"ISLEMNO", islemNo},
                      {"CONVERTED", QStringLiteral("0")},
                      {"IPTAL", QStringLiteral("0")},
                      {"SIRALAMATARIHI", QStringLiteral("@SiralamaEx")},
                      {"GECIKMEHESAPLA", QStringLiteral("1")},
                      {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                      {"KUR", QStringLiteral("@Kur")},
                      {"BASLIKPARABIRIMI", QStringLiteral("@ParaBirimi")},
                      {"BASLIKKURU", QStringLiteral("@Kur")},
                      {"ACIKLAMA", aciklama},
                      {"SIRALAMATARIHIEX", QStringLiteral("@SiralamaEx")}})
               .lines();
}

// Books an item that has no paper behind it: the detail row, the cash desk row if it is cash, and
// the ledger detail. @Tutar, which held the header's total until now, is overwritten with the
// item's amount at four decimals.
void VegaTahsilatScript::addNakit(const records::TCariGirisSatirRecord& item, bool cash)
{
    // The same code goes into the detail row and into ISLEMIZAHAT of the ledger detail, so that
    // both rows name the same kind of payment.
    const int izahat = cash ? 1 : 11;
    m_s << QStringLiteral("-- NAKİT");
    setFirmaAdi();
    set("NakitIzahat", QString::number(izahat));
    m_s << QString();
    set("ParaBirimi", QStringLiteral("'TL'"));
    set("Kur", QStringLiteral("1"));
    set("Tutar", VegaSql::amount(item.TUTAR));
    m_s << QString();
    // PORTNO and BELGELINK stay at -1, as no portfolio entry or instrument row follows for this
    // item; cheques, notes and cards replace theirs with real keys later.
    m_s << SqlInsert(m_t.period("TBLCARGIRHAREKET"),
                     {{"IZAHAT", QStringLiteral("@NakitIzahat")},
                      {"PORTNO", QStringLiteral("-1")},
                      {"EVRAKNO", QStringLiteral("@DBIND")},
                      {"ACIKLAMA", VegaSql::text(str(m_c.header.OZELKOD1))},
                      {"VADE", QStringLiteral("@Tarih")},
                      {"TUTAR", QStringLiteral("@Tutar")},
                      {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                      {"BELGENO", QStringLiteral("''")},
                      {"BELGELINK", QStringLiteral("-1")},
                      {"STATUS", QStringLiteral("0")},
                      {"KUR", QStringLiteral("@Kur")},
                      {"BANKANO", QStringLiteral("0")},
                      {"FIRMANO", QStringLiteral("@FirmaNo")}})
               .lines();
    // Taken before addKasa, whose own insert would otherwise supply the identity. Both rows below
    // link to this key.
    m_s << QStringLiteral("Set @DetailIND2 = SCOPE_IDENTITY()") << QString();
    // Only cash enters the desk; an "other" item is booked with code 11 in the detail row and the
    // ledger detail alone.
    if (cash) {
        addKasa({.islem = "-2",
                 .gelir = "@Tutar",
                 .aciklama = QStringLiteral("Convert(VarChar(50), @FirmaAdi)"),
                 .lineLink = "@DetailIND2",
                 .userNo = "100",
                 .islemTipi = "1"});
    }
    // The payment is due on the day of the collection itself, and -1 says that no instrument is
    // linked.
    addGenelHareket(QStringLiteral("@Tarih"), izahat, QStringLiteral("-1"), QStringLiteral("@Tutar"),
                    QStringLiteral("''"), QStringLiteral("@Aciklama"));
    m_s << QString();
}

// Leaves the key of the bank with this code in @BankaID and creates the bank if there is none.
// musBankaCondition is appended to the WHERE clause as it is, so it needs its leading space. When
// it filters on MUSBANKA, musBanka must be the same value, or the new bank would not be found by
// the next card and would be inserted again.
void VegaTahsilatScript::addBankaKontrol(const QString& banka, const QString& musBankaCondition, int musBanka)
{
    const QString banks = m_t.firm("TBLBANKALAR");
    set("Banka", VegaSql::text(banka));
    set("BankaID", QStringLiteral("(Select TOP 1 IND From %1 Where KOD = @Banka%2)").arg(banks, musBankaCondition));
    // Setting a variable from an empty subquery makes it NULL, so the bank of the previous cheque
    // or card cannot linger. The block has to end with "End" as its last line, because addKartlar
    // continues it with an Else.
    m_s << QStringLiteral("if @BankaID is NULL") << QStringLiteral("Begin")
        << QStringLiteral("  INSERT INTO %1 (ADI,KOD,MUSBANKA)VALUES (@Banka, @Banka, %2)").arg(banks).arg(musBanka)
        << QStringLiteral("  Set @BankaID = SCOPE_IDENTITY()") << QStringLiteral("End");
}

// Puts the highest PORTNO plus one into @DetailIND2: 42 after 41, and 1 in an empty table. UPDLOCK
// and HOLDLOCK keep a second script from reading the same maximum, but only until the transaction
// ends, so the number is reserved only if the script runs inside one.
void VegaTahsilatScript::setNextPortNo()
{
    set("DetailIND2",
        QStringLiteral("(Select IsNull(Max(PORTNO), 0) + 1 From %1 WITH (UPDLOCK, HOLDLOCK))")
            .arg(m_t.period("TBLCARGIRHAREKET")));
}

// Writes for each cheque the detail row, the cheque's movement, the cheque itself, the ledger
// detail, the portfolio row and the cash desk row. The rows refer to one another in both
// directions, so some are inserted with provisional values and updated once the other key exists.
void VegaTahsilatScript::addCekler()
{
    // Customer name and payment code are the same for all cheques and are set once, ahead of the
    // loop.
    setFirmaAdi();
    set("CekIzahat", QStringLiteral("2"));
    for (const records::TCekGirisRecord& cek : m_c.cekler) {
        // Already a quoted literal, so it can be placed directly in the inserts and inside
        // Convert(...).
        const QString belgeNo = VegaSql::text(str(cek.BELGENO));
        m_s << QStringLiteral("-- ÇEK");
        set("CekVade", VegaSql::date(cek.VADE));
        set("CekTutar", VegaSql::amount(cek.TUTARI));
        set("ParaBirimi", QStringLiteral("'TL'"));
        set("Kur", QStringLiteral("1"));
        m_s << QStringLiteral("-- Banka Kontrolü");
        // A cheque accepts a bank with this code whatever its MUSBANKA; a bank created here gets
        // 1.
        addBankaKontrol(str(cek.BANKA), QString(), 1);
        // This number is provisional: the detail row needs a PORTNO now, and the cheque's own key
        // replaces it after TBLCEKGIRIS is filled.
        setNextPortNo();
        // Becomes bank\branch\account\number\drawer\place. An empty field keeps its place, so a
        // missing branch leaves two backslashes in a row and the later parts do not shift.
        const QStringList parts{str(cek.BANKA),   str(cek.SUBE),       str(cek.HESAPNO),
                                str(cek.BELGENO), str(cek.KESIDEEDEN), str(cek.KESIDEYERI)};
        m_s << SqlInsert(m_t.period("TBLCARGIRHAREKET"),
                         {{"IZAHAT", QStringLiteral("@CekIzahat")},
                          {"PORTNO", QStringLiteral("@DetailIND2")},
                          {"EVRAKNO", QStringLiteral("@DBIND")},
                          {"ACIKLAMA", VegaSql::text(parts.join(QLatin1Char('\\')))},
                          {"VADE", QStringLiteral("@CekVade")},
                          {"TUTAR", QStringLiteral("@CekTutar")},
                          {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                          {"BELGENO", belgeNo},
                          {"BELGELINK", QStringLiteral("-1")},
                          {"STATUS", QStringLiteral("1")},
                          {"KUR", QStringLiteral("@Kur")},
                          {"BANKANO", QStringLiteral("@BankaID")},
                          {"FIRMANO", QStringLiteral("@FirmaNo")}})
                   .lines();
        // For now @DetailIND is the detail row's key; the movement below and the UPDATE after the
        // cheque's insert depend on that.
        m_s << QStringLiteral("Set @DetailIND = SCOPE_IDENTITY()");
        // BELGENO holds the cheque's number only for the moment; the last UPDATE of this cheque
        // puts the portfolio row's key there.
        m_s << SqlInsert(m_t.period("TBLCEKHAREKETLERI"),
                         {{"TARIH", QStringLiteral("@Tarih")},
                          {"BELGENO", belgeNo},
                          {"ISLEM", QStringLiteral("1")},
                          {"BELGETIPI", QStringLiteral("0")},
                          {"BELGEIZAHAT", QStringLiteral("13")},
                          {"BELGEIND", QStringLiteral("@DBIND")},
                          {"ISLEMIND", QStringLiteral("@DetailIND")}})
                   .lines();
        // Kept aside because three more inserts change the identity before the movement can be
        // completed.
        m_s << QStringLiteral("Set @HareketID = SCOPE_IDENTITY()");
        // TAKIPNO is cut to 10 characters and KESIDEEDEN to 20, as an explicit Convert shortens a
        // text without an error. BELGENO takes the same number uncut.
        m_s << SqlInsert(
                   m_t.period("TBLCEKGIRIS"),
                   {{"TAKIPNO", QStringLiteral("Convert(VarChar(10), %1)").arg(belgeNo)},
                    {"BELGENO", belgeNo},
                    {"BANKA", QStringLiteral("@BankaID")},
                    {"SUBE", VegaSql::text(str(cek.SUBE))},
                    {"KESIDEEDEN", QStringLiteral("Convert(VarChar(20), %1)").arg(VegaSql::text(str(cek.KESIDEEDEN)))},
                    {"KESIDEYERI", VegaSql::text(str(cek.KESIDEYERI))},
                    {"KESIDETARIHI", VegaSql::date(cek.KESIDETARIHI)},
                    {"BANKAHESAPNO", VegaSql::text(str(cek.HESAPNO))},
                    {"FIRMANO", QStringLiteral("@FirmaNo")},
                    {"EVRAKNO", QStringLiteral("@DBIND")}})
                   .lines();
        // The item points at its cheque; then @DetailIND2 is the item and
        // @DetailIND the cheque.
        m_s << QStringLiteral("Set @GirisID = SCOPE_IDENTITY()")
            << QStringLiteral("UPDATE %1 SET PORTNO = @GirisID, BELGELINK = @GirisID WHERE IND = @DetailIND")
                   .arg(m_t.period("TBLCARGIRHAREKET"))
            << QStringLiteral("Set @DetailIND2 = @DetailIND") << QStringLiteral("Set @DetailIND = @GirisID");
        // Relies on the exchange just above: ISLEMIND is read from @DetailIND2, now the detail
        // row, while the link goes to the cheque in @DetailIND. The due date is the cheque's, not
        // the collection's.
        addGenelHareket(QStringLiteral("@CekVade"), 2, QStringLiteral("@DetailIND"), QStringLiteral("@CekTutar"),
                        QStringLiteral("Convert(VarChar(10), %1)").arg(belgeNo), QStringLiteral("''"));
        // Both columns take the cheque's key, so a cheque's portfolio number equals its key; notes
        // count theirs separately.
        m_s << SqlInsert(m_t.period("TBLCEKPORTFOY"),
                         {{"KALAN", QStringLiteral("0")},
                          {"EVRAKNO", QStringLiteral("@DetailIND")},
                          {"PORTFOYNO", QStringLiteral("@DetailIND")}})
                   .lines();
        // Closes the circle: the movement written earlier now points at the portfolio row.
        m_s << QStringLiteral("Set @PortfoyID = SCOPE_IDENTITY()")
            << QStringLiteral("UPDATE %1 SET BELGENO = @PortfoyID WHERE IND = @HareketID")
                   .arg(m_t.period("TBLCEKHAREKETLERI"));
        // With customer ABC, bank X, number 12 and a due date of 5 March 2024 the desk shows
        // ABC\X\12\05.03.2024\12. The number stands in it twice, and Convert cuts the whole text
        // at 50 characters, so a long customer name pushes out the end.
        const QString kasaText = QLatin1Char('\\') + str(cek.BANKA) + QLatin1Char('\\') + str(cek.BELGENO)
            + QLatin1Char('\\') + dayText(cek.VADE) + QLatin1Char('\\') + str(cek.BELGENO);
        // The desk row links to the cheque's key, since @DetailIND was exchanged above; the cash
        // row links to the detail row instead.
        addKasa({.islem = "-26",
                 .gelir = "@CekTutar",
                 .aciklama = QStringLiteral("Convert(VarChar(50), @FirmaAdi + %1)").arg(VegaSql::text(kasaText)),
                 .lineLink = "@DetailIND",
                 .userNo = "100",
                 .islemTipi = "2"});
    }
}

// Follows the same pattern as the cheques, with a city look-up in place of the bank. The variables
// change roles at other points, though: @DetailIND is first the note and then the detail row, and
// @IlID is first the city and then the portfolio number.
void VegaTahsilatScript::addSenetler()
{
    m_s << QStringLiteral("-- SENET");
    setFirmaAdi();
    set("SenetIzahat", QStringLiteral("3"));
    for (const records::TSenetGirisRecord& senet : m_c.senetler) {
        const QString belgeNo = VegaSql::text(str(senet.BELGENO));
        // Used for the note's TAKIPNO and BELGENO and for ISLEMNO in the ledger detail; the
        // portfolio and desk rows take the uncut number.
        const QString belgeNo10 = QStringLiteral("Convert(VarChar(10), %1)").arg(belgeNo);
        set("SenetVade", VegaSql::date(senet.VADE));
        set("SenetTutar", VegaSql::amount(senet.TUTARI));
        set("ParaBirimi", QStringLiteral("'TL'"));
        set("Kur", QStringLiteral("1"));
        m_s << QStringLiteral("-- İl Kontrolü");
        set("Il", VegaSql::text(str(senet.SEHIR)));
        set("IlID", QStringLiteral("(Select TOP 1 IND From TBLKODLAR Where SEHIR = @Il)"));
        // TBLKODLAR carries no firm or period prefix, so a city added here is visible to all firms
        // in the database. As with the banks, an unknown city leaves @IlID NULL and is inserted
        // under the name given.
        m_s << QStringLiteral("if @IlID is NULL") << QStringLiteral("Begin")
            << QStringLiteral("  INSERT INTO TBLKODLAR (SEHIR)VALUES (@Il)")
            << QStringLiteral("  Set @IlID = SCOPE_IDENTITY()") << QStringLiteral("End");
        // Provisional here too; the number from the note portfolio replaces it at the end.
        setNextPortNo();
        // Becomes drawer\date of issue\place, for example ABC\05.03.2024\X.
        const QStringList parts{str(senet.KESIDEEDEN), dayText(senet.KESIDETARIHI), str(senet.KESIDEYERI)};
        // Unlike a cheque's detail row, this one carries the collection's number in BELGENO; the
        // note's own number is kept in TBLSENETGIRIS.
        m_s << SqlInsert(m_t.period("TBLCARGIRHAREKET"),
                         {{"IZAHAT", QStringLiteral("@SenetIzahat")},
                          {"PORTNO", QStringLiteral("@DetailIND2")},
                          {"EVRAKNO", QStringLiteral("@DBIND")},
                          {"ACIKLAMA", VegaSql::text(parts.join(QLatin1Char('\\')))},
                          {"VADE", QStringLiteral("@SenetVade")},
                          {"TUTAR", QStringLiteral("@SenetTutar")},
                          {"PARABIRIMI", QStringLiteral("@ParaBirimi")},
                          {"BELGENO", QStringLiteral("@BelgeNo")},
                          {"BELGELINK", QStringLiteral("-1")},
                          {"STATUS", QStringLiteral("8")},
                          {"KUR", QStringLiteral("@Kur")},
                          {"BANKANO", QStringLiteral("0")},
                          {"FIRMANO", QStringLiteral("@FirmaNo")}})
                   .lines();
        // Goes straight into @DetailIND2, where addGenelHareket expects it, so no exchange is
        // needed before that call. It overwrites the provisional number, which is already stored.
        m_s << QStringLiteral("Set @DetailIND2 = SCOPE_IDENTITY()");
        // SEHIR takes the city's key, so this insert has to stand before @IlID is reused for the
        // portfolio number.
        m_s << SqlInsert(m_t.period("TBLSENETGIRIS"),
                         {{"TUTAR", QStringLiteral("@SenetTutar")},
                          {"TAKIPNO", belgeNo10},
                          {"KESIDEEDEN",
                           QStringLiteral("Convert(VarChar(20), %1)").arg(VegaSql::text(str(senet.KESIDEEDEN)))},
                          {"ADRES1", VegaSql::text(str(senet.ADRES1))},
                          {"ADRES2", VegaSql::text(str(senet.ADRES2))},
                          {"SEHIR", QStringLiteral("@IlID")},
                          {"KESIDETARIHI", QStringLiteral("@Tarih")},
                          {"VERGIDAIRESI", VegaSql::text(str(senet.VERGIDAIRESI))},
                          {"VERGINO", VegaSql::text(str(senet.VERGINOSU))},
                          {"FIRMANO", QStringLiteral("@FirmaNo")},
                          {"BELGENO", belgeNo10},
                          {"EVRAKNO", QStringLiteral("@DBIND")}})
                   .lines();
        // @DetailIND is the note, @DetailIND2 the item.
        m_s << QStringLiteral("Set @GirisID = SCOPE_IDENTITY()") << QStringLiteral("Set @DetailIND = @GirisID");
        // Must run while @DetailIND is still the note and @DetailIND2 the detail row; the next
        // statement ends that.
        addGenelHareket(QStringLiteral("@SenetVade"), 3, QStringLiteral("@DetailIND"), QStringLiteral("@SenetTutar"),
                        belgeNo10, QStringLiteral("''"));
        // From here to the end of the loop body @DetailIND is the detail row, and the note's key
        // survives in @GirisID.
        m_s << QStringLiteral("Set @DetailIND = @DetailIND2");
        // BELGENO is filled with the detail row's key for now and gets the portfolio row's key
        // below.
        m_s << SqlInsert(m_t.period("TBLSENETHAREKETLERI"),
                         {{"TARIH", QStringLiteral("@Tarih")},
                          {"BELGENO", QStringLiteral("@DetailIND")},
                          {"ISLEM", QStringLiteral("1")},
                          {"BELGETIPI", QStringLiteral("0")},
                          {"BELGEIZAHAT", QStringLiteral("13")},
                          {"BELGEIND", QStringLiteral("@DBIND")},
                          {"ISLEMIND", QStringLiteral("@DetailIND")}})
                   .lines();
        // The note's next portfolio number, in the city's variable as VEGA does.
        m_s << QStringLiteral("Set @HareketID = SCOPE_IDENTITY()") << QStringLiteral("Set @DetailIND2 = @GirisID")
            << QStringLiteral("Set @IlID = (Select IsNull(Max(PORTFOYNO), 0) + 1 From %1 WITH (UPDLOCK, HOLDLOCK))")
                   .arg(m_t.period("TBLSENETPORTFOY"))
            << QStringLiteral("UPDATE %1 SET BELGELINK = @DetailIND2, PORTNO = @IlID WHERE IND = @DetailIND")
                   .arg(m_t.period("TBLCARGIRHAREKET"));
        // EVRAKNO points at the note, whose key @DetailIND2 holds by now. PORTFOYNO is the running
        // number just read under lock, the same one the detail row received as PORTNO.
        m_s << SqlInsert(m_t.period("TBLSENETPORTFOY"),
                         {{"KALAN", QStringLiteral("0")},
                          {"EVRAKNO", QStringLiteral("@DetailIND2")},
                          {"PORTFOYNO", QStringLiteral("@IlID")},
                          {"BELGENO", belgeNo}})
                   .lines();
        m_s << QStringLiteral("Set @PortfoyID = SCOPE_IDENTITY()")
            << QStringLiteral("UPDATE %1 SET BELGENO = @PortfoyID WHERE IND = @HareketID")
                   .arg(m_t.period("TBLSENETHAREKETLERI"));
        // The link is the detail row's key here, and USERNO is the collection's salesperson rather
        // than 100. The text is the customer and the note's number, cut at 50 characters.
        addKasa({.islem = "-28",
                 .gelir = "@SenetTutar",
                 .aciklama = QStringLiteral("Convert(VarChar(50), @FirmaAdi + N'\\' + %1)").arg(belgeNo),
                 .lineLink = "@DetailIND",
                 .userNo = "@PersonelID",
                 .islemTipi = "3"});
    }
}

// Writes for each card payment the detail row, the card row, its portfolio row and the ledger
// detail. No cash desk row is added. The due date moves back by the days the bank blocks the
// money.
void VegaTahsilatScript::addKartlar()
{
    m_s << QStringLiteral("-- VISA");
    setFirmaAdi();
    set("VISAIzahat", QStringLiteral("4"));
    for (const records::TVisaGirisRecord& kart : m_c.kartlar) {
        // Both places that store the number, the description and KREKARTNO, take this masked form,
        // so the script does not carry the number as it stands in the record.
        const QString kartNo = maskCardNumber(str(kart.KARTNOSU));
        set("VISATutar", VegaSql::amount(kart.TUTARI));
        // Here @BirimID holds the days the card payment stays blocked.
        set("BirimID", QStringLiteral("0"));
        m_s << QStringLiteral("-- // Banka Kontrolü");
        // Cards look only among banks with MUSBANKA = 0 and create a missing one with the same
        // value. A cheque's bank with the same code but MUSBANKA = 1 is therefore not used.
        addBankaKontrol(str(kart.BANKA), QStringLiteral(" and MUSBANKA = 0"), 0);
        // This Else belongs to the "End" that addBankaKontrol wrote last; a line in between would
        // break the script. A bank just created keeps 0 days. For a known bank ISNULL covers an
        // agreement without days and Coalesce the lack of an agreement on that date; a NULL here
        // would make the due date NULL as well.
        m_s << QStringLiteral("Else")
            << QStringLiteral("  Set @BirimID = Coalesce((Select TOP 1 ISNULL(BLOKEGUN, 0) From %1")
                   .arg(m_t.firm("TBLBNKKARTANLASMAHAREKET"))
            << QStringLiteral(
                   "    Where  BASLANGICTARIHI <= @Tarih AND BITISTARIHI >= @Tarih AND BANKANO = @BankaID), 0)");
        set("VISAAciklama",
            QStringLiteral("ISNULL((SELECT ADI FROM %1 WHERE IND = @BankaID), '') + N'\\\\' + %2 +"
                           " N'\\\\' + %3")
                .arg(m_t.firm("TBLBANKALAR"), VegaSql::text(kartNo), VegaSql::text(str(kart.BELGENO))));
        // Adding a whole number to a DateTime adds days: a collection of 10 March with 30 blocked
        // days falls due on 9 April. PORTNO and BELGELINK are -1 until the card row has its key.
        m_s << SqlInsert(m_t.period("TBLCARGIRHAREKET"),
                         {{"IZAHAT", QStringLiteral("@VISAIzahat")},
                          {"PORTNO", QStringLiteral("-1")},
                          {"EVRAKNO", QStringLiteral("@DBIND")},
                          {"ACIKLAMA", QStringLiteral("@VISAAciklama")},
                          {"VADE", QStringLiteral("@Tarih + @BirimID")},
                          {"TUTAR", QStringLiteral("@VISATutar")},
                          {"PARABIRIMI", QStringLiteral("'TL'")},
                          {"BELGENO", QStringLiteral("''")},
                          {"BELGELINK", QStringLiteral("-1")},
                          {"STATUS", QStringLiteral("'27'")},
                          {"KUR", QStringLiteral("1")},
                          {"BANKANO", QStringLiteral("@BankaID")},
                          {"FIRMANO", QStringLiteral("@FirmaNo")}})
                   .lines();
        // The UPDATE after the card row needs this key to find the detail row again.
        m_s << QStringLiteral("Set @DetailIND = SCOPE_IDENTITY()");
        m_s << SqlInsert(m_t.period("TBLVISAGIRIS"),
                         {{"LN", QStringLiteral("1")},
                          {"KARTADI", VegaSql::text(str(kart.KARTADI))},
                          {"ISLEMTARIHI", QStringLiteral("@Tarih")},
                          {"BANKA", QStringLiteral("@BankaID")},
                          {"BELGENO", VegaSql::text(str(kart.BELGENO))},
                          {"FIRMANO", QStringLiteral("@FirmaNo")},
                          {"KREKARTNO", VegaSql::text(kartNo)},
                          {"KRESONKULTAR", VegaSql::date(kart.SONKULLANMATARIHI)},
                          {"ONAYKODU", VegaSql::text(str(kart.ONAYKODU))},
                          {"EVRAKNO", QStringLiteral("@DBIND")},
                          {"TAKSITSAYISI", QString::number(kart.TAKSITSAYISI)},
                          {"PORTFOYNO", QStringLiteral("1")}})
                   .lines();
        // The card row's key serves as both link and portfolio number, as with cheques.
        m_s << QStringLiteral("Set @GirisID = SCOPE_IDENTITY()")
            << QStringLiteral("UPDATE %1 SET BELGELINK = @GirisID, PORTNO = @GirisID WHERE IND = @DetailIND")
                   .arg(m_t.period("TBLCARGIRHAREKET"));
        m_s << SqlInsert(m_t.period("TBLVISAPORTFOY"),
                         {{"KALAN", QStringLiteral("0")},
                          {"EVRAKNO", QStringLiteral("@GirisID")},
                          {"PORTFOYNO", QStringLiteral("@GirisID")}})
                   .lines();
        // The order matters: the detail row's key is copied first, because the second statement
        // overwrites @DetailIND with the card row's key.
        m_s << QStringLiteral("Set @DetailIND2 = @DetailIND") << QStringLiteral("Set @DetailIND = @GirisID");
        // Repeats the due date expression of the detail row so that both rows show the same day;
        // @BirimID must not change in between.
        addGenelHareket(QStringLiteral("@Tarih + @BirimID"), 4, QStringLiteral("@DetailIND"),
                        QStringLiteral("@VISATutar"), QStringLiteral("''"), QStringLiteral("''"));
    }
}

} // namespace vl::server
