#pragma once

// Sends pages to a paired printer over its serial port service. Each Write
// connects anew (InitBT), sends every line folded to ASCII letters with CR
// LF, closes and pauses; one writer serves every copy of a print. A failed
// connect or send is shown once as "Hata: <error>" and that page, and the
// copies after it, go no further (Write returns false), so a document never
// comes out with lines missing. Pauses go through vl::Sleeper. UI thread;
// blocks it while sending.

#include "client/printing/BluetoothManager.h"
#include "client/printing/TDocumentWriter.h"

#include <memory>
#include <optional>

namespace vl::client {

class MessageSink;

class TDocumentToBlueTooth : public TDocumentWriter {
public:
    static constexpr int kLinePauseMs = 10;
    static constexpr int kPagePauseMs = 100;

    // manager and messages must outlive the writer.
    TDocumentToBlueTooth(BluetoothManager& manager, MessageSink& messages);
    ~TDocumentToBlueTooth() override;

    // Ask for an authenticated, encrypted link.
    bool FSecure = false;
    // The printer chosen in the print dialog; nothing is sent without one.
    std::optional<BluetoothDevice> FDevice;

    // Picks the service (the first named "SERIALPORT" in any case, else the
    // last one), drops an earlier link and connects a new one. Nothing
    // happens without a device or services.
    void InitBT();
    bool Write(const QStringList& Doc, int P) override;
    // An empty line goes as one blank; CR and LF are removed and CR LF is
    // appended; then FWaitTime is paused. Throws BluetoothError.
    void printLine(const QString& L);
    // The UTF-8 bytes of cmd in one piece, then a short pause; only on a
    // connected link. Throws BluetoothError.
    void sendCommand(const QString& cmd);

private:
    void closeSocket();

    BluetoothManager& m_manager;
    MessageSink& m_messages;
    std::unique_ptr<BluetoothLink> FSocket;
};

} // namespace vl::client
