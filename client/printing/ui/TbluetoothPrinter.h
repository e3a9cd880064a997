#pragma once

// The print dialog ("Fatura Yazdır"): the paired printers, the layout and
// the copies for a document, the print server's address when the device
// prints through it, and the buttons "Yazdır", "Kapat" and "Sakla". Made
// per use over BluetoothPrinterLogic; opened with open(), deletes itself on
// close when the screen registry opens it. It closes with Accepted only
// when "Yazdır" picked a printer for a caller that prints itself
// (ptSelect); "Kapat" and closing the window give Rejected. Screens open it
// through the registry (ShellScreen::PrintDialog). GUI thread only.

#include "client/printing/BluetoothPrinterLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vl::client {

class TbluetoothPrinter : public QDialog {
    Q_OBJECT

public:
    // dm must outlive the dialog; the dialog shares bluetooth.
    TbluetoothPrinter(TvlDM& dm, std::shared_ptr<BluetoothManager> bluetooth,
                      const BluetoothPrinterLogic::Request& request, QWidget* parent = nullptr);
    ~TbluetoothPrinter() override;

    const BluetoothPrinterLogic& logic() const { return *m_logic; }
    // The printer picked (empty when none) and whether a secure link was asked.
    QString deviceName() const;
    bool secure() const;

private:
    BluetoothPrinterLogic::Choice choice() const;
    void Button1Click();
    void Button3Click();

    QLabel* baslik;
    QListWidget* deviceList;
    QComboBox* dizaynCombo;
    QCheckBox* secureCB;
    QSpinBox* kopyaSayisi;
    QLineEdit* prnIPEdit;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    std::shared_ptr<BluetoothManager> m_bluetooth;
    std::unique_ptr<BluetoothPrinterLogic> m_logic;
    QWidget* m_bluetoothArea;
    QWidget* m_layoutRow;
    QWidget* m_copiesRow;
    QWidget* m_printServerRow;
};

} // namespace vl::client
