#pragma once

// The record streams of the statement, detailed statement, overdue invoices,
// past sale prices and invoice lines turned into grid texts: dates as
// dd.mm.yyyy, amounts, quantities and discounts with ",0.00", integers in
// decimal. Records are read from the start while a whole record remains; a
// partial tail is ignored. Pure functions; any thread.

#include "client/accounts/ServerList.h"

#include <QByteArray>

namespace vl::client {

class ServerListRows {
public:
    // Columns of the statement; ISLEMTIPI and KARTNO are hidden.
    enum EkstreColumn { EkstreTarih, EkstreIslem, EkstreBorc, EkstreAlacak, EkstreIslemTipi, EkstreKartNo };
    // Columns of the overdue invoices.
    enum VadesiGecenColumn {
        VgTarih,
        VgTutari,
        VgOdenen,
        VgVade,
        VgGecen,
        VgKalan,
        VgBelgeNo,
        VgKartNo,
    };

    static ServerList ekstre(const QByteArray& stream);
    // "İşlem" is ISLEMADI, or ISLEM when that is empty.
    static ServerList detayliEkstre(const QByteArray& stream);
    static ServerList vadesiGecen(const QByteArray& stream);
    // The inflated reply.
    static ServerList satisFiyatlari(const QByteArray& stream);
    // "Tutarı" is price times quantity.
    static ServerList faturaDetay(const QByteArray& stream);
    // "Ara Toplam: " and the sum of the amounts the server sent; empty
    // without a stream.
    static QString faturaAraToplam(const QByteArray& stream);
};

} // namespace vl::client
