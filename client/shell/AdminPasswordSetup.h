#pragma once

// The administrator password of a new installation. The program has no
// built-in administrator password: while the settings file holds none, the
// login asks for one, typed twice, and stores only its hash (ADMINPASS).
// QtCore only; errors of the settings file throw SettingsError.

#include <QString>

namespace vl::client {

class AdminPasswordSetup {
public:
    static constexpr char kCaption[] = "Yönetici Şifresi";
    static constexpr char kPrompt[] = "Yönetici Şifresi Belirleyin";
    static constexpr char kRepeatPrompt[] = "Yönetici Şifresi (Tekrar)";

    explicit AdminPasswordSetup(QString settingsPath);

    // True while the settings file (or its absence) gives no password.
    // Throws SettingsError for a file that cannot be read.
    bool needed() const;

    // "" when the two typings can be stored, else the message to show under
    // the title "Hata".
    static QString check(const QString& password, const QString& repeated);

    // Stores the hash, creating the settings file when it is missing.
    // Throws std::invalid_argument when check() refuses the pair.
    void store(const QString& password, const QString& repeated) const;

private:
    QString m_settingsPath;
};

} // namespace vl::client
