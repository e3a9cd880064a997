/*
 * Checks that a CariScreenRequest survives the trip through the argument map, and that a map
 * without a usable edit mode falls back to adding a new record.
 */
#include "client/shell/CariScreenRequest.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

TEST(CariScreenRequest, CarriesEveryValueThroughTheArguments)
{
    // Every field gets a different value and the mode is not the edtAdd fallback, so swapped or
    // dropped fields show up.
    const CariScreenRequest sent{42, 29.123456, 41.5, TEditType::edtView, 17};
    const CariScreenRequest got = CariScreenRequest::fromArgs(sent.toArgs());
    EXPECT_EQ(got.kartNo, 42);
    EXPECT_DOUBLE_EQ(got.longitude, 29.123456);
    EXPECT_DOUBLE_EQ(got.latitude, 41.5);
    EXPECT_EQ(got.editType, TEditType::edtView);
    EXPECT_EQ(got.belgeNo, 17);
}

TEST(CariScreenRequest, MissingOrUnknownModeOpensANewCollection)
{
    struct Case {
        const char* name;
        QVariantMap args;
    };
    // A number outside the known modes and a text are treated like a missing mode. The card number
    // is still read, so a bad mode does not spoil the rest of the request, and the absent belgeNo
    // becomes 0.
    const Case cases[] = {
        {"missing", {{"kartNo", 5}}},
        {"out of range", {{"kartNo", 5}, {"editType", 7}}},
        {"negative", {{"kartNo", 5}, {"editType", -1}}},
        {"text", {{"kartNo", 5}, {"editType", "edit"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CariScreenRequest got = CariScreenRequest::fromArgs(c.args);
        EXPECT_EQ(got.kartNo, 5);
        EXPECT_EQ(got.editType, TEditType::edtAdd);
        EXPECT_EQ(got.belgeNo, 0);
    }
}

} // namespace
} // namespace vl::client
