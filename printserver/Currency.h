#pragma once

// A money amount in fixed point: whole ten-thousandths in 64 bits, the way
// the report functions take their argument, so amounts in words never
// depend on how a double happens to round.

#include <QtGlobal>

#include <cmath>
#include <optional>

namespace vl::print {

struct Currency {
    static constexpr qint64 kScale = 10000;

    qint64 units = 0; // amount x 10000

    // The largest amount held, in whole lira: every ten-thousandth of it, and
    // a lira more, still fits the 64 bits the words are worked out in.
    static constexpr double kLargest = 9e14;

    // Rounds to the nearest ten-thousandth, a half away from zero; nothing
    // for a value that is not a number or beyond kLargest either way (a
    // template can name any field of a job, whose bytes come from the
    // network).
    static std::optional<Currency> fromDouble(double value)
    {
        if (!std::isfinite(value) || std::fabs(value) > kLargest)
            return std::nullopt;
        return Currency{qint64(std::llround(value * kScale))};
    }
};

} // namespace vl::print
