/*
 * Builds a temporary program folder and, when asked, puts a database copy and a settings file
 * naming it there, then hands an AdapterHost the function that creates and connects the adapter.
 * Tests reach the same database through erpRows and erpExec, which open their own connection per
 * call and need that copy, so they fit only a world built with the adapter.
 */
#include "AdminWorld.h"

#include "FourM1aTestServer.h"
#include "adapters/fourm1a/Tvl4m1ADM.h"
#include "demoerp/FirebirdConnection.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace vl::test {

AdminWorld::AdminWorld(bool withAdapter)
{
    if (!withAdapter)
        return;
    m_database = m_dir.filePath(QStringLiteral("4M1A.FDB"));
    FourM1aTestServer::copyGenerated(m_database);
    QFile settings(m_dir.filePath(QStringLiteral("VELMORA.DAT")));
    if (!settings.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write VELMORA.DAT");
    settings.write("[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\nDATABASE=" + m_database.toUtf8() + "\r\nUSER=SYSDBA\r\n");
    settings.close();
    const QString dir = m_dir.path();
    // Captures dir by value, so the function does not depend on a local of this constructor.
    m_adapter = std::make_unique<server::AdapterHost>([dir] {
        auto adapter = server::TvlUniversalDataMod::create<server::Tvl4m1ADM>(dir);
        adapter->ConnectToDB();
        return adapter;
    });
}

AdminWorld::~AdminWorld()
{
    if (m_adapter)
        m_adapter->stop();
}

QString AdminWorld::storeFile() const
{
    return server::TsqliteDM::storeFile(m_dir.path());
}

std::vector<QSqlRecord> AdminWorld::erpRows(const QString& sql)
{
    tools::FirebirdConnection connection(m_database);
    QSqlQuery q(connection.db());
    std::vector<QSqlRecord> rows;
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    // After a failed exec, next() returns false, so the caller gets no rows besides the recorded
    // failure.
    while (q.next())
        rows.push_back(q.record());
    return rows;
}

void AdminWorld::erpExec(const QString& sql)
{
    tools::FirebirdConnection connection(m_database);
    QSqlQuery q(connection.db());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    connection.db().commit();
}

// A condition that already holds returns true without turning the loop; otherwise it is tested
// again between short rounds of events for up to 60 seconds.
bool AdminWorld::wait(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace vl::test
