#pragma once

// The money of one collection receipt as the device's database holds it, in
// doubles: the customer's balance, the collection's total, its cash,
// cheque, note and card parts and its payment lines' amounts. The receipt
// prints these; the receipt's block carries them as Singles, and a Single
// from 131,072 on can miss a kuruş. Pure.
//
//     TahsilatAmounts a;  a.bakiye = 350;  a.tutari = 150000.07;
//     // a.eskiBakiye() == 150350.07

#include <vector>

namespace vl::client {

struct TahsilatAmounts {
    // Rounded to the kuruş.
    double bakiye = 0;
    double tutari = 0;
    double nakit = 0;
    double cek = 0;
    double senet = 0;
    double visa = 0;
    // Each payment line's amount, rounded to the kuruş, in the block's
    // order.
    std::vector<double> lines;

    // The balance before the collection ("Eski Bakiye"), which the
    // collection's total lowered to bakiye. Whole kuruş.
    double eskiBakiye() const;
};

} // namespace vl::client
