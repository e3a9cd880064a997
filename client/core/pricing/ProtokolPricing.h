#pragma once

// Price protocols on the device: which downloaded protocol applies to a
// customer, and the price and discounts it gives a document line. Both work
// through the data module and hold its lock for their whole run.
//
// A protocol is valid from its first day to its last day inclusive, the
// dates compared as dates with the device's local date (vl::Clock).
// Customer conditions of a protocol are alternatives: the first matching
// condition row (in stored order) among the valid protocols decides. Stock
// rules are tried in stored order; the first that matches the line's stock
// card applies. Values of conditions are always bound parameters; the
// compared column comes only from the fixed field tables, and a condition
// naming an unknown field or operator never matches.

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"

#include <QString>
#include <QVariantMap>

namespace vl::client {

class TvlDM;

// A condition on a column: SQL text with named placeholders, and their values.
struct FilterCondition {
    QString sql;
    QVariantMap params;
};

// The condition of operator (0 begins with, 1 ends with, 2 contains, 3 does
// not contain, 4 equals, 5 differs, 6 is empty, 7 is not empty, 8 greater,
// 9 less) on column with value, which is compared as text and bound under
// the placeholder param. An empty value, or one beginning with '*', 'x' or
// 'X', matches everything ("1=1"). Throws std::invalid_argument for an
// operator outside 0..9.
FilterCondition FilterOpToSql(int op, const QString& column, const QString& value, const QString& param);

// The TBLCARI column of a customer field number 0..13, or empty.
QString protokolCariColumn(int fieldName);
// The TBLSTOKLAR column of a stock field number 0..8, or empty.
QString protokolStokColumn(int fieldName);

// ProtokolID := the protocol for customer CariKartNo, or -1 with false.
bool FindCariProtokol(TvlDM& dm, int CariKartNo, int& ProtokolID);

// Sets Satir's Fiyati and Isk1..Isk4 from the first stock rule of protocol
// ProtokolID that matches Satir.stokID (unit Satir.BirimID); false with the
// line unchanged when none matches or F is not a trade kind. A rule's price
// is fixed (FIYATTIP 1) or a price list 1..4 of the unit, from the sale or
// purchase lists by the kind, times the rate of that list's own currency to
// 4 decimals (as every road reads a list price, UnitPrice.h); with the
// protocol's VAT-included prices the line gets the price without VAT, and
// *vatTakenOut (when given) says so, so the caller does not take it out again.
bool ApplyProtokolPrice(TvlDM& dm, TFaturaType F, int ProtokolID, TFaturaSatirObject& Satir,
                        bool* vatTakenOut = nullptr);

} // namespace vl::client
