#pragma once

// Small helpers that every adapter uses for document numbers, amounts and
// download replies. Pure, locale-independent and thread-safe.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vl::server {

// The whole source as one zlib stream (RFC 1950, level 9) in target,
// replacing what target held.
void CompressStream(const QByteArray& source, QByteArray& target);

// The decimal text of value left-padded with '0' to at least width
// characters (a '-' stays in front: -5 at width 4 gives -005).
QString ZeroPadInt(qint64 value, int width);
// A text longer than width cut to its first width characters, a shorter
// one left-padded with '0' to width.
QString FitWithZeros(const QString& text, int width);
int DateYear(const QDateTime& date);

// Whether the text reads as a number ('.' decimals, blanks around allowed).
bool IsNumber(const QString& text);
// a × b / 100, and exactly 0 when a × b is 0.
double PercentOf(double a, double b);
// value minus rate percent of it; unchanged when value × rate is 0.
void SubtractPercent(double& value, double rate);

// The card commission percent of [GENEL] KREDIKARTKOMISYONYUZDESI as the
// devices get it: 0 for an empty setting; a text that is not a finite
// number with '.' decimals throws AdapterError naming the key.
double creditCardCommission(const QString& setting);

// A card number as it may be stored, logged or written into a script: the
// first 6 and the last 4 digits, every digit between them as '*'. Shorter
// numbers keep at most their last 4 digits; separators are dropped.
QString maskCardNumber(const QString& cardNumber);

} // namespace vl::server
