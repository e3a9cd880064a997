/*
 * Maps ERP kind names to the factories that create their adapters. builtIn() fills the map,
 * factory() looks a kind up, and readers() wraps the factory found so that the adapter it makes is
 * also connected. The map has no lock, so add() must not overlap a lookup on another thread.
 */
#include "remote/AdapterRegistry.h"

#include "adapters/codes/TvlCodesDataMod.h"
#include "adapters/fourm1a/Tvl4m1ADM.h"
#include "adapters/logo/TvlLOGODataMod.h"
#include "adapters/mikro/TvlMikroDataMod.h"
#include "adapters/vega/TvlVEGADataMod.h"
#include "adapters/velmora/TvlVelmoraDataMod.h"

namespace vl::server {

AdapterRegistry AdapterRegistry::builtIn()
{
    AdapterRegistry registry;
    // Each ERP adapter built into the program adds its one line here.
    registry.add<TvlCodesDataMod>(QStringLiteral("CODES"));
    registry.add<Tvl4m1ADM>(QStringLiteral("4M1A"));
    registry.add<TvlLOGODataMod>(QStringLiteral("LOGO"));
    registry.add<TvlMikroDataMod>(QStringLiteral("MIKRO"));
    registry.add<TvlVelmoraDataMod>(QStringLiteral("VELMORA"));
    registry.add<TvlVEGADataMod>(QStringLiteral("VEGA"));
    return registry;
}

const QStringList& AdapterRegistry::knownKinds()
{
    // This list stands apart from the registrations in builtIn(), so a new kind needs an entry in
    // both.
    static const QStringList kinds{QStringLiteral("VELMORA"), QStringLiteral("LOGO"),  QStringLiteral("MIKRO"),
                                   QStringLiteral("VEGA"),    QStringLiteral("CODES"), QStringLiteral("4M1A")};
    return kinds;
}

void AdapterRegistry::add(const QString& kind, Factory factory)
{
    // The key is normalised here exactly as in factory(), so " logo " and "LOGO" share one entry;
    // adding a kind again replaces its factory.
    m_factories[kind.trimmed().toUpper()] = std::move(factory);
}

AdapterRegistry::Factory AdapterRegistry::factory(const QString& kind) const
{
    const auto it = m_factories.find(kind.trimmed().toUpper());
    return it == m_factories.end() ? Factory() : it->second;
}

AdapterReaders::Factory AdapterRegistry::readers(Factory factory, const QString& exeDir)
{
    // Both are captured by value because a reader calls this long after readers() has returned,
    // and again for each replacement adapter.
    return [factory = std::move(factory), exeDir] {
        std::unique_ptr<TvlUniversalDataMod> reader = factory(exeDir);
        if (!reader)
            throw AdapterError(QStringLiteral("the ERP adapter could not be created"));
        reader->ConnectToDB();
        reader->SetUseAracYukleme(false);
        return reader;
    };
}

} // namespace vl::server
