/*
 * Looks up a product by typed or scanned text, shows its prices and stock, and prints its label.
 * FindStok turns the text into a stock and unit key, and ShowProductInfo loads that pair into
 * three places: the display texts, the label record and the unrounded prices. Both ways of
 * printing draw on what was loaded last: labelBlock and sendLabelJob pass the record to a print
 * server, while PrintBluetoothLabel fills a text template from the database. With an automatic
 * printer set, each successful load also prints. The settings are read once, on construction, so a
 * later change needs a new object.
 */
#include "client/documents/FiyatGorLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceColumns.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/StockOnHand.h"
#include "client/printing/TDocumentToBlueTooth.h"
#include "printjob/PrintJobClient.h"
#include "printjob/PrintJobError.h"

#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <QRegularExpression>

namespace vl::client {

namespace {

// Also used through price() for the stock quantity and the unit factor, so a change here alters
// those texts too.
const QString kPricePicture = QStringLiteral("#,#0.#0");

// The column a search setting names; anything else searches the barcode.
QString sorguFieldOf(const QString& setting)
{
    if (setting == QLatin1String("1"))
        return QStringLiteral("STOKKODU");
    if (setting == QLatin1String("2"))
        return QStringLiteral("CINSI");
    return QStringLiteral("BARKOD");
}

// The prefixes are the table aliases of FindStok's second query: B for the units, which hold the
// barcode, and S for the stock cards.
QString sorguColumn(const QString& field)
{
    return field == QLatin1String("BARKOD") ? QStringLiteral("B.BARKOD") : QStringLiteral("S.") + field;
}

// The template column of a barcode by its length.
QString templateColumn(const QString& barkod)
{
    switch (barkod.size()) {
    case 8: return QStringLiteral("EAN8");
    case 13: return QStringLiteral("EAN13");
    default: return QStringLiteral("DIGER");
    }
}

QString price(double value)
{
    return formatPicture(kPricePicture, value);
}

} // namespace

// The switches are on only when the stored setting is exactly "1"; a missing setting reads as an
// empty text and leaves them off.
FiyatGorLogic::FiyatGorLogic(TvlDM& dm, BluetoothManager& bluetooth)
    : m_dm(dm)
    , m_bluetooth(bluetooth)
    , m_sorguField(sorguFieldOf(dm.ReadSetting(QStringLiteral("STOKSORGU"), QString())))
    , m_kdvDahilFiyat(dm.ReadSetting(QStringLiteral("EKRANFIYAT"), QString()) == QLatin1String("1"))
    , m_printServerIp(dm.ReadSetting(QStringLiteral("PRINTSERVERIP"), QString()))
    , m_fiyatlarVisible(dm.ReadSetting(QStringLiteral("FIYATGORFIYATLAR"), QString()) == QLatin1String("1"))
    , m_fiyatDegistirVisible(dm.ReadSetting(QStringLiteral("FIYATGORFIYATDEGISTIR"), QString()) == QLatin1String("1"))
{
    clear(kWaiting);
}

// The state text is shown in the place of the stock code. m_prices, m_alis and m_kdv are not
// reset, so they may still hold the former product's values; bluetoothLabel reads them only after
// productShown() has passed.
void FiyatGorLogic::clear(const char* state)
{
    m_shown = FiyatGorShown();
    m_shown.stokKodu = QString::fromUtf8(state);
    m_etiket = records::zeroed<records::TFiyatGor>();
    m_stokID = -1;
    m_birimID = -1;
    m_loaded = false;
}

bool FiyatGorLogic::FindStok(const QString& text)
{
    // The text is matched as a beginning: "869" finds a barcode such as 8690001. When several rows
    // match, ORDER BY with LIMIT 1 takes the one with the lowest ID.
    const QVariantMap params = {{QStringLiteral("T"), text + QLatin1Char('%')}};
    Query q;
    m_dm.openQ(QStringLiteral("SELECT MK.BIRIMKARTNO AS BIRIMID, B.STOKID FROM TBLBIRIMMUADILKOD MK "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = MK.BIRIMKARTNO "
                              "WHERE MK.BARKOD LIKE :T ORDER BY MK.ID LIMIT 1"),
               &q, params);
    // The additional barcodes of TBLBIRIMMUADILKOD come first; the units' own barcodes and the
    // configured column are tried only when none of those matches.
    if (q.eof()) {
        QString where = QStringLiteral("B.BARKOD LIKE :T");
        // The barcode condition stays in the search under every setting, so scanning still works
        // when the setting names the code or the name column. Both conditions bind the same :T.
        if (m_sorguField != QLatin1String("BARKOD"))
            where = TurkishSql::like(sorguColumn(m_sorguField), QStringLiteral("T")) + QStringLiteral(" OR ") + where;
        m_dm.openQ(QStringLiteral("SELECT B.KARTNO AS BIRIMID, B.STOKID FROM TBLBIRIMLEREX B "
                                  "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE %1 ORDER BY B.ID LIMIT 1")
                       .arg(where),
                   &q, params);
    }
    if (q.eof()) {
        clear(kNotFound);
        return false;
    }
    ShowProductInfo(q.asInteger(QStringLiteral("STOKID")), q.asInteger(QStringLiteral("BIRIMID")));
    // A key found above is not yet a product: an additional barcode may point to a unit that no
    // longer exists. ShowProductInfo then finds no row, and the result has to be false.
    return productShown();
}

// Clears to the not-found state first, so that the early return for a missing row leaves no trace
// of the former product. The label record and the prices must be filled before the automatic print
// at the end, which reads them.
void FiyatGorLogic::ShowProductInfo(int stokID, int birimID)
{
    clear(kNotFound);
    const TActiveUser user = m_dm.activeUser();
    // The FIYATI price comes from the column of the user's price group. A column name cannot be a
    // bound parameter, so it is put into the statement text.
    const QString groupColumn = priceColumns(PriceSide::Satis, user.FFiyatGrubu).fiyati;
    Query q;
    m_dm.openQ(QStringLiteral("SELECT S.STOKKODU, S.CINSI, S.RESIM, S.KDV, S.KDVDAHIL, B.BARKOD, B.BIRIMADI, "
                              "COALESCE(B.CARPAN, 0) AS CARPAN, B.%1 AS FIYATI, B.SATISFIYATI1, B.SATISFIYATI2, "
                              "B.SATISFIYATI3, B.SATISFIYATI4, B.ALISFIYATI1 "
                              "FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID "
                              "WHERE B.KARTNO = :BIRIM AND B.STOKID = :STOK LIMIT 1")
                   .arg(groupColumn),
               &q, {{QStringLiteral("BIRIM"), birimID}, {QStringLiteral("STOK"), stokID}});
    if (q.eof())
        return;

    const double kdv = q.asDouble(QStringLiteral("KDV"));
    const bool kdvDahil = q.asInteger(QStringLiteral("KDVDAHIL")) != 0;
    // As the label carries it: net of VAT, or with VAT under EKRANFIYAT.
    auto labelPrice = [&](const char* column) {
        // With KDV 18, a stored 118 that includes VAT becomes 118 / 1.18 = 100, and a stored 100
        // without VAT stays 100. Both then show as 100, or as 100 + 18 = 118 under EKRANFIYAT.
        double net = q.asDouble(QLatin1String(column));
        if (kdvDahil)
            net /= (100.0 + kdv) / 100;
        return m_kdvDahilFiyat ? net + net * kdv / 100 : net;
    };
    const double fiyati = labelPrice("FIYATI");
    m_prices[0] = labelPrice("SATISFIYATI1");
    m_prices[1] = labelPrice("SATISFIYATI2");
    m_prices[2] = labelPrice("SATISFIYATI3");
    m_prices[3] = labelPrice("SATISFIYATI4");
    m_alis = labelPrice("ALISFIYATI1");
    m_kdv = kdv;
    const double carpan = q.asDouble(QStringLiteral("CARPAN"));
    const QString stokKodu = q.asString(QStringLiteral("STOKKODU"));
    const QString cinsi = q.asString(QStringLiteral("CINSI"));
    const QString barkod = q.asString(QStringLiteral("BARKOD"));
    const QString birimAdi = q.asString(QStringLiteral("BIRIMADI"));

    records::StrToWideArray(stokKodu, m_etiket.StokKodu);
    records::StrToWideArray(cinsi, m_etiket.Cinsi);
    records::StrToWideArray(barkod, m_etiket.Barkod);
    records::StrToWideArray(birimAdi, m_etiket.BirimAdi);
    m_etiket.KDV = float(kdv);
    // The record holds floats, while m_prices and m_alis keep the doubles from which the display
    // and the Bluetooth label are formatted.
    m_etiket.Fiyati = float(fiyati);
    m_etiket.Fiyati1 = float(m_prices[0]);
    m_etiket.Fiyati2 = float(m_prices[1]);
    m_etiket.Fiyati3 = float(m_prices[2]);
    m_etiket.Fiyati4 = float(m_prices[3]);
    m_etiket.AlisF = float(m_alis);
    m_etiket.Carpan = float(carpan);
    m_stokID = stokID;
    m_birimID = birimID;
    m_loaded = true;

    // The quantity is counted for this unit, which is why the unit's name is put after it in the
    // text.
    const double depo = StockOnHand(m_dm, stokID, birimID);
    m_shown.stokKodu = stokKodu;
    m_shown.cinsi = cinsi;
    m_shown.birimAdi = birimAdi;
    m_shown.depo = price(depo) + QLatin1Char(' ') + birimAdi;
    m_shown.depoNegative = depo < 0;
    m_shown.carpan = price(carpan);
    m_shown.fiyati = price(fiyati);
    m_shown.fiyatlar = QStringLiteral("1) ") + price(m_prices[0]) + QStringLiteral("  2) ") + price(m_prices[1])
        + QStringLiteral("  3) ") + price(m_prices[2]);
    m_shown.fiyatlar2 = QStringLiteral("4) ") + price(m_prices[3]) + QStringLiteral("  AF) ") + price(m_alis);
    m_shown.resim = q.value(QStringLiteral("RESIM")).toByteArray();

    if (m_autoDevice)
        PrintBluetoothLabel(*m_autoDevice, m_autoSecure);
}

// Text that is not a whole number, such as an empty field or "2,5", means one copy; spaces around
// the number are ignored.
int FiyatGorLogic::copies(const QString& kopyaText)
{
    bool ok = false;
    const int n = kopyaText.trimmed().toInt(&ok);
    return ok ? n : 1;
}

QByteArray FiyatGorLogic::labelBlock(const QString& kopyaText) const
{
    // The number of copies goes into a local copy, so m_etiket stays as loaded and the next label
    // starts from its own count.
    records::TFiyatGor label = m_etiket;
    label.kopyaSayisi = copies(kopyaText);
    QByteArray block;
    records::appendRecord(block, label);
    return block;
}

// An empty result means the job was sent; otherwise it is the message of the print error. Only
// PrintJobError is turned into a text, and other exceptions pass through to the caller.
QString FiyatGorLogic::sendLabelJob(const QString& host, quint16 port, const QByteArray& block)
{
    try {
        print::PrintJobClient(host.trimmed(), port).send(print::PrintCommandId::PrintEtiket, block);
    } catch (const print::PrintJobError& e) {
        return e.message();
    }
    return {};
}

QString FiyatGorLogic::labelBarkod() const
{
    return records::WideArrayToStr(m_etiket.Barkod);
}

// SQLite's 'now' is UTC, so TARIH holds UTC and not the local time of the device.
void FiyatGorLogic::logLabel(const QString& barkod)
{
    m_dm.ExecQ(QStringLiteral("INSERT INTO TBLETIKETYAZDIR (TARIH, BARKOD) VALUES (datetime(julianday('now')), :B)"),
               false, nullptr, {{QStringLiteral("B"), barkod}});
}

// An empty list means there is nothing to print: no product is loaded, or the template column for
// this barcode length is blank. A 13-character barcode uses EAN13, while one of 12 falls to DIGER.
// The column name put into the statement is one of templateColumn's three fixed names, not user
// text.
QStringList FiyatGorLogic::bluetoothLabel()
{
    if (!productShown())
        return {};
    const QString barkod = labelBarkod();
    QString label =
        m_dm.GetDBValue(QStringLiteral("SELECT %1 FROM TBLBARKODPRINT ORDER BY ID LIMIT 1").arg(templateColumn(barkod)),
                        QString())
            .toString();
    if (label.trimmed().isEmpty())
        return {};
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("<STOKKODU>"), records::WideArrayToStr(m_etiket.StokKodu)},
        {QStringLiteral("<CINSI>"), records::WideArrayToStr(m_etiket.Cinsi)},
        {QStringLiteral("<SATISFIYAT1>"), price(m_prices[0])},
        {QStringLiteral("<SATISFIYAT2>"), price(m_prices[1])},
        {QStringLiteral("<SATISFIYAT3>"), price(m_prices[2])},
        {QStringLiteral("<SATISFIYAT4>"), price(m_prices[3])},
        {QStringLiteral("<ALISFIYATI>"), price(m_alis)},
        {QStringLiteral("<KDV>"), formatPicture(QStringLiteral("#,#0"), m_kdv)},
        {QStringLiteral("<BARKOD>"), barkod},
    };
    // Case is ignored, so a template may write <barkod> as well as <BARKOD>. A placeholder that is
    // not in the table stays in the label as it is.
    for (const auto& [placeholder, value] : fields)
        label.replace(placeholder, value, Qt::CaseInsensitive);
    // The two-character break has to come first in the pattern; otherwise "\r\n" would count as
    // two breaks and put an empty line between the label's lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return label.split(lineBreak);
}

void FiyatGorLogic::PrintBluetoothLabel(const BluetoothDevice& device, bool secure)
{
    if (!productShown())
        return;
    // Logged before the template is looked at, so the row is written even when the template is
    // blank and nothing goes to the printer.
    logLabel(labelBarkod());
    const QStringList lines = bluetoothLabel();
    if (lines.isEmpty())
        return;
    TDocumentToBlueTooth writer(m_bluetooth, m_dm.messages());
    writer.FWaitTime = m_dm.activeUser().FYaziciBekleme;
    writer.FSecure = secure;
    writer.FDevice = device;
    writer.Write(lines, 0);
}

// Compares the whole name with case and takes the first paired device that has it. An empty name
// or a switched-off adapter gives no device, without reading the paired list.
std::optional<BluetoothDevice> FiyatGorLogic::pairedDevice(const QString& name) const
{
    if (name.isEmpty() || !m_bluetooth.adapterOn())
        return std::nullopt;
    for (const BluetoothDevice& d : m_bluetooth.pairedDevices()) {
        if (d.name == name)
            return d;
    }
    return std::nullopt;
}

// Takes effect from the next product loaded, since ShowProductInfo checks it at its end; nullopt
// turns automatic printing off.
void FiyatGorLogic::setAutoPrinter(std::optional<BluetoothDevice> device, bool secure)
{
    m_autoDevice = std::move(device);
    m_autoSecure = secure;
}

} // namespace vl::client
