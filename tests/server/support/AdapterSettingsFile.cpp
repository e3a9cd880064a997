/*
 * Loads the settings file, applies each map entry as a removal or a new value, and saves once at
 * the end.
 */
#include "AdapterSettingsFile.h"

#include "settings/IniFile.h"

#include <QDir>

namespace vl::test {

void changeSettings(const QString& folder, const QMap<QString, QString>& settings)
{
    vl::IniFile ini(QDir(folder).filePath(QStringLiteral("VELMORA.DAT")));
    ini.load();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // Only the first slash separates: "A/B/C" is key "B/C" in section "A".
        const QString section = it.key().section(QLatin1Char('/'), 0, 0);
        const QString key = it.key().section(QLatin1Char('/'), 1);
        if (it.value().isEmpty())
            ini.remove(section, key);
        else
            ini.setValue(section, key, it.value() == kEmptySetting ? QString() : it.value());
    }
    ini.save();
}

} // namespace vl::test
