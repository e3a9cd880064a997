#pragma once

// The card-payment part of a collection line. The card number is held only
// masked (first 6 and last 4 digits): the device never keeps, stores or sends
// a full card number.

#include <QDateTime>
#include <QString>

namespace vl::client {

struct TVISAData {
    QString Banka;
    QString KartAdi;
    QString BelgeNo;
    QString OnayKodu;
    QDateTime Tarih;
    QDateTime SonKullanmaTarihi;
    double Tutari = 0;
    int TaksitSayisi = 0;

    // Keeps the number masked, whatever form it is typed in.
    void setKartNo(const QString& number);
    const QString& KartNo() const { return m_kartNo; }

private:
    QString m_kartNo;
};

} // namespace vl::client
