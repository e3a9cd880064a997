#include "AdapterRegistry.h"

#include "RecordingAdapter.h"

#include <gtest/gtest.h>

using vl::server::AdapterRegistry;

TEST(AdapterRegistry, KindsCompareWithoutCaseAndUnregisteredOnesCannotBeCreated)
{
    AdapterRegistry registry;
    registry.add(QStringLiteral("4m1a"), [](const QString& dir) {
        return std::make_unique<vl::test::RecordingAdapter>(dir, std::make_shared<vl::test::AdapterProbe>());
    });
    EXPECT_TRUE(registry.contains(QStringLiteral("4M1A")));
    EXPECT_TRUE(registry.contains(QStringLiteral(" 4m1A ")));
    ASSERT_TRUE(registry.factory(QStringLiteral("4M1a")));
    EXPECT_EQ(registry.factory(QStringLiteral("4M1A"))(QStringLiteral("/tmp"))->exeDir(), QStringLiteral("/tmp"));
    EXPECT_FALSE(registry.factory(QStringLiteral("LOGO")));

    EXPECT_EQ(AdapterRegistry::knownKinds(),
              QStringList({QStringLiteral("VELMORA"), QStringLiteral("LOGO"), QStringLiteral("MIKRO"), QStringLiteral("VEGA"),
                           QStringLiteral("CODES"), QStringLiteral("4M1A")}));
}
