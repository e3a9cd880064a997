#pragma once

// The on/off switches the administrator sets per device: which buttons of
// the menus and document screens are enabled (TbuttonForm, 66 keys, a
// missing key counting as on) and the salesperson's rights and working
// options (TyetkilerForm, 35 keys, each with the state shown when missing).
// Each switch is one settings key holding "1" or "0"; the screens that own
// the buttons and options read the keys themselves. The key names are the
// settings file's, odd spellings included (SAYISIADEBUTTON, RAPORVETITABANI).

#include <QList>

namespace vl::client {

struct SwitchItem {
    // UTF-8 texts.
    const char* group;
    const char* caption;
    const char* key;
    bool defaultOn;
};

// In list order.
const QList<SwitchItem>& buttonSwitches();
const QList<SwitchItem>& rightSwitches();

} // namespace vl::client
