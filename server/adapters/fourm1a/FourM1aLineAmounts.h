#pragma once

// The amounts of one trade-document line as 4M1A keeps them. FIYATI is the
// unit price without VAT; each discount percent is taken off what the one
// before it left (a step whose product is 0 changes nothing):
//   net = FIYATI after ISKONTO1..4      D  = FIYATI - net (unit discount)
//   P3  = net x MIKTARI (line net)      P2 = P3 after the header's two
//   V(x) = KDV x x / 100                     footer percents (document net)
// Pure and thread-safe.

namespace vl::server {

struct FourM1aLineAmounts {
    double net = 0;
    double d = 0;
    double p3 = 0;
    double p2 = 0;
    // The same per unit: P3 / MIKTARI and P2 / MIKTARI, computed without the
    // division so that a line of quantity 0 has them too (the unit prices
    // after the line's, and then the document's, discounts).
    double p3PerUnit = 0;
    double p2PerUnit = 0;

    static FourM1aLineAmounts of(double fiyati, const double (&iskonto)[4], double miktari, double altIskonto1Y,
                                 double altIskonto2Y);

    // The value less `percent` of itself, unchanged when the product is 0.
    static double discounted(double value, double percent);
    static double vat(double kdv, double x) { return kdv * x / 100.0; }
};

} // namespace vl::server
