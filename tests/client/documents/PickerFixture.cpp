/*
 * Builds one small, fixed stock in a client database, so that tests can compare results with
 * numbers worked out by hand. The constructor does all the filling: short tables of plain structs
 * are looped over and inserted column by column, and the rows are tied together by their keys,
 * units to cards through STOKID, prices to a currency, movements to warehouses and rules to
 * protocols. A changed key or amount therefore shifts expected values in the tests that use it.
 * After construction the two setters adjust the settings file and the active user through the same
 * data module the tested logic receives.
 */
#include "PickerFixture.h"

#include "client/core/settings/ClientSettings.h"

#include <QBuffer>
#include <QImage>

namespace vl::test {

namespace {

// The buffer writes straight into the byte array, so the array holds the whole encoded picture
// once save returns and no file is needed.
QByteArray pngPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// One stock card. The card total is giren less cikan, for example 100 - 20 = 80 for card 10, and
// kdvDahil set to 1 means that the prices of the card's units already contain the VAT.
struct Stock {
    int kartNo;
    const char* code;
    const char* name;
    int kdv;
    int kdvDahil;
    const char* group;
    double giren;
    double cikan;
};

// One sales unit of a card; stock must equal the kartNo of a Stock row. The carpan is the number
// of base pieces in the unit, 12 for KOLI. A currency of 0 means that no currency columns are
// written for the row.
struct Unit {
    int kartNo;
    int stock;
    const char* name;
    double carpan;
    const char* barcode;
    double s1, s2, s3, s4;
    double a1, a2;
    int currency;
    double discount;
};

} // namespace

// The clock is a member so that the fixed time lasts as long as the fixture. Its date has to stay
// between BASLAMA and BITIS of the protocols inserted below, or they would no longer be in force.
PickerHome::PickerHome()
    : m_clock(std::make_unique<ClockAt>(QDateTime(QDate(2024, 6, 15), QTime(10, 0))))
{
    const Stock stocks[] = {
        {10, "SU-001", "Su 0.5 L", 18, 0, "İÇECEK", 100, 20}, {20, "CAY-100", "Çay 1 kg", 18, 1, "GIDA", 50, 5},
        {30, "KAHVE-7", "Kahve İthal", 20, 0, "GIDA", 10, 0}, {40, "12345", "Beyaz Peynir", 8, 0, "GIDA", 30, 0},
        {50, "ZYT-9", "Zeytin", 8, 0, "GIDA", 5, 0},          {-1, "YENI-1", "Yeni Ürün", 18, 0, "İÇECEK", 0, 0},
    };
    // Names and groups contain Turkish letters and go through fromUtf8; fromLatin1 would garble
    // them. Card 10 is the one card with a picture, the others get an empty array, so both cases
    // are available.
    for (const Stock& s : stocks)
        m_home.insert(QStringLiteral("TBLSTOKLAR"),
                      {{QStringLiteral("KARTNO"), s.kartNo},
                       {QStringLiteral("STOKKODU"), QString::fromUtf8(s.code)},
                       {QStringLiteral("CINSI"), QString::fromUtf8(s.name)},
                       {QStringLiteral("KDV"), s.kdv},
                       {QStringLiteral("KDVDAHIL"), s.kdvDahil},
                       {QStringLiteral("ETKENMADDE"), QString::fromUtf8(s.group)},
                       {QStringLiteral("GIREN"), s.giren},
                       {QStringLiteral("CIKAN"), s.cikan},
                       {QStringLiteral("RESIM"), s.kartNo == 10 ? pngPicture() : QByteArray()}});
    // Card 20 has prices with 18 % VAT inside, chosen to divide evenly: 118 / 1.18 = 100, 59 /
    // 1.18 = 50 and 70.8 / 1.18 = 60. A 0 stands for a price list the unit doesn't have.
    const Unit units[] = {
        {100, 10, "ADET", 1, "8690000000101", 10, 9, 8.5, 8, 7, 6.5, 0, 5},
        {101, 10, "KOLI", 12, "8690000000118", 110, 100, 0, 0, 80, 0, 0, 0},
        {200, 20, "PAKET", 1, "8690000000200", 118, 59, 0, 0, 70.8, 0, 0, 0},
        {300, 30, "ADET", 1, "8690000000309", 2, 3, 0, 0, 1.5, 0, 2, 0},
        {400, 40, "KG", 1, "2712345000000", 200, 0, 0, 0, 0, 0, 0, 0},
        {500, 50, "KG", 1, "2754321000001", 80, 0, 0, 0, 0, 0, 0, 0},
        {-1, -1, "ADET", 1, "5550000000001", 15, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Unit& u : units) {
        QVariantMap row = {{QStringLiteral("KARTNO"), u.kartNo},
                           {QStringLiteral("STOKID"), u.stock},
                           {QStringLiteral("BIRIMADI"), QString::fromLatin1(u.name)},
                           {QStringLiteral("CARPAN"), u.carpan},
                           {QStringLiteral("BARKOD"), QString::fromLatin1(u.barcode)},
                           {QStringLiteral("SATISFIYATI1"), u.s1},
                           {QStringLiteral("SATISFIYATI2"), u.s2},
                           {QStringLiteral("SATISFIYATI3"), u.s3},
                           {QStringLiteral("SATISFIYATI4"), u.s4},
                           {QStringLiteral("ALISFIYATI1"), u.a1},
                           {QStringLiteral("ALISFIYATI2"), u.a2},
                           {QStringLiteral("SATISINDIRIM"), u.discount}};
        // Unit 300 is the one row that passes here. Its amounts are in the foreign currency, so
        // its second sale list comes to 3 * 30 = 90 in the price group test.
        if (u.currency != 0) {
            row.insert(QStringLiteral("SATISFIYATIPB1"), u.currency);
            row.insert(QStringLiteral("SATISFIYATIPB2"), u.currency);
            row.insert(QStringLiteral("ALISFIYATIPB1"), u.currency);
        }
        m_home.insert(QStringLiteral("TBLBIRIMLEREX"), row);
    }
    // EXTERNALID is the value the currency columns of the units refer to. The selling and buying
    // rates differ, so using the wrong one changes the result.
    m_home.insert(QStringLiteral("TBLDOVIZLER"),
                  {{QStringLiteral("EXTERNALID"), 2},
                   {QStringLiteral("SEMBOL"), QStringLiteral("USD")},
                   {QStringLiteral("SATISKUR"), 30},
                   {QStringLiteral("ALISKUR"), 29}});
    m_home.insert(QStringLiteral("TBLBIRIMMUADILKOD"),
                  {{QStringLiteral("BIRIMKARTNO"), 200}, {QStringLiteral("BARKOD"), QStringLiteral("4006381333931")}});
    // Flag 27 is the one registered here. The count tests rely on 28 staying unregistered.
    m_home.insert(QStringLiteral("TBLBAYRAKKODLARI"), {{QStringLiteral("KOD"), 27}});

    m_home.insert(QStringLiteral("TBLDEPOLAR"),
                  {{QStringLiteral("KARTNO"), 1},
                   {QStringLiteral("KOD"), QStringLiteral("D1")},
                   {QStringLiteral("ACIKLAMA"), QStringLiteral("Merkez Depo")}});
    m_home.insert(QStringLiteral("TBLDEPOLAR"),
                  {{QStringLiteral("KARTNO"), 2},
                   {QStringLiteral("KOD"), QStringLiteral("ARAC")},
                   {QStringLiteral("ACIKLAMA"), QStringLiteral("Araç Deposu")}});
    // Both warehouses count stock 10 with different numbers, so mixing them up shows at once.
    for (const auto& [depot, stock, count] : {std::tuple{1, 10, 10}, std::tuple{2, 10, 50}, std::tuple{1, 20, 5}})
        m_home.insert(QStringLiteral("TBLDEPOENVANTER"),
                      {{QStringLiteral("DEPOID"), depot},
                       {QStringLiteral("STOKID"), stock},
                       {QStringLiteral("ENVANTER"), count}});
    // The invoice line carries no warehouse of its own; it belongs to warehouse 1 only through
    // FATURAID and this header row.
    m_home.insert(QStringLiteral("TBLSATFATBASLIK"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("DEPOID"), 1}});
    m_home.insert(QStringLiteral("TBLSATFATHAREKET"),
                  {{QStringLiteral("FATURAID"), 1},
                   {QStringLiteral("STOKID"), 10},
                   {QStringLiteral("BIRIMID"), 100},
                   {QStringLiteral("MIKTARI"), 3}});

    for (const auto& [id, vatIncluded] : {std::pair{1, 0}, std::pair{2, 1}})
        m_home.insert(QStringLiteral("TBLPROTOKOLBASLIK"),
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("BASLAMA"), QStringLiteral("2024-01-01")},
                       {QStringLiteral("BITIS"), QStringLiteral("2024-12-31")},
                       {QStringLiteral("KDVDAHIL"), vatIncluded}});
    // With fiyatTip 1 the fiyat is a fixed price, with 0 it is the number of a price list. So the
    // first rule gives 8.5 * 0.9 = 7.65, and the second takes list 2 of the tea, 59 with VAT or 50
    // without, less 5 % = 47.5.
    const struct {
        int protocol;
        const char* code;
        int fiyatTip;
        double fiyat;
        double isk1;
        double isk2;
    } rules[] = {{1, "SU-001", 1, 8.5, 10, 0}, {1, "CAY-100", 0, 2, 0, 5}, {2, "CAY-100", 1, 118, 0, 0}};
    for (const auto& r : rules)
        m_home.insert(QStringLiteral("TBLPROTOKOLSTOK"),
                      {{QStringLiteral("PROTOKOLID"), r.protocol},
                       {QStringLiteral("FIELDNAME"), 0},
                       {QStringLiteral("OPERAND"), 4},
                       {QStringLiteral("FLDVALUE"), QString::fromLatin1(r.code)},
                       {QStringLiteral("FIYATTIP"), r.fiyatTip},
                       {QStringLiteral("FIYAT"), r.fiyat},
                       {QStringLiteral("ISKONTO1"), r.isk1},
                       {QStringLiteral("ISKONTO2"), r.isk2},
                       {QStringLiteral("ISKONTO3"), 0},
                       {QStringLiteral("ISKONTO4"), 0}});
}

void PickerHome::setSetting(const QString& key, const QString& value)
{
    vl::client::ClientSettings::modify(dm().settingsPath(),
                                       [&](vl::client::ClientSettings& s) { s.setValue(key, value); });
}

// The callback receives the user by reference and need only touch the fields a test cares about.
void PickerHome::setUser(const std::function<void(vl::client::TActiveUser&)>& change)
{
    dm().updateActiveUser(change);
}

} // namespace vl::test
