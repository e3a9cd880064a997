#pragma once

// The uploads of the LOGO import tests, made from the shared samples with
// every value the batches carry set to something recognisable.

#include "SampleUploads.h"

#include <initializer_list>

namespace vl::test {

// sampleFatura as a LOGO document: VAT 48, line discounts 25.5, wanted on
// paper (ISTIYOR 1), from order 31 (line 301 on the first line), campaign
// "K-1", units named ADET and KOLİ, variant 9 on the second line.
records::FaturaStream logoFatura();
// sampleDepoHareket with its lines priced: 3 × 55 at VAT 18 and 1.5 × 20 at
// VAT 8, 195 in all.
records::DepoHareketStream logoDepoHareket();
// One item of each kind given, with its detail record from
// sampleCollection, in the order given; number "T-9", recorded on 3 March
// 2024 14:05:09, special code 5 "OK5"; the total is the items' sum.
records::CollectionStream logoCollection(std::initializer_list<CollectionKind> kinds);

} // namespace vl::test
