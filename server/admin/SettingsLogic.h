#pragma once

// What the settings window edits: the server's port and the ERP connection,
// seven keys of VELMORA.DAT in the program folder. Saving reloads the file
// and changes only those keys (comments, other keys and sections stay);
// a missing file is created. The password never leaves the file in clear:
// the window's field starts empty, an empty field keeps the stored password
// and a typed one is stored protected (ENC1:, under the installation's key
// beside the file), the form the adapter base reads.
//
// Values the next start would refuse (a port that is not a whole number
// from 1 to 65535, or "0" for HTTP off) are not saved: save throws
// SettingsRefusedError and leaves the file as it was.
//
// Throws vl::IniError when the file cannot be read or written and
// vl::SecretError when the installation's key cannot be used. QtCore only.

#include <QString>

namespace vl::server {

struct ServerSettingsValues {
    QString port;
    QString server;
    QString user;
    // Empty: the stored password stays.
    QString password;
    QString database;
    QString firmaAdi;
    QString donemAdi;
};

class SettingsLogic {
public:
    explicit SettingsLogic(const QString& exeDir);

    // The seven keys as the window shows them: PORT "1453" when missing,
    // the others empty; the password always empty.
    ServerSettingsValues load();
    // Whether the file holds a password (the field then says so).
    bool hasStoredPassword() const { return m_hasStoredPassword; }
    // Why the next start would refuse values, naming the field as the window
    // shows it; empty when it accepts them.
    static QString refusal(const ServerSettingsValues& values);
    void save(const ServerSettingsValues& values);

    const QString& settingsFile() const { return m_file; }

private:
    QString m_file;
    bool m_hasStoredPassword = false;
};

} // namespace vl::server
