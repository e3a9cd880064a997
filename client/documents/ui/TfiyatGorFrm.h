#pragma once

// "Fiyat Gör": the shop-floor price checker. The salesperson scans or types
// a barcode (or code or name, by setting), reads it with the camera, or
// picks a unit with the stock picker, and sees the product with its prices,
// stock and picture; from there a price label goes to the print server
// ("Etiket Yazdır", on a worker behind a busy cursor) or to a paired
// Bluetooth printer chosen in the print dialog ("Bluetooth Etiket", or after
// every lookup with "Bluetooth'dan Otomatik"); "Depo" shows the stock per
// warehouse and "Fiyatlar" opens the price change of the unit shown. The
// label keys work only while a product is shown. The form deletes itself
// when closed ("Kapat" closes with OK) and waits for a label job still
// running. GUI thread only; reads vlDM().

#include "client/printing/BluetoothManager.h"
#include "printjob/PrintJobClient.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vl::client {

class FiyatGorLogic;
class ScreenRegistry;

class TfiyatGorFrm : public QDialog {
    Q_OBJECT

public:
    // registry opens the print dialog; the devices' print server listens on
    // port 1455, tests name another.
    TfiyatGorFrm(const ScreenRegistry& registry, std::shared_ptr<BluetoothManager> bluetooth, QWidget* parent = nullptr,
                 quint16 printServerPort = print::PrintJobClient::kPort);
    ~TfiyatGorFrm() override;

    bool isPrinting() const { return m_labelJob.isRunning(); }
    void reject() override;

signals:
    // A label job has ended; error is empty when it went out.
    void labelJobFinished(const QString& error);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a lookup, showing a price group error, then the product.
    void lookup(const std::function<void()>& work);
    void FindStok(const QString& text);
    void openStokSec();
    void openKamera();
    void showProduct();
    void openPicture();
    void printLabel();
    void labelJobDone();
    void askPrinter(const std::function<void(const QString& device, bool secure)>& chosen);
    void printBluetooth();
    void autoBluetooth(bool on);
    void openDepo();
    void openFiyatlar();
    void refreshKeys();

    const ScreenRegistry& m_registry;
    std::shared_ptr<BluetoothManager> m_bluetooth;
    std::unique_ptr<FiyatGorLogic> m_logic;
    quint16 m_printServerPort;
    QFutureWatcher<QString> m_labelJob;
    // The barcode of the label the running job sends, logged when it ends.
    QString m_jobBarkod;
    QImage m_picture;

    QLineEdit* m_barkodEdit;
    QLineEdit* m_stokKodu;
    QLineEdit* m_cinsi;
    QLineEdit* m_fiyati;
    QLineEdit* m_birimAdi;
    QLineEdit* m_carpan;
    QLineEdit* m_depo;
    QLineEdit* m_fiyatlar;
    QLineEdit* m_fiyatlar2;
    QLabel* m_fiyatlarLabel;
    QToolButton* m_image;
    QLineEdit* m_prnIPEdit;
    QLineEdit* m_kopyaSayisi;
    QCheckBox* m_autoCheck;
    QPushButton* m_etiketButton;
    QPushButton* m_bluetoothButton;
    QToolButton* m_depoButton;
    QToolButton* m_fiyatlarButton;
};

} // namespace vl::client
