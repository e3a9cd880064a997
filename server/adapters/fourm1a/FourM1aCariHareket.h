#pragma once

// One customer movement (a CARIHAREKETLER row) of the 4M1A back office: the
// statement and the balance (BORC - ALACAK) of a customer. Trade documents,
// collection items and commission payments each write one, with the values
// of their use; the members start as a trade document writes them.
//
// Every member is an SQL expression (FourM1aValues, integers, NULL, a
// sub-select); the caller makes them. Pure value type.

#include <QString>

namespace vl::server {

struct FourM1aCariHareket {
    // The salesperson's commission percent copied into the movement, or
    // empty: then the row has no PRIM column at all.
    QString prim;
    qint64 idCariHareket = 0; // reserved from CARIHAREKETLER_GEN
    QString idFirma;
    QString belgeNo = QStringLiteral("NULL");
    qint32 idIslem = 0;
    QString alacak = QStringLiteral("0");
    QString borc = QStringLiteral("0");
    QString ozelKod1 = QStringLiteral("NULL");
    QString ozelKod2 = QStringLiteral("NULL");
    QString aciklama = QStringLiteral("NULL");
    QString tarih;
    qint64 idAlisSatis = -1;
    qint32 kasaHareket = 0;
    QString evrakNo = QStringLiteral("NULL");
    QString bankaCekNo = QStringLiteral("NULL");
    QString vadeTarihi;
    QString idCekSenet = QStringLiteral("NULL");
    QString idCekSenetHareket = QStringLiteral("-1");
    QString idPlasiyer;
    QString ozelKod3 = QStringLiteral("NULL");
    QString ozelKod4 = QStringLiteral("NULL");
    QString ozelKod5 = QStringLiteral("NULL");
    qint32 yuruyenMaliyet = 1;
    QString idKasa = QStringLiteral("1");
    QString saat;

    // INSERT INTO CARIHAREKETLER ... SELECT ... FROM rdb$database
    QString insert() const;
};

} // namespace vl::server
