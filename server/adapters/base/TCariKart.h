#pragma once

#include <QString>

namespace vl::server {

// A customer card in memory, as the adapters hand it between their own
// operations (addNewCari, readCariData).
struct TCariKart {
    QString FFirmaKodu;
    QString FFirmaAdi;
    QString FFirmaUnvani;
    QString FVergiDairesi;
    QString FVergiNosu;
    QString FTelefon;
    QString FAdres;
    QString FIlce;
    QString FSehir;
    QString FKod1;
    QString FKod2;
};

} // namespace vl::server
