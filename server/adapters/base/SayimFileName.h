#pragma once

// The name a stock count's file takes in SAYIMLAR: the count's name as a
// plain file name, "_" and the minute it arrived ("dd_MM_yyyy_HH_mm"), with
// room left for writeNewFile's number. A name too long for that is cut at a
// character boundary and marked with "~" and a digest of the whole name, so
// two long names that begin alike never share a file (nor a resend's check);
// the whole name is then kept beside the count, in a file of the count's
// name with kSayimFullNameSuffix.
//
// Pure logic.

#include <QDateTime>
#include <QString>

namespace vl::server {

inline constexpr QLatin1String kSayimFullNameSuffix(".ADI");

struct SayimFileName {
    QString stem;
    bool cut = false; // the whole name must be kept beside the count
};

// Throws records::WireError when Adi cannot name a file at all ("", "." or
// ".."): the device must give the count another name.
SayimFileName sayimFileName(const QString& Adi, const QDateTime& received);

} // namespace vl::server
