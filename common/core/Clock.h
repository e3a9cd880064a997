#pragma once

// The time as the programs see it. Everything that puts "now" into a file
// name, a record or SQL asks Clock, so tests fix the time instead of racing
// the real clock. Thread-safe; the instance is replaced only by tests.

#include <QDateTime>

#include <memory>

namespace vl {

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock date and time.
    virtual QDateTime currentDateTime() const = 0;

    static QDateTime now();
    static QDate today();
    // nullptr restores the system clock.
    static void setInstance(std::shared_ptr<const Clock> clock);
};

// A clock that stands still at a given moment until moved.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at)
        : m_at(std::move(at))
    {
    }
    QDateTime currentDateTime() const override { return m_at; }

private:
    QDateTime m_at;
};

} // namespace vl
