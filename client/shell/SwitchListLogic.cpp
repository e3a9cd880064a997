/*
 * Holds the states of one switch table in memory between reading the settings file and writing it
 * back. m_on runs parallel to m_items, and an empty m_on means that nothing was loaded.
 */
#include "client/shell/SwitchListLogic.h"

#include "client/core/settings/ClientSettings.h"

namespace vl::client {

SwitchListLogic::SwitchListLogic(const QList<SwitchItem>& items, QString settingsPath)
    : m_items(items)
    , m_path(std::move(settingsPath))
{
}

bool SwitchListLogic::load()
{
    // Cleared before the file is touched, so a failed reload leaves no old states behind.
    m_on.clear();
    ClientSettings settings(m_path);
    if (!settings.load())
        return false;
    for (const SwitchItem& item : m_items) {
        const QString key = QString::fromLatin1(item.key);
        m_on.append(settings.contains(key) ? settings.ReadSetting(key, QString()) == QLatin1String("1")
                                           : item.defaultOn);
    }
    return true;
}

bool SwitchListLogic::isOn(int index) const
{
    // With nothing loaded every switch counts as on, whatever its defaultOn says; save() relies on
    // this. Otherwise index must lie within the table.
    return hasSwitches() ? m_on.at(index) : true;
}

void SwitchListLogic::setOn(int index, bool on)
{
    if (hasSwitches())
        m_on[index] = on;
}

void SwitchListLogic::save() const
{
    ClientSettings::modify(m_path, [this](ClientSettings& s) {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            s.setValue(QString::fromLatin1(m_items[i].key), isOn(int(i)) ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

} // namespace vl::client
