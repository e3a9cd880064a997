/*
 * Keeps, for each downloaded record kind, the list of local columns with the record field and the
 * form each value takes, and turns records into INSERT statements from that list. The accessors of
 * MasterRecords build their writer on the first call and hand out the same object afterwards. A
 * caller either takes that writer for its own prepared statement or uses one of the Insert
 * functions, which pass it through insertOf. No database connection is involved here, so running
 * the statements, and storing a parent before its detail rows, is left to the caller.
 */
#include "client/core/download/MasterRecords.h"

namespace vl::client {

using namespace vl::records;

namespace {

// Short names that keep the column lists readable. A form is the third entry of a column, so a
// column that needs one but keeps its field's name has nullptr in between, as in {"FIYAT",
// nullptr, R2}.
constexpr ColumnForm R2 = ColumnForm::Round2;
constexpr ColumnForm R3 = ColumnForm::Round3;

// Takes the statement and the values from the same writer, which is what keeps the placeholders
// and the bound values in step: the n-th '?' belongs to the n-th column of the list. Pairing the
// SQL of one writer with the values of another would put values into the wrong columns.
template <class Rec>
RowInsert insertOf(const RowWriter& writer, const QString& table, const Rec& rec)
{
    // The braces fill RowInsert by position, sql first and values second, so the order of its
    // members matters here.
    return {writer.insertSql(table), writer.valuesOf(rec)};
}

} // namespace

// The pattern used by the accessors below: a function-local static is built on the first call, and
// C++ makes other threads that arrive meanwhile wait for it. The reference stays valid until the
// program ends, so callers may keep it and must not delete it.
const RowWriter& MasterRecords::banka()
{
    // A new column needs one entry here, since the statement and the values are both made from
    // this list; it also needs a column of that name in the local table and a field in the record.
    static const RowWriter w = RowWriter::of<TBankaRecord>(
        QStringLiteral("TBLBANKALAR"),
        {{"BANKAKODU"},   {"BANKAADI"}, {"MUDUR"},        {"MUDURCEPTEL"},   {"YETKILI"}, {"TELEFON"},
         {"FAX"},         {"HESAPNO"},  {"DOVIZID"},      {"KOD1"},          {"KOD2"},    {"KOD3"},
         {"KOD4"},        {"KOD5"},     {"KOMISYON"},     {"ADRES"},         {"SUBE"},    {"DELETED"},
         {"KAYITTARIHI"}, {"KARTNO"},   {"ISLEMUYARISI"}, {"UYARIACIKLAMA"}, {"IBANNO"}});
    return w;
}

// The unit name goes into BIRIMADI under the same name as in the record, so neither column needs a
// second entry.
const RowWriter& MasterRecords::kodAd()
{
    static const RowWriter w = RowWriter::of<TKodAdRecord>(QStringLiteral("TBLBAYRAKKODLARI"), {{"KOD"}, {"BIRIMADI"}});
    return w;
}

// The numbered prices stand in blocks of four, sales prices 1 to 4, then their PB columns 1 to 4,
// then the purchase prices in the same way. A fifth price would therefore need an entry in each
// block it belongs to.
const RowWriter& MasterRecords::stokBirim()
{
    // Prices carry no rounding form in this list, unlike FIYAT in bekleyenSiparis(). MINUMUMFIYAT
    // and MINUMUMFIYATPB are spelled as the table and record have them; respelling them here alone
    // would break the match.
    static const RowWriter w = RowWriter::of<TStokBirimRecord>(QStringLiteral("TBLBIRIMLEREX"),
                                                               {{"STOKID"},
                                                                {"KAYITTARIHI"},
                                                                {"BARKOD"},
                                                                {"BIRIMADI"},
                                                                {"SATISFIYATI1"},
                                                                {"SATISFIYATI2"},
                                                                {"SATISFIYATI3"},
                                                                {"SATISFIYATI4"},
                                                                {"SATISFIYATIPB1"},
                                                                {"SATISFIYATIPB2"},
                                                                {"SATISFIYATIPB3"},
                                                                {"SATISFIYATIPB4"},
                                                                {"ALISFIYATI1"},
                                                                {"ALISFIYATI2"},
                                                                {"ALISFIYATI3"},
                                                                {"ALISFIYATI4"},
                                                                {"ALISFIYATIPB1"},
                                                                {"ALISFIYATIPB2"},
                                                                {"ALISFIYATIPB3"},
                                                                {"ALISFIYATIPB4"},
                                                                {"CARPAN"},
                                                                {"KARTNO"},
                                                                {"EN"},
                                                                {"BOY"},
                                                                {"YUKSEKLIK"},
                                                                {"PLUNO"},
                                                                {"MINUMUMFIYAT"},
                                                                {"MINUMUMFIYATPB"},
                                                                {"MAXIMUMFIYAT"},
                                                                {"MAXIMUMFIYATPB"},
                                                                {"EXTERNALDBIND"},
                                                                {"SATISINDIRIM"}});
    return w;
}

// Forty columns, each taken from the record field of the same name. BAKIYE and TLBAKIYE are bound
// without a rounding form, while the debts in borcVadesi() are rounded, so balances and dated
// debts can differ in the last decimals.
const RowWriter& MasterRecords::cari()
{
    static const RowWriter w =
        RowWriter::of<TCariRecord>(QStringLiteral("TBLCARI"), {{"FIRMAKODU"},  {"FIRMAADI"},   {"FIRMAUNVANI"},
                                                               {"YETKILI"},    {"FIRMATIPI"},  {"KAYITTARIHI"},
                                                               {"DELETED"},    {"BAKIYE"},     {"VERGIDAIRESI"},
                                                               {"VERGINO"},    {"KOD1"},       {"KOD2"},
                                                               {"KOD3"},       {"KOD4"},       {"KOD5"},
                                                               {"EMAIL"},      {"URL"},        {"TELEFON1"},
                                                               {"TELEFON2"},   {"TELEFON3"},   {"FAKS"},
                                                               {"RISKLIMITI"}, {"DOVIZID"},    {"SATISISKONTO"},
                                                               {"TLBAKIYE"},   {"VADEFARKI"},  {"SATISYAPILMASIN"},
                                                               {"KARTNO"},     {"OPSIYONGUN"}, {"SEHIR"},
                                                               {"GRUPADI"},    {"ILCE"},       {"ANAHESAP"},
                                                               {"BARKOD"},     {"FIYATGRUBU"}, {"ALISISKONTO"},
                                                               {"ULKE"},       {"POSTAKODU"},  {"ADRES"},
                                                               {"EFATURACARI"}});
    return w;
}

// Five columns without renames or forms. DELETED is stored as a value like the others, so a record
// marked as deleted still produces an INSERT and whoever reads the table has to look at the mark.
const RowWriter& MasterRecords::depo()
{
    static const RowWriter w = RowWriter::of<TDepoRecord>(
        QStringLiteral("TBLDEPOLAR"), {{"KOD"}, {"ACIKLAMA"}, {"DELETED"}, {"KAYITTARIHI"}, {"KARTNO"}});
    return w;
}

// A record whose ID is 3 gives EXTERNALID 3, and no column called ID is written by this list. Code
// that looks up a currency by the server's key therefore has to use EXTERNALID.
const RowWriter& MasterRecords::doviz()
{
    // The second entry of a pair is the record's field: SATISKUR is the column, SATISKURU the
    // field. Swapping them would name a column and a field that do not belong to their sides. The
    // rates are bound without a rounding form.
    static const RowWriter w = RowWriter::of<TDovizRecord>(
        QStringLiteral("TBLDOVIZLER"),
        {{"EXTERNALID", "ID"}, {"SEMBOL"}, {"ACIKLAMA"}, {"SATISKUR", "SATISKURU"}, {"ALISKUR", "ALISKURU"}});
    return w;
}

// The column order is this list's own and differs from depo(), where DELETED and KAYITTARIHI come
// before KARTNO. A statement prepared for one of the two tables cannot take the other's values.
const RowWriter& MasterRecords::kasa()
{
    static const RowWriter w = RowWriter::of<TKasaRecord>(
        QStringLiteral("TBLKASALAR"), {{"KASAADI"}, {"ACIKLAMA"}, {"KARTNO"}, {"DELETED"}, {"KAYITTARIHI"}});
    return w;
}

// The longest list, and one with close neighbours that are separate columns: DEPOKARTNO,
// IADEDEPOKARTNO and DEPO, or ILKFATURANO and FATURANO. Each value is tied to its column by name,
// so an entry may be moved as long as statement and values still come from this same writer.
const RowWriter& MasterRecords::personel()
{
    static const RowWriter w = RowWriter::of<TPersonelRecord>(QStringLiteral("TBLPERSONEL"),
                                                              {{"AD"},
                                                               {"SOYAD"},
                                                               {"ADRES"},
                                                               {"TELEFON1"},
                                                               {"TELEFON2"},
                                                               {"SICILNO"},
                                                               {"KIMLIKNO"},
                                                               {"UYRUGU"},
                                                               {"KANGRUBU"},
                                                               {"MESLEGI"},
                                                               {"TAHSILI"},
                                                               {"EHLIYETSINIFI"},
                                                               {"EHLIYETNO"},
                                                               {"BANKA"},
                                                               {"BANKASUBE"},
                                                               {"BANKAHESAPNO"},
                                                               {"ISEGIRISTARIHI"},
                                                               {"GOREVI"},
                                                               {"SSKSICILNO"},
                                                               {"CINSIYET"},
                                                               {"MEDENIHAL"},
                                                               {"COCUKSAYISI"},
                                                               {"ISTENCIKISTARIHI"},
                                                               {"CIKISNEDENI"},
                                                               {"BABAADI"},
                                                               {"ANAADI"},
                                                               {"DOGUMTARIHI"},
                                                               {"DOGUMYERI"},
                                                               {"NUFUSSERINO"},
                                                               {"NUFUSIL"},
                                                               {"NUFUSILCE"},
                                                               {"NUFUSMAHKOY"},
                                                               {"NUFUSCILTNO"},
                                                               {"NUFUSAILESIRANO"},
                                                               {"NUFUSSIRANO"},
                                                               {"DINI"},
                                                               {"VERYER"},
                                                               {"VERTARIH"},
                                                               {"EMAIL"},
                                                               {"WEB"},
                                                               {"ASKERLIKYAPTI"},
                                                               {"ILKSOYADI"},
                                                               {"ONISUNVANI"},
                                                               {"ONISADRESI"},
                                                               {"ONISTEL"},
                                                               {"BOY"},
                                                               {"KILO"},
                                                               {"KAYITTARIHI"},
                                                               {"DELETED"},
                                                               {"AKTIF"},
                                                               {"KOD1"},
                                                               {"KOD2"},
                                                               {"KOD3"},
                                                               {"KOD4"},
                                                               {"KOD5"},
                                                               {"DEPARTMAN"},
                                                               {"KARTNO"},
                                                               {"PERSONELTIP"},
                                                               {"DEPOKARTNO"},
                                                               {"FIATGRUBU"},
                                                               {"SILME"},
                                                               {"PRINTER"},
                                                               {"TURKCEPRINTER"},
                                                               {"BAUDRATE"},
                                                               {"TERMINALDIZINI"},
                                                               {"ISKONTOYAPAR"},
                                                               {"FIATDEGISTIRIR"},
                                                               {"EKSISATISYAPAR"},
                                                               {"OPSIYONDEGISTIRIR"},
                                                               {"ROOTAUY"},
                                                               {"ROOTDISITAHSILAT"},
                                                               {"ROOTDISISIPARIS"},
                                                               {"RAFKONTROL"},
                                                               {"COMPORT"},
                                                               {"MUSTERISIRALAMA"},
                                                               {"MUSTERIDOLDUR"},
                                                               {"STOKDOLDUR"},
                                                               {"ILKFATURANO"},
                                                               {"ILKIRSALIYENO"},
                                                               {"UYARIACIKLAMA"},
                                                               {"ISLEMUYARISI"},
                                                               {"MAAS"},
                                                               {"MAASTIPI"},
                                                               {"KULLANICIADI"},
                                                               {"PASSWORD"},
                                                               {"PRIMORANI"},
                                                               {"KASAKARTNO"},
                                                               {"IADEDEPOKARTNO"},
                                                               {"DEPO"},
                                                               {"ENTEGRE"},
                                                               {"AILEGECIMINDIRIMI"},
                                                               {"MAXISKONTO"},
                                                               {"ARACKAPASITE", "KAPASITE"},
                                                               {"BELGEBASLIK"},
                                                               {"FATURANO"},
                                                               {"TAHSILATNO", "THSILATNO"},
                                                               {"SATISLIMITI"}});
    return w;
}

// Since fields are named and not counted, the list may depart from the record's layout. The
// twenty-five values follow the list, so MALIYET is bound as the 22nd value and GRUPADI as the
// 23rd, whatever their place in the record.
const RowWriter& MasterRecords::stok()
{
    // MALIYET, the record's last field, stands before GRUPADI among the columns.
    static const RowWriter w = RowWriter::of<TStokRecord>(
        QStringLiteral("TBLSTOKLAR"),
        {{"CINSI"},    {"STOKKODU"}, {"GIREN"},       {"CIKAN"},       {"KAYITTARIHI"}, {"DELETED"},     {"KOD1"},
         {"KOD2"},     {"KOD3"},     {"KOD4"},        {"KOD5"},        {"ANABIRIM"},    {"KDV"},         {"KDVDAHIL"},
         {"STOKTIPI"}, {"KARTNO"},   {"SATF1DTARIH"}, {"SATF2DTARIH"}, {"SATF3DTARIH"}, {"SATF4DTARIH"}, {"ETKENMADDE"},
         {"MALIYET"},  {"GRUPADI"},  {"IKRAM"},       {"OTVYUZDE"}});
    return w;
}

// BIRIMKARTNO comes with the record itself, so a row is complete from its own values; no parent
// key has to be bound in front of them as for the protocol rules.
const RowWriter& MasterRecords::muadilKod()
{
    static const RowWriter w = RowWriter::of<TMuadilKodRecord>(
        QStringLiteral("TBLBIRIMMUADILKOD"), {{"BIRIMKARTNO"}, {"RENK"}, {"DESEN"}, {"BEDEN"}, {"BARKOD"}});
    return w;
}

// CARIID and EXTERNALID are two different keys: the first names the customer and the second,
// filled from the branch's ID, the branch. A customer 12 with branches 1 and 2 gives the rows (12,
// 1) and (12, 2), each followed by SUBEADI and ADRESI.
const RowWriter& MasterRecords::cariSube()
{
    static const RowWriter w = RowWriter::of<TCariSubeRecord>(
        QStringLiteral("TBLCARISUBELER"), {{"CARIID"}, {"EXTERNALID", "ID"}, {"SUBEADI"}, {"ADRESI"}});
    return w;
}

// PRNDATA is bound like the two columns before it, as a value and not as part of the SQL text, so
// quotes or line breaks inside a print layout cannot disturb the statement.
const RowWriter& MasterRecords::dizayn()
{
    static const RowWriter w =
        RowWriter::of<TDizaynRecord>(QStringLiteral("TBLPRINTER"), {{"PRNTYPE"}, {"ISLEM"}, {"PRNDATA"}});
    return w;
}

// Only the first column is renamed: the agreement's ANLASMANO is what ends up in ANLASMAADI.
// BASLIKID and KARTNO are carried side by side as separate keys, and neither replaces the other.
const RowWriter& MasterRecords::kartAnlasma()
{
    static const RowWriter w = RowWriter::of<TKartAnlasmaRecord>(
        QStringLiteral("TBLKARTANLASMA"),
        {{"ANLASMAADI", "ANLASMANO"}, {"BANKA"}, {"KARTADI"}, {"BASLIKID"}, {"KARTNO"}, {"DELETED"}, {"KAYITTARIHI"}});
    return w;
}

// FILTREALANI and FILTREDEGERI belong together, a field and the value it is filtered by, with
// MAXIMUMMIKTAR as the limit. The value has no RawText form here, in contrast to FLDVALUE in the
// protocol rules.
const RowWriter& MasterRecords::urunKisitlama()
{
    static const RowWriter w = RowWriter::of<TUrunKisitlamaRecord>(
        QStringLiteral("TBLURUNKISITLAMA"), {{"FILTREALANI"}, {"FILTREDEGERI"}, {"MAXIMUMMIKTAR"}});
    return w;
}

// One row for each order line, carrying both the order's SIPARISID and the line's SATIRID. An
// order with three lines thus repeats SIPARISID and BELGENO three times.
const RowWriter& MasterRecords::bekleyenSiparis()
{
    // Price and quantity are rounded before they are bound: 12.3456 is stored as 12.35. Quantities
    // lose more here than in envanter(), where the same number would become 12.346, so the two
    // should not be compared for exact equality.
    static const RowWriter w = RowWriter::of<TBekleyenSiparisRecord>(QStringLiteral("TBLBEKLEYENSIPARIS"),
                                                                     {{"CARIID", "MUSTERIID"},
                                                                      {"SIPARISID"},
                                                                      {"SATIRID"},
                                                                      {"STOKID"},
                                                                      {"BIRIMID"},
                                                                      {"KDV"},
                                                                      {"FIYAT", nullptr, R2},
                                                                      {"MIKTAR", nullptr, R2},
                                                                      {"BELGENO"},
                                                                      {"TARIH"}});
    return w;
}

// These are the rows adjustEnvanterForDeviceDocuments later reads and corrects, so the stock must
// be stored before it runs. Both round to three decimals; a coarser form here would make the
// stored quantity differ from the one the server sent.
const RowWriter& MasterRecords::envanter()
{
    static const RowWriter w = RowWriter::of<TEnvanterRecord>(QStringLiteral("TBLDEPOENVANTER"),
                                                              {{"DEPOID"}, {"STOKID"}, {"ENVANTER", nullptr, R3}});
    return w;
}

// DateOnly leaves the time of day out of VADE, so debts due on one day carry the same value
// whatever time came with them. BORC 199.994 is stored as 199.99.
const RowWriter& MasterRecords::borcVadesi()
{
    static const RowWriter w = RowWriter::of<TBorcVadesiRecord>(
        QStringLiteral("TBLBORCVADESI"), {{"CARIID"}, {"VADE", nullptr, ColumnForm::DateOnly}, {"BORC", nullptr, R2}});
    return w;
}

// The region's row holds nothing but its salesperson, and its own key is not among the values. The
// caller has to know that key before it can store the region's customers through bolgeCari().
const RowWriter& MasterRecords::bolge()
{
    static const RowWriter w = RowWriter::of<TBolgeRecord>(QStringLiteral("TBLBOLGELER"), {{"PERSONEL"}});
    return w;
}

// BOLGEID is missing from the list because the record has no part in it: the caller supplies it
// first. For region 7 the bound values are 7, CARIID, GUN, SIRANO; appending the 7 at the end
// would shift each value by one column.
const RowWriter& MasterRecords::bolgeCari()
{
    static const RowWriter w =
        RowWriter::of<TBolgeCariRecord>(QStringLiteral("TBLBOLGELERDETAY"), {{"CARIID"}, {"GUN"}, {"SIRANO"}});
    return w;
}

// Stores the period and the VAT setting of a protocol. Its key is not in the list, yet the three
// detail writers below depend on it, so this row comes first and its rules and campaigns follow.
const RowWriter& MasterRecords::protokolBaslik()
{
    static const RowWriter w =
        RowWriter::of<TProtokolRecord>(QStringLiteral("TBLPROTOKOLBASLIK"), {{"BASLAMA"}, {"BITIS"}, {"KDVDAHIL"}});
    return w;
}

// With PROTOKOLID in front, a rule binds four values: the key, OPERAND, FIELDNAME and FLDVALUE.
// RawText is what keeps the typed text from going through the form used by columns that name none.
const RowWriter& MasterRecords::protokolCari()
{
    // Rule values are compared as the administrator typed them.
    static const RowWriter w = RowWriter::of<TProtokolCariRecord>(
        QStringLiteral("TBLPROTOKOLCARI"), {{"OPERAND"}, {"FIELDNAME"}, {"FLDVALUE", nullptr, ColumnForm::RawText}});
    return w;
}

// Starts with the same three rule columns as protokolCari() and adds what the rule grants.
// FLDVALUE has to stay RawText in both lists, or the same typed value would be stored differently
// for customers and for stock cards.
const RowWriter& MasterRecords::protokolStok()
{
    // The price and the four discounts are rounded one by one, so a discount of 33.333 is stored
    // as 33.33 and later calculations start from that. FIYATTIP is a kind and not an amount, hence
    // no form.
    static const RowWriter w = RowWriter::of<TProtokolStokRecord>(QStringLiteral("TBLPROTOKOLSTOK"),
                                                                  {{"OPERAND"},
                                                                   {"FIELDNAME"},
                                                                   {"FLDVALUE", nullptr, ColumnForm::RawText},
                                                                   {"FIYATTIP"},
                                                                   {"FIYAT", nullptr, R2},
                                                                   {"ISKONTO1", nullptr, R2},
                                                                   {"ISKONTO2", nullptr, R2},
                                                                   {"ISKONTO3", nullptr, R2},
                                                                   {"ISKONTO4", nullptr, R2}});
    return w;
}

// Spells its price columns FIATTIP and FIAT where protokolStok() has FIYATTIP and FIYAT, so
// entries cannot be copied between the two lists unchanged. Amounts have no rounding form here: a
// discount of 33.333 is not cut to two decimals as it is there.
const RowWriter& MasterRecords::protokolKampanya()
{
    static const RowWriter w = RowWriter::of<TProtokolKampanyaRecord>(QStringLiteral("TBLPROTOKOLKAMPANYA"),
                                                                      {{"STOKID"},
                                                                       {"MIKTAR"},
                                                                       {"FIATTIP"},
                                                                       {"FIAT"},
                                                                       {"ISKONTO1"},
                                                                       {"ISKONTO2"},
                                                                       {"ISKONTO3"},
                                                                       {"ISKONTO4"},
                                                                       {"OPSIYONGUN"},
                                                                       {"FIELDNAME"},
                                                                       {"HEDEFSTOK"},
                                                                       {"HEDEFMIKTAR"}});
    return w;
}

// Table goes into the SQL text, since a placeholder can stand for a value but not for a table
// name. It must come from the program's own constants and name a table that has the writer's
// columns.
RowInsert InsertBankaRecord(const QString& Table, const TBankaRecord& Rec)
{
    return insertOf(MasterRecords::banka(), Table, Rec);
}

// The table named in the writer is not consulted here; the name passed in decides where the row
// goes.
RowInsert InsertKodAdRecord(const QString& Table, const TKodAdRecord& Rec)
{
    return insertOf(MasterRecords::kodAd(), Table, Rec);
}

// Each call builds the SQL text again, which suits single records. For many units, one statement
// prepared from stokBirim() and filled with each record's values avoids that.
RowInsert InsertStokBirimRecord(const QString& Table, const TStokBirimRecord& Rec)
{
    return insertOf(MasterRecords::stokBirim(), Table, Rec);
}

// Returns the statement without running it, so a key already present in the table shows up as an
// error only when the caller executes it.
RowInsert InsertCariRecord(const QString& Table, const TCariRecord& Rec)
{
    return insertOf(MasterRecords::cari(), Table, Rec);
}

RowInsert InsertDepoRecord(const QString& Table, const TDepoRecord& Rec)
{
    return insertOf(MasterRecords::depo(), Table, Rec);
}

// The renamed columns are resolved inside the writer, so callers fill ID, ALISKURU and SATISKURU
// in the record and never deal with the local names.
RowInsert InsertDovizRecord(const QString& Table, const TDovizRecord& Rec)
{
    return insertOf(MasterRecords::doviz(), Table, Rec);
}

RowInsert InsertKasaRecord(const QString& Table, const TKasaRecord& Rec)
{
    return insertOf(MasterRecords::kasa(), Table, Rec);
}

// The values are the record's at the time of the call; changing Rec afterwards means calling again
// for a new RowInsert.
RowInsert InsertPersonelRecord(const QString& Table, const TPersonelRecord& Rec)
{
    return insertOf(MasterRecords::personel(), Table, Rec);
}

// The values come in the writer's column order, with MALIYET ahead of GRUPADI, so they must not be
// paired with a handwritten INSERT that follows the record's field order.
RowInsert InsertStokRecord(const QString& Table, const TStokRecord& Rec)
{
    return insertOf(MasterRecords::stok(), Table, Rec);
}

} // namespace vl::client
