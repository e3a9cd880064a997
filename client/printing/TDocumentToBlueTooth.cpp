/*
 * Each Write runs one whole connection: InitBT replaces FSocket, the lines pass through printLine
 * and sendCommand, and the link is closed again whether or not sending worked. FSocket is the
 * state these methods share, and both Write and sendCommand test it before use. InitBT catches and
 * shows a failed connect itself, so Write learns of it only from the link's state.
 */
#include "client/printing/TDocumentToBlueTooth.h"

#include "client/core/messages/MessageSink.h"
#include "client/printing/BluetoothError.h"
#include "client/printing/PrintLayoutTexts.h"
#include "core/Sleeper.h"

namespace vl::client {

namespace {

const QString kErrorPrefix = QStringLiteral("Hata: ");

} // namespace

TDocumentToBlueTooth::TDocumentToBlueTooth(BluetoothManager& manager, MessageSink& messages)
    : m_manager(manager)
    , m_messages(messages)
{
}

TDocumentToBlueTooth::~TDocumentToBlueTooth()
{
    closeSocket();
    FSocket.reset();
    m_manager.cancelDiscovery();
}

void TDocumentToBlueTooth::closeSocket()
{
    if (FSocket && FSocket->isConnected())
        FSocket->close();
}

void TDocumentToBlueTooth::InitBT()
{
    if (!FDevice)
        return;
    const QList<BluetoothService> services = m_manager.services(*FDevice);
    if (services.isEmpty())
        return;
    // The last service is the fallback; a SERIALPORT entry anywhere in the list overrides it, and
    // the break keeps the first such match.
    QString uuid = services.last().uuid;
    for (const BluetoothService& service : services) {
        if (service.name.compare(QLatin1String("SERIALPORT"), Qt::CaseInsensitive) == 0) {
            uuid = service.uuid;
            break;
        }
    }
    closeSocket();
    FSocket.reset();
    m_manager.cancelDiscovery();
    try {
        // If createLink throws, FSocket is still null from the reset above, which is why Write
        // tests for null as well as for an open connection.
        FSocket = m_manager.createLink(*FDevice, uuid, FSecure);
        FSocket->connectLink();
    } catch (const BluetoothError& e) {
        m_messages.showMessage(kErrorPrefix + e.message());
    }
}

bool TDocumentToBlueTooth::Write(const QStringList& Doc, int)
{
    InitBT();
    if (!FSocket || !FSocket->isConnected())
        return false;
    try {
        for (const QString& line : Doc)
            printLine(ToAsciiTurkish(line));
    } catch (const BluetoothError& e) {
        m_messages.showMessage(kErrorPrefix + e.message());
        closeSocket();
        m_manager.cancelDiscovery();
        return false;
    }
    closeSocket();
    m_manager.cancelDiscovery();
    // Sixty lines with FWaitTime 20 block for at least 60 * (10 + 20) + 100 = 1900 ms per copy.
    Sleeper::pause(kPagePauseMs);
    return true;
}

void TDocumentToBlueTooth::printLine(const QString& L)
{
    QString line = L.isEmpty() ? QStringLiteral(" ") : L;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    sendCommand(line + QStringLiteral("\r\n"));
    if (FWaitTime > 0)
        Sleeper::pause(FWaitTime);
}

void TDocumentToBlueTooth::sendCommand(const QString& cmd)
{
    if (!FSocket || !FSocket->isConnected())
        return;
    FSocket->send(cmd.toUtf8());
    Sleeper::pause(kLinePauseMs);
}

} // namespace vl::client
