#pragma once

// Fixes vl::Clock at a moment for the life of the object, for the screen
// tour and the tests: nothing they show or store depends on the hour they
// run at.

#include <QDateTime>

namespace vl::test {

class ClockAt {
public:
    explicit ClockAt(const QDateTime& at);
    ~ClockAt();
    ClockAt(const ClockAt&) = delete;
    ClockAt& operator=(const ClockAt&) = delete;
};

} // namespace vl::test
