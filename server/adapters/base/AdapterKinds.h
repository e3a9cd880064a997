#pragma once

// Kinds the remote interface passes to the adapter as plain ordinals.

#include <QtGlobal>

namespace vl::server {

// Trade-document kind of ReadFatura; the device sends the ordinal (0..8).
enum class TFaturaTip : qint32 {
    ftAlis,
    ftSatis,
    ftAlisIade,
    ftSatisIade,
    ftAlisIrsaliye,
    ftSatisIrsaliye,
    ftAlinanSiparis,
    ftVerilenSiparis,
    ftStokCikis,
};

// Warehouse-movement kind of ReadDepoHareket (0..2).
enum class TDepoHareketTip : qint32 {
    dhtDepoHareket,
    dhtDepoKabul,
    dhtStokHareket,
};

// Stock-movement kind of readStokHareketFromStream (0..2).
enum class TStokHareketTip : qint32 {
    shUretimCikis,
    shUretimGiris,
    shFire,
};

// The SQL dialect an adapter's ERP speaks; decides how scripts are run.
enum class ErpDialect {
    SqlServer,
    Firebird,
};

} // namespace vl::server
