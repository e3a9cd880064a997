#pragma once

// The statements that tell whether Mikro already holds a document: the
// look-up in CARI_HESAP_HAREKETLERI (the customer by its key, the same day
// and minute of cha_create_date, the module's condition) and the look-up in
// the duplicate log, which the imports fill inside each document's own
// batch. Pure and thread-safe.

#include <QDateTime>
#include <QString>

namespace vl::server {

class MikroBelgeSql {
public:
    // The module whose log rows stand for a module's documents: orders of
    // both kinds are logged as received orders (43).
    static qint32 loggedModul(qint32 modul);
    // Whether the documents of a module are found in the log only (Mikro's
    // tables cannot show them: orders, waybills), also in the log (sales
    // invoices and stock issues share 12, and a stock issue has no header
    // Mikro's condition finds), or in Mikro's tables only.
    enum class Source { Log, ErpOrLog, Erp };
    static Source sourceOf(qint32 modul);

    // COUNT(*) of the customer's CARI_HESAP_HAREKETLERI rows created in
    // that minute that meet the module's condition (none for a module
    // without one).
    static QString erpCount(qint32 modul, qint32 cari, const QDateTime& tarih);
    // COUNT(*) of the log rows of the module, salesperson, customer and
    // amount in that minute.
    static QString logCount(qint32 modul, qint32 personel, qint32 cari, const QDateTime& tarih, double tutar);
};

} // namespace vl::server
