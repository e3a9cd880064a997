#pragma once

// Pauses as the programs take them. Every deliberate wait (the pauses a
// printer needs between lines and copies) goes through Sleeper, so tests
// record the pauses instead of sleeping. Thread-safe; the instance is
// replaced only by tests and benchmarks.

#include <QList>

#include <memory>
#include <mutex>

namespace vl {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Blocks the calling thread for ms milliseconds (nothing for ms <= 0).
    virtual void sleep(int ms) = 0;

    static void pause(int ms);
    // nullptr restores the real pause.
    static void setInstance(std::shared_ptr<Sleeper> sleeper);
};

// Returns at once and keeps every pause asked for, in order.
class RecordingSleeper : public Sleeper {
public:
    void sleep(int ms) override;
    QList<int> pauses() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QList<int> m_pauses;
};

} // namespace vl
