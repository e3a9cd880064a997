#pragma once

// The three figures a trade document shows on the entry screen and on
// every printout (the text page and the print server's templates): the net
// ("Ara Toplam", before VAT and ÖTV), the VAT and the total, with the ÖTV
// beside them. Each is a whole number of kuruş and they add up exactly:
// net + VAT + ÖTV = total. The stored document keeps its total and its VAT
// (rounded to the kuruş by the document totals), since the customer's
// balance and the collection of a sale paid at once take the total; the net
// is what remains of the total once the taxes are taken out. The document
// block sent to the printers carries that net, so a printout rebuilds the
// same figures from it. Pure.
//
// Each figure, given or derived, is at most 2^53 kuruş either way (about
// 90 trillion lira): beyond that a double no longer holds every kuruş and the
// figures could not add up. A figure that is not finite or beyond that is
// refused with AmountError, never rounded into a wrong printout.
//
//     const DocumentFigures shown = DocumentFigures::fromTotal(40.29, 1.71, 0);
//     // shown.net == 38.58

namespace vl {

struct DocumentFigures {
    double net = 0;
    double kdv = 0;
    double otv = 0;
    double total = 0;

    // From a stored document's total and taxes: the total and the taxes
    // stand, rounded to the kuruş; the net is the rest. Throws AmountError.
    static DocumentFigures fromTotal(double total, double kdv, double otv);
    // From a printed document's net and taxes (the block's Single fields):
    // each rounded to the kuruş; the total is their sum. Throws AmountError.
    static DocumentFigures fromNet(double net, double kdv, double otv);
};

} // namespace vl
