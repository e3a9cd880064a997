#pragma once

// The campaigns of a price protocol on the device (TBLPROTOKOLKAMPANYA): buy
// at least MIKTAR of a stock, get HEDEFMIKTAR of another per threshold
// reached, at a set price or a sale price list of its main unit, with four
// discounts. A campaign with a threshold of 0 or less is never reached.
// Queries through the data module; each throws DbError.

#include "client/documents/KampanyaSecim.h"

#include <optional>

namespace vl::client {

class TvlDM;

// Whether the protocol has any campaign at all.
bool protokolHasKampanya(TvlDM& dm, int protokolID);

// Whether qty of stokID reaches a threshold of one of the protocol's campaigns.
bool KampanyaEsikKontrol(TvlDM& dm, int protokolID, int stokID, double qty);

// The picker's rows: the campaigns for stok.stokID whose threshold miktar
// reaches, in table order.
KampanyaSecim kampanyaSecimi(TvlDM& dm, int protokolID, const TFaturaSatirObject& stok, double miktar);

// The stock a campaign gives, in its main unit.
struct KampanyaHedef {
    int stokID = 0;
    int birimID = 0;
    double carpan = 0;
    double kdv = 0;
    bool kdvDahil = false;
    // The bought stock.
    int kampanyaStok = 0;
    double miktar = 0;
    double hedefMiktar = 0;
    QString stokKodu;
    QString cinsi;
    QString birimAdi;
    double isk[4] = {0, 0, 0, 0};
    // The set price, or the chosen sale list's price at its own currency's rate.
    double fiat = 0;
};

// Campaign kampanyaID, or nothing when there is none (0: none was chosen) or
// its threshold is 0 or less.
std::optional<KampanyaHedef> kampanyaHedef(TvlDM& dm, int kampanyaID);

// HEDEFMIKTAR for each whole threshold reached.
double kampanyaMiktari(double miktar, double esik, double hedefMiktar);

} // namespace vl::client
