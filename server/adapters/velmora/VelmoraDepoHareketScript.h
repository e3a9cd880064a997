#pragma once

// The T-SQL that writes one warehouse movement (transfer, acceptance or
// stock movement) into the Velmora back office. The script takes the
// header's key and number itself: the key one above the kind's header table
// and its IDRESERV rows, the number "B" and eight digits after the largest
// numeric one (a number that is not numeric is skipped, so it cannot stop
// every later movement). The device's own number, texts and prices are not
// stored; each line's VAT and price are the stock card's and unit's when
// the script runs. Pure and thread-safe.

#include "adapters/base/AdapterKinds.h"
#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class VelmoraDepoHareketScript {
public:
    // TBL<stem>BASLIK and TBL<stem>HAREKET: DEPOHAREKET, DEPOKABUL,
    // STOKHAREKET. Throws AdapterError for another kind.
    static QString stem(TDepoHareketTip tip);

    // For a stock movement the header's CARIID carries its definition (a
    // key of TBLSTOKHAREKETTANIMLAR); each line then raises the stock's
    // GIREN or CIKAN as the definition's GIRIS says. Throws AdapterError for
    // a date that cannot be written.
    static QString build(TDepoHareketTip tip, qint32 modul, const records::TDepoHareketBaslikRecord& header,
                         const std::vector<records::TDepoHareketSatirRecord>& lines);
};

} // namespace vl::server
