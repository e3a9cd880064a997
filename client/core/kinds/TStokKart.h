#pragma once

// A stock card created on the device by the new-stock form. The server has a
// record of the same name with other fields; they are separate types.

#include <QString>

namespace vl::client {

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
    // VAT percent.
    int FKDV = 0;
    // The price includes VAT.
    bool FKDVDahil = false;
};

} // namespace vl::client
