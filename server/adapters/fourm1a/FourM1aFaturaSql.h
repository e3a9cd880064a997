#pragma once

// The statements of one trade document in 4M1A: the document row
// (ALISSATIS), its customer movement (CARIHAREKETLER) and one stock movement
// (STOKHAREKET) per line. The keys are reserved by the caller from the
// generators, so the movement and the lines name their own document.
// Device texts enter only quoted; pure and thread-safe; throws AdapterError
// for a value that cannot be written (an invalid date, a NaN).

#include "FourM1aFaturaKind.h"

#include "records/RecordLayouts.h"

#include <QString>

namespace vl::server {

class FourM1aFaturaSql {
public:
    struct Document {
        const records::TFaturaBaslikRecord& header;
        FourM1aFaturaKind kind;
        qint64 alisSatisKey = 0;
        // The expression of the salesperson's commission percent, or empty
        // when this document earns none.
        QString prim;
    };

    static QString alisSatis(const Document& d);
    static QString cariHareket(const Document& d, qint64 cariHareketKey);
    // referencePrice: the unit's sale or purchase price the kind compares
    // with, 0 for the kinds that compare with none.
    static QString stokHareket(const Document& d, const records::TFaturaSatirRecord& line, qint64 stokHareketKey,
                               double referencePrice);

private:
    // The header's OZELKOD5 or the kind's own.
    static QString ozelKod5(const Document& d);
    // The moment the device wrote the document, as 4M1A's time text.
    static QString saat(const records::TFaturaBaslikRecord& header);
};

} // namespace vl::server
