/*
 * Builds the database that document tests run on and records what a session asks of its window.
 * The ScriptedDocumentUi methods append to lists and keep callbacks without running them, so a
 * test gives the user's answer when it chooses. The DocumentWorld constructor sets the user
 * settings, then inserts customers, stock cards, protocols and campaigns that refer to each other
 * by the literal keys used here. open() comes last and hands out a session that reads those rows,
 * so renumbering a card or unit means following its key through the other tables and the tests.
 */
#include "DocumentWorld.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/ScaleBarcode.h"

namespace vl::test {

using namespace vl::client;

void ScriptedDocumentUi::message(const QString& title, const QString& text)
{
    messages.append(title + QLatin1Char('|') + text);
}

// onOk is kept, not run: what the session does after a yes happens when the test calls it, and
// leaving it uncalled stands for the user declining.
void ScriptedDocumentUi::ask(const QString& title, const QString& text, Action onOk)
{
    questions.append({title, text, std::move(onOk)});
}

void ScriptedDocumentUi::openYeniStok(std::function<void(const TStokKart&)> onOk)
{
    yeniStokForms.append(std::move(onOk));
}

// The picker is stored by value, so a test can still inspect the offer after this call has
// returned.
void ScriptedDocumentUi::openKampanyaSec(const KampanyaSecim& picker, std::function<void(int)> onOk)
{
    offers.append({picker, std::move(onOk)});
}

void ScriptedDocumentUi::saved(int kartNo, bool yazdir)
{
    saves.append({kartNo, yazdir});
}

namespace {

// One unit of a card: carpan is how many base units it holds, and the three prices are sale lists
// 1 to 3.
struct Unit {
    int kartNo;
    const char* name;
    double carpan;
    const char* barkod;
    double price1;
    double price2;
    double price3;
    // Applies to all three sale prices and to the buying price; 2 matches the EXTERNALID of the
    // USD row.
    int currency;
};

// The first entry of units becomes the card's base unit, so the list must not be empty and the
// unit with carpan 1 goes first, as 101 ADET does before 102 KOLI.
void addStock(ClientHome& home, int kartNo, const char* code, const char* name, int kdv, int kdvDahil, double giren,
              const char* kod1, std::initializer_list<Unit> units)
{
    // CIKAN starts at 0, so giren is the whole stock on hand, counted in base units.
    home.insert(QStringLiteral("TBLSTOKLAR"),
                {{QStringLiteral("KARTNO"), kartNo},
                 {QStringLiteral("STOKKODU"), QString::fromUtf8(code)},
                 {QStringLiteral("CINSI"), QString::fromUtf8(name)},
                 {QStringLiteral("KDV"), kdv},
                 {QStringLiteral("KDVDAHIL"), kdvDahil},
                 {QStringLiteral("GIREN"), giren},
                 {QStringLiteral("CIKAN"), 0},
                 {QStringLiteral("KOD1"), QString::fromUtf8(kod1)},
                 {QStringLiteral("ANABIRIM"), units.begin()->kartNo},
                 {QStringLiteral("DELETED"), 0}});
    for (const Unit& u : units) {
        // The buying price is half of sale price 1: ARMUT sells at 10 and is bought at 5, which is
        // why 20 bought and 10 sold both come to 100.
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{QStringLiteral("KARTNO"), u.kartNo},
                     {QStringLiteral("STOKID"), kartNo},
                     {QStringLiteral("BIRIMADI"), QString::fromUtf8(u.name)},
                     {QStringLiteral("CARPAN"), u.carpan},
                     {QStringLiteral("BARKOD"), QString::fromLatin1(u.barkod)},
                     {QStringLiteral("SATISFIYATI1"), u.price1},
                     {QStringLiteral("SATISFIYATI2"), u.price2},
                     {QStringLiteral("SATISFIYATI3"), u.price3},
                     {QStringLiteral("SATISFIYATIPB1"), u.currency},
                     {QStringLiteral("SATISFIYATIPB2"), u.currency},
                     {QStringLiteral("SATISFIYATIPB3"), u.currency},
                     {QStringLiteral("ALISFIYATI1"), u.price1 / 2},
                     {QStringLiteral("ALISFIYATIPB1"), u.currency},
                     {QStringLiteral("SATISINDIRIM"), 0}});
    }
}

// Every customer starts in price group 1 with a zero balance, so a test that needs another balance
// has to write it.
void addCustomer(ClientHome& home, int kartNo, const char* name)
{
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), kartNo},
                 {QStringLiteral("FIRMAADI"), QString::fromLatin1(name)},
                 {QStringLiteral("FIYATGRUBU"), 1},
                 {QStringLiteral("BAKIYE"), 0},
                 {QStringLiteral("TLBAKIYE"), 0},
                 {QStringLiteral("DELETED"), 0}});
}

// With fiatTip 0, fiat is the price itself; with 1 it is the number of a sale list. hedef is the
// key of the stock card given, and the quantity given is 1 in every campaign.
void addCampaign(ClientHome& home, int id, int protokol, int stok, double miktar, int hedef, int fiatTip, double fiat,
                 double iskonto1 = 0)
{
    home.insert(QStringLiteral("TBLPROTOKOLKAMPANYA"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("PROTOKOLID"), protokol},
                 {QStringLiteral("STOKID"), stok},
                 {QStringLiteral("MIKTAR"), miktar},
                 {QStringLiteral("FIATTIP"), fiatTip},
                 {QStringLiteral("FIAT"), fiat},
                 {QStringLiteral("ISKONTO1"), iskonto1},
                 {QStringLiteral("ISKONTO2"), 0},
                 {QStringLiteral("ISKONTO3"), 0},
                 {QStringLiteral("ISKONTO4"), 0},
                 {QStringLiteral("OPSIYONGUN"), 30},
                 {QStringLiteral("HEDEFSTOK"), hedef},
                 {QStringLiteral("HEDEFMIKTAR"), 1}});
}

} // namespace

DocumentWorld::DocumentWorld()
{
    // FSatirBirlestir makes a unit added twice land on one line, and FBelgeBaslik is the prefix of
    // document numbers such as AB0000001.
    settings([](TActiveUser& u) {
        u.FEksiSatis = false;
        u.FSatirBirlestir = true;
        u.FYeniStok = false;
        u.FDepoStok = false;
        u.FPersonel = 7;
        u.FDepo = 1;
        u.FBelgeBaslik = QStringLiteral("AB");
    });
    addCustomer(home, 10, "MARKET");
    addCustomer(home, 12, "ECZANE");
    addCustomer(home, 13, "BAKKAL");
    // The two rates differ so that a result shows which one was used: KAHVE at 4 dollars is 120 at
    // the selling rate and 116 at the buying rate.
    home.insert(QStringLiteral("TBLDOVIZLER"),
                {{QStringLiteral("EXTERNALID"), 2},
                 {QStringLiteral("SEMBOL"), QStringLiteral("USD")},
                 {QStringLiteral("SATISKUR"), 30},
                 {QStringLiteral("ALISKUR"), 29}});
    home.insert(QStringLiteral("TBLBAYRAKKODLARI"), {{QStringLiteral("KOD"), 27}});

    // The box prices on lists 1 and 2 are 12 times the piece prices (1440 and 1728); its third
    // price is left at 0.
    addStock(
        home, 1, "ELM-1", "ELMA", 20, 1, 100, "",
        {{101, "ADET", 1, "8690000000011", 120, 144, 132, 0}, {102, "KOLI", 12, "8690000000028", 1440, 1728, 0, 0}});
    addStock(home, 2, "12345", "ARMUT", 10, 0, 100, "", {{201, "KG", 1, "2000000012345", 10, 11, 12, 0}});
    // A second barcode for unit 201 lives in its own table, so finding ALT-777 takes a lookup
    // beyond the unit's BARKOD column.
    home.insert(QStringLiteral("TBLBIRIMMUADILKOD"),
                {{QStringLiteral("BIRIMKARTNO"), 201}, {QStringLiteral("BARKOD"), QStringLiteral("ALT-777")}});
    addStock(home, 3, "KHV-1", "KAHVE", 20, 1, 100, "", {{301, "ADET", 1, "8690000000035", 4, 4.8, 5, 2}});
    addStock(home, 4, "ILC-1", "ILAC", 10, 0, 100, "KISITLI", {{401, "ADET", 1, "8690000000042", 5, 5, 5, 0}});
    // FILTREDEGERI has to equal the KOD1 given to ILAC above; the other cards have an empty KOD1.
    home.insert(QStringLiteral("TBLURUNKISITLAMA"),
                {{QStringLiteral("FILTREALANI"), 2},
                 {QStringLiteral("FILTREDEGERI"), QStringLiteral("KISITLI")},
                 {QStringLiteral("MAXIMUMMIKTAR"), 10}});
    addStock(home, 5, "AZ-1", "AZ", 0, 0, 3, "", {{501, "ADET", 1, "8690000000059", 7, 7, 7, 0}});
    // 20 pieces make one box of 12 with 8 left over, so two boxes ask for more than the stock.
    addStock(home, 6, "SU-1", "SU", 0, 0, 20, "",
             {{601, "ADET", 1, "8690000000066", 1, 1, 1, 0}, {602, "KOLI", 12, "8690000000073", 12, 12, 12, 0}});

    // Both protocols cover the whole of 2024, which includes the world's fixed clock of 3 June
    // 2024. Moving the clock out of that year would put every protocol out of date.
    for (const int protokol : {1, 2}) {
        home.insert(QStringLiteral("TBLPROTOKOLBASLIK"),
                    {{QStringLiteral("ID"), protokol},
                     {QStringLiteral("BASLAMA"), QStringLiteral("2024-01-01")},
                     {QStringLiteral("BITIS"), QStringLiteral("2024-12-31")},
                     {QStringLiteral("KDVDAHIL"), protokol == 2 ? 1 : 0}});
        home.insert(
            QStringLiteral("TBLPROTOKOLCARI"),
            {{QStringLiteral("PROTOKOLID"), protokol},
             {QStringLiteral("FIELDNAME"), 1},
             {QStringLiteral("OPERAND"), 4},
             {QStringLiteral("FLDVALUE"), protokol == 1 ? QStringLiteral("MARKET") : QStringLiteral("ECZANE")}});
        // Gives 30 for protocol 1 and 40 for protocol 2, so the campaign keys run 31 to 36 and 41
        // to 46 without clashing.
        const int base = protokol * 10 + 20;
        addCampaign(home, base + 1, protokol, 2, 10, 1, 0, 60);
        addCampaign(home, base + 2, protokol, 2, 20, 3, 1, 3);
        // The 100 is the first discount, which brings the price of 10 down to nothing.
        addCampaign(home, base + 3, protokol, 6, 5, 2, 0, 10, 100);
        addCampaign(home, base + 4, protokol, 1, 0, 2, 0, 10);
        // This row and the next have the same trigger, so one ILAC meets both and there is a
        // choice to make.
        addCampaign(home, base + 5, protokol, 4, 1, 1, 1, 1);
        addCampaign(home, base + 6, protokol, 4, 1, 3, 1, 1);
    }
    // Both cards carry 20 % VAT, so the 96, which includes VAT under protocol 2, is 80 without it.
    for (const char* code : {"ELM-1", "KHV-1"}) {
        home.insert(QStringLiteral("TBLPROTOKOLSTOK"),
                    {{QStringLiteral("PROTOKOLID"), 2},
                     {QStringLiteral("FIELDNAME"), 0},
                     {QStringLiteral("OPERAND"), 4},
                     {QStringLiteral("FLDVALUE"), QString::fromLatin1(code)},
                     {QStringLiteral("FIYATTIP"), 1},
                     {QStringLiteral("FIYAT"), 96},
                     {QStringLiteral("ISKONTO1"), 0},
                     {QStringLiteral("ISKONTO2"), 0},
                     {QStringLiteral("ISKONTO3"), 0},
                     {QStringLiteral("ISKONTO4"), 0}});
    }
}

// The caller owns the session, which works on this world's database and ui, so it should be gone
// before the world is.
std::unique_ptr<DocumentSession> DocumentWorld::open(TFaturaType kind, int customer)
{
    auto s = std::make_unique<DocumentSession>(dm(), ui, kind);
    s->FCariKart.FKartNo = customer;
    // The customer key has to be set first, since it is what tells this call which customer to
    // read.
    dm().ReadMusteriData(s->FCariKart, kind);
    s->FKKFiyatGrubu = 2;
    s->FBayrakKodList = readScaleFlags(dm());
    return s;
}

} // namespace vl::test
