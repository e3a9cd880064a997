#pragma once

#include <QDateTime>
#include <QString>

namespace vl::client {

// The cheque part of a collection line.
struct TCekData {
    QString CiroEden;
    QString CekNosu;
    QString Banka;
    QString Sube;
    QString BankaHesapNo;
    QString KesideYeri;
    QString KesideEden;
    QString ParaBirimi;
    QDateTime Vade;
    QDateTime KesideTarihi;
    double Tutari = 0;
};

} // namespace vl::client
