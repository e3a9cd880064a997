#pragma once

// The statements of VEGA's master-data downloads and counts, and the SQL
// texts the administration windows take from the adapter. Each result
// column carries the name of the record field it fills (the shared
// fillers read them by name). Pure; keys and key lists are converted
// strictly (AdapterError otherwise), texts are N'...' literals.

#include "vega/VegaDownloadSettings.h"

#include <QString>

namespace vl::server {

class VegaMasterSql {
public:
    explicit VegaMasterSql(VegaDownloadSettings settings);

    // Paged: at most pageSize rows with keys above lastKey, in key order.
    QString cari(qint32 lastKey) const;
    QString stok(qint32 lastKey) const;
    QString birim(qint32 lastKey) const;
    QString depo() const;
    // The salespeople, their helper rows and the last document numbers
    // after their prefixes; PASSWORD is the ERP's (the surname), which the
    // adapter replaces by its login hash.
    QString personel() const;
    // The stock card above lastKey with the lowest key that has a picture.
    QString picture(qint32 lastKey) const;
    // The counts of StartSend but the card agreements (CARI ... BANKA).
    QString counts() const;
    // Whether SYSOBJECTS knows the firm's card agreement table (a count).
    QString kartAnlasmaExists() const;
    QString kartAnlasmaCount() const;

    // The customer picker, and the read of the customers ticked in it, which
    // brings back every customer the picker offers. eid: keys, checked here.
    QString selectCari(const QString& eid, bool isNot) const;
    QString readCari(const QString& eid) const;
    QString selectPersonel() const;
    QString selectStok() const;

private:
    // " AND " + the filter; empty without one.
    static QString andFilter(const QString& filter, const QString& qualifier = {});
    // "IND [NOT] IN(...)" of the checked keys; empty without keys.
    static QString cariKeys(const QString& eid, bool isNot);
    // The largest number after each salesperson's prefix in a header table.
    QString lastNumber(const char* headerTable) const;

    VegaDownloadSettings m_s;
};

} // namespace vl::server
