#include "FourM1aFaturaKind.h"

#include "adapters/base/TvlUniversalDataMod.h"

#include <algorithm>
#include <iterator>

namespace vl::server {

namespace {

using Side = FourM1aFaturaKind::Side;
using Quantity = FourM1aFaturaKind::Quantity;
using ReferencePrice = FourM1aFaturaKind::ReferencePrice;

// The flags of each kind that writes a document row. Orders only enter the
// duplicate log, and 4M1A has no kind of its own for a stock issue: its
// flags stay 0 and it moves no money, but the goods do leave the warehouse.
struct KindRow {
    TFaturaTip tip;
    const char* prefix; // UTF-8
    Side amountSide;
    qint32 idIslem;
    qint32 alisSatisDurumu;
    qint32 hizliSatis;
    qint32 iadeAlisSatis;
    qint32 satisIade;
    qint32 idAlisSatisStatus;
    const char* ozelKod5; // null: the header's
    Quantity quantity;
    ReferencePrice referencePrice;
};

constexpr KindRow kKinds[] = {
    // tip                        prefix        side          islem durum hizli iade sIade status ozelKod5      quantity          reference
    {TFaturaTip::ftAlis, "( Alis )", Side::Alacak, 5, 0, 0, 2, 0, 1, nullptr, Quantity::Giren, ReferencePrice::Satis},
    {TFaturaTip::ftSatis, "( Satis )", Side::Borc, 4, 1, 1, 2, 0, 3, nullptr, Quantity::Cikan, ReferencePrice::Alis},
    {TFaturaTip::ftAlisIade, "( İade )", Side::Borc, 4, 1, 1, 0, 0, 2, "ALIS IADE", Quantity::Cikan,
     ReferencePrice::None},
    {TFaturaTip::ftSatisIade, "( İade )", Side::Alacak, 5, 0, 0, 1, 1, 4, "SATIS IADE", Quantity::Giren,
     ReferencePrice::None},
    {TFaturaTip::ftAlisIrsaliye, "( Alis )", Side::Alacak, 5, 1, 0, 2, 0, 1, nullptr, Quantity::Giren,
     ReferencePrice::None},
    {TFaturaTip::ftSatisIrsaliye, "( Satis )", Side::Borc, 4, 0, 1, 2, 0, 3, nullptr, Quantity::Cikan,
     ReferencePrice::None},
};

} // namespace

FourM1aFaturaKind FourM1aFaturaKind::of(TFaturaTip tip)
{
    FourM1aFaturaKind k;
    k.modul = TvlUniversalDataMod::faturaModul(tip);
    k.writesErp = tip != TFaturaTip::ftAlinanSiparis && tip != TFaturaTip::ftVerilenSiparis;
    const auto row =
        std::find_if(std::begin(kKinds), std::end(kKinds), [tip](const KindRow& r) { return r.tip == tip; });
    if (row == std::end(kKinds))
        return k;
    k.prefix = QString::fromUtf8(row->prefix);
    k.amountSide = row->amountSide;
    k.idIslem = row->idIslem;
    k.alisSatisDurumu = row->alisSatisDurumu;
    k.hizliSatis = row->hizliSatis;
    k.iadeAlisSatis = row->iadeAlisSatis;
    k.satisIade = row->satisIade;
    k.idAlisSatisStatus = row->idAlisSatisStatus;
    if (row->ozelKod5)
        k.ozelKod5 = QString::fromUtf8(row->ozelKod5);
    k.quantity = row->quantity;
    k.referencePrice = row->referencePrice;
    return k;
}

} // namespace vl::server
