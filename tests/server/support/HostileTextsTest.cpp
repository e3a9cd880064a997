// The hostile-text comparison passes a builder that quotes its texts and
// fails one that pastes a text into the statement.

#include "HostileTexts.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlText.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vl::test;

TEST(HostileTexts, AQuotingBuilderPassesAndACardNumberMayBeMasked)
{
    expectSameOutsideLiterals("quoted", [](const QString& text) {
        return QStringLiteral("INSERT INTO T (A, B, KART) VALUES (%1, N'fixed', %2)")
            .arg(vl::server::tsqlText(text), vl::server::tsqlText(vl::server::maskCardNumber(text)));
    });
}

TEST(HostileTexts, APastingBuilderFails)
{
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        expectSameOutsideLiterals("pasted", [](const QString& text) {
            return QStringLiteral("SELECT * FROM T WHERE A = N'") + text + QStringLiteral("'");
        });
    }
    EXPECT_GT(failures.size(), 0);
}
