#pragma once

// The uploads of the Codes tests, made from the shared samples: a sales
// invoice of three lines, a transfer from branch 3 to branch 5, and a
// collection of every item kind.

#include "SampleUploads.h"

namespace vl::test {

// sampleFatura with a third line: 4 of unit 9 (stock 8) at 7.5000.
records::FaturaStream codesFatura();
// sampleDepoHareket sent from branch 3 to branch 5, number "D-7".
records::DepoHareketStream codesTransfer();
// Items cash 100, cheque 250, cash 50, note 300, card 120 and a line of
// kind 7 (75), with the cheque, note and card of the samples; 895 in all.
records::CollectionStream mixedCollection();

} // namespace vl::test
