/*
 * Shows the state of BluetoothPrinterLogic as widgets and hands the user's input back to it. The
 * constructor builds the widgets, lets the logic prepare itself and then copies its values and
 * visibility flags into them once. From there the flow is reversed: choice() gathers the fields
 * for a click on print or save, and the logic decides what happens and whether the dialog may
 * close.
 */
#include "client/printing/ui/TbluetoothPrinter.h"

#include "client/core/ui/BusyCursor.h"
#include "client/core/ui/ButtonImage.h"
#include "core/ui/NumberField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// Puts label and field in one widget, so hiding the row hides both. The layout makes the row the
// field's parent, whatever parent it had before.
QWidget* row(QWidget* parent, const QString& label, QWidget* field)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, widget));
    layout->addWidget(field, 1);
    return widget;
}

} // namespace

TbluetoothPrinter::TbluetoothPrinter(TvlDM& dm, std::shared_ptr<BluetoothManager> bluetooth,
                                     const BluetoothPrinterLogic::Request& request, QWidget* parent)
    : QDialog(parent)
    , baslik(new QLabel(QStringLiteral("Yazdır"), this))
    , deviceList(new QListWidget(this))
    , dizaynCombo(new QComboBox(this))
    , secureCB(new QCheckBox(QStringLiteral("Güvenli Bağlantı"), this))
    , kopyaSayisi(new QSpinBox(this))
    , prnIPEdit(new QLineEdit(this))
    , Button1(new QPushButton(QStringLiteral("Yazdır"), this))
    , Button2(new QPushButton(QStringLiteral("Kapat"), this))
    , Button3(new QPushButton(QStringLiteral("Sakla"), this))
    , m_bluetooth(std::move(bluetooth))
    , m_logic(std::make_unique<BluetoothPrinterLogic>(dm, *m_bluetooth, request))
{
    setWindowTitle(QStringLiteral("Fatura Yazdır"));
    setModal(true);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    deviceList->setObjectName(QStringLiteral("deviceList"));
    dizaynCombo->setObjectName(QStringLiteral("dizaynCombo"));
    secureCB->setObjectName(QStringLiteral("secureCB"));
    kopyaSayisi->setObjectName(QStringLiteral("kopyaSayisi"));
    // Also bounds the value taken from the logic below: a stored 7 would show as 5.
    kopyaSayisi->setRange(0, 5);
    setUpNumberBox(kopyaSayisi, QStringLiteral("Kopya Sayısı"));
    prnIPEdit->setObjectName(QStringLiteral("prnIPEdit"));
    prnIPEdit->setPlaceholderText(QStringLiteral("Printer Server IP Adresini Girin"));
    prnIPEdit->setInputMethodHints(Qt::ImhPreferNumbers);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));
    SetButtonImage(Button1, 8, 32, 2);
    SetButtonImage(Button2, 3, 32, 2);

    // Everything for direct Bluetooth printing sits in this one widget, so a single call hides it
    // all; the print server row stays outside and can be shown alone.
    m_bluetoothArea = new QWidget(this);
    m_layoutRow = row(m_bluetoothArea, QStringLiteral("Dizaynlar"), dizaynCombo);
    m_copiesRow = row(m_bluetoothArea, QStringLiteral("Kopya Sayısı"), kopyaSayisi);
    auto* area = new QVBoxLayout(m_bluetoothArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(new QLabel(QStringLiteral("Bluetooth Cihazlar"), m_bluetoothArea));
    area->addWidget(deviceList, 1);
    area->addWidget(m_layoutRow);
    area->addWidget(secureCB);
    area->addWidget(m_copiesRow);
    m_printServerRow = row(this, QStringLiteral("Prn.IP"), prnIPEdit);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3})
        buttons->addWidget(b, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baslik);
    layout->addWidget(m_bluetoothArea, 1);
    layout->addWidget(m_printServerRow);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TbluetoothPrinter::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TbluetoothPrinter::reject);
    connect(Button3, &QPushButton::clicked, this, &TbluetoothPrinter::Button3Click);

    // Has to come before the getters below, which read the state it prepares.
    m_logic->show();
    baslik->setVisible(m_logic->bluetoothVisible());
    m_bluetoothArea->setVisible(m_logic->bluetoothVisible());
    m_layoutRow->setVisible(m_logic->layoutVisible());
    m_copiesRow->setVisible(m_logic->copiesVisible());
    m_printServerRow->setVisible(m_logic->printServerVisible());
    deviceList->addItems(m_logic->devices());
    dizaynCombo->addItems(m_logic->layouts());
    // Set after the items are added, since an index needs its entry. An index of -1 clears the
    // selection, and choice() then returns no layout.
    dizaynCombo->setCurrentIndex(m_logic->layoutIndex());
    kopyaSayisi->setValue(m_logic->copies());
    prnIPEdit->setText(m_logic->printServerIp());
    resize(480, 640);
}

TbluetoothPrinter::~TbluetoothPrinter() = default;

QString TbluetoothPrinter::deviceName() const
{
    // Comes from the logic and not from the highlighted row, whereas secure() reads the check box
    // as it stands now.
    return m_logic->device() ? m_logic->device()->name : QString();
}

bool TbluetoothPrinter::secure() const
{
    return secureCB->isChecked();
}

BluetoothPrinterLogic::Choice TbluetoothPrinter::choice() const
{
    BluetoothPrinterLogic::Choice c;
    const QListWidgetItem* device = deviceList->currentItem();
    // A list can have a current item that is not selected, for example one that only holds the
    // focus; that counts as no printer picked.
    c.device = device && device->isSelected() ? device->text() : QString();
    c.layout = dizaynCombo->currentIndex() >= 0 ? dizaynCombo->currentText() : QString();
    c.secure = secureCB->isChecked();
    c.copies = kopyaSayisi->value();
    c.printServerIp = prnIPEdit->text().trimmed();
    return c;
}

void TbluetoothPrinter::Button1Click()
{
    bool close = false;
    {
        const BusyCursor busy;
        close = m_logic->print(choice());
    }
    if (close)
        accept();
}

void TbluetoothPrinter::Button3Click()
{
    const BusyCursor busy;
    // Nothing is closed here, so the user can save and then still print.
    m_logic->save(choice());
}

} // namespace vl::client
