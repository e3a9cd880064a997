#pragma once

// Dates as texts. The programs give the form of a date text as a picture,
// in the letters the whole system writes date texts in, the server included
// ("yyyy-mm-dd hh:nn": mm month, nn minutes, an m right after an hour also
// minutes), so every date form reads the same in the code and its comments.
// pictureToQtFormat is the one place that turns a picture into Qt's form
// ("yyyy-MM-dd HH:mm"). Formatting never depends on the process locale.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vl::client {

// Supports d..dddd, m..mmmm, yy/yyyy (three or more y give four digits),
// h/hh, n/nn, s/ss, z/zzz, am/pm and quoted literals; other letters are kept
// as literals. Throws std::invalid_argument for an unclosed quote.
QString pictureToQtFormat(const QString& picture);

QString formatDatePicture(const QString& picture, const QDateTime& dt);

int DateYear(const QDateTime& dt);
int DateMonth(const QDateTime& dt);

// A date as the local database holds it: a text 'yyyy-mm-dd' with an optional
// time ('hh:nn', 'hh:nn:ss', with milliseconds, or ISO with 'T'), or a day
// number (days since 1899-12-30). A NULL or empty value gives an invalid
// QDateTime; anything else that is no date throws ConvertError.
QDateTime parseDbDateTime(const QVariant& value);

} // namespace vl::client
