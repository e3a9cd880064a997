#pragma once

// One list of switches (button switches or rights) bound to the settings
// file: read when the form is shown, written whole with "Kapat". When the
// file does not exist at show time no switch exists, and "Kapat" writes
// every key as "1". QtCore only.

#include "client/shell/SwitchTables.h"

#include <QList>
#include <QString>

namespace vl::client {

class SwitchListLogic {
public:
    // items must outlive the logic (the tables of SwitchTables.h do).
    SwitchListLogic(const QList<SwitchItem>& items, QString settingsPath);

    // Reads the switches; false, leaving none, when the file does not exist.
    // A key is on exactly when its text is "1"; a missing key takes the
    // item's default. Throws SettingsError.
    bool load();

    const QList<SwitchItem>& items() const { return m_items; }
    bool hasSwitches() const { return !m_on.isEmpty(); }
    bool isOn(int index) const;
    void setOn(int index, bool on);

    // Writes every key, "1" or "0", creating the file when missing. Throws
    // SettingsError.
    void save() const;

private:
    const QList<SwitchItem>& m_items;
    QString m_path;
    QList<bool> m_on;
};

} // namespace vl::client
