#pragma once

// Adds the time from its construction to its destruction to a running
// total: the download's account of where its time goes (waiting on the
// server, working on the local database), read by the benchmarks. The total
// must outlive the watch; one thread at a time per total.

#include <chrono>

namespace vl::client {

class StopWatch {
public:
    explicit StopWatch(std::chrono::nanoseconds& total)
        : m_total(total)
        , m_started(std::chrono::steady_clock::now())
    {
    }
    ~StopWatch() { m_total += std::chrono::steady_clock::now() - m_started; }
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;

private:
    std::chrono::nanoseconds& m_total;
    std::chrono::steady_clock::time_point m_started;
};

} // namespace vl::client
