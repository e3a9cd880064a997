#pragma once

// Record dates are day numbers: days since 1899-12-30 in a double, the
// fraction being the time of day. They carry no time zone; a QDateTime made
// from one is marked UTC only so that no daylight-saving rule can
// shift or reject a wall-clock time. Day 0 stands for "no date".

#include <QDate>
#include <QDateTime>

namespace vl::records {

// Wall-clock date and time (the QDateTime's own fields, whatever zone it is marked with),
// to the millisecond.
double toDayNumber(const QDateTime& dt);
double toDayNumber(const QDate& d);

// Rounds to the millisecond; a time that rounds to 24:00 is the next midnight.
// A number that is not finite or lies outside the years 1 to 9999 is no
// date: the result is invalid.
QDateTime fromDayNumber(double dayNumber);

} // namespace vl::records
