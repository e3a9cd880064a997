#pragma once

// The money of one printed document as the device's database holds it, in
// doubles: the document's figures (its stored total and taxes, the net the
// rest), its discounts, its lines' amounts, and the customer's balance and
// last collection. The
// device's own printouts take these; the document block carries them as
// Singles for the print server, whose layout keeps them so, and a Single
// from 131,072 on can miss a kuruş. Pure.
//
//     FaturaAmounts a;  a.figures = DocumentFigures::fromTotal(118, 18, 0);
//     a.inBalance = true;  a.bakiye = 618;
//     // a.eskiBakiye() == 500, a.sonBakiye() == 618

#include "core/DocumentFigures.h"

#include <vector>

namespace vl::client {

struct FaturaAmounts {
    // One line's quantity and money, in the order of the block's lines.
    struct Line {
        double miktari = 0;
        double fiyati = 0;
        double kdvTutari = 0;
        double otvTutari = 0;
        double iskontoToplami = 0;
    };

    DocumentFigures figures;
    double isk1T = 0;
    double isk2T = 0;
    double satirIskontosu = 0;
    double miktarToplami = 0;
    std::vector<Line> lines;
    // The document is already in the customer's balance (every kind but
    // the orders).
    bool inBalance = false;
    // Rounded to the kuruş.
    double bakiye = 0;
    // The customer's latest collection and its cash, cheque, note and card
    // parts.
    double sonTahsilat = 0;
    double nakitTahsilat = 0;
    double cekTahsilat = 0;
    double senetTahsilat = 0;
    double visaTahsilat = 0;

    // The balance before and after the document ("Eski Bakiye", "Son
    // Bakiye"): they differ by the document's stored total, ÖTV included,
    // since that total is what moved the balance. Whole kuruş.
    double eskiBakiye() const;
    double sonBakiye() const;
    // The balance before the document and the latest collection ("Önceki
    // Net Bakiye", "Ara Bakiye").
    double oncekiNetBakiye() const;
    double araBakiye() const;
};

} // namespace vl::client
