/*
 * Builds the list of extra tables as plain data: small helpers make one field each, and
 * erpExtraTables strings them into definitions with the dialect's current time as the date-time
 * default. Nothing here touches a database; planColumnChanges compares such a definition with the
 * columns that exist. The indexes and generator names are given by separate functions that refer
 * to the same tables by name, so a table or column renamed in the list must be renamed there too.
 */
#include "store/ErpExtraTables.h"

namespace vl::server {

namespace {

// Column kinds of the table lists below.
TBaseField key(const char* name)
{
    // The values are name, type, size, decimals and default, in that order; the helpers below fill
    // the same five.
    return {QString::fromLatin1(name), TFieldType::AutoInc, 0, 0, {}};
}
TBaseField integer(const char* name)
{
    // An existing SMALLINT or BIGINT column also counts as an integer when the definition is
    // compared, so it is kept as it is.
    return {QString::fromLatin1(name), TFieldType::Integer, 0, 0, {}};
}
TBaseField text(const char* name, int size)
{
    // The size matters for existing databases too: raising it here makes planColumnChanges widen a
    // shorter column, while lowering it changes nothing in a column already made.
    return {QString::fromLatin1(name), TFieldType::WideString, size, 0, {}};
}
// DECIMAL(18, 4) when the table is made, DECIMAL(18, 8) when the column is added.
TBaseField decimal(const char* name)
{
    // The 8 is the number of decimals asked of an existing column. A column made as DECIMAL(18, 4)
    // holds 14 whole digits, more than the 10 that DECIMAL(18, 8) leaves, so later checks do not
    // try to alter it.
    return {QString::fromLatin1(name), TFieldType::Float, 0, 8, {}};
}

} // namespace

std::vector<TableDefinition> erpExtraTables(const TBaseTable& dialect, const QString& subeTableName)
{
    const QString now = dialect.NowString();
    // Captures now by reference, which holds because the lambda is used only inside this function.
    // Each date-time column gets this default, TESLIMTARIHI and BITIS included, so a row inserted
    // without one takes the default instead of staying null.
    const auto datetime = [&now](const char* name) {
        return TBaseField{QString::fromLatin1(name), TFieldType::DateTime, 0, 0, now};
    };
    // Covers the usual table: its columns may be added and widened, and it names no key generator
    // of its own. Tables that differ are built as a variable first and changed before they join
    // the list.
    const auto table = [](const char* name, std::vector<TBaseField> fields) {
        return TableDefinition{QString::fromLatin1(name), std::move(fields), false, {}};
    };

    std::vector<TableDefinition> t;
    t.push_back(table("TBLARACYUKLEMEBASLIK",
                      {key("ID"), text("SOFOR", 128), text("PLAKA", 16), text("CEPTEL", 32), datetime("CIKISTARIHI")}));
    // BASLIKID and EXTERNALID each have an index in erpExtraIndexes.
    t.push_back(table("TBLARACYUKLEMEDETAY",
                      {key("ID"), integer("BASLIKID"), integer("EXTERNALID"), decimal("MIKTAR"),
                       datetime("TESLIMTARIHI"), text("ACIKLAMA", 128), text("TESLIMALAN", 64)}));
    t.push_back(table("TBLEFATURAAYAR",
                      {key("ID"), text("VKN", 32), text("USERNAME", 32), text("PASSWORD", 32), integer("ISLEMTIPI")}));
    t.push_back(table("TBLEFATURABIRIM", {key("ID"), text("BIRIMADI", 32), text("EFATURABIRIMADI", 32)}));
    t.push_back(table("TBLEFATURAGONDERICI",
                      {key("ID"), text("UNVAN", 128), text("CADDE", 255), text("BINANO", 32), text("POSTAKODU", 16),
                       text("IL", 32), text("ILCE", 32), text("VERGIDAIRESI", 64), text("VERGINO", 32),
                       text("TICARETSICILNO", 32), text("MERSISNO", 32), text("TELEFON", 32), text("FAKS", 32),
                       text("EMAIL", 128), text("WEB", 128), text("YETKILIADI", 64), text("YETKILISOYADI", 64)}));
    // MODULID and KARTNO form one index together in erpExtraIndexes.
    t.push_back(table(
        "TBLEFATURALOG",
        {key("ID"), integer("MODULID"), integer("KARTNO"), text("ETTN", 64), datetime("TARIH"), text("OID", 64)}));
    t.push_back(table("TBLEFATURASTOK", {key("ID"), text("CINSI", 255), integer("KARTNO")}));
    t.push_back(table("TBLETIKET", {key("ID"),          datetime("TARIH"), text("CARINO", 25), integer("PAKETNO"),
                                    text("STOKNO", 64), integer("BOY1"),   integer("BOY2"),    integer("BOY3"),
                                    integer("BOY4"),    integer("BOY5"),   integer("BOY6"),    integer("ADET1"),
                                    integer("ADET2"),   integer("ADET3"),  integer("ADET4"),   integer("ADET5"),
                                    integer("ADET6"),   decimal("MIKTAR"), decimal("NETKG"),   decimal("BRUTKG")}));
    t.push_back(table("TBLGPSDATA",
                      {key("ID"), datetime("TARIH"), integer("PLASIYER"), integer("CARIID"), decimal("LONGITUDE"),
                       decimal("LATITUDE"), text("ADRES", 255)}));
    t.push_back(table("TBLKOLIAYARLAR", {key("ID"), integer("KARTONSAYISI"), integer("KATSAYISI"), integer("KODADI")}));
    t.push_back(table("TBLKOLILER", {key("ID"), text("KOLIADI", 25)}));
    TableDefinition log =
        table("TBLLOG",
              {key("ID"), datetime("TARIH"), integer("ISLEM"), integer("MODUL"), integer("PLASIYER"), integer("CARIID"),
               decimal("LONGITUDE"), decimal("LATITUDE"), decimal("ISLEMTUTARI"), decimal("TOPLAMMIKTAR")});
    // Only this definition carries its generator's name, TBLLOG_ID; the others leave keyGenerator
    // empty. It has to be set before the move below, which empties log.
    log.keyGenerator = erpExtraTableGenerator(log.name);
    t.push_back(std::move(log));
    // This table and the next two repeat the filter, group and price columns for different scopes.
    // The second adds PERSONELID, DEPO, KASA and BANKA, the third SUBEID and FIYATADI, so a change
    // to a shared column usually concerns all three.
    t.push_back(table("TBLMAGAZAGENELAYAR",
                      {key("ID"), text("URUNFILTREFIELD", 32), text("URUNFILTREVALUE", 32), text("GRUPADI", 32),
                       text("ALTGRUPADI", 32), integer("YETKI"), integer("FIYATGRUBU"), integer("ANAFIYAT"),
                       integer("CARIFIYATGRUBU")}));
    t.push_back(table("TBLMAGAZAPERSONELAYAR",
                      {key("ID"), integer("PERSONELID"), text("URUNFILTREFIELD", 32), text("URUNFILTREVALUE", 32),
                       text("GRUPADI", 32), text("ALTGRUPADI", 32), integer("DEPO"), integer("KASA"), integer("BANKA"),
                       integer("YETKI"), integer("FIYATGRUBU"), integer("ANAFIYAT"), integer("CARIFIYATGRUBU")}));
    t.push_back(table("TBLMAGAZASUBEAYAR",
                      {key("ID"), integer("SUBEID"), text("URUNFILTREFIELD", 32), text("URUNFILTREVALUE", 32),
                       text("GRUPADI", 32), text("ALTGRUPADI", 32), integer("YETKI"), integer("FIYATGRUBU"),
                       integer("ANAFIYAT"), integer("CARIFIYATGRUBU"), text("FIYATADI", 64)}));
    t.push_back(table("TBLMAGAZAUYGULAMA",
                      {key("ID"), integer("TIP"), text("KOD", 64), text("ACIKLAMA", 128), datetime("BASLAMA"),
                       datetime("BITIS"), integer("UYGULAMATIPI"), integer("ONCELIK"), decimal("MINIMUMTUTAR"),
                       text("DEGER", 32), decimal("UYGULAMATLDEGERI"), decimal("MINSATISTUTARI")}));
    t.push_back(table("TBLMAGAZAUYGULAMAHAREKET",
                      {key("ID"), integer("CARIID"), integer("TIP"), datetime("SONKULLANMA"), decimal("TUTAR"),
                       integer("UYGULAMABELGENO"), datetime("TARIH"), text("BARKOD", 64), integer("ADET"),
                       integer("ISLEM"), integer("ENTEGRE")}));
    t.push_back(
        table("TBLMAGAZAUYGULAMALINK",
              {key("ID"), datetime("TARIH"), integer("SUBE"), integer("PERSONEL"), integer("CARIID"),
               decimal("KAMPANYAINDIRIM"), integer("PUANADET"), decimal("PUANTUTAR"), integer("INDIRIMCEKIADET"),
               decimal("INDIRIMCEKITUTAR"), integer("HEDIYECEKIADET"), integer("ENTEGRE")}));
    t.push_back(table("TBLMAGAZAUYGULAMASTOKLAR", {key("ID"), integer("BASLIKID"), integer("STOKID")}));
    t.push_back(table("TBLMAGAZAUYGULAMASUBE", {key("ID"), integer("BASLIKID"), integer("SUBE")}));
    // Has no key column, unlike the other tables in the list, since the table already exists with
    // the ERP's own columns. With addOnly set, a missing column such as DEPOKARTNO is still added,
    // but a KULLANICIADI shorter than 32 is only noted.
    TableDefinition personel = table("TBLPERSONEL",
                                     {integer("SUBEID"), text("KULLANICIADI", 32), text("PASSWORD", 32),
                                      integer("KASAKARTNO"), integer("DEPO"), integer("DEPOKARTNO")});
    personel.addOnly = true; // the salesperson table is the ERP's: only the columns we need are added
    t.push_back(std::move(personel));
    t.push_back(table("TBLPERSONELHELPER",
                      {key("ID"), decimal("KAPASITE"), integer("PERSONEL"), integer("FINANSMANKASA"),
                       text("FATURAKASA", 64), text("SUBE", 64), decimal("MAXISKONTO"), integer("DEPO"),
                       text("BELGEBASLIK", 8), decimal("SATISLIMITI")}));
    t.push_back(
        table("TBLPRIMODEME",
              {key("ID"), integer("PLASIYER"), integer("AY"), integer("YIL"), decimal("ODEME"), datetime("TARIH")}));
    t.push_back(table("TBLVLONLINEDATA",
                      {key("ID"), integer("MODUL"), integer("PERSONEL"), integer("CARIID"), datetime("TARIH"),
                       decimal("TUTAR"), integer("ISTIYOR"), text("BELGENO", 64)}));
    t.push_back(table("TBLVLZIYARET",
                      {key("ID"), integer("PERSONEL"), integer("CARIID"), datetime("TARIH"), text("ACIKLAMA", 255)}));
    // Written out in full because the name comes from the caller as a QString, while the table
    // helper takes a literal. Its key is IND, not ID, so code that assumes an ID column in each of
    // these tables does not fit this one.
    TableDefinition sube{subeTableName,
                         {key("IND"), text("SUBEADI", 64), text("DATABASEADI", 64), integer("DEPO"),
                          integer("PERSONEL"), integer("KASA"), integer("BANKA"), text("YONETICIKULLANICIADI", 32),
                          text("YONETICISIFRESI", 32), text("IPADRESI", 32), text("SQLUSER", 32), text("SQLPASS", 32)},
                         false,
                         {}};
    t.push_back(std::move(sube));
    t.push_back(table("TBLTALEPBASLIK", {key("ID"), datetime("TARIH"), integer("PLASIYER"), integer("SENDSERVER")}));
    // BASLIKID is indexed in erpExtraIndexes.
    t.push_back(table("TBLTALEPDETAY",
                      {key("ID"), integer("BASLIKID"), integer("BIRIMID"), decimal("MIKTAR"), integer("STOKID")}));
    t.push_back(table("TBLURUNKISITLAMA",
                      {key("ID"), integer("FILTREALANI"), decimal("MAXIMUMMIKTAR"), text("FILTREDEGERI", 64)}));
    return t;
}

std::vector<ExtraIndex> erpExtraIndexes()
{
    // Each entry is index name, table, columns. Index names are unique across a whole Firebird
    // database, not per table, so each one starts with its table's name. In the two-column index
    // the order counts: it helps a search by MODULID alone or with KARTNO, but not one by KARTNO
    // alone.
    return {
        {QStringLiteral("TBLARACYUKLEMEDETAY_EXTERNALID"),
         QStringLiteral("TBLARACYUKLEMEDETAY"),
         {QStringLiteral("EXTERNALID")}},
        {QStringLiteral("TBLARACYUKLEMEDETAY_BASLIKID"),
         QStringLiteral("TBLARACYUKLEMEDETAY"),
         {QStringLiteral("BASLIKID")}},
        {QStringLiteral("TBLEFATURALOG_INDEX"),
         QStringLiteral("TBLEFATURALOG"),
         {QStringLiteral("MODULID"), QStringLiteral("KARTNO")}},
        {QStringLiteral("TBLTALEPDETAY_BASLIKID"), QStringLiteral("TBLTALEPDETAY"), {QStringLiteral("BASLIKID")}},
    };
}

QString erpExtraTableGenerator(const QString& table)
{
    // The name must come without the adapter's prefix, or TBLLOG is not recognised and gets the
    // general form. Case does not matter for this comparison.
    if (table.compare(QLatin1String("TBLLOG"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TBLLOG_ID");
    // The name is used in the case it was given: TBLKOLILER gives TBLKOLILER_GEN.
    return table + QStringLiteral("_GEN");
}

} // namespace vl::server
