#pragma once

// Names compared without regard to case as Turkish readers do: "I" is the
// capital of "ı" and "İ" that of "i", so "GIDA" finds "Gıda" and "İNCİ" finds
// "inci". One rule, ICU's Turkish lower-casing, for the database's searches
// (TURKISH_LOWER, TurkishSqlite.h) and the filter boxes over lists. No state;
// any thread.

#include <QString>
#include <QStringView>

namespace vl::client {

// text lower-cased by Turkish rules.
QString turkishLower(QStringView text);

// Whether text holds part without regard to Turkish case; an empty part is
// in every text.
bool turkishContains(QStringView text, QStringView part);

} // namespace vl::client
