#pragma once

// A money amount in fixed point: whole ten-thousandths in 64 bits, the way
// the report functions take their argument, so amounts in words never
// depend on how a double happens to round.

#include <QtGlobal>

#include <cmath>

namespace vl::print {

struct Currency {
    static constexpr qint64 kScale = 10000;

    qint64 units = 0; // amount x 10000

    // Rounds to the nearest ten-thousandth, a half away from zero.
    static Currency fromDouble(double value) { return Currency{qint64(std::llround(value * kScale))}; }
};

} // namespace vl::print
