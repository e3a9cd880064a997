/*
 * Sets up the device the screens are looked at on. The constructor points the environment at
 * temporary folders, writes the settings, makes the data module again, signs a user in, fills the
 * tables and only then publishes the data module and registers the screens. The destructor
 * withdraws the module before the home that owns it goes. The rows refer to one another by the
 * keys in the class, and their amounts and dates agree, so a change to one usually needs a change
 * to its partners.
 */
#include "ScreenFixture.h"

#include "OffscreenScreen.h"
#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/ScreenFit.h"

namespace vl::test {

namespace {

// Must be the day m_clock stands at. The invoices are stamped 09:00 and 09:30, before the clock's
// 10:00, so none lies in the future.
const QString kToday = QStringLiteral("2024-06-03");

} // namespace

// Used both for the stored row and for the arguments that open it, so the two cannot drift apart.
// The text has 37 characters and gets three letters of tail.
QString ScreenFixture::countName()
{
    return longName(QStringLiteral("RAF A KORİDOR 12 SAĞ TARAF ÜST SEVİYE"));
}

// Gives exactly 40 characters whatever the length of text: "ÖZDEMİR" is followed by 33 letters M,
// while the 43 characters of the first customer's name lose their last three.
QString ScreenFixture::longName(const QString& text)
{
    // Wide capitals make the tail: the widest a 40-character name gets.
    return text.leftJustified(40, QLatin1Char('M'), true);
}

// The members exist before this body runs, so the database is already made and the clock already
// stands still.
ScreenFixture::ScreenFixture()
{
    // Both variables are set before the data module is made again and before a screen can open, so
    // what reads them from here on finds the temporary folders.
    qputenv("VELMORA_HOME", home.folder().toUtf8());
    qputenv("VELMORA_DOWNLOADS", m_downloads.path().toUtf8());
    // This changes the settings file, not the data module in memory; the reopen below is what
    // makes the password known to it.
    vl::client::ClientSettings::modify(
        home.dm().settingsPath(), [](vl::client::ClientSettings& s) { s.setAdminPassword(QStringLiteral("Gizli")); });
    // Replaces the data module. The active user and the address given to setVlDM must come after
    // this, or they would belong to the old one.
    home.reopen();
    // The keys are those of the person, warehouse and cash box that fill() inserts, each with
    // KARTNO 1. The full name equals AD and SOYAD of that person, and "AB" is how the stored
    // document numbers begin.
    home.dm().updateActiveUser([](vl::client::TActiveUser& u) {
        u.FPersonel = 1;
        u.FPersonelAdi = QStringLiteral("ABDURRAHMAN KARAMUSTAFAOĞLU");
        u.FDepo = 1;
        u.FKasa = 1;
        u.FBelgeBaslik = QStringLiteral("AB");
        u.FEntegreVisible = true;
        u.FKarlilikRapor = true;
    });
    fill();
    // Hands over a plain pointer; home keeps the ownership, so do not call home.reopen() later
    // without setting it again.
    vl::client::setVlDM(&home.dm());
    vl::client::registerShellScreens(registry);
}

ScreenFixture::~ScreenFixture()
{
    // The body runs before the members are destroyed, so the pointer is gone while the module
    // still exists. Close the screens before the fixture ends, as they may still ask for it.
    vl::client::setVlDM(nullptr);
    qunsetenv("VELMORA_HOME");
    qunsetenv("VELMORA_DOWNLOADS");
}

// Inserts the base records first and then the documents that refer to them. Expects an empty
// database with the whole schema, since the keys are fixed.
void ScreenFixture::fill()
{
    // The balances cover a positive, a negative, a zero and a seven-digit amount, so each width
    // and sign is seen in the lists.
    const struct {
        int kartNo;
        const char* name;
        double bakiye;
    } customers[] = {
        {kDebtor, "ÖZDEMİR GIDA PAZARLAMA VE DAĞITIM TİC. A.Ş.", 11173.62},
        {kCreditor, "KARADENİZ TOPTAN MARKET ÜRÜNLERİ SANAYİ LTD", -11173.62},
        {3, "GÜNEŞLİ MAHALLESİ ŞÜKRÜOĞLU BAKKALİYESİ", 0},
        {4, "WWW MEMİŞOĞULLARI MEŞRUBAT VE ŞARKÜTERİ", 1234567.89},
        // Two branches of one firm: their names differ only after the 20th character.
        {5, "ARKADAŞLAR ÇAY OCAĞI MERKEZ", 150},
        {6, "ARKADAŞLAR ÇAY OCAĞI SANAYİ", 150},
    };
    for (const auto& c : customers) {
        const QString name = longName(QString::fromUtf8(c.name));
        // The code is padded with zeros to twelve digits: customer 1 becomes C-000000000001.
        home.insert(QStringLiteral("TBLCARI"),
                    {{"KARTNO", c.kartNo},
                     {"FIRMAKODU", QStringLiteral("C-%1").arg(c.kartNo, 12, 10, QLatin1Char('0'))},
                     {"FIRMAADI", name},
                     {"FIRMAUNVANI", name},
                     {"YETKILI", longName(QStringLiteral("MUSTAFA KEMAL ŞAHİNOĞLU"))},
                     {"ADRES", longName(QStringLiteral("ATATÜRK BULVARI NO 1234 DAİRE 56 KAT 7"))},
                     {"SEHIR", QStringLiteral("KAHRAMANMARAŞ")},
                     {"ILCE", QStringLiteral("ONİKİŞUBAT")},
                     {"TELEFON1", QStringLiteral("0 (344) 123 45 67")},
                     {"GRUPADI", longName(QStringLiteral("TOPTAN VE PERAKENDE GIDA"))},
                     {"BAKIYE", c.bakiye},
                     {"RISKLIMITI", 111173.62},
                     {"FIYATGRUBU", 1},
                     {"OPSIYONGUN", 30}});
    }
    const struct {
        int kartNo;
        const char* name;
    } stocks[] = {{kStock, "ÇİKOLATALI GOFRET ÇOKLU PAKET 24 X 40 GR"},
                  {2, "DETERJAN MATİK SIVI ÇAMAŞIR 5 LT LAVANTA"},
                  // Products of one maker: their names differ only after the 16th character.
                  {3, "AĞAÇLI KÖY USULÜ BULGUR 1 KG"},
                  {4, "AĞAÇLI KÖY USULÜ BULGUR 25 KG ÇUVAL"},
                  {5, "AĞAÇLI KÖY USULÜ GAZOZ 330 ML"}};
    for (const auto& s : stocks) {
        // The cost of 9311.35 with 20 percent KDV gives 11173.62, the amount used throughout for
        // prices and totals.
        home.insert(QStringLiteral("TBLSTOKLAR"),
                    {{"KARTNO", s.kartNo},
                     {"STOKKODU", QStringLiteral("STK-%1").arg(s.kartNo, 12, 10, QLatin1Char('0'))},
                     {"CINSI", longName(QString::fromUtf8(s.name))},
                     {"KDV", 20},
                     {"GIREN", 11173.62},
                     {"CIKAN", 0},
                     {"MALIYET", 9311.35}});
    }
    // Each unit belongs to the stock card in stokID. The first card has two, ADET and a KOLİ of
    // 24, so a choice of units can be seen; every other card has one.
    const struct {
        int kartNo;
        int stokID;
        const char* birim;
        double carpan;
        const char* barkod;
    } units[] = {{kUnit, kStock, "ADET", 1, "8690000000011"}, {12, kStock, "KOLİ", 24, "8690000000028"},
                 {21, 2, "ADET", 1, "8690000000035"},         {31, 3, "KG", 1, "8690000000042"},
                 {41, 4, "ÇUVAL", 1, "8690000000059"},        {51, 5, "ŞİŞE", 1, "8690000000066"}};
    for (const auto& u : units) {
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{"KARTNO", u.kartNo},
                     {"STOKID", u.stokID},
                     {"BIRIMADI", QString::fromUtf8(u.birim)},
                     {"CARPAN", u.carpan},
                     {"BARKOD", QString::fromLatin1(u.barkod)},
                     {"SATISFIYATI1", 11173.62},
                     {"SATISFIYATI2", 11173.62},
                     {"ALISFIYATI1", 9311.35}});
    }
    // Two warehouses are needed because the stored transfer goes from 1 to 2.
    home.insert(QStringLiteral("TBLDEPOLAR"),
                {{"KARTNO", 1}, {"KOD", "MERKEZ"}, {"ACIKLAMA", longName(QStringLiteral("MERKEZ DEPO ANA BİNA"))}});
    home.insert(QStringLiteral("TBLDEPOLAR"),
                {{"KARTNO", 2}, {"KOD", "ARAÇ-34"}, {"ACIKLAMA", longName(QStringLiteral("ARAÇ DEPOSU 34 ABC 123"))}});
    home.insert(QStringLiteral("TBLKASALAR"), {{"KARTNO", 1}, {"KASAADI", "MERKEZ KASA"}, {"ACIKLAMA", "MERKEZ"}});
    home.insert(QStringLiteral("TBLBANKALAR"),
                {{"KARTNO", 1}, {"BANKAKODU", "ZİRAAT"}, {"BANKAADI", "ZİRAAT BANKASI"}});
    // BANKA repeats the BANKAKODU of the bank above, so keep the two texts alike.
    home.insert(QStringLiteral("TBLKARTANLASMA"),
                {{"KARTNO", 1}, {"BANKA", "ZİRAAT"}, {"ANLASMAADI", "PEŞİN"}, {"KARTADI", "BANKKART"}});
    home.insert(QStringLiteral("TBLPERSONEL"),
                {{"KARTNO", 1}, {"AD", "ABDURRAHMAN"}, {"SOYAD", "KARAMUSTAFAOĞLU"}, {"DEPO", 1}});

    // The header's total must match its line below: 1 × 9311.35 plus 20 percent is 11173.62.
    home.insert(QStringLiteral("TBLSATFATBASLIK"),
                {{"KARTNO", kInvoice},
                 {"CARIID", kDebtor},
                 {"BELGENO", "AB000000001"},
                 {"TARIH", kToday + QStringLiteral(" 09:00:00")},
                 {"TUTARI", 11173.62},
                 {"ENTEGRE", 0},
                 {"OZELKOD1", longName(QStringLiteral("BİRİNCİ ÖZEL KOD"))},
                 {"OZELKOD2", longName(QStringLiteral("İKİNCİ ÖZEL KOD"))}});
    home.insert(QStringLiteral("TBLSATFATHAREKET"),
                {{"FATURAID", kInvoice},
                 {"STOKID", kStock},
                 {"BIRIMID", kUnit},
                 {"MIKTARI", 1},
                 {"FIYATI", 9311.35},
                 {"KDV", 20},
                 {"SIRANO", 0}});
    // A second invoice without lines, with a negative total and ENTEGRE 1, so that lists show both
    // values of that column. No key constant names it, as no case opens it.
    home.insert(QStringLiteral("TBLSATFATBASLIK"),
                {{"KARTNO", 2},
                 {"CARIID", kCreditor},
                 {"BELGENO", "AB000000002"},
                 {"TARIH", kToday + QStringLiteral(" 09:30:00")},
                 {"TUTARI", -11173.62},
                 {"ENTEGRE", 1}});

    home.insert(QStringLiteral("TBLCARIGIRIS"),
                {{"KARTNO", kCollection},
                 {"CARIID", kDebtor},
                 {"BELGENO", "AB0000001"},
                 {"TARIH", kToday},
                 {"TUTARI", 11173.62},
                 {"ENTEGRE", 0},
                 {"OZELKOD1", longName(QStringLiteral("TAHSİLAT ÖZEL KODU"))}});
    // The two detail rows add up to the header: 10000 + 1173.62 = 11173.62.
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"),
                {{"BASLIKID", kCollection}, {"ISLEM", 0}, {"TUTAR", 10000}, {"SIRANO", 1}, {"VADE", kToday}});
    home.insert(QStringLiteral("TBLCARIGIRISDETAY"),
                {{"BASLIKID", kCollection}, {"ISLEM", 1}, {"TUTAR", 1173.62}, {"SIRANO", 2}, {"VADE", "2024-07-03"}});
    // Belongs to the second detail row through BASLIKID and SIRANO 2, and repeats its amount and
    // due date; change them together.
    home.insert(QStringLiteral("TBLCEKGIRIS"),
                {{"BASLIKID", kCollection},
                 {"SIRANO", 2},
                 {"BANKA", longName(QStringLiteral("TÜRKİYE CUMHURİYETİ ZİRAAT BANKASI"))},
                 {"BELGENO", "1234567"},
                 {"TUTARI", 1173.62},
                 {"VADE", "2024-07-03"}});

    // This row carries no key of its own here; the name is what the count is opened by.
    home.insert(
        QStringLiteral("TBLSAYIM"),
        {{"SAYIMADI", countName()}, {"STOKID", kStock}, {"BIRIMID", kUnit}, {"MIKTAR", 11173.62}, {"ENTEGRE", 0}});
    home.insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                {{"KARTNO", kTransfer}, {"DEPOID", 1}, {"GIRDEPOID", 2}, {"TARIH", kToday}, {"ENTEGRE", 0}});
    home.insert(QStringLiteral("TBLDEPOHAREKETHAREKET"),
                {{"FATURAID", kTransfer}, {"STOKID", kStock}, {"BIRIMID", kUnit}, {"MIKTARI", 11173.62}});
    home.insert(QStringLiteral("TBLTALEPBASLIK"), {{"ID", kRequest}, {"TARIH", kToday}, {"PLASIYER", 1}});
    home.insert(QStringLiteral("TBLTALEPDETAY"),
                {{"BASLIKID", kRequest}, {"STOKID", kStock}, {"BIRIMID", kUnit}, {"MIKTAR", 11173.62}});
    // The open order is a single row without a header; SIPARISID is the number the dispatch form
    // is opened with.
    home.insert(QStringLiteral("TBLBEKLEYENSIPARIS"),
                {{"CARIID", kDebtor},
                 {"SIPARISID", kOrder},
                 {"SATIRID", 1},
                 {"STOKID", kStock},
                 {"BIRIMID", kUnit},
                 {"KDV", 20},
                 {"FIYAT", 11173.62},
                 {"MIKTAR", 24},
                 {"BELGENO", "SP000000001"},
                 {"TARIH", kToday}});
}

bool useDeviceScreen(const QString& folder)
{
    // Takes the size from the client's own constant, so the screen follows the main window if that
    // changes. The result is passed on for the caller to check.
    return useOffscreenScreen(folder, vl::client::kMainWindowSize);
}

} // namespace vl::test
