/*
 * Checks how the name of an ERP kind leads to a factory, and the factory to an adapter for a given
 * directory. One test registers a small adapter class and looks it up under several spellings. The
 * other takes kinds from the built-in registry and compares what the created adapters say about
 * themselves.
 */
#include "remote/AdapterRegistry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using vl::server::AdapterRegistry;

namespace {

// The inherited constructor lets the registry's factory build this class from the directory alone.
class CodesLikeAdapter : public vl::server::TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    QString erpName() const override { return QStringLiteral("CODES"); }
    vl::server::ErpDialect dialect() const override { return vl::server::ErpDialect::SqlServer; }
};

} // namespace

TEST(AdapterRegistry, KindsCompareWithoutCaseAndUnregisteredOnesCannotBeCreated)
{
    AdapterRegistry registry;
    registry.add<CodesLikeAdapter>(QStringLiteral("codes"));
    ASSERT_TRUE(registry.factory(QStringLiteral("CODES")));
    // Blanks around the kind are ignored as well as its case.
    ASSERT_TRUE(registry.factory(QStringLiteral(" Codes ")));
    const auto adapter = registry.factory(QStringLiteral("Codes"))(QStringLiteral("/srv/velmora"));
    EXPECT_EQ(adapter->erpName(), QStringLiteral("CODES"));
    EXPECT_EQ(adapter->exeDir(), QStringLiteral("/srv/velmora"));
    // LOGO is a known kind, but nothing registered it here, so the factory comes back empty and
    // must be tested before it is called.
    EXPECT_FALSE(registry.factory(QStringLiteral("LOGO")));

    EXPECT_EQ(AdapterRegistry::knownKinds(),
              QStringList({QStringLiteral("VELMORA"), QStringLiteral("LOGO"), QStringLiteral("MIKRO"),
                           QStringLiteral("VEGA"), QStringLiteral("CODES"), QStringLiteral("4M1A")}));
}

TEST(AdapterRegistry, TheBackOfficesBuiltInAreThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::pair<const char*, const char*> kinds[] = {
        {"velmora", "vlVelmoraDataMod"}, {"codes", "vlCodesDataMod"}, {"vega", "vlVEGADataMod"}};
    for (const auto& [kind, component] : kinds) {
        SCOPED_TRACE(kind);
        const auto factory = AdapterRegistry::builtIn().factory(QLatin1String(kind));
        ASSERT_TRUE(factory);
        const auto adapter = factory(dir.path());
        EXPECT_EQ(adapter->erpName(), QString::fromLatin1(kind).toUpper());
        EXPECT_EQ(adapter->dialect(), vl::server::ErpDialect::SqlServer);
        EXPECT_EQ(adapter->componentName(), QLatin1String(component));
    }
}
