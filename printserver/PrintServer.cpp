/*
 * Ties the parts into one server and logs its start and stop. Each member takes references to
 * earlier ones, so their declaration order matters.
 */
#include "PrintServer.h"

#include "core/ServerLog.h"

namespace vl::print {

PrintServer::PrintServer(const QString& programDir, PrintOutput& printers, ServerLog& log)
    : m_log(log)
    , m_output(printers)
    , m_dm(programDir, m_output, log)
    , m_handler(m_dm)
    , m_listener(m_dm, m_handler)
{
}

PrintServer::~PrintServer()
{
    stop();
}

bool PrintServer::start(quint16 port)
{
    if (!m_listener.listen(QHostAddress::AnyIPv4, port)) {
        m_log.error(
            QStringLiteral("The print server cannot listen on port %1: %2").arg(port).arg(m_listener.errorString()));
        return false;
    }
    // Logs serverPort() because a requested port of 0 lets the system choose one.
    m_log.add(QStringLiteral("Print server started on port %1; templates in %2")
                  .arg(m_listener.serverPort())
                  .arg(m_dm.FReportDir()));
    return true;
}

// Does nothing when not listening, so the destructor may follow an explicit stop().
void PrintServer::stop()
{
    if (!m_listener.isListening())
        return;
    m_listener.shutDown();
    m_log.add(QStringLiteral("Print server stopped"));
}

} // namespace vl::print
