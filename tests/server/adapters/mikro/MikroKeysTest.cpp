// The VAT pointers the imports write for the devices' rates.

#include "mikro/MikroKeys.h"

#include <gtest/gtest.h>

using vl::server::MikroKeys;

TEST(MikroKeys, RatesGoInAsMikrosVatPointers)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {8, 3}, {18, 4}, {26, 5}, {10, 5}, {20, 5}, {-1, 5}};
    for (const auto& [rate, pointer] : cases)
        EXPECT_EQ(MikroKeys::vatPointer(rate), pointer) << "rate " << rate;
}
