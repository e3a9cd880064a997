/*
 * Records reports instead of printing them, and can hold a print open so that a test can look at
 * what happens meanwhile. One lock guards the counters, the list and the hold flag, as prints and
 * checks come from different threads.
 */
#include "RecordingOutput.h"

#include <chrono>

namespace vl::test {

RecordingOutput::RecordingOutput(QString defaultPrinter, QStringList installed)
    : m_default(std::move(defaultPrinter))
    , m_installed(std::move(installed))
{
}

QString RecordingOutput::print(const print::PreparedReport& report, const QString& printer)
{
    std::unique_lock lock(m_lock);
    ++m_started;
    ++m_running;
    m_mostAtOnce = std::max(m_mostAtOnce, m_running);
    m_changed.notify_all();
    // Waiting gives up the lock, so another print could enter and raise the peak. A held report
    // counts as started but is not yet in the printed list.
    m_changed.wait(lock, [this] { return !m_held; });
    m_printed.push_back({printer, report});
    --m_running;
    m_changed.notify_all();
    return QStringLiteral("recording:") + printer;
}

std::vector<RecordingOutput::Printed> RecordingOutput::printed() const
{
    std::lock_guard lock(m_lock);
    return m_printed;
}

int RecordingOutput::mostAtOnce() const
{
    std::lock_guard lock(m_lock);
    return m_mostAtOnce;
}

void RecordingOutput::hold()
{
    std::lock_guard lock(m_lock);
    m_held = true;
}

void RecordingOutput::release()
{
    std::lock_guard lock(m_lock);
    m_held = false;
    m_changed.notify_all();
}

bool RecordingOutput::waitForStarted(int n, int timeoutMs) const
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_started >= n; });
}

int RecordingOutput::started() const
{
    std::lock_guard lock(m_lock);
    return m_started;
}

} // namespace vl::test
