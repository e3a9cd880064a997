#pragma once

// The SELECTs of the Mikro adapter's downloads and counts. Each download
// names its columns after the fields of the record it fills and supplies
// every field (what Mikro does not keep as a constant or NULL, which the
// record fillers make 0 or empty), so the shared fillers take the rows as
// they come. Keys follow the key scheme (MikroKeys). "Now" is the server's
// clock, passed in, so the texts do not depend on the database's clock.
//
// Pure and thread-safe. Keys and numbers enter the text only as integers.

#include <QDateTime>
#include <QString>

namespace vl::server {

class MikroDownloadSql {
public:
    // One row: CARI, STOK, PICTURE, BIRIM, PERSONEL, DEPO, KASA, BANKA.
    static QString counts();

    // The salespeople of both of Mikro's tables, one row each. PASSWORD
    // carries the surname (the ERP's password, to be hashed before it goes
    // out); helperTable is the extra table TBLPERSONELHELPER.
    static QString personeller(const QString& helperTable, const QDateTime& now);
    static QString depolar(const QDateTime& now);
    // At most `limit` stock cards, or customers, with keys above `after`.
    static QString stokPage(int limit, qint32 after, const QDateTime& now);
    static QString cariPage(int limit, qint32 after, const QDateTime& now);
    // Every unit row above `after`, without a limit.
    static QString birimlerAfter(qint32 after, const QDateTime& now);
    static QString kasalar(const QDateTime& now);
    static QString bankalar(const QDateTime& now);
    // Stock per depot from 1 January ten years before today's year to 31
    // December ten years after.
    static QString envanter(const QDate& today);
    static QString ekstre(qint32 cariId);
};

} // namespace vl::server
