/*
 * Finds or creates the login hash for a salesperson's ERP password. The constructor opens the key
 * box, then the store; hashFor() computes a keyed digest and compares it with the one stored for
 * that PERSONELID. A match returns the stored hash, and anything else leads to a new hash that is
 * saved before it is returned.
 */
#include "store/SalespersonPasswordHashes.h"

#include "secrets/PasswordHash.h"
#include "store/AdapterError.h"

#include <SQLiteCpp/Statement.h>

#include <QDir>

namespace vl::server {

namespace {

// Called from the constructor's initialiser list, so the key error is translated here, before
// m_box exists.
vl::SecretBox openBox(const QString& exeDir)
{
    try {
        return vl::SecretBox(vl::SecretBox::keyFileFor(QDir(exeDir).filePath(QStringLiteral("VELMORA.DAT"))));
    } catch (const vl::SecretError& e) {
        throw AdapterError(QStringLiteral("cannot open the installation key: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace

SalespersonPasswordHashes::SalespersonPasswordHashes(const QString& exeDir)
    : m_box(openBox(exeDir))
    , m_store(TsqliteDM::storeFile(exeDir))
{
}

QString SalespersonPasswordHashes::hashFor(qint32 personelId, const QString& erpPassword)
{
    // The key goes into the digest so that two salespeople with one password
    // do not show it by equal digests.
    const QString digest = m_box.digest(QString::number(personelId) + QLatin1Char(':') + erpPassword);
    try {
        SQLite::Statement find(m_store.conn(), "SELECT DIGEST, HASH FROM TBLPERSONELHASH WHERE PERSONELID = ?");
        find.bind(1, personelId);
        if (find.executeStep()) {
            const QString storedDigest = QString::fromStdString(find.getColumn(0).getString());
            const QString storedHash = QString::fromStdString(find.getColumn(1).getString());
            // Both tests must pass: the digest shows that the password is unchanged, and the
            // format check makes a damaged stored hash be computed again.
            if (storedDigest == digest && vl::looksLikePasswordHash(storedHash))
                return storedHash;
        }
        const QString hash = vl::hashLoginPassword(erpPassword);
        SQLite::Statement save(m_store.conn(),
                               "INSERT OR REPLACE INTO TBLPERSONELHASH (PERSONELID, DIGEST, HASH) VALUES (?, ?, ?)");
        save.bind(1, personelId);
        save.bind(2, digest.toStdString());
        save.bind(3, hash.toStdString());
        save.exec();
        return hash;
    } catch (const SQLite::Exception& e) {
        throw AdapterError(QStringLiteral("Server store: %1").arg(QString::fromUtf8(e.what())));
    } catch (const vl::SecretError& e) {
        throw AdapterError(QStringLiteral("cannot hash a salesperson's password: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace vl::server
