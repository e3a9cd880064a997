#pragma once

// Where the client keeps its settings file VELMORA.DAT, the key file of its
// secrets and its database VELMORA.DB: the folder named by the environment
// variable VELMORA_HOME, else $XDG_CONFIG_HOME/Velmora, else
// ~/.config/Velmora. Nothing here creates the folder.
//
// Database backups go to the public Downloads folder: the folder named by
// VELMORA_DOWNLOADS, else the platform's Downloads location.

#include <QString>

namespace vl::client {

inline constexpr char kSettingsFileName[] = "VELMORA.DAT";
inline constexpr char kDatabaseFileName[] = "VELMORA.DB";

QString clientHomeFolder();
QString publicDownloadsFolder();

} // namespace vl::client
