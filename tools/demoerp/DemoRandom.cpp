/*
 * Produces repeatable random numbers from a seed and a stream number. The constructor spreads both
 * over the four state words, next() advances them, and the other draws are built on between(),
 * which uses next(), so every call moves the one shared state.
 */
#include "demoerp/DemoRandom.h"

#include <algorithm>
#include <stdexcept>

namespace vl::tools {

namespace {

std::uint64_t splitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63; a shift by 64 would be undefined.
std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

DemoRandom::DemoRandom(std::uint64_t seed, std::uint64_t stream)
{
    std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull);
    // Four successive outputs of splitMix64 differ, so the state is never all zero, from which
    // next() could not get away.
    for (std::uint64_t& s : m_state)
        s = splitMix64(x);
}

std::uint64_t DemoRandom::next()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

qint64 DemoRandom::between(qint64 low, qint64 high)
{
    if (low > high)
        throw std::invalid_argument("DemoRandom::between: empty range");
    const std::uint64_t range = std::uint64_t(high - low) + 1;
    if (range == 0)
        return qint64(next());
    // Reject the top values that would favour small results.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    // For a range of 10 the limit is 18446744073709551610, a multiple of 10; the six values from
    // there up are drawn again.
    std::uint64_t x = next();
    while (x >= limit)
        x = next();
    return low + qint64(x % range);
}

bool DemoRandom::percent(int percent)
{
    return between(0, 99) < percent;
}

const QString& DemoRandom::pick(const QStringList& list)
{
    if (list.isEmpty())
        throw std::invalid_argument("DemoRandom::pick: empty list");
    return list.at(between(0, list.size() - 1));
}

QString DemoRandom::digits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + char16_t(between(0, 9)));
    return s;
}

std::vector<bool> DemoRandom::choose(int total, int chosen)
{
    // Selection sampling: each position is taken with the chance of the
    // places still to fill among the positions still to come.
    std::vector<bool> result(std::size_t(std::max(total, 0)), false);
    // Choosing 1 of 3 takes the positions with chances 1/3, 1/2 and 1/1, so the last one is
    // certain if still needed.
    int left = chosen;
    for (int i = 0; i < total; ++i) {
        if (between(0, total - i - 1) < left) {
            result[std::size_t(i)] = true;
            --left;
        }
    }
    return result;
}

} // namespace vl::tools
