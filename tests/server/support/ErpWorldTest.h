#pragma once

// The fixture of an adapter's tests that run on the SQL Server double and,
// when VL_TEST_MSSQL names one, on a real SQL Server: a fresh World (the
// adapter's test world, built on an ErpTestServer) on the server the test's
// parameter names; the test is skipped when that server is not there.

#include "ErpTestServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace vl::test {

template <typename World>
class ErpWorldTest : public ::testing::TestWithParam<ErpServerKind> {
protected:
    void SetUp() override
    {
        QString skipReason;
        m_server = makeErpTestServer(GetParam(), skipReason);
        if (!m_server)
            GTEST_SKIP() << skipReason.toStdString();
        m_world = std::make_unique<World>(*m_server);
    }

    World& world() { return *m_world; }
    ErpTestServer& server() { return *m_server; }
    bool live() const { return m_server->isLive(); }
    template <typename Adapter>
    static int count(Adapter& a, const QString& from)
    {
        return World::count(a, from);
    }

    std::unique_ptr<ErpTestServer> m_server;
    std::unique_ptr<World> m_world;
};

} // namespace vl::test
