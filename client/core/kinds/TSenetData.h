#pragma once

#include <QDateTime>
#include <QString>

namespace vl::client {

// The promissory-note part of a collection line.
struct TSenetData {
    QString CiroEden;
    QString SenetNosu;
    QString VergiDairesi;
    QString VergiNosu;
    QString Adres1;
    QString Adres2;
    QString KesideYeri;
    QString KesideEden;
    QString Sehir;
    QString ParaBirimi;
    QDateTime Vade;
    QDateTime KesideTarihi;
    double Tutari = 0;
};

} // namespace vl::client
