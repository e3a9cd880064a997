/*
 * Creates a database in the temporary folder and connects to it; inserts and reopening then use
 * that same path.
 */
#include "TemporaryHome.h"

#include "client/core/LocalInsert.h"

namespace vl::test {

TemporaryHome::TemporaryHome()
    : m_dm(std::make_unique<vl::client::TvlDM>(m_dir.path()))
{
    m_dm->CreateDatabase(m_dm->databasePath(), false);
    m_dm->ConnectToDB(m_dm->databasePath());
}

TemporaryHome::~TemporaryHome() = default;

void TemporaryHome::reopen()
{
    // Destroyed before its successor is built; plain assignment would briefly keep both modules
    // alive.
    m_dm.reset();
    m_dm = std::make_unique<vl::client::TvlDM>(m_dir.path());
    m_dm->ConnectToDB(m_dm->databasePath());
}

void TemporaryHome::insert(const QString& table, const QVariantMap& values)
{
    vl::client::LocalInsert row(table);
    // QVariantMap iterates in key order, so columns are added sorted by name.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.add(it.key().toLatin1().constData(), it.value());
    m_dm->ExecQ(row.sql(), false, nullptr, row.params());
}

} // namespace vl::test
