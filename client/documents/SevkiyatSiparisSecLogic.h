#pragma once

// The order picker of the dispatch without its widgets: the customers with
// at least one order line still expecting goods (MIKTAR - SEVK > 0 in view
// BEKLEYENSIPARIS), and a customer's open orders. QtCore only; reads through
// the data module (DbError).

#include <QList>
#include <QString>

namespace vl::client {

class TvlDM;

struct SiparisCari {
    int kartNo = 0;
    QString firmaAdi;
};

struct AcikSiparis {
    int siparisID = 0;
    QString belgeNo;
    // TARIH as "dd.MM.yyyy".
    QString tarih;
};

class SevkiyatSiparisSecLogic {
public:
    // dm must outlive this.
    explicit SevkiyatSiparisSecLogic(TvlDM& dm);

    QList<SiparisCari> customers();
    QList<AcikSiparis> orders(int cariID);

private:
    TvlDM& m_dm;
};

} // namespace vl::client
