#pragma once

// What a complete download writes into the client's settings file: the
// server's address and port as the download form holds them (the address
// under the key ServerAddressKey names), the options StartSend returned and
// the logo text. Keys that exist are changed in place, missing ones are
// appended in this order; a missing file is created. Throws SettingsError.

#include "records/RecordLayouts.h"

#include <QString>

namespace vl::client {

struct DownloadSettings {
    QString addressKey; // SERVERIP or SERVERICIP
    QString address;
    QString port;
    records::TSendData options;
    QString logo;
};

void SaveToXML(const QString& settingsPath, const DownloadSettings& values);

} // namespace vl::client
