/*
 * Provides a client data module on a temporary folder, with shortcuts for inserting rows and
 * reading single values. The calls that use SQL go through the current module, which reopening
 * replaces while folder and message sink stay.
 */
#include "TemporaryHome.h"

#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/messages/MessageSink.h"

#include <stdexcept>

namespace vl::test {

TemporaryHome::TemporaryHome(bool withDatabase, std::shared_ptr<vl::client::MessageSink> sink)
    : m_sink(std::move(sink))
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for a client home");
    m_dm = std::make_unique<vl::client::TvlDM>(m_dir.path(), m_sink);
    if (withDatabase) {
        m_dm->CreateDatabase(m_dm->databasePath(), false);
        m_dm->ConnectToDB(m_dm->databasePath());
    }
}

TemporaryHome::~TemporaryHome() = default;

void TemporaryHome::reopen()
{
    // Read before the reset, as the old module is gone afterwards; a home that was not connected
    // stays so.
    const bool connected = m_dm->isConnected();
    // Destroyed first so that two modules never work on the same folder at once.
    m_dm.reset();
    m_dm = std::make_unique<vl::client::TvlDM>(m_dir.path(), m_sink);
    if (connected)
        m_dm->ConnectToDB(m_dm->databasePath());
}

void TemporaryHome::insert(const QString& table, const QVariantMap& values)
{
    vl::client::LocalInsert row(table);
    // QVariantMap iterates in key order, so columns are added alphabetically, not as the caller
    // wrote them.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.add(it.key().toLatin1().constData(), it.value());
    m_dm->ExecQ(row.sql(), false, nullptr, row.params());
}

double TemporaryHome::number(const QString& sql)
{
    return vl::client::Query::toDouble(m_dm->GetDBValue(sql, 0));
}

qint64 TemporaryHome::count(const QString& sql)
{
    return m_dm->GetDBValue(sql, 0).toLongLong();
}

} // namespace vl::test
