#pragma once

// The SELECTs the Mikro adapter hands to the administration windows (and
// the list texts no window of this server opens yet), over Mikro's tables
// and the extra tables, keyed by the key scheme (MikroKeys). Pure and
// thread-safe.

#include <QString>

namespace vl::server {

class MikroListSql {
public:
    // keys: integers joined by ", " (checked by the caller); empty: all.
    static QString cariler(const QString& exceptKeys);
    static QString cariSecimi(const QString& keys);
    static QString personeller();

    static QString depolar();
    static QString kasalar();
    // The extra tables by the names the adapter gives them.
    static QString talepBasliklari(const QString& talepBaslik);
    static QString talepDetaylari(const QString& talepDetay);
    static QString ziyaretler(const QString& ziyaret);
    static QString gpsNoktalari(const QString& gpsData);
    static QString logKayitlari(const QString& log);
};

} // namespace vl::server
