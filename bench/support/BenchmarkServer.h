#pragma once

// The real vlServer program serving a 4M1A back office on a free loopback
// port, headless, for the benchmarks; stopped with SIGTERM when destroyed.
// It starts with "-U", as a deployment's first start does, so the server's
// extra tables exist in the back office (created once, kept afterwards).
//
//   BenchmarkServer server(database, 128, "bench-key");
//   ... http://127.0.0.1:<server.port()>/ ...
//   server.peakMemoryKb();
//
// The constructor returns once the server answers on its port; it throws
// std::runtime_error when the program does not start.

#include "ServerProcess.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vl::bench {

class BenchmarkServer {
public:
    // page is MAXSENDRECORD: the records of a page of customers, stock cards
    // and units; readConnections is [SERVER] READCONNECTIONS (none: the
    // server's default).
    BenchmarkServer(const QString& database, int page, const QByteArray& apiKey,
                    std::optional<int> readConnections = std::nullopt);

    quint16 port() const { return m_port; }
    qint64 processId() const { return m_program.processId(); }
    // The program's peak resident memory so far (VmHWM), in kB; -1 when
    // unknown.
    long peakMemoryKb() const;
    // Stops the program; true when it ended cleanly.
    bool stop();

private:
    test::ServerProcess m_program;
    quint16 m_port = 0;
};

} // namespace vl::bench
