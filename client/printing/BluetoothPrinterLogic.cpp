/*
 * Fills the print dialog and carries out its two actions. The show method loads the devices,
 * layouts, copies and server address, and has to run before print, because printDocument relies on
 * the m_printServer and m_layouts it sets. Printing and saving share one path: a printer object
 * gathers the data and hands pages to a TDocumentWriter, which is either the Bluetooth writer
 * behind PageCheck or a string list. Both actions run inside telling, which turns database and
 * amount errors into a message box.
 */
#include "client/printing/BluetoothPrinterLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/messages/MessageSink.h"
#include "client/core/settings/ClientPaths.h"
#include "client/printing/PrintFiles.h"
#include "client/printing/TDocumentToBlueTooth.h"
#include "client/printing/TDocumentToStringList.h"
#include "client/printing/TFaturaPrinter.h"
#include "client/printing/TTahsilatPrinter.h"
#include "core/AmountError.h"

#include <QDir>
#include <QFile>

namespace vl::client {

namespace {

struct LayoutEntry {
    int prnType;
    const char* name;
};

const LayoutEntry kLayouts[] = {
    {0, "Satış Faturası"}, {1, "İade Faturası"}, {2, "İrsaliye"}, {3, "Sipariş Fişi"}, {4, "Fiş"}, {6, "Depo Hareket"},
};

// Has no entry in kLayouts, so layoutName gives an empty text for it and fillLayouts leaves it out
// of the choices; receipts set it directly.
constexpr int kReceiptLayout = 5;

// Passes every page to the writer that sends it and notes whether all went out.
class PageCheck : public TDocumentWriter {
public:
    explicit PageCheck(TDocumentWriter& writer)
        : m_writer(writer)
    {
    }

    bool Write(const QStringList& Doc, int P) override
    {
        m_writer.FWaitTime = FWaitTime;
        m_writer.FLineCount = FLineCount;
        const bool sent = m_writer.Write(Doc, P);
        ++pages;
        // Once set this stays set: a later page that goes out does not hide an earlier one that
        // was lost.
        failed = failed || !sent;
        return sent;
    }

    // Counts attempts, failed ones included. A print that produced no page at all is therefore
    // told apart from one whose pages all went out.
    int pages = 0;
    bool failed = false;

private:
    TDocumentWriter& m_writer;
};

} // namespace

const QString BluetoothPrinterLogic::kBluetoothOff = QStringLiteral("Bluetooth Açık Değil");

BluetoothPrinterLogic::BluetoothPrinterLogic(TvlDM& dm, BluetoothManager& bluetooth, Request request)
    : m_dm(dm)
    , m_bluetooth(bluetooth)
    , m_request(request)
{
}

// Compares the whole text exactly. The fallback 0 is also the number of the first layout, so a
// caller that must tell "none chosen" from that layout has to test for an empty text first, as
// printDocument does.
int BluetoothPrinterLogic::layoutNumber(const QString& name)
{
    for (const LayoutEntry& e : kLayouts) {
        if (name == QString::fromUtf8(e.name))
            return e.prnType;
    }
    return 0;
}

QString BluetoothPrinterLogic::layoutName(int prnType)
{
    for (const LayoutEntry& e : kLayouts) {
        if (e.prnType == prnType)
            return QString::fromUtf8(e.name);
    }
    return {};
}

void BluetoothPrinterLogic::show()
{
    const TActiveUser user = m_dm.activeUser();
    m_printServer = m_request.printType == TPrintType::ptFatura && user.FLocalPrinter;
    // Keeps the user's setting within 0 to 5: a stored 7 becomes 5 and a stored -1 becomes 0.
    if (m_request.printType == TPrintType::ptFatura)
        m_copies = qBound(0, user.FFaturaKopyaSayisi, 5);
    if (m_request.printType != TPrintType::ptTahsilat)
        fillLayouts();
    m_devices.clear();
    if (m_bluetooth.adapterOn()) {
        for (const BluetoothDevice& d : m_bluetooth.pairedDevices())
            m_devices.append(d.name);
    } else {
        // The notice takes a device's place in the list and can come back as choice.device;
        // printDocument tests the adapter before it looks the name up.
        m_devices.append(kBluetoothOff);
    }
    if (QFile::exists(m_dm.settingsPath()))
        m_printServerIp = m_dm.ReadSetting(QStringLiteral("PRINTSERVERIP"), QString());
}

void BluetoothPrinterLogic::fillLayouts()
{
    m_layouts.clear();
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(QStringLiteral("SELECT DISTINCT PRNTYPE FROM TBLPRINTER ORDER BY PRNTYPE"), q.get());
    int lastNumber = -1;
    for (q->first(); !q->eof(); q->next()) {
        const int prnType = q->asInteger(QStringLiteral("PRNTYPE"));
        const QString name = layoutName(prnType);
        if (name.isEmpty())
            continue;
        m_layouts.append(name);
        lastNumber = prnType;
    }
    // Selects the last entry. The numbers arrive distinct and rising, so lastNumber is at least
    // size - 1: layouts 0, 1, 2 give index 2 directly, while 0 and 3 give size 2, and 3 is cut to
    // index 1.
    if (m_layouts.isEmpty())
        m_layoutIndex = -1;
    else
        m_layoutIndex = lastNumber < m_layouts.size() ? lastNumber : int(m_layouts.size()) - 1;
}

// Reads the paired list afresh, so a device unpaired since show is not found. If two devices share
// a name, the first one listed is taken.
std::optional<BluetoothDevice> BluetoothPrinterLogic::findDevice(const QString& name) const
{
    for (const BluetoothDevice& d : m_bluetooth.pairedDevices()) {
        if (d.name == name)
            return d;
    }
    return std::nullopt;
}

// Documents are judged by the list show filled, receipts by a count in the database, since show
// loads no layouts for them. Picking a printer needs no layout and passes.
bool BluetoothPrinterLogic::hasLayoutFor(TPrintType type)
{
    if (type == TPrintType::ptFatura)
        return !m_layouts.isEmpty();
    if (type == TPrintType::ptTahsilat)
        return m_dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLPRINTER WHERE PRNTYPE = :T"), 0,
                               {{QStringLiteral("T"), kReceiptLayout}})
                   .toLongLong()
            > 0;
    return true;
}

// Returns work's own result, or after a caught error a default one: false for print, nothing for
// save. A DbError already reported is not shown twice, and exceptions of other types pass through.
template <typename Work>
auto BluetoothPrinterLogic::telling(Work work) -> decltype(work())
{
    try {
        return work();
    } catch (const DbError& e) {
        if (!e.reported())
            m_dm.messages().showMessageBox(QStringLiteral("Hata"), e.message());
    } catch (const AmountError& e) {
        m_dm.messages().showMessageBox(QStringLiteral("Hata"), e.message());
    }
    return decltype(work())();
}

bool BluetoothPrinterLogic::print(const Choice& choice)
{
    return telling([&] { return printDocument(choice); });
}

void BluetoothPrinterLogic::save(const Choice& choice)
{
    telling([&] { saveDocument(choice); });
}

bool BluetoothPrinterLogic::printDocument(const Choice& choice)
{
    const TPrintType type = m_request.printType;
    if (type == TPrintType::ptNone)
        return false;
    MessageSink& messages = m_dm.messages();
    // Comes before the layout, adapter and device checks because this route uses none of the
    // three.
    if (type == TPrintType::ptFatura && m_printServer) {
        // Only the print server's row is shown: the Bluetooth printers are not offered.
        TFaturaPrinter printer(m_dm);
        printer.CreateData(m_request.faturaType, m_request.kartNo);
        if (printer.printLocal(choice.printServerIp, m_request.printServerPort))
            messages.showMessage(QString::fromUtf8(kSentText));
        return false;
    }
    if (!hasLayoutFor(type) || (type == TPrintType::ptFatura && choice.layout.isEmpty())) {
        messages.showMessage(QString::fromUtf8(kNoLayoutText));
        return false;
    }
    if (!m_bluetooth.adapterOn()) {
        messages.showMessage(kBluetoothOff);
        return false;
    }
    if (choice.device.isEmpty()) {
        messages.showMessage(QString::fromUtf8(kNoPrinterText));
        return false;
    }
    // Stored in the member before the kind is examined, so device() can give a ptSelect caller the
    // picked printer. A failed lookup clears an earlier pick.
    m_device = findDevice(choice.device);
    if (!m_device)
        return false;
    if (type == TPrintType::ptSelect)
        return true;
    const TActiveUser user = m_dm.activeUser();
    TDocumentToBlueTooth bluetooth(m_bluetooth, m_dm.messages());
    bluetooth.FWaitTime = user.FYaziciBekleme;
    bluetooth.FSecure = choice.secure;
    bluetooth.FDevice = m_device;
    PageCheck writer(bluetooth);
    if (type == TPrintType::ptFatura) {
        TFaturaPrinter printer(m_dm);
        printer.CreateData(m_request.faturaType, m_request.kartNo);
        printer.FDizayn = layoutNumber(choice.layout);
        printer.FKopyaSayisi = choice.copies;
        // The printer keeps only a pointer; writer and the Bluetooth writer it refers to are
        // declared outside this block and so outlive Print.
        printer.FDocumentWriter = &writer;
        printer.Print();
    } else if (type == TPrintType::ptTahsilat) {
        TTahsilatPrinter printer(m_dm);
        printer.CreateData(m_request.kartNo);
        printer.FDizayn = kReceiptLayout;
        printer.FKopyaSayisi = 1;
        printer.FDocumentWriter = &writer;
        printer.Print();
    }
    // A page that did not go out has told the user why.
    if (writer.pages > 0 && !writer.failed)
        messages.showMessage(QString::fromUtf8(kPrintedText));
    return false;
}

// Needs neither adapter nor device, and leaves the copy count at the printer's own default. Kinds
// other than a document or a receipt return before any file is touched.
void BluetoothPrinterLogic::saveDocument(const Choice& choice)
{
    TDocumentToStringList writer;
    if (m_request.printType == TPrintType::ptFatura) {
        TFaturaPrinter printer(m_dm);
        printer.CreateData(m_request.faturaType, m_request.kartNo);
        printer.FDizayn = layoutNumber(choice.layout);
        printer.FDocumentWriter = &writer;
        printer.Print();
    } else if (m_request.printType == TPrintType::ptTahsilat) {
        TTahsilatPrinter printer(m_dm);
        printer.CreateData(m_request.kartNo);
        printer.FDizayn = kReceiptLayout;
        printer.FDocumentWriter = &writer;
        printer.Print();
    } else {
        return;
    }
    const QString text = writer.FStringList.join(QStringLiteral("\r\n"));
    m_dm.messages().showMessage(text);
    const QString path = QDir(publicDownloadsFolder()).filePath(QString::fromLatin1(kSaveFileName));
    // The path is shown only after a successful write, so seeing it means the file is there.
    if (!writePrintFile(path, text.toUtf8(), m_dm.messages()))
        return;
    m_dm.messages().showMessage(path);
}

} // namespace vl::client
