#pragma once

// The fixture of the adapter's tests that run on the SQL Server double and,
// when VL_TEST_MSSQL names one, on a real SQL Server: a fresh MikroWorld on
// the server the test's parameter names; the test is skipped when that
// server is not there.

#include "ErpTestServer.h"
#include "MikroWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace vl::test {

class MikroWorldTest : public ::testing::TestWithParam<ErpServerKind> {
protected:
    void SetUp() override
    {
        QString skipReason;
        m_server = makeErpTestServer(GetParam(), skipReason);
        if (!m_server)
            GTEST_SKIP() << skipReason.toStdString();
        m_world = std::make_unique<MikroWorld>(*m_server);
    }

    MikroWorld& world() { return *m_world; }
    ErpTestServer& server() { return *m_server; }

    std::unique_ptr<ErpTestServer> m_server;
    std::unique_ptr<MikroWorld> m_world;
};

} // namespace vl::test
