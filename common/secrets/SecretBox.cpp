/*
 * Encrypts and opens single settings values with libsodium's secretbox. The constructor loads or
 * creates the key; after that protect(), reveal() and digest() only read it. protect() packs
 * nonce, authentication tag and ciphertext into one base64 text behind a prefix, and reveal()
 * takes the same layout apart, so the two must change together.
 */
#include "secrets/SecretBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

namespace vl {

namespace {

const QLatin1String kPrefix("ENC1:");

void ensureSodium()
{
    // A function-local static runs the initialisation once, even with several threads.
    // sodium_init() returns 1 when it was done before, so just a negative result is a failure.
    static const int rc = sodium_init();
    if (rc < 0)
        throw SecretError(QStringLiteral("libsodium could not be initialised"));
}

} // namespace

SecretBox::SecretBox(const QString& keyFilePath)
{
    ensureSodium();
    QFile f(keyFilePath);
    // A key file that exists but cannot be used must end in an error. Going on to create a new key
    // would make the values protected under the old one impossible to open.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw SecretError(QStringLiteral("cannot read the key file %1: %2").arg(keyFilePath, f.errorString()));
        m_key = f.readAll();
        if (m_key.size() != crypto_secretbox_KEYBYTES)
            throw SecretError(QStringLiteral("the key file %1 is damaged").arg(keyFilePath));
        return;
    }
    m_key.resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(m_key.data()));
    // QSaveFile puts the file in place at commit(), so a failure leaves no half-written key
    // behind. commit() also reports an earlier failed write.
    QSaveFile out(keyFilePath);
    if (!out.open(QIODevice::WriteOnly))
        throw SecretError(QStringLiteral("cannot create the key file %1: %2").arg(keyFilePath, out.errorString()));
    // Set before the key is written, so that its bytes do not pass through a file with wider
    // permissions.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(m_key);
    if (!out.commit())
        throw SecretError(QStringLiteral("cannot create the key file %1: %2").arg(keyFilePath, out.errorString()));
}

QString SecretBox::keyFileFor(const QString& settingsFilePath)
{
    // The name is fixed, so settings files in one directory share one key.
    return QFileInfo(settingsFilePath).absolutePath() + QStringLiteral("/VELMORA.KEY");
}

bool SecretBox::isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

QString SecretBox::protect(const QString& clear) const
{
    if (clear.isEmpty())
        return {};
    const QByteArray plain = clear.toUtf8();
    // Nonce (24 bytes), tag (16), then as many bytes as the text has: "abc" takes 43 bytes, which
    // is 60 characters of base64. The buffer may start uninitialised because the calls below fill
    // all of it.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // secretbox needs a new nonce for each message under one key. The same text therefore gives a
    // different result each time, and comparing stored values does not show whether a secret
    // changed; digest() does.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(m_key.constData()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

QString SecretBox::reveal(const QString& stored) const
{
    if (!isProtected(stored))
        return stored;
    // fromBase64() skips characters that are not base64 and reports no error, so damage shows up
    // in the length check or in the tag.
    const QByteArray box = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // Must precede the subtraction below, which would otherwise go below zero.
    if (box.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw SecretError(QStringLiteral("a protected setting is damaged"));
    QByteArray plain(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // The tag is checked as part of opening; a wrong key or an altered value gives a non-zero
    // result, and plain is then not used.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(m_key.constData()))
        != 0)
        throw SecretError(QStringLiteral("a protected setting cannot be opened with this installation's key"));
    return QString::fromUtf8(plain);
}

QString SecretBox::digest(const QString& text) const
{
    const QByteArray in = text.toUtf8();
    // 32 bytes, so 64 hex characters. The key goes into the hash, so another installation gets
    // another digest for the same text.
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(in.constData()),
                       static_cast<unsigned long long>(in.size()),
                       reinterpret_cast<const unsigned char*>(m_key.constData()), static_cast<size_t>(m_key.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

} // namespace vl
