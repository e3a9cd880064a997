#pragma once

// The fixture of the adapter's tests that run on the SQL Server double and,
// when VL_TEST_MSSQL names one, on a real SQL Server: a fresh CodesWorld on
// the server the test's parameter names; the test is skipped when that
// server is not there.

#include "CodesWorld.h"
#include "ErpTestServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace vl::test {

class CodesWorldTest : public ::testing::TestWithParam<ErpServerKind> {
protected:
    void SetUp() override
    {
        QString skipReason;
        m_server = makeErpTestServer(GetParam(), skipReason);
        if (!m_server)
            GTEST_SKIP() << skipReason.toStdString();
        m_world = std::make_unique<CodesWorld>(*m_server);
    }

    CodesWorld& world() { return *m_world; }
    ErpTestServer& server() { return *m_server; }
    static int count(TestCodes& a, const QString& from) { return CodesWorld::count(a, from); }

    std::unique_ptr<ErpTestServer> m_server;
    std::unique_ptr<CodesWorld> m_world;
};

} // namespace vl::test
