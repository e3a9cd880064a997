#pragma once

// Login passwords (the client's administrator password, salespeople's
// passwords) are kept only as libsodium crypto_pwhash_str hashes of the
// lower-cased password: logins compare without regard to case, and a hash
// (97 characters) fits any text field of the records.

#include <QString>

namespace vl {

// Argon2id at libsodium's interactive limits. Throws SecretError when out of memory.
QString hashLoginPassword(const QString& password);

// False for a wrong password and for anything that is not such a hash.
bool verifyLoginPassword(const QString& hash, const QString& password);

bool looksLikePasswordHash(const QString& text);

} // namespace vl
