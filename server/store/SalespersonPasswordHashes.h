#pragma once

// Salespeople's passwords leave the server only as login hashes
// (crypto_pwhash_str of the lower-cased password, what the devices verify).
// Hashing is slow on purpose, so the server store VELMORA.DB keeps each
// salesperson's hash beside a keyed digest of the ERP password it came
// from (table TBLPERSONELHASH); a download hashes only the passwords that
// are new or changed since the last one.
//
// Use one instance for one download, on one thread. The digest key is the
// installation's key file beside VELMORA.DAT. Errors (the store, the key
// file, libsodium) are thrown as AdapterError; no message holds a password.

#include "store/TsqliteDM.h"

#include "secrets/SecretBox.h"

#include <QString>

namespace vl::server {

class SalespersonPasswordHashes {
public:
    // exeDir: the server's program folder, which holds VELMORA.DAT and VELMORA.DB.
    explicit SalespersonPasswordHashes(const QString& exeDir);

    // The login hash of what the ERP holds as the salesperson's password:
    // the stored one while the ERP password is unchanged, else a new one,
    // which is stored.
    QString hashFor(qint32 personelId, const QString& erpPassword);

private:
    vl::SecretBox m_box;
    TsqliteDM m_store;
};

} // namespace vl::server
