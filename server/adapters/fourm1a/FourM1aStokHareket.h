#pragma once

// One stock movement (a STOKHAREKET row) of the 4M1A back office: what
// entered (GIREN) or left (CIKAN) a warehouse, in the line's unit. A trade
// document writes one per line with its priced amounts; a warehouse
// transfer writes two per line (received, sent) without them. The members
// start as both uses share them.
//
// Every member is an SQL expression (FourM1aValues, integers, NULL, a
// sub-select); the caller makes them. Pure value type.

#include <QString>

#include <optional>

namespace vl::server {

struct FourM1aStokHareket {
    // The priced columns of a trade line, already written as amounts.
    struct Pricing {
        QString kdvHaricBirimFiyat;              // FIYATI
        QString satirIskontosuBirimIskonto;      // D
        QString satirIskontosuSonrasiBirimFiyat; // FIYATI - D
        QString satirIskontoToplami;             // MIKTARI x D
        QString satirIskontoSonrasiTutar;        // P3
        QString satirIskontoSonrasiKdv;          // V(P3)
        QString satirIskontosuSonraToplam;       // P3 + V(P3)
        QString belgeIskontoSonrasiTutar;        // P2
        QString belgeIskontoSonrasiKdv;          // V(P2)
        QString dvzBirimFiyat;                   // FIYATI
        QString dvzKdvHaricBirimFiyat;           // P3 / MIKTARI
        QString dvzSatirIskontoSonrasiTutar;     // P3
        QString dvzSatirIskontoSonrasiKdv;       // V(P3)
        QString dvzBelgeIskontoSonrasiTutar;     // P3
        QString dvzBelgeIskontoSonrasiKdv;       // V(P3)
        QString dvzSatirIskontoToplami;          // MIKTARI x D
        QString dvzSatirIskontosuBirimIskonto;   // D
        QString dvzSatirIskontosuSonraToplam;    // P2
        QString dvzSatirIskontosuSonrasiBF;      // P2 / MIKTARI
        QString takipSatisFiyati;                // FIYATI
        QString satisFiyati;                     // the unit's reference price
    };

    QString idStokHareket;
    QString idFirma = QStringLiteral("-1");
    QString idAlisSatis = QStringLiteral("-1");
    QString idStok;
    QString giren = QStringLiteral("0");
    QString cikan = QStringLiteral("0");
    QString birim;
    QString birimFiyati;
    QString aciklama;
    qint32 iskontoDurumu = 1;
    QString kdv;
    qint32 alisSatisDurumu = 0;
    QString idDepo;
    QString tarih;
    qint32 depoTransfer = 1;
    QString depoTransferNo = QStringLiteral("-1");
    QString idPlasiyer;
    QString iskonto1;
    QString iskonto2;
    QString iskonto3;
    QString iskonto4;
    QString idSatisSiraNo;
    QString birim2;
    QString birim2Carpan;
    QString barkodAgirlik;
    // A transfer has no pricing: those columns are NULL and it follows the
    // unit's purchase price instead (takipAlisFiyati).
    std::optional<Pricing> pricing;
    QString takipAlisFiyati = QStringLiteral("0");
    qint32 siraNo = 0;

    // INSERT INTO STOKHAREKET ... SELECT ... FROM rdb$database
    QString insert() const;
};

} // namespace vl::server
