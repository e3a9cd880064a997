#pragma once

// The number a trade document gets in LOGO. The device's number is kept
// unless [DATABASE] BELGENO is 1 or the device sent none; then the number is
// generated from a pattern N (the device's number, or "VL00000000"): its
// first two characters P, then the next number after the largest numeric
// rest among the table's numbers that begin with P and "00", padded with
// zeros to as many digits as N has characters (a longer number is written
// whole). The invoice's number is worked out against INVOICE, and the stock
// fiche's from it against STFICHE, so a generated stock fiche number is two
// characters longer again. Pure and thread-safe.

#include <QString>

namespace vl::server {

class LogoBelgeNo {
public:
    // Whether the number is generated rather than kept.
    static bool generated(const QString& belgeNo, bool autoBelgeNo);
    // The pattern of a generated number.
    static QString pattern(const QString& belgeNo);
    // One row, one column: the next number after the pattern's prefix and
    // "00" in table (1 when there is none). The prefix is a literal with
    // LIKE's wildcards made plain; numbers whose rest is not all digits do
    // not count.
    static QString nextQuery(const QString& table, const QString& pattern);
    static QString number(const QString& pattern, qint64 next);
};

} // namespace vl::server
