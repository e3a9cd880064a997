#pragma once

// VELMORA_HATA.SQL in the program folder: the last collection script that
// failed outside the database, with "-- Tarih: " and the time, and "-- " and
// the message (on one line) on top, so the file stays a runnable script.
// Each failure replaces the file; the copy under SQL/HATA stays beside it.

#include <QString>

namespace vl::server {

// exeDir ends with '/'. Never throws: the original error matters more.
void saveLastFailedCollection(const QString& exeDir, const QString& script, const QString& message) noexcept;

} // namespace vl::server
