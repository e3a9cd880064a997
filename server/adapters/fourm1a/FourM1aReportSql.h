#pragma once

// The commission operations and the SQL texts of lists that the 4M1A
// adapter gives a caller to run on its connection: commission movements and
// payments of the salespeople, warehouses, cash boxes, and the visits, GPS
// points and activity-log rows the devices sent. Salesperson and customer
// are left-joined, so rows without a matching card still appear, with empty
// names. The extra tables' names are passed in (with the adapter's prefix).
// Pure and thread-safe.

#include <QDateTime>
#include <QString>

namespace vl::server {

class FourM1aReportSql {
public:
    // Commission movements of one salesperson (the parameter :KARTNO, bound
    // by the caller) in month ay of year yil.
    static QString primList(qint32 ay, qint32 yil);
    // Per salesperson: commission earned (PRIMTUTARI) and paid (PRIMODENEN).
    static QString personelPrim(const QString& primOdemeTable);
    // A commission payment: the payment row and the customer movement that
    // books it (BORC, cash box 1), as one script. now: the server's moment.
    static QString primOdeme(const QString& primOdemeTable, qint32 plasiyer, qint32 ay, qint32 yil, double tutar,
                             qint64 cariHareketKey, const QDateTime& now);

    static QString depolar();
    static QString kasalar();
    static QString ziyaretler(const QString& ziyaretTable);
    static QString gpsData(const QString& gpsTable);
    static QString logData(const QString& logTable);
};

} // namespace vl::server
