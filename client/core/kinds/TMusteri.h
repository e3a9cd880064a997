#pragma once

// A snapshot of the customer a form works for, filled by
// TvlDM::ReadMusteriData; the caller sets FKartNo before the read.

#include <QDateTime>
#include <QString>

namespace vl::client {

struct TMusteri {
    QString FFirmaAdi;
    int FKartNo = 0;
    int FOpsiyonGun = 0;
    // Price list 1 to 4 used for this customer.
    int FFiyatGrubu = 0;
    int FDovizID = 0;
    // Rounded to 2 decimals.
    double FBakiye = 0;
    // Applied in cascade.
    double FIskonto1 = 0;
    double FIskonto2 = 0;
    double FIskonto3 = 0;
    double FIskonto4 = 0;
    double FRiskLimiti = 0;
    // Due date of the customer's overdue debt, else the current date.
    QDateTime ortalamaVade;
};

} // namespace vl::client
