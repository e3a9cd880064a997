#pragma once

// Where the client keeps its settings file VELMORA.DAT, the key file of its
// secrets and its database VELMORA.DB: the folder named by the environment
// variable VELMORA_HOME, else $XDG_CONFIG_HOME/Velmora, else
// ~/.config/Velmora. Nothing here creates the folder.

#include <QString>

namespace vl::client {

inline constexpr char kSettingsFileName[] = "VELMORA.DAT";
inline constexpr char kDatabaseFileName[] = "VELMORA.DB";

QString clientHomeFolder();

} // namespace vl::client
