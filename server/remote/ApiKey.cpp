/*
 * Loads or creates the shared key and compares presented keys with it. fromSettings() leaves the
 * settings file with a protected value and returns an object holding the clear key and its digest.
 * matchesBearer() strips the header's scheme and hands the rest to matches(), which compares
 * digests only. Nothing changes after construction, so checks need no lock.
 */
#include "remote/ApiKey.h"

#include "core/ServerLog.h"

#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vl::server {

namespace {

const QString kSection = QStringLiteral("SERVER");
const QString kKey = QStringLiteral("APIKEY");

QByteArray digestOf(QByteArrayView text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

QString generateKey()
{
    // 32 random bytes are 256 bits, which unpadded Base64 writes as 43 characters; the URL
    // alphabet has no "+", "/" or "=".
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

ApiKey::ApiKey(QString key)
    : m_key(std::move(key))
    , m_digest(digestOf(m_key.toUtf8()))
{
}

ApiKey ApiKey::fromSettings(IniFile& settings, ServerLog& log)
{
    const SecretBox box(SecretBox::keyFileFor(settings.path()));
    const QString stored = settings.value(kSection, kKey).trimmed();
    // A value of blanks alone counts as missing too, since it was trimmed.
    if (stored.isEmpty()) {
        const QString key = generateKey();
        settings.setValue(kSection, kKey, box.protect(key));
        settings.save();
        log.add(QStringLiteral("No API key was configured: a new one was generated and stored protected as "
                               "[SERVER] APIKEY in %1; write the devices' key there in clear text to replace it")
                    .arg(settings.path()));
        return ApiKey(key);
    }
    const QString key = box.reveal(stored);
    // This asks about the stored text, not the revealed key, so a value already protected causes
    // no write to the file.
    if (!SecretBox::isProtected(stored)) {
        settings.setValue(kSection, kKey, box.protect(key));
        settings.save();
        log.add(QStringLiteral("The API key in [SERVER] APIKEY of %1 is now stored protected").arg(settings.path()));
    }
    return ApiKey(key);
}

bool ApiKey::matches(QByteArrayView presented) const
{
    // Without this test an empty key would match an empty presented one, as their digests are
    // equal.
    if (m_key.isEmpty())
        return false;
    const QByteArray other = digestOf(presented);
    // Differences are gathered over all 32 digest bytes with no early exit, so the time does not
    // tell where the first one lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < m_digest.size(); ++i)
        diff |= static_cast<unsigned char>(m_digest.at(i) ^ other.at(i));
    return diff == 0;
}

bool ApiKey::matchesBearer(QByteArrayView authorization) const
{
    const QByteArrayView scheme("Bearer ");
    // "bearer abc" passes and leaves "abc" after the 7 bytes of the scheme; "Bearer " alone is
    // refused because no key follows.
    if (authorization.size() <= scheme.size()
        || authorization.first(scheme.size()).compare(scheme, Qt::CaseInsensitive) != 0)
        return false;
    return matches(authorization.sliced(scheme.size()).trimmed());
}

} // namespace vl::server
