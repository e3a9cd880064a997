#pragma once

// Reversible secrets in settings files (database passwords, the API key, the
// client's server password). A value is kept as "ENC1:" + base64(nonce ||
// secretbox ciphertext) under a random per-installation key held in a key
// file (mode 0600) beside the settings file. No key is built into the program.
// Thread-safe after construction.

#include "core/Error.h"

#include <QByteArray>
#include <QString>

namespace vl {

class SecretError : public Error {
public:
    using Error::Error;
};

class SecretBox {
public:
    // Reads the key file, creating it with a fresh random key when missing.
    // Throws SecretError when it cannot be read or created, or is damaged.
    explicit SecretBox(const QString& keyFilePath);

    // The key file beside a settings file.
    static QString keyFileFor(const QString& settingsFilePath);

    static bool isProtected(const QString& stored);

    // An empty text stays empty.
    QString protect(const QString& clear) const;
    // A value without the prefix is clear text from an older file and comes
    // back as it is; callers rewrite it protected on their next save. Throws
    // SecretError when a protected value cannot be opened with this key.
    QString reveal(const QString& stored) const;

    // A keyed digest (hex) that tells whether a secret changed without
    // keeping it: equal texts give equal digests under one installation.
    QString digest(const QString& text) const;

private:
    QByteArray m_key;
};

} // namespace vl
