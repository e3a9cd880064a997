#pragma once

// The client's settings file VELMORA.DAT: an XML document whose root VELMORA
// (with a WEB attribute) holds one child element per key, the element's text
// being the value. A key reads as the text of the root's first child of that
// name; a missing key gives the caller's default, an empty element an empty
// text. Unknown elements and their order survive a rewrite.
//
// Secrets: SIFRE (the remembered server password) and APIKEY (the key the
// server asks of every call) are held encrypted with the installation's key
// file beside the settings file (vl::SecretBox); ADMINPASS
// only as a one-way hash of the lower-cased password. A clear value found in
// an older file is read once and rewritten protected by the next save. There
// is no built-in administrator password.
//
// Not thread-safe: each user loads its own instance. Writers that must not
// lose another writer's change use modify(), which serialises load, change
// and save within the process. Errors throw SettingsError.

#include "core/Error.h"
#include "secrets/SecretBox.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace vl::client {

class SettingsError : public vl::Error {
public:
    using Error::Error;
};

class ClientSettings {
public:
    static constexpr char kSecretKey[] = "SIFRE";
    static constexpr char kAdminPasswordKey[] = "ADMINPASS";
    static constexpr char kApiKeyKey[] = "APIKEY";

    explicit ClientSettings(QString filePath);

    // VELMORA.DAT in the given folder.
    static QString fileIn(const QString& folder);
    // Loads the file at path, lets change() alter it and saves it whole, one
    // writer at a time in this process. A missing file is created.
    static void modify(const QString& path, const std::function<void(ClientSettings&)>& change);

    const QString& path() const { return m_path; }
    bool exists() const;

    // A missing file leaves the document empty and returns false. Throws for
    // an unreadable file or one that is not a VELMORA document.
    bool load();

    bool contains(const QString& key) const;
    // The root's WEB attribute: the installation's web address.
    const QString& web() const { return m_web; }
    // The key's text, or defaultValue when the file has no such key.
    QString ReadSetting(const QString& key, const QString& defaultValue) const;
    // Changes the first element of that name, or appends one at the end.
    void setValue(const QString& key, const QString& value);

    // The remembered password in clear ("" when none). Throws SettingsError
    // when it was protected with another installation's key.
    QString rememberedPassword() const;
    void setRememberedPassword(const QString& password);

    // The server's API key in clear ("" when none). Throws SettingsError
    // when it was protected with another installation's key.
    QString apiKey() const;
    void setApiKey(const QString& key);

    bool hasAdminPassword() const;
    // Case-insensitive, as the login compares.
    bool verifyAdminPassword(const QString& typed) const;
    void setAdminPassword(const QString& password);

    // Writes atomically with mode 0600, creating the folder, protecting any
    // clear secret first.
    void save();

private:
    // Throws SettingsError when the key file cannot be read or made.
    vl::SecretBox secretBox() const;
    // The secret under key in clear; `what` names it in the SettingsError
    // thrown when it was protected with another installation's key.
    QString revealedSetting(const char* key, const char* what) const;

    QString m_path;
    QString m_web;
    QList<QPair<QString, QString>> m_elements;
};

} // namespace vl::client
