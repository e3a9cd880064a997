/*
 * Sends each pause to the sleeper in a shared slot, which is read and replaced atomically. The
 * recording sleeper guards its list with a mutex, as several threads may pause at once.
 */
#include "core/Sleeper.h"

#include <QThread>

#include <atomic>

namespace vl {

namespace {

class ThreadSleeper : public Sleeper {
public:
    void sleep(int ms) override
    {
        // Zero and negative values stop here; cast to unsigned, -1 would become an enormous wait.
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }
};

std::shared_ptr<Sleeper>& sleeperSlot()
{
    static std::shared_ptr<Sleeper> s = std::make_shared<ThreadSleeper>();
    return s;
}

} // namespace

void Sleeper::pause(int ms)
{
    // The loaded pointer lasts for the whole call, so a sleeper replaced during its pause is not
    // destroyed under it.
    std::atomic_load(&sleeperSlot())->sleep(ms);
}

void Sleeper::setInstance(std::shared_ptr<Sleeper> sleeper)
{
    if (!sleeper)
        sleeper = std::make_shared<ThreadSleeper>();
    std::atomic_store(&sleeperSlot(), std::move(sleeper));
}

void RecordingSleeper::sleep(int ms)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_pauses.append(ms);
}

QList<int> RecordingSleeper::pauses() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_pauses;
}

void RecordingSleeper::clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_pauses.clear();
}

} // namespace vl
