#pragma once

// Names compared without regard to case as Turkish readers do: "I" is the
// capital of "ı" and "İ" that of "i", so "GIDA" finds "Gıda" and "İNCİ" finds
// "inci". One rule, ICU's Turkish lower-casing, for the database's searches
// (TURKISH_LOWER, TurkishSqlite.h) and the filter boxes over lists. No state;
// any thread.

#include <QString>
#include <QStringView>

namespace vl::client {

// text lower-cased by Turkish rules; a filter lower-cases what is typed
// once and each text it holds against it.
QString turkishLower(QStringView text);

} // namespace vl::client
