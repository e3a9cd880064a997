#pragma once

// Dates as texts. The system's date formats are written in Delphi's letters
// ("yyyy-mm-dd hh:nn": mm month, nn minutes, an m right after an hour also
// minutes); delphiToQtFormat is the one place that turns them into Qt's
// ("yyyy-MM-dd HH:mm"). Formatting never depends on the process locale.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vl::client {

// Supports d..dddd, m..mmmm, yy/yyyy (three or more y give four digits),
// h/hh, n/nn, s/ss, z/zzz, am/pm and quoted literals; other letters are kept
// as literals. Throws std::invalid_argument for an unclosed quote.
QString delphiToQtFormat(const QString& delphiFormat);

QString formatDelphiDateTime(const QString& delphiFormat, const QDateTime& dt);

int DateYear(const QDateTime& dt);
int DateMonth(const QDateTime& dt);

// A date as the local database holds it: a text 'yyyy-mm-dd' with an optional
// time ('hh:nn', 'hh:nn:ss', with milliseconds, or ISO with 'T'), or a day
// number (days since 1899-12-30). A NULL or empty value gives an invalid
// QDateTime; anything else that is no date throws ConvertError.
QDateTime parseDbDateTime(const QVariant& value);

} // namespace vl::client
