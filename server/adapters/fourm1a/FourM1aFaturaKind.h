#pragma once

// What each trade-document kind writes into 4M1A: its module number in the
// duplicate log, the flags of its document row, which side of the customer
// movement carries the total and which side of the stock movements the
// quantities. Pure and thread-safe.

#include "adapters/base/AdapterKinds.h"

#include <QString>

#include <optional>

namespace vl::server {

struct FourM1aFaturaKind {
    enum class Side { Alacak, Borc, None }; // customer movement: who owes
    enum class Quantity { Giren, Cikan };   // stock movement: in or out
    enum class ReferencePrice { Satis, Alis, None };

    qint32 modul = 0;
    // Orders are only entered in the duplicate log: 4M1A keeps no orders.
    bool writesErp = true;
    QString prefix; // leads the movement's description
    Side amountSide = Side::None;
    qint32 idIslem = 0; // of the customer movement
    qint32 alisSatisDurumu = 0;
    qint32 hizliSatis = 0;
    qint32 iadeAlisSatis = 0;
    qint32 satisIade = 0;
    qint32 idAlisSatisStatus = 0;
    // OZELKOD5 of the rows: fixed for returns, the header's otherwise.
    std::optional<QString> ozelKod5;
    Quantity quantity = Quantity::Cikan;
    ReferencePrice referencePrice = ReferencePrice::None;

    static FourM1aFaturaKind of(TFaturaTip tip);
};

} // namespace vl::server
