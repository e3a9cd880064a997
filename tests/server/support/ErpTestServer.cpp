#include "ErpTestServer.h"

#include "LiveSqlServer.h"
#include "SqliteErpServer.h"

namespace vl::test {

QStringList ErpTestServer::statementsOn(const QString& database) const
{
    QStringList out;
    for (const ErpStatement& s : m_statements)
        if (s.database == database)
            out << s.sql;
    return out;
}

void ErpTestServer::clearLog()
{
    m_statements.clear();
    m_opened.clear();
}

std::unique_ptr<ErpTestServer> makeErpTestServer(ErpServerKind kind, QString& skipReason)
{
    if (kind == ErpServerKind::Double)
        return std::make_unique<SqliteErpServer>();
    return LiveSqlServer::fromEnvironment(skipReason);
}

} // namespace vl::test
