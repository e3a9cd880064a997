// A document's figures are whole kuruş that add up. An amount that is not
// finite or beyond what a double holds in whole kuruş is refused, whichever
// figure it is, given or derived, and whichever way the figures are built;
// the largest amounts that fit keep every kuruş.

#include "core/DocumentFigures.h"
#include "core/AmountError.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using vl::AmountError;
using vl::DocumentFigures;

namespace {

// 2^53 kuruş, the largest count a double holds with every count below it.
constexpr double kLargest = 90071992547409.92;
// The next double above it.
constexpr double kJustBeyond = 90071992547409.94;

struct Builder {
    const char* name;
    DocumentFigures (*build)(double, double, double);
    // The three figures it is given, and their names as its refusal says them.
    std::array<double DocumentFigures::*, 3> given;
    std::array<const char*, 3> names;
};

const Builder kBuilders[] = {
    {"fromTotal",
     &DocumentFigures::fromTotal,
     {&DocumentFigures::total, &DocumentFigures::kdv, &DocumentFigures::otv},
     {"Genel Toplam", "KDV", "ÖTV"}},
    {"fromNet",
     &DocumentFigures::fromNet,
     {&DocumentFigures::net, &DocumentFigures::kdv, &DocumentFigures::otv},
     {"Ara Toplam", "KDV", "ÖTV"}},
};

// The refusal's message, or "taken" when the figures were built.
QString refusalOf(const Builder& b, const std::array<double, 3>& amounts)
{
    try {
        b.build(amounts[0], amounts[1], amounts[2]);
        return QStringLiteral("taken");
    } catch (const AmountError& e) {
        return e.message();
    }
}

} // namespace

TEST(DocumentFigures, AnAmountThatIsNotWholeKurusIsRefusedAndTheLargestThatFitsKeepsEveryKurus)
{
    struct Case {
        const char* name;
        double amount;
        bool fits;
    };
    const Case cases[] = {
        {"NaN", std::nan(""), false},
        {"+inf", INFINITY, false},
        {"-inf", -INFINITY, false},
        {"1e300", 1e300, false},
        {"-1e300", -1e300, false},
        {"just beyond the largest kuruş", kJustBeyond, false},
        {"just beyond the largest kuruş, negative", -kJustBeyond, false},
        {"the largest that fits", kLargest, true},
        {"the largest negative that fits", -kLargest, true},
    };
    for (const Builder& b : kBuilders) {
        for (std::size_t position = 0; position < 3; ++position) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << b.name << ", " << b.names[position] << " = " << c.name);
                std::array<double, 3> amounts{0, 0, 0};
                amounts[position] = c.amount;
                if (!c.fits) {
                    EXPECT_TRUE(refusalOf(b, amounts).startsWith(QString::fromUtf8(b.names[position])))
                        << refusalOf(b, amounts).toStdString();
                    continue;
                }
                const DocumentFigures f = b.build(amounts[0], amounts[1], amounts[2]);
                EXPECT_EQ(f.*b.given[position], c.amount);
                EXPECT_EQ(f.net + f.kdv + f.otv, f.total);
            }
        }
    }
}

TEST(DocumentFigures, AFigureMadeOfOthersBeyondTheLargestIsRefused)
{
    EXPECT_TRUE(refusalOf(kBuilders[0], {kLargest, -kLargest, 0}).startsWith(QStringLiteral("Ara Toplam")));
    EXPECT_TRUE(refusalOf(kBuilders[1], {kLargest, kLargest, 0}).startsWith(QStringLiteral("Genel Toplam")));
    EXPECT_EQ(refusalOf(kBuilders[1], {kLargest, -kLargest, kLargest}), QStringLiteral("taken"));
}
