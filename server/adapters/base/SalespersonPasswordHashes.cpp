/*
 * Turns salespeople's passwords into login hashes and reuses a stored hash while the digest kept
 * beside it still matches the password. hidePasswords gathers the passwords out of the records and
 * hands them to hashesFor, which reads the stored table once, hashes what is new or changed, and
 * writes those hashes back in one transaction. All store access in hashesFor, from the read to the
 * commit, happens under one process-wide lock.
 */
#include "adapters/base/SalespersonPasswordHashes.h"

#include "core/Error.h"
#include "records/TextFields.h"
#include "secrets/PasswordHash.h"
#include "secrets/SecretBox.h"
#include "store/AdapterError.h"
#include "store/TsqliteDM.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QDir>

#include <mutex>

namespace vl::server {

namespace {

struct StoredHash {
    QString digest;
    QString hash;
};

struct NewHash {
    qint32 personelId;
    QString digest;
    QString hash;
};

QHash<qint32, StoredHash> readStored(SQLite::Database& db)
{
    QHash<qint32, StoredHash> stored;
    // QHash::insert replaces the value of a key it already holds, so with rows in ID order the one
    // with the highest ID counts if a salesperson has several.
    SQLite::Statement q(db, "SELECT PERSONELID, DIGEST, HASH FROM TBLPERSONELHASH ORDER BY ID");
    while (q.executeStep())
        stored.insert(
            q.getColumn(0).getInt(),
            {QString::fromStdString(q.getColumn(1).getString()), QString::fromStdString(q.getColumn(2).getString())});
    return stored;
}

void writeNew(SQLite::Database& db, const std::vector<NewHash>& fresh)
{
    // The deletes and inserts take effect together: an exception before commit makes the
    // transaction's destructor roll back, and the earlier hashes stay.
    SQLite::Transaction tx(db);
    SQLite::Statement remove(db, "DELETE FROM TBLPERSONELHASH WHERE PERSONELID = ?");
    SQLite::Statement insert(db, "INSERT INTO TBLPERSONELHASH(PERSONELID, DIGEST, HASH) VALUES(?, ?, ?)");
    for (const NewHash& h : fresh) {
        // Removing the old rows first leaves one row per salesperson, also when the same id comes
        // twice in the list; the later entry then stays.
        remove.bind(1, h.personelId);
        remove.exec();
        remove.reset();
        insert.bind(1, h.personelId);
        insert.bind(2, h.digest.toStdString());
        insert.bind(3, h.hash.toStdString());
        insert.exec();
        insert.reset();
    }
    tx.commit();
}

// Devices downloading at once after a password changed (or on a new
// installation) would each make the same hashes, each taking the hash's
// 64 MiB at once: one download at a time reads, makes and stores them, and
// the next reuses what it stored.
std::mutex& hashing()
{
    static std::mutex lock;
    return lock;
}

} // namespace

SalespersonPasswordHashes::SalespersonPasswordHashes(QString exeDir)
    : m_exeDir(std::move(exeDir))
{
}

QHash<qint32, QString> SalespersonPasswordHashes::hashesFor(const std::vector<Login>& logins) const
{
    QHash<qint32, QString> result;
    if (logins.empty())
        return result;
    // Taken before the store is read, not just before it is written: a call that waited here must
    // see the rows the previous one committed, or it would make the same hashes again.
    const std::lock_guard guard(hashing());
    try {
        const SecretBox box(SecretBox::keyFileFor(QDir(m_exeDir).filePath(QStringLiteral("VELMORA.DAT"))));
        TsqliteDM store(TsqliteDM::storeFile(m_exeDir));
        const QHash<qint32, StoredHash> stored = readStored(store.conn());
        std::vector<NewHash> fresh;
        for (const Login& login : logins) {
            const QString digest = box.digest(login.password);
            const auto it = stored.constFind(login.personelId);
            // A matching digest alone is not enough: a stored text that does not have the form of
            // a hash is made anew, and writeNew then replaces its row.
            if (it != stored.constEnd() && it->digest == digest && looksLikePasswordHash(it->hash)) {
                result.insert(login.personelId, it->hash);
                continue;
            }
            const QString hash = hashLoginPassword(login.password);
            fresh.push_back({login.personelId, digest, hash});
            result.insert(login.personelId, hash);
        }
        if (!fresh.empty())
            writeNew(store.conn(), fresh);
    } catch (const SecretError& e) {
        throw AdapterError(QStringLiteral("salespeople's login hashes cannot be made: %1").arg(e.message()));
    } catch (const SQLite::Exception& e) {
        throw AdapterError(
            QStringLiteral("salespeople's login hashes cannot be kept in the server store: %1").arg(vl::messageOf(e)));
    }
    return result;
}

void SalespersonPasswordHashes::hidePasswords(std::vector<records::TPersonelRecord>& people) const
{
    if (people.empty())
        return;
    std::vector<Login> logins;
    logins.reserve(people.size());
    for (const auto& rec : people)
        logins.push_back({rec.KARTNO, records::WideArrayToStr(rec.PASSWORD)});
    // Runs before the first record is changed, so if it throws, the records still hold the ERP's
    // passwords and must not be sent.
    const QHash<qint32, QString> hashes = hashesFor(logins);
    for (auto& rec : people)
        records::StrToWideArray(hashes.value(rec.KARTNO), rec.PASSWORD);
}

} // namespace vl::server
