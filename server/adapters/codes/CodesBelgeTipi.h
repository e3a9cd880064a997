#pragma once

// The Codes document types (BelgeTipi) the imports write, and the module
// numbers they are logged under.

#include "adapters/base/AdapterKinds.h"

#include <QtGlobal>

namespace vl::server {

class CodesBelgeTipi {
public:
    // The type of a trade document: 22 purchase invoice, 23 sales invoice,
    // 28/29 their returns, 32/33 the waybills, 26/27 the orders; a stock
    // issue has no Codes type and is written (and logged) as 0.
    static qint32 of(TFaturaTip tip);

    static constexpr qint32 kTransfer = 41;     // a warehouse movement
    static constexpr qint32 kTahsilat = 101;    // a collection's payment document
    static constexpr qint32 kTahsilatModul = 1; // the log module of collections
};

} // namespace vl::server
