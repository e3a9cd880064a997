#pragma once

// Salespeople's passwords leave the server only as login hashes
// (vl::hashLoginPassword, which the devices check with
// vl::verifyLoginPassword), never as the ERP holds them. A hash is slow to
// make on purpose, so each one is kept in the server store (TBLPERSONELHASH)
// beside a keyed digest of the password it was made from (the key is the
// installation's VELMORA.KEY): a download hashes only new or changed
// passwords and reuses the others. The store never holds a password.
//
// Every ERP adapter's salesperson download uses it the same way:
//   SalespersonPasswordHashes hashes(FExeDir);
//   const auto byId = hashes.hashesFor(logins);   // logins from the ERP
//   StrToWideArray(byId.value(id), rec.PASSWORD);
// or, for records filled with the ERP's passwords, hashes.hidePasswords(people).
//
// Threads: an instance opens the store per call, so any thread may use its
// own; calls at once make each new hash once (one call at a time in the
// process reads and writes the store). Errors: AdapterError when the store or the key file cannot be used.

#include "records/RecordLayouts.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vl::server {

class SalespersonPasswordHashes {
public:
    struct Login {
        qint32 personelId = 0;
        QString password; // as the ERP holds it; empty when it holds none
    };

    // exeDir: the server's program folder, which holds VELMORA.DB and
    // VELMORA.DAT with its key file.
    explicit SalespersonPasswordHashes(QString exeDir);

    // The login hash of each salesperson's password, by salesperson key.
    // New and changed hashes are stored before the call returns.
    QHash<qint32, QString> hashesFor(const std::vector<Login>& logins) const;
    // Replaces the PASSWORD of each record (as the ERP holds it) by its
    // login hash, by KARTNO.
    void hidePasswords(std::vector<records::TPersonelRecord>& people) const;

private:
    QString m_exeDir;
};

} // namespace vl::server
