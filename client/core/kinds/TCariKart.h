#pragma once

// A customer card created on the device by the new-customer form. The server
// has a record of the same name with other fields; they are separate types.

#include <QString>

namespace vl::client {

struct TCariKart {
    QString FFirmaKodu;
    QString FFirmaAdi;
    QString FFirmaUnvani;
    QString FVergiDairesi;
    QString FVergiNosu;
    QString FSehir;
    QString FIlce;
    QString FTelefon;
    QString FAdres;
    QString FKod1;
    QString FKod2;
    QString FKod3;
    QString FKod4;
    QString FKod5;
};

} // namespace vl::client
