/*
 * Hashes login passwords and checks them with libsodium. Both ways pass through normalised(), so a
 * change to it would stop existing hashes from matching. The salt and the cost limits are part of
 * the hash text, so a check needs nothing besides the hash and the password.
 */
#include "secrets/PasswordHash.h"

#include "secrets/SecretBox.h"

#include <sodium.h>

namespace vl {

namespace {

QByteArray normalised(const QString& password)
{
    return password.toLower().toUtf8();
}

} // namespace

QString hashLoginPassword(const QString& password)
{
    if (sodium_init() < 0)
        throw SecretError(QStringLiteral("libsodium could not be initialised"));
    const QByteArray pw = normalised(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw SecretError(QStringLiteral("not enough memory to hash a password"));
    return QString::fromLatin1(out);
}

bool verifyLoginPassword(const QString& hash, const QString& password)
{
    // A libsodium failure counts as a refused login here, whereas hashLoginPassword() throws.
    if (sodium_init() < 0 || !looksLikePasswordHash(hash))
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray pw = normalised(password);
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

bool looksLikePasswordHash(const QString& text)
{
    // Looks at prefix and length alone. STRBYTES counts the closing zero byte, so the text must be
    // shorter than that.
    return text.startsWith(QLatin1String("$argon2")) && text.size() < crypto_pwhash_STRBYTES;
}

} // namespace vl
