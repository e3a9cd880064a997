/*
 * Describes the client's local SQLite database as data (tables, indexes and views) and turns the
 * descriptions into the SQL that creates them. Most tables have a literal column list of their
 * own, while the header and line tables of the document kinds are derived from four shared
 * templates, adjusted by the stem in the table's name. The three accessors build their lists on
 * the first call and then return the same constant objects. Nothing here opens or changes a
 * database: running the statements is left to the caller. The adjusting helpers find columns by
 * their full definition text, so a definition reworded in a template has to be reworded in the
 * helper that looks for it too.
 */
#include "client/core/db/LocalSchema.h"

#include <QHash>

namespace vl::client {

namespace {

// Columns as "name type" joined by "; ". Declared types are kept exactly:
// they decide SQLite's column affinity and how readers get the values.
const char* const kTradeHeader = "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; CARIID int; TUTARI Extended; "
                                 "BELGENO VARCHAR(64); ACIKLAMA VARCHAR(64); TARIH datetime; ISKONTOTIP int; "
                                 "ALTISKONTO1Y Extended; ALTISKONTO2Y Extended; ALTISKONTO1 Extended; "
                                 "ALTISKONTO2 Extended; SATIRISKONTOSU Extended; OZELKOD1 VARCHAR(64); "
                                 "OZELKOD2 VARCHAR(64); OZELKOD3 VARCHAR(64); OZELKOD4 VARCHAR(64); "
                                 "OZELKOD5 VARCHAR(64); DOVIZID int; KUR Extended; DEPOID int; PERSONELID int; "
                                 "CARIDOVIZTUTARI Extended; KDV Extended; AY int; YIL int; DELETED int; "
                                 "KAYITTARIHI datetime; KARTNO int; VADE datetime; RECETE int; SENDSERVER int; "
                                 "ENTEGRE int; MASRAF Extended; NOTLAR VARCHAR(255); OTVTUTARI Extended; "
                                 "ISTIYOR INTEGER";

// Shared by the line tables of the nine trade kinds and by TBLFATURATEMP, so a column added here
// reaches all ten. FATURAID holds the KARTNO of the header row, not its ID, and BIRIMID the KARTNO
// of a TBLBIRIMLEREX row, as the joins of the stock view show. ACIKLAMA has to stay directly
// behind OKUMASAYISI, because tradeLine swaps those two neighbours by position.
const char* const kTradeLine = "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; FATURAID int; STOKID int; "
                               "BIRIMID int; MIKTARI Extended; KDV int; KDVTUTARI Extended; ISKONTO1 Extended; "
                               "ISKONTO2 Extended; ISKONTO3 Extended; ISKONTO4 Extended; FIYATI Extended; "
                               "DOVIZID int; KUR Extended; ISKONTOTOPLAMI Extended; SIRANO int; SERINO VARCHAR(64); "
                               "KOD1 VARCHAR(64); KOD2 VARCHAR(64); KOD3 VARCHAR(64); KOD4 VARCHAR(64); "
                               "KOD5 VARCHAR(64); DEPOID int; PERSONEL int; OKUMASAYISI int; ACIKLAMA VARCHAR(64); "
                               "OTVYUZDE Extended; OTVTUTARI Extended";

// A superset for the three movement kinds: movementHeader takes ISTIYOR out again for the kinds
// that do not have it. GIRDEPOID is the receiving warehouse beside the giving DEPOID, and the
// stock view reads both. Unlike the trade header there is no SENDSERVER column, and ENTEGRE
// defaults to 0, so an INSERT that leaves it out stores 0 rather than NULL.
const char* const kMovementHeader = "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; CARIID int; TUTARI Extended; "
                                    "BELGENO VARCHAR(64); ACIKLAMA VARCHAR(64); TARIH datetime; ISKONTOTIP int; "
                                    "ALTISKONTO1Y Extended; ALTISKONTO2Y Extended; ALTISKONTO1 Extended; "
                                    "ALTISKONTO2 Extended; SATIRISKONTOSU Extended; OZELKOD1 VARCHAR(64); "
                                    "OZELKOD2 VARCHAR(64); OZELKOD3 VARCHAR(64); OZELKOD4 VARCHAR(64); "
                                    "OZELKOD5 VARCHAR(64); DOVIZID int; KUR Extended; DEPOID int; GIRDEPOID int; "
                                    "PERSONELID int; CARIDOVIZTUTARI Extended; KDV Extended; AY int; YIL int; "
                                    "DELETED int; KAYITTARIHI datetime; KARTNO int; VADE datetime; MASRAF Extended; "
                                    "KAPANDI int; ENTEGRE integer DEFAULT 0; NOTLAR VARCHAR(255); ISTIYOR INTEGER";

// Also a superset: movementLine drops OKUMASAYISI where the kind lacks it. Compared with the trade
// line it has TESLIMALINAN and MALIYET but no OTVYUZDE or OTVTUTARI, so an INSERT naming the trade
// columns cannot be reused unchanged for these tables.
const char* const kMovementLine = "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; FATURAID int; STOKID int; "
                                  "BIRIMID int; MIKTARI Extended; KDV int; KDVTUTARI Extended; ISKONTO1 Extended; "
                                  "ISKONTO2 Extended; ISKONTO3 Extended; ISKONTO4 Extended; FIYATI Extended; "
                                  "DOVIZID int; KUR Extended; ISKONTOTOPLAMI Extended; SIRANO int; SERINO VARCHAR(64); "
                                  "TESLIMALINAN Extended; KOD1 VARCHAR(64); KOD2 VARCHAR(64); KOD3 VARCHAR(64); "
                                  "KOD4 VARCHAR(64); KOD5 VARCHAR(64); DEPOID int; PERSONEL int; OKUMASAYISI int; "
                                  "ACIKLAMA VARCHAR(64); MALIYET Extended";

// One table whose columns are written out in full. Both pointers refer to string literals or to
// the templates above, so nothing is owned or freed, and columns uses the same "; " separated form
// as the templates.
struct FixedTable {
    const char* name;
    const char* columns;
};

// The order of the entries has no effect, since buildTables looks them up by name and takes the
// order from kTableOrder. An entry whose name is not in kTableOrder is therefore not created at
// all. If a name appeared twice, the later entry would replace the earlier one. The ID columns
// need the exact type INTEGER in either case, because SQLite accepts AUTOINCREMENT on no other
// type, not even int.
const FixedTable kFixedTables[] = {
    {"TBLCARI",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; FIRMAKODU VARCHAR(128); "
     "FIRMAADI VARCHAR(128); FIRMAUNVANI VARCHAR(255); YETKILI VARCHAR(64); "
     "FIRMATIPI int; KAYITTARIHI datetime; DELETED int; BAKIYE Extended; "
     "VERGIDAIRESI VARCHAR(64); VERGINO VARCHAR(15); KOD1 VARCHAR(64); KOD2 VARCHAR(64); "
     "KOD3 VARCHAR(64); KOD4 VARCHAR(64); KOD5 VARCHAR(64); EMAIL VARCHAR(64); "
     "URL VARCHAR(64); TELEFON1 VARCHAR(64); TELEFON2 VARCHAR(64); TELEFON3 VARCHAR(64); "
     "FAKS VARCHAR(64); ADRES text; RISKLIMITI Extended; DOVIZID int; "
     "SATISISKONTO VARCHAR(32); TLBAKIYE Extended; VADEFARKI Extended; "
     "SATISYAPILMASIN int; KARTNO int; OPSIYONGUN int; SEHIR VARCHAR(50); "
     "GRUPADI VARCHAR(64); ILCE VARCHAR(50); ANAHESAP int; BARKOD VARCHAR(64); "
     "FIYATGRUBU int; ALISISKONTO VARCHAR(32); ULKE VARCHAR(64); POSTAKODU VARCHAR(64); "
     "EFATURACARI int"},
    {"TBLCARISUBELER",
     "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; CARIID INT; EXTERNALID INT; "
     "SUBEADI VARCHAR(64); ADRESI VARCHAR(128)"},
    {"TBLSTOKLAR",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; CINSI VARCHAR(100); "
     "STOKKODU VARCHAR(64); ALTSEVIYE Extended; USTSEVIYE Extended; GIREN Extended; "
     "CIKAN Extended; KAYITTARIHI datetime; DELETED int; KOD1 VARCHAR(64); "
     "KOD2 VARCHAR(64); KOD3 VARCHAR(64); KOD4 VARCHAR(64); KOD5 VARCHAR(64); "
     "ANABIRIM int; KDV int; RESIM blob; KDVDAHIL int; STOKTIPI int; KARTNO int; "
     "SATF1DTARIH datetime; SATF2DTARIH datetime; SATF3DTARIH datetime; "
     "SATF4DTARIH datetime; ETKENMADDE VARCHAR(50); TEDARIKCI int; MALIYET Extended; "
     "GRUPADI VARCHAR(64); KARORANI Extended; IKRAM int; OTVYUZDE Extended"},
    {"TBLBIRIMLEREX",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; STOKID int; KAYITTARIHI datetime; "
     "BARKOD VARCHAR(64); BIRIMADI VARCHAR(32); SATISFIYATI1 Extended; "
     "SATISFIYATI2 Extended; SATISFIYATI3 Extended; SATISFIYATI4 Extended; "
     "SATISFIYATIPB1 int; SATISFIYATIPB2 int; SATISFIYATIPB3 int; SATISFIYATIPB4 int; "
     "ALISFIYATI1 Extended; ALISFIYATI2 Extended; ALISFIYATI3 Extended; "
     "ALISFIYATI4 Extended; ALISFIYATIPB1 int; ALISFIYATIPB2 int; ALISFIYATIPB3 int; "
     "ALISFIYATIPB4 int; CARPAN Extended; KARTNO int; EN Extended; BOY Extended; "
     "YUKSEKLIK Extended; PLUNO int; MINUMUMFIYAT Extended; MAXIMUMFIYAT Extended; "
     "MINUMUMFIYATPB int; MAXIMUMFIYATPB int; EXTERNALDBIND int; SATISINDIRIM Extended"},
    {"TBLBIRIMMUADILKOD",
     "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; BIRIMKARTNO INT; RENK INT; "
     "DESEN INT; BEDEN INT; BARKOD VARCHAR(64)"},
    {"TBLDOVIZLER",
     "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; EXTERNALID INT; SEMBOL VARCHAR(8); "
     "ACIKLAMA VARCHAR(64); SATISKUR DECIMAL(18, 4); ALISKUR DECIMAL(18, 4)"},
    {"TBLDEPOLAR",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; KOD VARCHAR(64); "
     "ACIKLAMA VARCHAR(128); DELETED int; KAYITTARIHI datetime; KARTNO int"},
    {"TBLDEPOENVANTER",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; DEPOID Int; STOKID Int; "
     "ENVANTER DECIMAL(18, 4)"},
    {"TBLKASALAR",
     "ID integer PRIMARY KEY AUTOINCREMENT; KASAADI VARCHAR(64); ACIKLAMA VARCHAR(64); "
     "KARTNO int; DELETED int; KAYITTARIHI datetime"},
    {"TBLBANKALAR",
     "ID integer PRIMARY KEY AUTOINCREMENT; BANKAKODU VARCHAR(32); BANKAADI VARCHAR(64); "
     "MUDUR VARCHAR(50); MUDURCEPTEL VARCHAR(64); YETKILI VARCHAR(50); "
     "TELEFON VARCHAR(64); FAX VARCHAR(64); HESAPNO VARCHAR(50); DOVIZID int; "
     "KOD1 VARCHAR(64); KOD2 VARCHAR(64); KOD3 VARCHAR(64); KOD4 VARCHAR(64); "
     "KOD5 VARCHAR(64); KOMISYON int; ADRES ntext; SUBE VARCHAR(64); DELETED int; "
     "KAYITTARIHI datetime; KARTNO int; ISLEMUYARISI ntext; UYARIACIKLAMA ntext; "
     "IBANNO VARCHAR(64)"},
    {"TBLKARTANLASMA",
     "ID integer PRIMARY KEY AUTOINCREMENT; ANLASMAADI VARCHAR(64); BANKA VARCHAR(64); "
     "KARTADI VARCHAR(64); BASLIKID int; KARTNO int; DELETED int; KAYITTARIHI datetime"},
    {"TBLPERSONEL",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; AD VARCHAR(25); SOYAD VARCHAR(25); "
     "RESIM blob; ADRES text; TELEFON1 VARCHAR(12); TELEFON2 VARCHAR(12); "
     "SICILNO VARCHAR(10); KIMLIKNO VARCHAR(15); UYRUGU VARCHAR(15); KANGRUBU VARCHAR(8); "
     "MESLEGI VARCHAR(50); TAHSILI VARCHAR(15); EHLIYETSINIFI VARCHAR(2); "
     "EHLIYETNO VARCHAR(64); BANKA VARCHAR(64); BANKASUBE VARCHAR(64); "
     "BANKAHESAPNO VARCHAR(25); ISEGIRISTARIHI datetime; GOREVI VARCHAR(40); "
     "SSKSICILNO VARCHAR(64); CINSIYET VARCHAR(5); MEDENIHAL VARCHAR(5); COCUKSAYISI int; "
     "ISTENCIKISTARIHI datetime; CIKISNEDENI VARCHAR(50); BABAADI VARCHAR(15); "
     "ANAADI VARCHAR(15); DOGUMTARIHI datetime; DOGUMYERI VARCHAR(64); "
     "NUFUSSERINO VARCHAR(15); NUFUSIL VARCHAR(64); NUFUSILCE VARCHAR(64); "
     "NUFUSMAHKOY VARCHAR(64); NUFUSCILTNO VARCHAR(8); NUFUSAILESIRANO VARCHAR(8); "
     "NUFUSSIRANO VARCHAR(10); DINI VARCHAR(15); VERYER VARCHAR(15); VERTARIH datetime; "
     "EMAIL VARCHAR(50); WEB VARCHAR(50); ASKERLIKYAPTI int; ILKSOYADI VARCHAR(25); "
     "ONISUNVANI VARCHAR(50); ONISADRESI VARCHAR(100); ONISTEL VARCHAR(100); BOY int; "
     "KILO int; KAYITTARIHI datetime; DELETED int; AKTIF int; KOD1 VARCHAR(64); "
     "KOD2 VARCHAR(64); KOD3 VARCHAR(64); KOD4 VARCHAR(64); KOD5 VARCHAR(64); "
     "DEPARTMAN VARCHAR(50); KARTNO int; PERSONELTIP int; DEPOKARTNO int; FIATGRUBU int; "
     "SILME int; PRINTER int; TURKCEPRINTER int; BAUDRATE int; "
     "TERMINALDIZINI VARCHAR(50); ISKONTOYAPAR int; FIATDEGISTIRIR int; "
     "EKSISATISYAPAR int; OPSIYONDEGISTIRIR int; ROOTAUY int; ROOTDISITAHSILAT int; "
     "ROOTDISISIPARIS int; RAFKONTROL int; COMPORT VARCHAR(16); "
     "MUSTERISIRALAMA VARCHAR(64); MUSTERIDOLDUR int; STOKDOLDUR int; ILKFATURANO int; "
     "ILKIRSALIYENO int; UYARIACIKLAMA text; ISLEMUYARISI text; MAAS Extended; "
     "AILEGECIMINDIRIMI Extended; MAASTIPI int; KULLANICIADI VARCHAR(64) COLLATE NOCASE; "
     "PASSWORD VARCHAR(64) COLLATE NOCASE; PRIMORANI int; KASAKARTNO int; "
     "IADEDEPOKARTNO int; DEPO int; ENTEGRE int; ARACKAPASITE Extended; "
     "MAXISKONTO Extended; SATISLIMITI Extended; BELGEBASLIK VARCHAR(8) COLLATE NOCASE; "
     "FATURANO int; TAHSILATNO int"},
    {"TBLBAYRAKKODLARI", "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; KOD INTEGER; BIRIMADI VARCHAR(8)"},
    {"TBLBOLGELER",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; PERSONEL INT; "
     "PERSONELADI VARCHAR(128); ACIKLAMA VARCHAR(128)"},
    {"TBLBOLGELERDETAY",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; GUN INT; SIRANO DECIMAL(18, 4); "
     "BOLGEID INT; CARIID INT; FIRMAKODU VARCHAR(80); FIRMAADI VARCHAR(80)"},
    {"TBLPROTOKOLBASLIK",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; KOD VARCHAR(32); BASLAMA DATETIME; "
     "BITIS DATETIME; KDVDAHIL INT"},
    {"TBLPROTOKOLCARI",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; PROTOKOLID Int; OPERAND Int; "
     "FIELDNAME Int; FLDVALUE VARCHAR(64)"},
    {"TBLPROTOKOLSTOK",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; PROTOKOLID Int; OPERAND Int; "
     "FIELDNAME Int; FLDVALUE VARCHAR(64); FIYATTIP Int; FIYAT DECIMAL(18, 4); "
     "ISKONTO1 DECIMAL(18, 4); ISKONTO2 DECIMAL(18, 4); ISKONTO3 DECIMAL(18, 4); "
     "ISKONTO4 DECIMAL(18, 4)"},
    {"TBLPROTOKOLKAMPANYA",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; PROTOKOLID INT; STOKID INT; "
     "MIKTAR DECIMAL(18, 8); FIATTIP INT; FIAT DECIMAL(18, 8); ISKONTO1 DECIMAL(18, 8); "
     "ISKONTO2 DECIMAL(18, 8); ISKONTO3 DECIMAL(18, 8); ISKONTO4 DECIMAL(18, 8); "
     "OPSIYONGUN INT; FIELDNAME INT; HEDEFSTOK INT; HEDEFMIKTAR DECIMAL(18, 8)"},
    {"TBLURUNKISITLAMA",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; FILTREALANI Integer; "
     "FILTREDEGERI VarChar(64); MAXIMUMMIKTAR DECIMAL(18, 4)"},
    {"TBLBARKODPRINT", "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; EAN8 TEXT; EAN13 TEXT; DIGER TEXT"},
    {"TBLPRINTER",
     "ID integer PRIMARY KEY AUTOINCREMENT NOT NULL; PRNTYPE INTEGER; ISLEM INTEGER; "
     "PRNDATA VARCHAR(128)"},
    {"TBLBEKLEYENSIPARIS",
     "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; CARIID INT; SIPARISID INT; "
     "SATIRID INT; STOKID INT; BIRIMID INT; KDV INT; FIYAT DECIMAL(18, 4); "
     "MIKTAR DECIMAL(18, 4); BELGENO VARCHAR(64); TARIH DATETIME"},
    {"TBLBORCVADESI",
     "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; CARIID INT; VADE DATETIME; "
     "BORC DECIMAL(18, 4)"},
    {"TBLCARIGIRIS",
     "ID integer PRIMARY KEY AUTOINCREMENT; ACIKLAMA VARCHAR(64); BELGENO VARCHAR(64); "
     "TARIH datetime; CARIID int; PERSONELID int; DOVIZID int; KUR Extended; "
     "TUTARI Extended; CARIDOVIZTUTARI Extended; OZELKOD1 VARCHAR(64); "
     "OZELKOD2 VARCHAR(64); OZELKOD3 VARCHAR(64); OZELKOD4 VARCHAR(64); "
     "OZELKOD5 VARCHAR(64); KAYITTARIHI datetime; DELETED int; YIL int; AY int; "
     "KARTNO int; SENDSERVER int; ENTEGRE int; KASA int; NOTLAR text; FATURAKARTNO int"},
    {"TBLCARIGIRISDETAY",
     "ID integer PRIMARY KEY AUTOINCREMENT; BASLIKID int; PORTFOYNO VARCHAR(16); "
     "ACIKLAMA VARCHAR(64); VADE datetime; TUTAR Extended; DOVIZID int; KUR Extended; "
     "SIRANO int; STATUS int; ISLEM int"},
    {"TBLCEKGIRIS",
     "ID integer PRIMARY KEY AUTOINCREMENT; BASLIKID int; BANKA VARCHAR(64); "
     "SUBE VARCHAR(64); HESAPNO VARCHAR(64); BELGENO VARCHAR(64); PORTFOYNO VARCHAR(64); "
     "KESIDEYERI VARCHAR(64); KESIDEEDEN VARCHAR(64); TUTARI int; VADE datetime; "
     "KESIDETARIHI datetime; KUR Extended; DOVIZID int; STATUS int; KAYITTARIHI datetime; "
     "SIRANO int; ODENEN int; BANKAID int; CIROEDEN VARCHAR(64)"},
    {"TBLSENETGIRIS",
     "ID integer PRIMARY KEY AUTOINCREMENT; BASLIKID int; KESIDEYERI VARCHAR(64); "
     "KESIDEEDEN VARCHAR(64); KESIDETARIHI datetime; SEHIR VARCHAR(64); "
     "VERGIDAIRESI VARCHAR(64); VERGINOSU VARCHAR(64); BELGENO VARCHAR(64); "
     "PORTFOYNO VARCHAR(64); ADRES1 text; ADRES2 text; TUTARI Extended; VADE datetime; "
     "KUR Extended; DOVIZID int; STATUS int; KAYITTARIHI datetime; SIRANO int; "
     "ODENEN Extended; TCKIMLIKNO VARCHAR(64); CIROEDEN VARCHAR(64)"},
    {"TBLVISAGIRIS",
     "ID integer PRIMARY KEY AUTOINCREMENT; BASLIKID int; PORTFOYNO VARCHAR(64); "
     "BANKA VARCHAR(64); KARTADI VARCHAR(64); KARTNOSU VARCHAR(64); BELGENO VARCHAR(64); "
     "ONAYKODU VARCHAR(64); SONKULLANMATARIHI datetime; ISLEMTARIHI datetime; "
     "TUTARI Extended; TAKSITSAYISI int; STATUS int; KAYITTARIHI datetime; SIRANO int"},
    {"TBLSAYIM",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; SAYIMADI VARCHAR(50); "
     "STOKID Integer; BIRIMID Integer; MIKTAR Extended; ENTEGRE Integer"},
    {"TBLTALEPBASLIK",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; TARIH DATETIME; PLASIYER Integer; "
     "SENDSERVER INT DEFAULT 0"},
    {"TBLTALEPDETAY",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; BASLIKID Integer; STOKID Integer; "
     "BIRIMID Integer; MIKTAR Extended"},
    {"TBLSIPARISSEVK",
     "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; CARIID INT; SIPARISID INT; "
     "SATIRID INT; STOKID INT; BIRIMID INT; KDV INT; FIYAT DECIMAL(18, 4); "
     "MIKTAR DECIMAL(18, 4); SENDSERVER INT DEFAULT 0"},
    {"TBLZIYARET",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; TARIH DATETIME; PLASIYER Integer; "
     "CARIID Integer; ACIKLAMA VARCHAR(255); SENDSERVER INT DEFAULT 0"},
    {"TBLGPSDATA",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; TARIH DATETIME; PLASIYER Integer; "
     "CARIID Integer; LONGITUDE DECIMAL(18, 8); LATITUDE DECIMAL(18, 8); "
     "ADRES VARCHAR(255); SENDSERVER INT DEFAULT 0"},
    {"TBLLOG",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; TARIH DATETIME; ISLEM Integer; "
     "MODUL Integer; PLASIYER Integer; CARIID Integer; MIKTAR DECIMAL(18,4); "
     "ISLEMTUTARI DECIMAL(18, 8); LONGITUDE DECIMAL(18, 8); LATITUDE DECIMAL(18, 8); "
     "SENDSERVER INT DEFAULT 0"},
    {"TBLETIKETYAZDIR", "ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL; TARIH DATETIME; BARKOD VARCHAR(64)"},
    // The document form's scratch copy of its lines.
    {"TBLFATURATEMP", kTradeLine},
    {"TBLMENDILSIPARIS",
     "ID integer NOT NULL PRIMARY KEY AUTOINCREMENT; TARIH DATETIME; ISINADI VARCHAR(64); "
     "BASKITARIHI DATETIME; FIRMAADI varchar(64); TELEFON varchar(64); GSM varchar(64); "
     "GORUSULENKISI VARCHAR(64); SEVKADRESI VARCHAR(255); ODEME VARCHAR(255); "
     "HIJYENIKMENDIL Extended; HIJYENIKMENDILFIYAT Extended; BEYAZSEKER Extended; "
     "BEYAZSEKERFIYAT Extended; ESMERSEKER Extended; ESMERSEKERFIYAT Extended; "
     "TATLANDIRICI Extended; TATLANDIRICIFIYAT Extended; TUZ Extended; TUZFIYAT Extended; "
     "KARABIBER Extended; KARABIBERFIYAT Extended; KURDAN Extended; KURDANFIYAT Extended; "
     "SET1 Extended; SET1FIYAT Extended; SET2 Extended; SET2FIYAT Extended; "
     "KIBRIT Extended; KIBRITFIYAT Extended; BALONCUBUK Extended; "
     "BALONCUBUKFIYAT Extended; KASIKKILIFI Extended; KASIKKILIFIFIYAT Extended; "
     "AMBALAJKAGIDI Extended; AMBALAJKAGIDIFIYAT Extended; KORUKLUTORBA Extended; "
     "KORUKLUTORBAFIYAT Extended; NAYLONTORBA Extended; NAYLONTORBAFIYAT Extended; "
     "AMERIKANSERVIS Extended; AMERIKANSERVISFIYAT Extended; MAGNET Extended; "
     "MAGNETFIYAT Extended; OTOKOKUSU Extended; OTOKOKUSUFIYAT Extended; KLISE Extended; "
     "KLISEFIYAT Extended; BASKI6X8 INT; BASKI6X10 INT; BASKI6X12 INT; BASKI5X10 INT; "
     "BASKI5X12 INT; BASKI65X10 INT; BASKI65X12 INT; BASKIXX14 INT; "
     "BASKIXX14VALUE VARCHAR(32); DISMENDILKUSE INT; DISMENDILKRAFT INT; "
     "DISMENDILALUMINYUM INT; DISMENDILLUXTRIPLEX INT; DISMENDIL INT; "
     "DISMENDILKAGIT VARCHAR(32); STICKSEKER35 INT; STICKSEKER30BEYAZ INT; "
     "STICKSEKER30ESMER INT; STICKTATLANDIRICI INT; POSETSEKER INT; "
     "POSETSEKERXX VARCHAR(32); KARABIBER0X5 INT; TUZ1X5 INT; TOZDOLUMKUSE INT; "
     "TOZDOLUMKUSEXX VARCHAR(32); TOZDOLUMKRAFT INT; TOZDOLUMKRAFTXX VARCHAR(32); "
     "CATAL INT; BICAK INT; CATALLUX INT; BICAKLUX INT; PECETE INT; TUZDIGER INT; "
     "KURDANDIGER INT; OPP INT; MENDIL INT; KBIBER INT; KASIKB INT; KASIKK INT; "
     "KASIKLUX INT; YUZ1 INT; YUZ1DEGER VARCHAR(32); YUZ1RENK VARCHAR(32); YUZ2 INT; "
     "YUZ2DEGER VARCHAR(32); YUZ2RENK VARCHAR(32); YUZ1RENK2 INT; YUZ2RENK2 INT; LAK INT; "
     "ZEMINSIZ INT; YARIZEMIN INT; FULLZEMIN INT; TELA INT; HAVLU INT; "
     "HAVLUXX VARCHAR(64); KOLONYA INT; PARFUM INT; PARFUMXX VARCHAR(64); "
     "SENDSERVER INT DEFAULT 0"},
};

// Decides which tables exist and in which order tables() lists them. Each name has to be found
// either in kFixedTables or by documentColumns; 39 of the 63 come from the former and 24, a header
// and a line table for each of twelve document stems, from the latter. A new document kind needs
// its two names here and its stem in documentColumns, and its indexes in buildIndexes.
const char* const kTableOrder[] = {
    "TBLBORCVADESI",
    "TBLDOVIZLER",
    "TBLFATURATEMP",
    "TBLBEKLEYENSIPARIS",
    "TBLSIPARISSEVK",
    "TBLCARISUBELER",
    "TBLETIKETYAZDIR",
    "TBLBIRIMMUADILKOD",
    "TBLBARKODPRINT",
    "TBLURUNKISITLAMA",
    "TBLLOG",
    "TBLGPSDATA",
    "TBLZIYARET",
    "TBLTALEPBASLIK",
    "TBLTALEPDETAY",
    "TBLMENDILSIPARIS",
    "TBLBIRIMLEREX",
    "TBLDEPOLAR",
    "TBLPERSONEL",
    "TBLSTOKLAR",
    "TBLCARI",
    "TBLBAYRAKKODLARI",
    "TBLDEPOHAREKETBASLIK",
    "TBLDEPOHAREKETHAREKET",
    "TBLDEPOKABULBASLIK",
    "TBLDEPOKABULHAREKET",
    "TBLSTOKHAREKETBASLIK",
    "TBLSTOKHAREKETHAREKET",
    "TBLALFATBASLIK",
    "TBLALFATHAREKET",
    "TBLSATFATBASLIK",
    "TBLSATFATHAREKET",
    "TBLSTOKCIKISBASLIK",
    "TBLSTOKCIKISHAREKET",
    "TBLALIRSBASLIK",
    "TBLALIRSHAREKET",
    "TBLSATIRSBASLIK",
    "TBLSATIRSHAREKET",
    "TBLSAYIM",
    "TBLSATFATIADEBASLIK",
    "TBLSATFATIADEHAREKET",
    "TBLALFATIADEBASLIK",
    "TBLALFATIADEHAREKET",
    "TBLALSIPBASLIK",
    "TBLALSIPHAREKET",
    "TBLVERSIPBASLIK",
    "TBLVERSIPHAREKET",
    "TBLPRINTER",
    "TBLCARIGIRIS",
    "TBLCARIGIRISDETAY",
    "TBLCEKGIRIS",
    "TBLSENETGIRIS",
    "TBLVISAGIRIS",
    "TBLBANKALAR",
    "TBLKASALAR",
    "TBLKARTANLASMA",
    "TBLBOLGELER",
    "TBLBOLGELERDETAY",
    "TBLPROTOKOLBASLIK",
    "TBLPROTOKOLCARI",
    "TBLPROTOKOLSTOK",
    "TBLPROTOKOLKAMPANYA",
    "TBLDEPOENVANTER",
};

// The separator is a semicolon and a space because a type may contain a comma itself: "STOKID Int;
// ENVANTER DECIMAL(18, 4)" gives two definitions, while splitting at commas would tear the second
// one apart. The match is exact, so a literal that ends in ";" without the space would leave two
// columns fused into one definition.
QStringList splitColumns(const char* columns)
{
    return QString::fromLatin1(columns).split(QStringLiteral("; "));
}

// Puts column directly behind the definition equal to after, which has to be the complete text
// including the type, not just the name.
void insertAfter(QStringList& columns, const QString& after, const QString& column)
{
    // indexOf gives -1 when nothing matches, and the new column would then land at position 0, in
    // front of ID, without any error.
    columns.insert(columns.indexOf(after) + 1, column);
}

// Columns of a trade kind's header table. With stem SATFAT the tail becomes NOTLAR, SUBEID,
// OTVTUTARI, ISTIYOR; with ALFAT the template is returned as it is. An INSERT that names SUBEID
// thus fails on the six kinds without it.
QStringList tradeHeader(const QString& stem)
{
    QStringList columns = splitColumns(kTradeHeader);
    // The customer branch travels only with sales invoices, sales waybills and stock issues.
    if (stem == QLatin1String("SATFAT") || stem == QLatin1String("SATIRS") || stem == QLatin1String("STOKCIKIS"))
        insertAfter(columns, QStringLiteral("NOTLAR VARCHAR(255)"), QStringLiteral("SUBEID INTEGER"));
    return columns;
}

// Columns of a trade kind's line table. The nine kinds hold the same set and differ in order
// alone: SATIRS has ACIKLAMA before OKUMASAYISI, the others the reverse. Code that names its
// columns does not notice, but copying rows by position between SATIRS and another kind would
// exchange these two values.
QStringList tradeLine(const QString& stem)
{
    QStringList columns = splitColumns(kTradeLine);
    if (stem == QLatin1String("SATIRS")) {
        const qsizetype at = columns.indexOf(QStringLiteral("OKUMASAYISI int"));
        // Relies on OKUMASAYISI being present and not last in the template, otherwise one of the
        // two indexes would be out of range.
        columns.swapItemsAt(at, at + 1);
    }
    return columns;
}

// Columns of a movement kind's header table; ISTIYOR remains for DEPOHAREKET and goes for
// DEPOKABUL and STOKHAREKET. removeAll compares whole definitions and does nothing when none is
// equal, so changing the type in the template alone would leave the column in all three tables.
QStringList movementHeader(const QString& stem)
{
    QStringList columns = splitColumns(kMovementHeader);
    if (stem != QLatin1String("DEPOHAREKET"))
        columns.removeAll(QStringLiteral("ISTIYOR INTEGER"));
    return columns;
}

// Works like movementHeader, for the line table: OKUMASAYISI remains for DEPOHAREKET alone, and
// the definition text has to equal the template's.
QStringList movementLine(const QString& stem)
{
    QStringList columns = splitColumns(kMovementLine);
    if (stem != QLatin1String("DEPOHAREKET"))
        columns.removeAll(QStringLiteral("OKUMASAYISI int"));
    return columns;
}

// Derives the columns of a document table from its name, which is TBL, a stem, and BASLIK for the
// header or HAREKET for the lines. TBLDEPOHAREKETHAREKET, for example, is the line table of the
// stem DEPOHAREKET. Any other name gives an empty list, which buildTables treats as a mistake in
// the tables of names.
QStringList documentColumns(const QString& table)
{
    // The stem's list picks the template family, so a stem belongs in exactly one of the two; if
    // it stood in both, the movement form would win because that list is searched first.
    static const QStringList kMovementStems = {QStringLiteral("DEPOHAREKET"), QStringLiteral("DEPOKABUL"),
                                               QStringLiteral("STOKHAREKET")};
    static const QStringList kTradeStems = {
        QStringLiteral("ALFAT"),     QStringLiteral("SATFAT"), QStringLiteral("STOKCIKIS"),
        QStringLiteral("ALIRS"),     QStringLiteral("SATIRS"), QStringLiteral("SATFATIADE"),
        QStringLiteral("ALFATIADE"), QStringLiteral("ALSIP"),  QStringLiteral("VERSIP")};
    for (const QString& stem : kMovementStems) {
        if (table == QLatin1String("TBL") + stem + QLatin1String("BASLIK"))
            return movementHeader(stem);
        if (table == QLatin1String("TBL") + stem + QLatin1String("HAREKET"))
            return movementLine(stem);
    }
    // Whole names are compared, not prefixes, so the order of the stems does not matter:
    // TBLSATFATIADEBASLIK does not match SATFAT, whose header is TBLSATFATBASLIK, and goes on to
    // SATFATIADE.
    for (const QString& stem : kTradeStems) {
        if (table == QLatin1String("TBL") + stem + QLatin1String("BASLIK"))
            return tradeHeader(stem);
        if (table == QLatin1String("TBL") + stem + QLatin1String("HAREKET"))
            return tradeLine(stem);
    }
    return {};
}

// Joins the two sources of columns in the order of kTableOrder. Called once, from tables(), so its
// cost of splitting every literal is paid a single time.
QList<LocalSchema::Table> buildTables()
{
    QHash<QString, QStringList> fixed;
    for (const FixedTable& t : kFixedTables)
        fixed.insert(QString::fromLatin1(t.name), splitColumns(t.columns));
    QList<LocalSchema::Table> out;
    for (const char* name : kTableOrder) {
        const QString table = QString::fromLatin1(name);
        // A literal entry takes precedence over the derived form, so giving a document table its
        // own entry in kFixedTables would override its template.
        const QStringList columns = fixed.contains(table) ? fixed.value(table) : documentColumns(table);
        // Catches a name known to neither source, such as a misspelt one. The check exists in
        // debug builds only; in a release build the table would go on with no columns, and SQLite
        // rejects the resulting "CREATE TABLE X ()" as a syntax error.
        Q_ASSERT(!columns.isEmpty());
        // The last field is ifNotExists. TBLMENDILSIPARIS alone gets a plain CREATE TABLE, which
        // SQLite refuses when the table is already there, so its statement can be run just once
        // per database, whereas the others can be repeated without effect.
        out.append({table, columns, table != QLatin1String("TBLMENDILSIPARIS")});
    }
    return out;
}

// Lists 42 single-column indexes, none of them unique: they speed up lookups but do not stop two
// rows from having the same KARTNO. Names follow table_column, with the exceptions explained
// beside them. An index name has to differ from all other indexes and tables, because SQLite keeps
// both in one namespace per database.
QList<LocalSchema::Index> buildIndexes()
{
    QList<LocalSchema::Index> out = {
        {QStringLiteral("TBLCARISUBELER_CARIID"), QStringLiteral("TBLCARISUBELER"), QStringLiteral("CARIID")},
        {QStringLiteral("TBLTALEPDETAY_BASLIKID"), QStringLiteral("TBLTALEPDETAY"), QStringLiteral("BASLIKID")},
        // The customer picker reads each customer's route row by its key.
        {QStringLiteral("TBLBOLGELERDETAY_CARIID"), QStringLiteral("TBLBOLGELERDETAY"), QStringLiteral("CARIID")},
        {QStringLiteral("TBLCARI_KARTNO"), QStringLiteral("TBLCARI"), QStringLiteral("KARTNO")},
        {QStringLiteral("TBLCARI_FIRMAADI"), QStringLiteral("TBLCARI"), QStringLiteral("FIRMAADI")},
        {QStringLiteral("TBLBIRIMLEREX_BARKOD"), QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("BARKOD")},
        {QStringLiteral("TBLBIRIMLEREX_KARTNO"), QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("KARTNO")},
        {QStringLiteral("TBLBIRIMLEREX_STOKID"), QStringLiteral("TBLBIRIMLEREX"), QStringLiteral("STOKID")},
        {QStringLiteral("TBLSTOKLAR_KARTNO"), QStringLiteral("TBLSTOKLAR"), QStringLiteral("KARTNO")},
        // The group name of a stock card lives in ETKENMADDE.
        {QStringLiteral("TBLSTOKLAR_GRUPADI"), QStringLiteral("TBLSTOKLAR"), QStringLiteral("ETKENMADDE")},
    };
    // Gives TBLSTOKLAR_KOD1 to TBLSTOKLAR_KOD5, one index for each of the five code columns of the
    // stock card.
    for (int k = 1; k <= 5; ++k) {
        const QString column = QStringLiteral("KOD%1").arg(k);
        out.append({QStringLiteral("TBLSTOKLAR_") + column, QStringLiteral("TBLSTOKLAR"), column});
    }
    // The movement kinds are written out singly because they do not all take part: DEPOHAREKET and
    // DEPOKABUL get an index on the header's KARTNO and on the lines' FATURAID, while the
    // STOKHAREKET tables get none.
    out.append({QStringLiteral("TBLDEPOHAREKETBASLIK_KARTNO"), QStringLiteral("TBLDEPOHAREKETBASLIK"),
                QStringLiteral("KARTNO")});
    out.append({QStringLiteral("TBLDEPOHAREKETHAREKET_FATURAID"), QStringLiteral("TBLDEPOHAREKETHAREKET"),
                QStringLiteral("FATURAID")});
    out.append(
        {QStringLiteral("TBLDEPOKABULBASLIK_KARTNO"), QStringLiteral("TBLDEPOKABULBASLIK"), QStringLiteral("KARTNO")});
    out.append({QStringLiteral("TBLDEPOKABULHAREKET_FATURAID"), QStringLiteral("TBLDEPOKABULHAREKET"),
                QStringLiteral("FATURAID")});
    // The same nine stems as kTradeStems in documentColumns, kept by hand; a trade kind added
    // there alone would have its tables but no indexes. Each stem adds two: KARTNO finds a
    // document's header, FATURAID its lines. The stock view joins every line to its header by
    // KARTNO, so without the first index that join would have to search the header table some
    // other way for each line.
    for (const char* stem :
         {"ALFAT", "SATFAT", "STOKCIKIS", "ALIRS", "SATIRS", "SATFATIADE", "ALFATIADE", "ALSIP", "VERSIP"}) {
        const QString s = QString::fromLatin1(stem);
        const QString header = QLatin1String("TBL") + s + QLatin1String("BASLIK");
        const QString lines = QLatin1String("TBL") + s + QLatin1String("HAREKET");
        // The schema names this index TBLCTOKCIKISBASLIK_KARTNO and the devices'
        // databases hold it so; completing a database finds indexes by name, so
        // another name would give those files a second index.
        const QString headerIndex = s == QLatin1String("STOKCIKIS") ? QStringLiteral("TBLCTOKCIKISBASLIK_KARTNO")
                                                                    : header + QLatin1String("_KARTNO");
        out.append({headerIndex, header, QStringLiteral("KARTNO")});
        out.append({lines + QLatin1String("_FATURAID"), lines, QStringLiteral("FATURAID")});
    }
    out.append({QStringLiteral("TBLCARIGIRIS_KARTNO"), QStringLiteral("TBLCARIGIRIS"), QStringLiteral("KARTNO")});
    // The items of a collection and its cheque, note and card rows all point to their header
    // through BASLIKID, so reading or removing one collection needs this index on each of the four
    // tables.
    out.append({QStringLiteral("TBLCARIGIRISDETAY_BASLIKID"), QStringLiteral("TBLCARIGIRISDETAY"),
                QStringLiteral("BASLIKID")});
    out.append({QStringLiteral("TBLCEKGIRIS_BASLIKID"), QStringLiteral("TBLCEKGIRIS"), QStringLiteral("BASLIKID")});
    out.append({QStringLiteral("TBLSENETGIRIS_BASLIKID"), QStringLiteral("TBLSENETGIRIS"), QStringLiteral("BASLIKID")});
    out.append({QStringLiteral("TBLVISAGIRIS_BASLIKID"), QStringLiteral("TBLVISAGIRIS"), QStringLiteral("BASLIKID")});
    return out;
}

// One branch of the FAALIYET view. borc chooses the side: the amount, rounded to two decimals,
// goes to BORC or to ALACAK, and the other side is 0 rather than NULL so that both can be summed
// directly. A row with TUTARI 118.456 and borc true gives BORC 118.46 and ALACAK 0, while the
// TUTARI column still shows 118.456. The label is UTF-16 because some labels contain letters
// outside Latin-1.
QString faaliyetSelect(int tip, const char16_t* label, const char* table, bool borc)
{
    const QString amount = borc ? QStringLiteral("ROUND(TUTARI, 2) AS BORC, 0 AS ALACAK")
                                : QStringLiteral("0 AS BORC, ROUND(TUTARI, 2) AS ALACAK");
    // UNION ALL matches columns by position and takes their names from the first branch, so this
    // list has to stay the same for all callers, and each source table needs all of these columns.
    // The label is placed between quotes without escaping, so it must not contain an apostrophe.
    return QStringLiteral("SELECT %1 AS TIP, '%2' AS ISLEMADI, KARTNO, CARIID, TARIH, TUTARI, BELGENO, ENTEGRE, "
                          "OZELKOD1, OZELKOD2, KAYITTARIHI, %3 FROM %4")
        .arg(tip)
        .arg(QString::fromUtf16(label), amount, QString::fromLatin1(table));
}

// Puts the headers of the nine trade kinds and the collections into one list of activities with
// debit and credit columns. KARTNO does not tell which table a row came from, so a reader needs
// TIP with it to find the document again. Rows are not filtered by DELETED and come in no fixed
// order; a reader that needs an order has to ask for it.
QString faaliyetView()
{
    // The view's TIP numbers are its own (also used by the day-end check),
    // not the document kinds' ordinals.
    const QStringList selects = {
        faaliyetSelect(1, u"SAT.FAT", "TBLSATFATBASLIK", true),
        faaliyetSelect(10, u"STK.ÇIK", "TBLSTOKCIKISBASLIK", true),
        faaliyetSelect(2, u"ST.FT.İA", "TBLSATFATIADEBASLIK", false),
        faaliyetSelect(3, u"SAT.IRS", "TBLSATIRSBASLIK", true),
        faaliyetSelect(4, u"AL.FAT", "TBLALFATBASLIK", false),
        faaliyetSelect(5, u"AL.FT.İA", "TBLALFATIADEBASLIK", true),
        faaliyetSelect(6, u"AL.IRS", "TBLALIRSBASLIK", false),
        faaliyetSelect(7, u"AL.SİP", "TBLALSIPBASLIK", true),
        faaliyetSelect(8, u"VER.SİP", "TBLVERSIPBASLIK", false),
        faaliyetSelect(9, u"THSLT", "TBLCARIGIRIS", false),
    };
    return QStringLiteral("CREATE VIEW FAALIYET AS ") + selects.join(QStringLiteral(" UNION ALL "));
}

// One branch of the STOKHAREKET view: the lines of a document table as quantities leaving (out
// true) or entering a warehouse. warehouse names the header column that holds the warehouse. The
// header is found by KARTNO, so two header rows with the same KARTNO would make their lines count
// twice.
QString stokHareketSelect(const char* lines, const char* header, const char* warehouse, bool out)
{
    // Converts the line's quantity with the factor of its unit: 3 units with CARPAN 12 move 36. If
    // no unit row fits both BIRIMID and STOKID, the outer join leaves CARPAN NULL and the product
    // is NULL; the line is still listed, but SUM passes over it.
    const QString quantity = QStringLiteral("H.MIKTARI * B.CARPAN");
    return QStringLiteral("SELECT F.%1 AS DEPOID, H.STOKID AS STOKID, %2 AS CIKAN, %3 AS GIREN FROM %4 H "
                          "LEFT OUTER JOIN %5 F ON F.KARTNO = H.FATURAID "
                          "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID AND B.STOKID = H.STOKID")
        .arg(QString::fromLatin1(warehouse), out ? quantity : QStringLiteral("0"), out ? QStringLiteral("0") : quantity,
             QString::fromLatin1(lines), QString::fromLatin1(header));
}

// Lists everything that changes stock per warehouse and item, so that the sum of GIREN less the
// sum of CIKAN is the quantity on hand. The opening stock in TBLDEPOENVANTER comes first: 5 gives
// GIREN 5 and CIKAN 0, and -3 gives CIKAN 3 and GIREN 0, so neither column turns negative there.
// DEPOHAREKET appears twice, once leaving DEPOID and once entering GIRDEPOID, which keeps the
// total over both warehouses unchanged. Waybills, orders, DEPOKABUL and the STOKHAREKET document
// tables have no branch and do not affect the result.
QString stokHareketView()
{
    const QStringList selects = {
        QStringLiteral("SELECT DEPOID, STOKID, CASE WHEN ENVANTER > 0 THEN 0 ELSE -1 * ENVANTER END AS CIKAN, "
                       "CASE WHEN ENVANTER > 0 THEN ENVANTER ELSE 0 END AS GIREN FROM TBLDEPOENVANTER"),
        stokHareketSelect("TBLSATFATHAREKET", "TBLSATFATBASLIK", "DEPOID", true),
        stokHareketSelect("TBLSTOKCIKISHAREKET", "TBLSTOKCIKISBASLIK", "DEPOID", true),
        stokHareketSelect("TBLALFATHAREKET", "TBLALFATBASLIK", "DEPOID", false),
        stokHareketSelect("TBLSATFATIADEHAREKET", "TBLSATFATIADEBASLIK", "DEPOID", false),
        stokHareketSelect("TBLALFATIADEHAREKET", "TBLALFATIADEBASLIK", "DEPOID", true),
        stokHareketSelect("TBLDEPOHAREKETHAREKET", "TBLDEPOHAREKETBASLIK", "DEPOID", true),
        stokHareketSelect("TBLDEPOHAREKETHAREKET", "TBLDEPOHAREKETBASLIK", "GIRDEPOID", false),
    };
    return QStringLiteral("CREATE VIEW STOKHAREKET AS ") + selects.join(QStringLiteral(" UNION ALL "));
}

// Adds to each waiting order line the quantity already recorded for it in TBLSIPARISSEVK. With
// MIKTAR 10 and two matching rows of 4 and 3, SEVK is 7; the view does not subtract, so a reader
// works out the open 3 itself. A match needs all five keys to be equal, and a NULL key equals
// nothing. COALESCE is needed because SUM over no rows is NULL, which would make such a
// subtraction NULL for lines without any shipment.
QString bekleyenSiparisView()
{
    return QStringLiteral(
        "CREATE VIEW BEKLEYENSIPARIS AS SELECT SIP.*, COALESCE((SELECT SUM(S.MIKTAR) FROM TBLSIPARISSEVK S "
        "WHERE S.CARIID = SIP.CARIID AND S.SIPARISID = SIP.SIPARISID AND S.SATIRID = SIP.SATIRID "
        "AND S.STOKID = SIP.STOKID AND S.BIRIMID = SIP.BIRIMID), 0) AS SEVK FROM TBLBEKLEYENSIPARIS SIP");
}

} // namespace

// The list is built on the first call, which C++ makes safe when several threads arrive together,
// and stays unchanged afterwards. The reference remains valid until the program ends, so callers
// need no copy.
const QList<LocalSchema::Table>& LocalSchema::tables()
{
    static const QList<Table> kTables = buildTables();
    return kTables;
}

// Kept in the same way as tables(). The indexes refer to tables by name, so a table has to be
// created before its indexes are.
const QList<LocalSchema::Index>& LocalSchema::indexes()
{
    static const QList<Index> kIndexes = buildIndexes();
    return kIndexes;
}

// Pairs each view's name with its full CREATE statement. The name stands in both, and the two have
// to agree for a lookup by name to find the view that the statement made. The statements have no
// IF NOT EXISTS, so running one while the view exists is an error, and a changed definition takes
// effect only after the old view is dropped.
const QList<LocalSchema::View>& LocalSchema::views()
{
    static const QList<View> kViews = {
        {QStringLiteral("FAALIYET"), faaliyetView()},
        {QStringLiteral("STOKHAREKET"), stokHareketView()},
        {QStringLiteral("BEKLEYENSIPARIS"), bekleyenSiparisView()},
    };
    return kViews;
}

// Joins the definitions into one statement, for example "CREATE TABLE IF NOT EXISTS TBLBARKODPRINT
// (ID integer NOT NULL PRIMARY KEY AUTOINCREMENT, EAN8 TEXT, EAN13 TEXT, DIGER TEXT)". With IF NOT
// EXISTS an existing table is left as it is, even if it lacks columns listed here, so running this
// again does not add a new column to an older database.
QString LocalSchema::createTableSql(const Table& table)
{
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(table.ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), table.name,
             table.columns.join(QStringLiteral(", ")));
}

// Returns the text before the first space: "ENVANTER DECIMAL(18, 4)" gives ENVANTER. A definition
// therefore must not begin with a space, which would give an empty name.
QString LocalSchema::columnName(const QString& definition)
{
    return definition.section(QLatin1Char(' '), 0, 0);
}

// With ifNotExists SQLite looks at the index name alone: an index of that name on another column
// counts as present and is kept. Names are written without quotes, so they have to be plain
// identifiers.
QString LocalSchema::createIndexSql(const Index& index, bool ifNotExists)
{
    return QStringLiteral("CREATE INDEX %1%2 ON %3 (%4)")
        .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), index.name, index.table, index.column);
}

} // namespace vl::client
