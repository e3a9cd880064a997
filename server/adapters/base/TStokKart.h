#pragma once

#include <QString>

namespace vl::server {

// A stock card in memory, as the adapters hand it between their own
// operations (addNewStok).
struct TStokKart {
    QString FStokKodu;
    QString FCinsi;
    QString FBirimAdi;
    QString FBarkod;
    QString FGrup;
    QString FAltGrup;
    QString FKod1;
    QString FKod2;
    QString FKod3;
    QString FKod4;
    QString FKod5;
    double FSatisFiyati = 0;
    int FKDV = 0;
    bool FKDVDahil = false;
};

} // namespace vl::server
