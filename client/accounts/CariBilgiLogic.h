#pragma once

// The read-only customer card "Cari Kart Bilgileri" without its widgets:
// the texts of one customer's TBLCARI row, the balance followed by the risk
// limit and what is left of it when the customer has one. QtCore only;
// reads through the data module (DbError).

#include <QString>
#include <QStringList>

namespace vl::client {

class TvlDM;

struct CariBilgi {
    // The caption of the balance; "Bakiye/RiskLim. " until a row was read.
    QString bakiyeCaption = QStringLiteral("Bakiye/RiskLim. ");
    QString kod;
    QString ad;
    QString unvan;
    QString yetkili;
    QString bakiye;
    QString telefon;
    // KOD1 .. KOD5.
    QStringList ozelKod = QStringList(5);
    QString alisIskonto;
    QString satisIskonto;
    QString opsiyon;
    QString adres;
};

class CariBilgiLogic {
public:
    // Every text empty when the customer has no row.
    static CariBilgi read(TvlDM& dm, int kartNo);
};

} // namespace vl::client
