#pragma once

// Which ERP adapter [GENEL] ERP names, and how to create it. The kinds are
// the six back-office products; the names compare without regard to case.
// An adapter that is built into the program registers in builtIn() with one
// add() line; a kind without a registration cannot be created.
//
// A factory runs on the adapter thread (the adapter's database connection
// belongs to the thread that opens it) and may throw.

#include "remote/AdapterReaders.h"

#include "adapters/base/TvlUniversalDataMod.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace vl::server {

class AdapterRegistry {
public:
    // exeDir: the program folder, which holds VELMORA.DAT.
    using Factory = std::function<std::unique_ptr<TvlUniversalDataMod>(const QString& exeDir)>;

    // The adapters this program is built with.
    static AdapterRegistry builtIn();

    // The ERP kinds a settings file may name, in their canonical spelling.
    static const QStringList& knownKinds();

    void add(const QString& kind, Factory factory);
    template <class Adapter>
    void add(const QString& kind)
    {
        add(kind, [](const QString& exeDir) { return TvlUniversalDataMod::create<Adapter>(exeDir); });
    }

    // An empty Factory when the kind has no registration.
    Factory factory(const QString& kind) const;

    // The adapters of the read connections (AdapterHost::startReaders): made
    // by factory and connected as the start-up connects the one adapter,
    // without the extra-table check, so each opens its connection the way
    // the adapter opens its own.
    static AdapterReaders::Factory readers(Factory factory, const QString& exeDir);

private:
    std::map<QString, Factory> m_factories; // keyed by the upper-case kind
};

} // namespace vl::server
