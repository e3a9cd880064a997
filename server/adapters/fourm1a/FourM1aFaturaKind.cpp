#include "FourM1aFaturaKind.h"

#include "store/TvlUniversalDataMod.h"

namespace vl::server {

FourM1aFaturaKind FourM1aFaturaKind::of(TFaturaTip tip)
{
    FourM1aFaturaKind k;
    k.modul = TvlUniversalDataMod::faturaModul(tip);
    switch (tip) {
    case TFaturaTip::ftAlis:
        k.prefix = QStringLiteral("( Alis )");
        k.amountSide = Side::Alacak;
        k.idIslem = 5;
        k.iadeAlisSatis = 2;
        k.idAlisSatisStatus = 1;
        k.quantity = Quantity::Giren;
        k.referencePrice = ReferencePrice::Satis;
        break;
    case TFaturaTip::ftSatis:
        k.prefix = QStringLiteral("( Satis )");
        k.amountSide = Side::Borc;
        k.idIslem = 4;
        k.alisSatisDurumu = 1;
        k.hizliSatis = 1;
        k.iadeAlisSatis = 2;
        k.idAlisSatisStatus = 3;
        k.referencePrice = ReferencePrice::Alis;
        break;
    case TFaturaTip::ftAlisIade:
        k.prefix = QStringLiteral("( İade )");
        k.amountSide = Side::Borc;
        k.idIslem = 4;
        k.alisSatisDurumu = 1;
        k.hizliSatis = 1;
        k.idAlisSatisStatus = 2;
        k.ozelKod5 = QStringLiteral("ALIS IADE");
        break;
    case TFaturaTip::ftSatisIade:
        k.prefix = QStringLiteral("( İade )");
        k.amountSide = Side::Alacak;
        k.idIslem = 5;
        k.iadeAlisSatis = 1;
        k.satisIade = 1;
        k.idAlisSatisStatus = 4;
        k.ozelKod5 = QStringLiteral("SATIS IADE");
        k.quantity = Quantity::Giren;
        break;
    case TFaturaTip::ftAlisIrsaliye:
        k.prefix = QStringLiteral("( Alis )");
        k.amountSide = Side::Alacak;
        k.idIslem = 5;
        k.alisSatisDurumu = 1;
        k.iadeAlisSatis = 2;
        k.idAlisSatisStatus = 1;
        k.quantity = Quantity::Giren;
        break;
    case TFaturaTip::ftSatisIrsaliye:
        k.prefix = QStringLiteral("( Satis )");
        k.amountSide = Side::Borc;
        k.idIslem = 4;
        k.hizliSatis = 1;
        k.iadeAlisSatis = 2;
        k.idAlisSatisStatus = 3;
        break;
    case TFaturaTip::ftAlinanSiparis:
    case TFaturaTip::ftVerilenSiparis:
        k.writesErp = false;
        break;
    case TFaturaTip::ftStokCikis:
        // 4M1A has no kind of its own for a stock issue: its flags stay 0 and
        // it moves no money, but the goods do leave the warehouse.
        break;
    }
    return k;
}

} // namespace vl::server
