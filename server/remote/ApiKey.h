#pragma once

// The shared key every remote call must present ("Authorization: Bearer
// <key>" over HTTP, "AUTH<TAB><key>" over TCP). It lives in [SERVER] APIKEY
// of the settings file in protected form; a clear value written there by the
// administrator is rewritten protected, and a missing one is generated. The
// key itself never reaches a log or an error text.

#include <QByteArray>
#include <QString>

namespace vl {
class IniFile;
}

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ApiKey {
public:
    explicit ApiKey(QString key);

    // Reads [SERVER] APIKEY from settings (already loaded), generating and
    // saving a key when there is none and protecting a clear one. Logs what
    // it changed and where the key is kept. Throws vl::IniError or
    // vl::SecretError when the settings or the key file cannot be written.
    static ApiKey fromSettings(IniFile& settings, ServerLog& log);

    // Constant-time comparison with a presented key.
    bool matches(QByteArrayView presented) const;
    // The value of an Authorization header: "Bearer <key>".
    bool matchesBearer(QByteArrayView authorization) const;

    const QString& value() const { return m_key; }

private:
    QString m_key;
    QByteArray m_digest; // of the key, so comparisons take the same time for any input
};

} // namespace vl::server
