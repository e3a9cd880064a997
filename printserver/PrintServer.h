#pragma once

// The print server without its windows: the data module, the job handler
// and the listener, made in that order so that no job is accepted before
// the data module exists. Used by vlPrint (windowed or headless) and by
// tests in-process. Main thread.

#include "PrintJobHandler.h"
#include "PrintListener.h"
#include "PrintOutputRouter.h"
#include "TDM.h"

namespace vl {
class ServerLog;
}

namespace vl::print {

class PrintServer {
public:
    // printers: the system's printers (a recording in tests); they and the
    // log must outlive the server. programDir ends with '/'.
    PrintServer(const QString& programDir, PrintOutput& printers, ServerLog& log);
    ~PrintServer();

    // Opens the listener on every local IPv4 address; logs and returns
    // false when the port cannot be had.
    bool start(quint16 port);
    // Closes the listener and ends the connections.
    void stop();

    quint16 port() const { return m_listener.serverPort(); }
    TDM& dm() { return m_dm; }
    PrintJobHandler& handler() { return m_handler; }
    PrintListener& listener() { return m_listener; }

private:
    ServerLog& m_log;
    PrintOutputRouter m_output;
    TDM m_dm;
    PrintJobHandler m_handler;
    PrintListener m_listener;
};

} // namespace vl::print
