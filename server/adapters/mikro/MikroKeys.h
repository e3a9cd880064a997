#pragma once

// The keys the devices hold for Mikro's rows, and Mikro's VAT pointers.
//
// A stock card's key is its sto_plu_no; its four unit slots (the columns
// sto_birim1_... to sto_birim4_... of STOKLAR) are the units
// (sto_plu_no - 1) * 4 + slot, so keys 1 to 4 belong to card 1, 5 to 8 to
// card 2, and so on. Every other device key is the VLID column the adapter
// adds to Mikro's tables.
//
// Mikro keeps a VAT rate as a pointer 1..5 into its rate table (1 -> 0 %,
// 2 -> 1 %, 3 -> 8 %, 4 -> 18 %, 5 -> 26 %); the devices carry the rate
// itself. Pure and thread-safe.

#include <QString>

namespace vl::server {

class MikroKeys {
public:
    static constexpr int kUnitSlots = 4;

    // The unit key of slot 1..4 as an SQL expression over a sto_plu_no column.
    static QString unitKeySql(const QString& pluNoColumn, int slot);

    // The rate of a pointer column as an SQL CASE; any other pointer is 0 %.
    static QString vatRateSql(const QString& pointerColumn);
    // The pointer of a rate: 0 -> 0, 1 -> 2, 8 -> 3, 18 -> 4, any other
    // rate 5.
    static int vatPointer(int rate);
};

} // namespace vl::server
