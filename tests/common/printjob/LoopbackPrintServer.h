#pragma once

// A small print server for the client's tests: a real TCP listener on a free
// loopback port, read with the real PrintJobReader on a thread of its own.
// It replies to every job, or, when told to stall, takes the job and never
// answers. Jobs are kept for the test to look at.

#include "printjob/PrintJobReader.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace vl::test {

class LoopbackPrintServer {
public:
    enum class Mode { Reply, Stall };

    explicit LoopbackPrintServer(Mode mode = Mode::Reply);
    ~LoopbackPrintServer();

    quint16 port() const { return m_port; }
    std::vector<print::PrintJobReader::Job> jobs() const;

private:
    void run(std::promise<quint16>& ready);

    Mode m_mode;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<print::PrintJobReader::Job> m_jobs;
    std::thread m_thread;
};

} // namespace vl::test
