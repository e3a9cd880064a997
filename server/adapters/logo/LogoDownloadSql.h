#pragma once

// The SELECTs with which the LOGO adapter reads master data and counts. Each
// download SELECT names its columns after the fields of the record it fills
// and supplies every field (what LOGO does not keep as NULL, which the
// record fillers make 0 or empty), so the shared fillers take the rows as
// they come; the customer's two address lines travel beside them (ADDR1,
// ADDR2) for the adapter to join. Salespeople carry the password as LOGO
// holds it, for the adapter to replace by its login hash.
//
// Which rows count: a customer is CLCARD with CARDTYPE <> 22 and ACTIVE = 0;
// a stock card ITEMS with CLASSTYPE = 0 and ACTIVE = 0. Pure and
// thread-safe; keys and numbers enter the text only as integers, the
// filters' values arrive quoted (LogoFilters).

#include "logo/LogoFilters.h"
#include "logo/LogoTables.h"

#include <QString>

namespace vl::server {

class LogoDownloadSql {
public:
    LogoDownloadSql(LogoTables tables, LogoFilters filters);

    // Paged downloads: at most `limit` rows above `after`, in key order;
    // units are paged by their row number in unit key order (EXTERNALDBIND).
    QString stokPage(int limit, qint32 after) const;
    QString birimPage(int limit, qint32 after) const;
    QString cariPage(int limit, qint32 after) const;

    QString depolar() const;
    // helperTable: the period's TBLPERSONELHELPER. FATURANO is the largest
    // number after the salesperson's prefix among the period's invoices.
    QString personeller(const QString& helperTable) const;
    QString envanter() const;
    QString bankalar() const;
    QString kasalar() const;
    // The units and quantities the salesperson sold from the warehouse on
    // the day `daysBack` days before today.
    QString talepSatislari(qint32 depoId, qint32 personelId, int daysBack) const;
    // One row: CARI, PICTURE, STOK, BIRIM, PERSONEL, DEPO, KASA, BANKA.
    QString counts() const;

private:
    LogoTables m_tables;
    LogoFilters m_filters;
};

} // namespace vl::server
