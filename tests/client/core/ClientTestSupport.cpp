#include "client/core/ClientTestSupport.h"

#include "core/Clock.h"

#include <gtest/gtest.h>

namespace vl::test {

void RecordingSink::showMessage(const QString& text)
{
    std::lock_guard guard(m_mutex);
    m_messages.append(text);
}

void RecordingSink::showMessageBox(const QString& title, const QString& text)
{
    std::lock_guard guard(m_mutex);
    m_messages.append(title + QLatin1Char('|') + text);
}

QStringList RecordingSink::messages() const
{
    std::lock_guard guard(m_mutex);
    return m_messages;
}

void RecordingSink::clear()
{
    std::lock_guard guard(m_mutex);
    m_messages.clear();
}

ClientHome::ClientHome(bool withDatabase)
    : m_sink(std::make_shared<RecordingSink>())
{
    EXPECT_TRUE(m_dir.isValid());
    m_dm = std::make_unique<vl::client::TvlDM>(m_dir.path(), m_sink);
    if (withDatabase) {
        m_dm->CreateDatabase(m_dm->databasePath(), false);
        m_dm->ConnectToDB(m_dm->databasePath());
    }
}

ClientHome::~ClientHome() = default;

void ClientHome::reopen()
{
    const bool connected = m_dm->isConnected();
    m_dm.reset();
    m_dm = std::make_unique<vl::client::TvlDM>(m_dir.path(), m_sink);
    if (connected)
        m_dm->ConnectToDB(m_dm->databasePath());
}

void ClientHome::insert(const QString& table, const QVariantMap& values)
{
    QStringList names;
    QStringList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names.append(it.key());
        params.append(QLatin1Char(':') + it.key());
    }
    m_dm->ExecQ(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                false, nullptr, values);
}

double ClientHome::number(const QString& sql)
{
    return vl::client::Query::toDouble(m_dm->GetDBValue(sql, 0));
}

qint64 ClientHome::count(const QString& sql)
{
    return m_dm->GetDBValue(sql, 0).toLongLong();
}

ClockAt::ClockAt(const QDateTime& at)
{
    vl::Clock::setInstance(std::make_shared<vl::FixedClock>(at));
}

ClockAt::~ClockAt()
{
    vl::Clock::setInstance(nullptr);
}

} // namespace vl::test
