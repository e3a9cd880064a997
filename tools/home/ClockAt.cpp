/*
 * Installs a fixed clock on construction and passes a null instance on destruction.
 */
#include "ClockAt.h"

#include "core/Clock.h"

#include <memory>

namespace vl::test {

ClockAt::ClockAt(const QDateTime& at)
{
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(at));
}

ClockAt::~ClockAt()
{
    vl::Clock::setInstance(nullptr);
}

} // namespace vl::test
