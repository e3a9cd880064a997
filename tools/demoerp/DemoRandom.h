#pragma once

// The demo data's random numbers: xoshiro256** seeded through splitmix64,
// with our own range and choice functions, so a seed gives the same back
// office on every platform and standard library. Separate streams of one
// seed keep, say, the customers the same when only the stock count changes.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace vl::tools {

class DemoRandom {
public:
    DemoRandom(std::uint64_t seed, std::uint64_t stream);

    std::uint64_t next();
    // Uniform in [low, high]; low <= high.
    qint64 between(qint64 low, qint64 high);
    // True in percent cases out of 100.
    bool percent(int percent);
    const QString& pick(const QStringList& list);
    // count decimal digits.
    QString digits(int count);
    // Exactly chosen of total positions, spread at random.
    std::vector<bool> choose(int total, int chosen);

private:
    std::array<std::uint64_t, 4> m_state{};
};

} // namespace vl::tools
