#pragma once

// How each trade-document kind is written into Mikro: the module number of
// the duplicate log, whether it has a CARI_HESAP_HAREKETLERI header row,
// the header's cha_tip, cha_cinsi and cha_evrak_tip, and the lines'
// sth_evraktip and sth_tip. Orders take their own road (MikroSiparisScript).

#include "adapters/base/AdapterKinds.h"

namespace vl::server {

struct MikroFaturaKind {
    TFaturaTip tip;
    qint32 modul;
    bool headerRow;
    int chaTip;
    int chaCinsi;
    int islemTuru; // cha_evrak_tip
    int sthEvrakTip;
    int sthTip;

    static bool isOrder(TFaturaTip tip)
    {
        return tip == TFaturaTip::ftAlinanSiparis || tip == TFaturaTip::ftVerilenSiparis;
    }
    // A kind Mikro's table does not list gets module 0 and the values of a
    // stock issue.
    static MikroFaturaKind of(TFaturaTip tip);
};

} // namespace vl::server
