#pragma once

// The price checker "Fiyat Gör" without its widgets: finds a unit by a
// barcode (alternative barcodes first) or by the start of the column the
// setting STOKSORGU names, shows its code, name, unit, multiplier, prices
// (net, or with VAT under EKRANFIYAT) and stock on hand (StockOnHand), and
// makes its price label: the record for the print server's label job, the
// row of the label log TBLETIKETYAZDIR, and the downloaded Bluetooth
// template filled and sent to a paired printer, also after every lookup in
// the automatic mode. Labels are made only while a product is shown.
// The settings are read when the logic is made (when the form is shown).
// QtCore only; GUI thread, except sendLabelJob. Reads through the data
// module (DbError); a price group outside 1..4 throws PriceGroupError.

#include "client/printing/BluetoothManager.h"

#include "records/PrintRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vl::client {

class TvlDM;

// What the product lines show.
struct FiyatGorShown {
    QString stokKodu;
    QString cinsi;
    QString fiyati;
    QString birimAdi;
    QString carpan;
    QString depo;
    QString fiyatlar;
    QString fiyatlar2;
    // The stock on hand is below 0 (the line is red).
    bool depoNegative = false;
    // RESIM of the stock card; empty when it has none.
    QByteArray resim;
};

class FiyatGorLogic {
public:
    static constexpr char kWaiting[] = "Barkod Bekliyor";
    static constexpr char kNotFound[] = "Stok Bulunamadı";

    // dm and bluetooth must outlive the logic. Shows the empty state.
    FiyatGorLogic(TvlDM& dm, BluetoothManager& bluetooth);

    // "BARKOD", "STOKKODU" or "CINSI".
    const QString& sorguField() const { return m_sorguField; }
    bool kdvDahilFiyat() const { return m_kdvDahilFiyat; }
    const QString& printServerIp() const { return m_printServerIp; }
    // FIYATGORFIYATLAR: the price lines are shown.
    bool fiyatlarVisible() const { return m_fiyatlarVisible; }
    // FIYATGORFIYATDEGISTIR: the price change key is shown.
    bool fiyatDegistirVisible() const { return m_fiyatDegistirVisible; }

    // Looks text up (it is not empty) and shows what it found, or the
    // "not found" state; true when a product is shown.
    bool FindStok(const QString& text);
    // Shows the unit birimID of the stock stokID, or the "not found" state.
    void ShowProductInfo(int stokID, int birimID);

    int stokID() const { return m_stokID; }
    int birimID() const { return m_birimID; }
    // A row came back (a card made on the device has the key -1).
    bool productShown() const { return m_loaded; }
    const FiyatGorShown& shown() const { return m_shown; }
    const records::TFiyatGor& etiket() const { return m_etiket; }
    bool depoEnabled() const { return productShown(); }
    bool fiyatlarEnabled() const { return m_birimID > 0; }

    // The label job's block: the shown label with the copies of kopyaText
    // (an integer; 1 for any other text).
    QByteArray labelBlock(const QString& kopyaText) const;
    static int copies(const QString& kopyaText);
    // Sends block to the print server at host as a label job; the message
    // to show when it failed, empty when it went out. Blocks; any thread.
    static QString sendLabelJob(const QString& host, quint16 port, const QByteArray& block);
    // The barcode of the shown label.
    QString labelBarkod() const;
    // A row of the label log for a label of that barcode.
    void logLabel(const QString& barkod);

    // The Bluetooth label of the shown product: the template of its
    // barcode's length, filled; empty when the template is empty.
    QStringList bluetoothLabel();
    // Logs the label and prints it on device (nothing without a product).
    void PrintBluetoothLabel(const BluetoothDevice& device, bool secure);
    // The paired device of that name, if there is one.
    std::optional<BluetoothDevice> pairedDevice(const QString& name) const;

    // The automatic mode's printer: every product shown is printed on it.
    void setAutoPrinter(std::optional<BluetoothDevice> device, bool secure);
    bool autoPrinting() const { return m_autoDevice.has_value(); }

private:
    void clear(const char* state);

    TvlDM& m_dm;
    BluetoothManager& m_bluetooth;
    QString m_sorguField;
    bool m_kdvDahilFiyat = false;
    QString m_printServerIp;
    bool m_fiyatlarVisible = false;
    bool m_fiyatDegistirVisible = false;

    int m_stokID = -1;
    int m_birimID = -1;
    bool m_loaded = false;
    FiyatGorShown m_shown;
    records::TFiyatGor m_etiket = records::zeroed<records::TFiyatGor>();
    // The label's prices as shown, before they are stored as Singles.
    double m_prices[4] = {};
    double m_alis = 0;
    double m_kdv = 0;

    std::optional<BluetoothDevice> m_autoDevice;
    bool m_autoSecure = false;
};

} // namespace vl::client
