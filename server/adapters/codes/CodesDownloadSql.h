#pragma once

// The SELECTs of the Codes downloads, counts and the company look-up. Each
// download names every field of its record (recordColumnsOf), so the shared
// fillers find them all; what needs no set logic (constants, the current
// time, the VAT division of unit prices, the split of a net quantity, the
// statement's kinds and order) is left to the adapter's C++. Pure and
// thread-safe; keys and page sizes are numbers, texts N'...' literals.

#include "codes/CodesTarget.h"

#include <QString>

namespace vl::server {

class CodesDownloadSql {
public:
    // The company and period: columns Id (period) and FirmaId.
    static QString donem(const CodesTarget& t, const QString& firmaKodu, const QString& donemKodu);

    // Paged: at most `top` rows with keys above `after`, in key order.
    // Stock cards carry their net main-unit quantity as H.
    static QString stoklar(qint32 top, qint32 after);
    // Units carry KDVDAHIL and the VAT rate ORANI beside their prices.
    static QString birimler(qint32 top, qint32 after);
    static QString cariler(qint32 top, qint32 after);
    // The first stock card above `after` with a picture: KARTNO, RESIM.
    static QString resim(qint32 after);

    static QString depolar(const CodesTarget& t);
    // PASSWORD is the ERP's one (the surname), for the login hash only.
    static QString personeller(const CodesTarget& t);
    static QString bankalar(const CodesTarget& t);
    // KARTNO with the code KODU and name ADI.
    static QString kasalar(const CodesTarget& t);
    static QString kartAnlasmalari(const CodesTarget& t);
    static QString envanter();

    // A customer's activities, with their document type as BELGETIPI.
    static QString faaliyetler(qint32 cariId);
    // A customer's bank transfers, with BELGETIPI (111 in, 112 out) and
    // their amount TUTAR.
    static QString havaleler(qint32 cariId);
    // The lines of a document head; TUTARI is left to the adapter.
    static QString faturaDetay(qint32 baslikId);

    // One row of counts: CARI, STOK, PICTURE (none in the market
    // edition), BIRIM, PERSONEL, DEPO, KASA, BANKA, KARTANLASMA.
    static QString counts(const CodesTarget& t);
};

} // namespace vl::server
