/*
 * Keeps the clock in use in one shared slot that is read and replaced atomically. A caller holds
 * its own reference while reading, so a replaced clock lives until that read is over.
 */
#include "core/Clock.h"

#include <atomic>

namespace vl {

namespace {

class SystemClock : public Clock {
public:
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
};

std::shared_ptr<const Clock>& clockSlot()
{
    // Made on first use, so it is ready even for another file's static initialiser.
    static std::shared_ptr<const Clock> s = std::make_shared<SystemClock>();
    return s;
}

std::shared_ptr<const Clock> current()
{
    return std::atomic_load(&clockSlot());
}

} // namespace

QDateTime Clock::now()
{
    return current()->currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setInstance(std::shared_ptr<const Clock> clock)
{
    if (!clock)
        clock = std::make_shared<SystemClock>();
    std::atomic_store(&clockSlot(), std::move(clock));
}

} // namespace vl
