#pragma once

// The check every SQL Server adapter passes: pointed at a loopback port
// nothing listens on (the real driver fails at once), with a password that
// must not leak, connecting fails with an error that names the database and
// hides the password, and leaves the adapter unconnected.

#include "AdapterSettingsFile.h"

#include "adapters/base/TvlUniversalDataMod.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

namespace vl::test {

// programDir holds the adapter's settings; database is the one they name.
template <typename Adapter>
void expectUnreachableServerFailsClearly(const QString& programDir, const QString& database)
{
    changeSettings(programDir,
                   {{QStringLiteral("DATABASE/SERVER"), QStringLiteral("127.0.0.1,1")},
                    {QStringLiteral("DATABASE/PASSWORD"), QStringLiteral("Gizli;Parola}1")}});
    auto adapter = vl::server::TvlUniversalDataMod::create<Adapter>(programDir);
    try {
        adapter->ConnectToDB();
        FAIL() << "connected to nothing";
    } catch (const vl::server::AdapterError& e) {
        EXPECT_TRUE(e.message().contains(database)) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("Gizli"))) << e.message().toStdString();
    }
    EXPECT_FALSE(adapter->isConnected());
}

} // namespace vl::test
