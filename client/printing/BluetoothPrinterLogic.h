#pragma once

// What the print dialog shows and does, without widgets: which rows are
// visible for the kind of print, the paired printers, the layouts on the
// device and the copies; and the buttons' actions ("Yazdır" prints a
// document or a collection receipt on the chosen printer, sends a document
// to the print server, or only picks the printer; "Sakla" saves the page as
// VELMORA.TXT in the Downloads folder). Messages go to the data module's
// sink. UI thread; blocks while a page goes out.

#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TPrintType.h"
#include "client/printing/BluetoothManager.h"

#include <QStringList>

#include <optional>

namespace vl::client {

class TvlDM;

class BluetoothPrinterLogic {
public:
    struct Request {
        TPrintType printType = TPrintType::ptNone;
        int kartNo = -1;
        TFaturaType faturaType = TFaturaType::ftSatis;
        // The devices always use port 1455; tests name another.
        quint16 printServerPort = 1455;
    };

    // What the user has chosen when a button is pressed.
    struct Choice {
        // The device entry's text; empty when none is selected.
        QString device;
        // The layout entry's text; empty when none is selected.
        QString layout;
        bool secure = false;
        int copies = 0;
        QString printServerIp;
    };

    // The entry shown when the adapter is off.
    static const QString kBluetoothOff;
    static constexpr char kSaveFileName[] = "VELMORA.TXT";
    // What "Yazdır" tells the user when it printed nothing, and when it did.
    static constexpr char kNoLayoutText[] = "Cihazda Yazdırma Dizaynı Yok\r\n\"Dizayn Güncelle\" ile Serverdan Alınız";
    static constexpr char kNoPrinterText[] = "Yazıcı Seçiniz";
    static constexpr char kPrintedText[] = "Yazdırıldı";
    static constexpr char kSentText[] = "Yazıcı Servere Gönderildi";

    // dm and bluetooth must outlive the logic.
    BluetoothPrinterLogic(TvlDM& dm, BluetoothManager& bluetooth, Request request);

    // FormShow: fills everything below.
    void show();

    const Request& request() const { return m_request; }
    bool copiesVisible() const { return m_request.printType == TPrintType::ptFatura; }
    bool layoutVisible() const { return m_request.printType == TPrintType::ptFatura; }
    // Printing through the print server shows only its row and the buttons.
    bool printServerVisible() const { return m_printServer; }
    bool bluetoothVisible() const { return !m_printServer; }
    const QStringList& devices() const { return m_devices; }
    const QStringList& layouts() const { return m_layouts; }
    // -1 when there is none.
    int layoutIndex() const { return m_layoutIndex; }
    int copies() const { return m_copies; }
    const QString& printServerIp() const { return m_printServerIp; }

    // "Yazdır". True when the dialog closes with OK: a printer was picked
    // for a caller that prints itself. Says what happened: no layout for the
    // print on the device, the adapter off, no printer chosen, the pages
    // printed or the document handed to the print server (its and the
    // printer's errors are told where they happen). A document that cannot
    // be read or whose amounts are no whole kuruş is told as "Hata" and
    // nothing is printed.
    bool print(const Choice& choice);
    // "Sakla", with the same errors told.
    void save(const Choice& choice);

    // The printer picked by the last print (none at first).
    const std::optional<BluetoothDevice>& device() const { return m_device; }

    // The layout number of a combo text; 0 for any other text.
    static int layoutNumber(const QString& name);
    // The combo text of a layout number; empty when it has none.
    static QString layoutName(int prnType);

private:
    bool printDocument(const Choice& choice);
    void saveDocument(const Choice& choice);
    // Runs a print or save, telling what stopped it.
    template <typename Work>
    auto telling(Work work) -> decltype(work());
    void fillLayouts();
    // The device holds a layout the print can use.
    bool hasLayoutFor(TPrintType type);
    std::optional<BluetoothDevice> findDevice(const QString& name) const;

    TvlDM& m_dm;
    BluetoothManager& m_bluetooth;
    Request m_request;
    bool m_printServer = false;
    QStringList m_devices;
    QStringList m_layouts;
    int m_layoutIndex = -1;
    int m_copies = 0;
    QString m_printServerIp;
    std::optional<BluetoothDevice> m_device;
};

} // namespace vl::client
